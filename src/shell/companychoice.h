#pragma once
// The choice of a company and a financial year from the company register, and the run-state
// values it sets. A choice is checked first and assigned only once it is accepted, so that
// a refused or cancelled choice leaves the run on the company and year it had.

#include <QList>
#include <QString>
#include <QVariant>

namespace bahi {

struct CompanyRow {
    QString name;       // CompanyProfile.CompanyName
    int companyId = 0;  // CompanyProfile.Company_id
};

struct YearRow {
    int slno = 0;   // finyear.slno
    QString finId;  // finyear.FinID, e.g. "2007"
    QString finYr;  // finyear.FinYr, e.g. "2007-2008"
};

// Every company of the register (CompInfoDb), in the register's order.
QList<CompanyRow> registerCompanies();
// The financial years of one company, in the register's order.
QList<YearRow> companyYears(int companyId);

// What an accepted choice sets.
struct RunChoice {
    QString companyName;
    int companyId = 0;
    QString finYr;
    int finYearSlno = 0;
    QString finId;
    QString dataFileName;
};

inline const QString kNoYearMessage = QStringLiteral("No Database Exist");
inline const QString kNoDataFileMessage = QStringLiteral("Database not exists!");
// What OK says for a registered year whose data file is not in the program folder: the message
// above, then the year and its file named, and how a year whose creation stopped is made again.
QString missingDataFileMessage(const QString& finYr, const QString& dataFileName);

struct ChoiceCheck {
    QString message;  // empty when the choice is accepted
    RunChoice choice;
    bool accepted() const { return message.isEmpty(); }
};

// The checks of OK for a company and one of its years (nullptr: no year selected): the
// year must exist and its data file must lie in the program folder (missingDataFileMessage
// otherwise).
ChoiceCheck checkChoice(const CompanyRow& company, const YearRow* year);

// Assigns CompanyName, Company_id, FinYr, FinYearSlno, FinID and DataFileName.
void applyChoice(const RunChoice& choice);

// The company, year and user of the run, with the user's rights, to put back when a change
// cannot be completed.
struct RunSnapshot {
    RunChoice choice;
    int userId = 0;
    QString userCaption;
    QVariant editRight;
    bool deleteRight = false;
    static RunSnapshot take();
    void restore() const;
};

// Opens the chosen year's data file into DataDb and assigns the choice; when the file cannot
// be opened, nothing changes and the engine's message is returned.
QString switchToChoice(const RunChoice& choice);

}  // namespace bahi
