/*
 * Reads the companies and their financial years from the company register, checks a chosen company
 * and year against the data file it names, and writes the accepted choice into the run-state
 * values. switchToChoice snapshots the company, year, user and rights, assigns the choice, then
 * opens the data file and restores the snapshot if the open throws DbError. A choice goes through
 * checkChoice before it is assigned.
 */
#include "shell/companychoice.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/programfolder.h"

#include <QFileInfo>

namespace bahi {

QList<CompanyRow> registerCompanies() {
    QList<CompanyRow> rows;
    Statement st =
        CompInfoDb->query(QStringLiteral("SELECT CompanyName, Company_id FROM CompanyProfile ORDER BY Company_id"));
    while (st.next()) rows.append({st.toText(0), st.toInt(1)});
    return rows;
}

QList<YearRow> companyYears(int companyId) {
    QList<YearRow> rows;
    Statement st = CompInfoDb->query(
        QStringLiteral("SELECT slno, FinID, FinYr FROM finyear WHERE Company_id = ? ORDER BY slno"), {companyId});
    while (st.next()) rows.append({st.toInt(0), st.toText(1), st.toText(2)});
    return rows;
}

// The year is trimmed before it is named: a stored FinYr of "2007-2008 " shows as "2007-2008".
QString missingDataFileMessage(const QString& finYr, const QString& dataFileName) {
    return kNoDataFileMessage
        + QStringLiteral(
              "\n\nThe year %1 is registered, but its data file %2 is missing from the program folder. "
              "If the year's creation was stopped, create it again with NEW FINANCIAL YEAR.")
              .arg(finYr.trimmed(), dataFileName);
}

// Refusals come in this order: no year, a FinID that names no file, then a file absent from the
// program folder; only an accepted check carries a filled RunChoice.
ChoiceCheck checkChoice(const CompanyRow& company, const YearRow* year) {
    if (!year) return {kNoYearMessage, {}};
    RunChoice choice{company.name, company.companyId, year->finYr, year->slno, year->finId, {}};
    try {
        // The FinID of the chosen row names the file; a FinID that is not four digits names none.
        choice.dataFileName = dataFileNameFor(choice.companyId, choice.finId);
    } catch (const DbError&) {
        return {kNoDataFileMessage, {}};
    }
    if (!QFileInfo(programFile(choice.dataFileName)).isFile())
        return {missingDataFileMessage(choice.finYr, choice.dataFileName), {}};
    return {{}, choice};
}

void applyChoice(const RunChoice& choice) {
    CompanyName = choice.companyName;
    Company_id = choice.companyId;
    FinYr = choice.finYr;
    FinYearSlno = choice.finYearSlno;
    FinID = choice.finId;
    DataFileName = choice.dataFileName;
}

RunSnapshot RunSnapshot::take() {
    // FinYearSlno is read back with toInt; the other values are taken as they stand.
    return {{CompanyName, Company_id, FinYr, FinYearSlno.toInt(), FinID, DataFileName},
            UserId,
            UserCaption,
            EditRight,
            DeleteRight};
}

void RunSnapshot::restore() const {
    applyChoice(choice);
    UserId = userId;
    UserCaption = userCaption;
    EditRight = editRight;
    DeleteRight = deleteRight;
}

// An empty return means the data file opened and the choice stays assigned.
QString switchToChoice(const RunChoice& choice) {
    const RunSnapshot before = RunSnapshot::take();
    applyChoice(choice);
    try {
        OpenDataFile();
    } catch (const DbError& e) {
        // OpenDataFile leaves DataDb as it was when it fails.
        before.restore();
        return e.message();
    }
    return {};
}

}  // namespace bahi
