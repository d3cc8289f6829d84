/*
 * Keeps the end state of the run and builds the texts that need no window: the start-up failure
 * messages, the main caption, the company label and the dues ticker. It also starts outside
 * programs. The end state lives in one function-local static, which endRun sets once, runEnded and
 * runExitCode read, and resetRunEnd clears. The text helpers read run-wide values such as
 * CompanyName, FinYr, UserCaption and DataFileName.
 */
#include "shell/startup.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

namespace bahi {

namespace {
struct RunEnd {
    bool ended = false;
    int code = 0;
};
// A function-local static is built on first use, so the state exists before any caller at
// namespace scope reaches it.
RunEnd& runEnd() {
    static RunEnd r;
    return r;
}
}  // namespace

void endRun(int exitCode) {
    if (runEnd().ended) return;  // the first reason to end is the one the program returns
    runEnd().ended = true;
    runEnd().code = exitCode;
}
bool runEnded() { return runEnd().ended; }
int runExitCode() { return runEnd().code; }
void resetRunEnd() { runEnd() = RunEnd{}; }

bool registerHasCompany(Database& registerDb) {
    // Only whether a first row exists matters, so LIMIT 1 is enough and next() gives the answer.
    return registerDb.query(QStringLiteral("SELECT Company_id FROM CompanyProfile LIMIT 1")).next();
}

QString registerMissingMessage(const QString& engineMessage) {
    return QStringLiteral("The company register compinfo.mdb could not be opened, so the program cannot start.\n\n%1")
        .arg(engineMessage);
}

QString noCompanyMessage() {
    return QStringLiteral("The company register holds no company, so the program cannot start.");
}

QString dataFileFailedMessage(const QString& engineMessage) {
    return QStringLiteral("The data file %1 of the chosen company could not be opened.\n\n%2")
        .arg(DataFileName, engineMessage);
}

QString companyLabel() { return QStringLiteral("%1 (%2)").arg(CompanyName, FinYr.trimmed()); }

QString mainCaption(const QDateTime& activatedAt) {
    if (UserCaption.isEmpty()) return companyLabel();
    const QLocale locale = QLocale::system();
    const QString when = locale.toString(activatedAt.date(), QLocale::ShortFormat) + u' '
        + locale.toString(activatedAt.time(), QLocale::LongFormat);
    // UserCaption follows the closing bracket with no blank, so any separator between them has to
    // be part of UserCaption itself.
    return companyLabel() + UserCaption + QString(20, u' ') + QStringLiteral("Login on ") + when;
}

QString duesTickerText(Database& db) {
    Statement st = db.query(QStringLiteral("SELECT partyname, f3 FROM PaymentDue WHERE f3 <> 0"));
    QString text;
    while (st.next())
        text += QStringLiteral(" ( ") + st.toText(0) + QStringLiteral(" Rs/- ") + plainNumber(st.toDouble(1))
            + QStringLiteral(" )");
    return text;
}

QString rotateTicker(const QString& text) {
    if (text.isEmpty()) return text;
    // For example, "abc" becomes "bca". Called once per tick, it scrolls the ticker one character
    // at a time and is back at the start after text.size() calls.
    return text.mid(1) + text.front();
}

QString startOutsideProgram(const QString& settingKey, const QString& what) {
    const QString path = setting(settingKey).toString().trimmed();
    if (path.isEmpty())
        return QStringLiteral("No %1 program is set up. Name it under %2 in %3.")
            .arg(what, settingKey, QString::fromLatin1(kSettingsFileName));
    // A bare name would be looked up along the search path; only a full path is started.
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("The %1 program must be given with its full path in %2 (it is \"%3\").")
            .arg(what, QString::fromLatin1(kSettingsFileName), path);
    // The checks run from the most general to the most specific, so the message names the first
    // problem: no setting, a relative path, a missing or non-executable file, and then a failed
    // start.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isExecutable())
        return QStringLiteral("The %1 program %2 was not found.").arg(what, path);
    if (!QProcess::startDetached(path, {}))
        return QStringLiteral("The %1 program %2 could not be started.").arg(what, path);
    return {};
}

}  // namespace bahi
