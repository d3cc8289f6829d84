#pragma once
// The journal register: the journal lines of a period, printed through journal.rpt (over the
// view Journal_Query, private to the connection) or as the text register ledger.txt, date by
// date with day totals and a closing total; and for one party the list of its credit lines
// with its TIN (DosPt.txt).

#include "platform/reportfill.h"
#include "common/money.h"
#include "print/booktext.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

struct JournalRegisterLine {
    qint64 vrNo = 0;
    QDate date;
    QString headName;
    QString station;
    std::optional<QString> particulars;  // none when the line has none
    Money amount = 0;                    // above 0 a debit line, below 0 a credit line
    QString tin;                         // the party's EccCode (credit details only)
};

// Every journal line of the period whose head exists, by date and voucher number, each once.
QList<JournalRegisterLine> journalRegisterLines(Database& db, const QDate& from, const QDate& to);

// The text register: heading block, date blocks with a day total where both day sums are not
// 0, a new page when 55 lines are counted, the closing total. No lines: the heading block
// alone, its page-number line left open.
BookText journalRegisterText(const QString& companyName, const QDate& from, const QDate& to,
                             const QList<JournalRegisterLine>& lines);
inline constexpr const char* kJournalTextFile = "ledger.txt";

// Journal_Query made again for the period: VrNo, VrDate, Amount, Particulars, HeadName and
// mstation (the party's Destination).
void recreateJournalQuery(Database& db, const QDate& from, const QDate& to);
inline constexpr const char* kJournalTemplate = "journal.rpt";
ReportFormulas journalFormulas(const QString& companyName);  // CompName

// ---- credit details of one party ---------------------------------------------------------
// The heads with party details whose station exists, by name: the head's name, " , " and its
// station.
ListEntries creditDetailParties(Database& db);
// The party's journal lines with a negative amount in the period, each once.
QList<JournalRegisterLine> partyCreditLines(Database& db, qint64 headCode, const QDate& from, const QDate& to);
// DosPt.txt: the company lines (the company's line only when its register row exists), the
// party heading, the lines with their amounts as plain numbers, the total rounded to a whole
// number; the last rule is left open.
BookText creditDetailText(const QString& companyName, bool companyRowExists, const QList<JournalRegisterLine>& lines);
inline constexpr const char* kCreditDetailTextFile = "DosPt.txt";

}  // namespace bahi
