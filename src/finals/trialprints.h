#pragma once
// The text prints of the trial balances, written from the rows TmpTrialBal holds at the moment
// of printing (Windows-1252, CR LF): "DosPt.txt" of the group-wise trial balance,
// "gpdetail.txt" of the printed trial balance and the paged "ledger.log" of the detailed
// trial balance. An amount never loses digits: where its column is too narrow, the line grows.

#include <QDate>
#include <QString>

namespace bahi {

class Database;
class TextReportFile;

inline constexpr char kDosPtFile[] = "DosPt.txt";
inline constexpr char kGpDetailFile[] = "gpdetail.txt";
inline constexpr char kLedgerLogFile[] = "ledger.log";

// The group-wise trial balance as text: the company line (wide, condensed), the heading and,
// when the table holds rows, the rows with two decimals and grouping and the totals as plain
// numbers.
void writeGroupTrialText(Database& db, TextReportFile& out, const QString& companyName, const QDate& asOn);

// The printed trial balance as text, the same headings in both orders; the totals with the
// pattern "##,##,##,##,###.00" in fields of 10 that grow for longer totals.
void writePrintedTrialText(Database& db, TextReportFile& out, bool groupOrder, const QString& companyName, const QDate& asOn);

// The detailed trial balance as paged text: groups in code order with their heads and totals,
// the grand totals, the difference under the longer side and the closing total line. A page
// holds 55 counted lines; the closing block is never broken.
void writeDetailedTrialText(Database& db, TextReportFile& out, const QString& companyName, const QDate& asOn);

// "##,##,##,##,###.00": two decimals, lakh grouping, no digit before the point for less than
// one (".50").
QString patternAmount(double value);

}  // namespace bahi
