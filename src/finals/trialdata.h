#pragma once
// The trial balances: the rows they build into the work table TmpTrialBal as on a date, and the
// lines their grids show. Balances are the opening balances plus the Ledger rows dated up to
// and including the date (a data file holds one year), debit positive.
//
// Every balance and total is an exact sum in whole ten-thousandths (common/money.h); the work
// table holds the double of each.
//
// Kinds of TmpTrialBal rows:
//   group row        gCode, gName, Debit, Credit      (the group-wise trial balance; the
//                                                       printed one in group order, with the
//                                                       running serial number in gCode)
//   head row         all six columns                   (the head-wise and detailed ones)
//   alphabetical row hName, Debit, Credit              (the printed one in alphabetical order)
//   difference row   gName or hName "         Difference", Debit, Credit
// A row carries its balance on one side only; a balance of zero gives no row.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bahi {

class Database;

inline const QString kDifferenceText = QStringLiteral("         Difference");

// One row of TmpTrialBal; a column the row kind does not write reads as Null.
struct TrialRow {
    QVariant gCode;
    QString gName;
    QString hName;
    QVariant debit;
    QVariant credit;
    QVariant hdCode;
    QString destination;  // the party's destination of HdCode (the readers that ask for it)
};

// 31 March of the year after FinID, and 1 April of FinID; invalid when FinID is not a year.
QDate yearEndDate();
QDate yearStartDate();

// Empties TmpTrialBal of the connection (creating the work tables when missing).
void emptyTrialTable(Database& db);

// The group-wise trial balance: empties TmpTrialBal and writes one group row per group whose
// opening balances plus the Ledger rows carrying its code come to other than zero, in the
// order of the group codes, then the difference row on the shorter side when the sides differ.
void buildGroupTrial(Database& db, const QDate& asOn);

// The head rows of one group (nothing when no group has the code): each head of the group in
// the order of its name, whose opening balance plus its Ledger rows posted under the head's
// present group come to other than zero. gName and hName are the names followed by one blank.
// Only inserts; the caller empties the table first.
void addHeadRows(Database& db, int groupCode, const QDate& asOn);
// The head rows of every group, in the order of the group codes.
void addAllHeadRows(Database& db, const QDate& asOn);

// The printed trial balance: empties TmpTrialBal and writes the group rows numbered 1, 2, 3,
// ... in gCode (group order), or one alphabetical row per head in the order of the head names,
// named "NAME , DESTINATION", then the difference row.
void buildPrintedTrial(Database& db, bool groupOrder, const QDate& asOn);

// The rows as written (rowid order).
QList<TrialRow> trialRowsAsWritten(Database& db);
// The rows with their party's destination, by gCode and hName.
QList<TrialRow> trialRowsWithDestination(Database& db);
// The rows by gCode, each group in the order written (the detailed trial balance's print).
QList<TrialRow> trialRowsByGroupCode(Database& db);

// The sums of Debit and Credit over TmpTrialBal (0 for none).
struct TrialSums {
    double debit = 0;
    double credit = 0;
};
TrialSums trialSums(Database& db);

// ---- grid lines ----------------------------------------------------------------------------
struct TrialGridLine {
    enum Kind { Blank, Group, Head, GroupTotal, Total, Difference };
    Kind kind = Blank;
    QStringList cells;  // one text per grid column
};

// The group-wise trial balance's grid (4 columns: code, GROUP NAME, Debit, Credit): one line
// per row as written, amounts with two decimals and grouping ("0" when missing), then the
// TOTAL line with the sums in two decimals.
QList<TrialGridLine> groupTrialGrid(Database& db);

// The head-wise trial balance's grid (7 columns): per group a group line, its head lines
// (head name, " , ", destination; amounts with two decimals and grouping; head and group
// code), an empty line; then the Total line in plain numbers. With no rows, two empty lines.
QList<TrialGridLine> headTrialGrid(Database& db);

// The detailed trial balance's grid (7 columns): per group a group line, its head lines in
// plain numbers, the group's " Total" line; then the Total and the Difference lines. The
// difference (debit total less credit total) stands on the shorter side. With no rows, two
// empty lines and a difference of 0.
struct DetailedTrialGrid {
    QList<TrialGridLine> lines;
    double difference = 0;
};
DetailedTrialGrid detailedTrialGrid(Database& db);
// "Difference = 12.5 Cr." (debit total larger), "... Dr." (credit total larger), or
// "Difference = 0".
QString differenceLabel(double difference);

}  // namespace bahi
