#pragma once
// The start of the run and its end, the main form's caption and label, the dues ticker and
// the outside programs of the menu: the parts of the shell that need no window.

#include <QDateTime>
#include <QString>

namespace bahi {

class Database;

// ---- the end of the run -------------------------------------------------------------
// The run ends at the farewell of the company dialog, at the login's Cancel or third refused
// password, at "&QUIT" and when the start-up cannot go on. A screen that ends the run calls
// endRun() and closes itself; whoever showed it checks runEnded() after the Show and stops,
// so the end travels back up through the open screens to the main form, which closes.
void endRun(int exitCode = 0);
bool runEnded();
int runExitCode();
void resetRunEnd();  // a new run (tests)

// ---- start-up --------------------------------------------------------------------
// Whether the company register holds any company. DbError when it cannot be read.
bool registerHasCompany(Database& registerDb);

// The messages of the start-up failures that end the run.
QString registerMissingMessage(const QString& engineMessage);
QString noCompanyMessage();
QString dataFileFailedMessage(const QString& engineMessage);

// ---- caption and label -------------------------------------------------------------
// With a logged-in user: CompanyName (FinYr)UserCaption, 20 blanks, "Login on " and the time
// of the activation (short date, long time); without one: CompanyName (FinYr).
QString mainCaption(const QDateTime& activatedAt);
// CompanyName (FinYr), the label on the header picture.
QString companyLabel();

// ---- dues ticker -------------------------------------------------------------------
// " ( party Rs/- amount )" for each PaymentDue row of the data file whose f3 is not 0, in the
// order the engine returns them; empty when there is none. DbError when the table cannot be read.
QString duesTickerText(Database& db);
// The text with its first character moved to its end.
QString rotateTicker(const QString& text);

// ---- outside programs --------------------------------------------------------------
// Starts the program named by the setting (an absolute path), detached, without a shell
// and without arguments. Returns an empty text when it started, otherwise the message to
// show; what names the program for the user ("calculator", "notepad").
QString startOutsideProgram(const QString& settingKey, const QString& what);

}  // namespace bahi
