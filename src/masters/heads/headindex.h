#pragma once
// The head index: the account heads of one group, each with its code, name, address and
// balance, printed through acindex.rpt as on the last day of the financial year.
//
// The template reads the stored query HeadIndex_Query (a view of the data file), which the
// print creates again for the chosen group; the print also empties the annexure's work table
// Annexture, which the annexure fills again on its own next run.

#include "common/fillers.h"
#include "platform/reportfill.h"

#include <QDate>
#include <QString>

namespace bahi {

class Database;

inline constexpr char kHeadIndexQuery[] = "HeadIndex_Query";
inline constexpr char kHeadIndexTemplate[] = "acindex.rpt";

// The groups to choose from, by code: GpName, GpCode.
ListEntries headIndexGroups(Database& db);

// The as-on date of the index: 31 March of the year after FinID. FinID is first read again
// from the register's row of FinYearSlno (the run keeps its FinID when there is no such row).
// Invalid when FinID is not a year.
QDate headIndexAsOn();

// Empties Annexture and creates HeadIndex_Query again with the heads of the group. Its
// columns: HeadCode, HeadName, Address (Address1, one blank, Address2, without blanks at
// either end), Debit and Credit (the balance on its side, the opening balance plus every
// Ledger row of the head; 0 on the other side). A head without party details has an empty
// address. Throws DbError.
void prepareHeadIndex(Database& db, int groupCode);

// The formulas of acindex.rpt, in order: compname, ason ("dd/MM/yyyy"; empty for an invalid
// date), grpname, and diff, which is always empty.
ReportFormulas headIndexFormulas(const QString& companyName, const QDate& asOn, const QString& groupName);

}  // namespace bahi
