#pragma once
// Payments due by age: every customer (a head of group 7) whose balance as on a date is a debit
// above zero, with the balance in one of four columns by the days since the party's latest
// Ledger row up to that date. The rows stay in PaymentDue for the main form's dues ticker.

#include <QDate>
#include <QList>
#include <QString>

namespace bahi {

class Database;

class TextReportFile;

inline constexpr int kCustomerGroup = 7;
inline const QString kPaymentDueFile = QStringLiteral("ledger.txt");

// The column of an age in days: 0 (f1) under 5 days, 1 (f2) under 14, 2 (f3) under 21, 3 (f4).
int ageColumn(qint64 days);

// Empties PaymentDue and writes one row per customer owing as on the date, numbered from 1 in
// the order of the party names: the balance is the opening balance with every Ledger row of the
// head dated up to the date, rounded half to even to a whole number; the age runs from the
// latest of those rows, or from 1 April of the run's year when there is none. Returns the
// number of rows. Throws DbError.
int rebuildPaymentDue(Database& db, const QDate& asOn);

struct DueRow {
    QString party;
    double f1 = 0, f2 = 0, f3 = 0, f4 = 0;
    bool overdue() const { return f4 != 0; }  // shown red and bold
};

// The rows of PaymentDue: all of them, those whose party begins with findText (any case), or
// (byBazaar) those whose party has details with a bazaar beginning with bazaarText and whose
// name begins with findText. Typed texts match literally.
QList<DueRow> dueRows(Database& db, const QString& findText, const QString& bazaarText, bool byBazaar);

// The totals of the four columns as plain number texts ("0" for none).
QStringList dueTotals(Database& db);

// The bazaars of the bazaar box, by name: name and BazaarId.
struct BazaarEntry {
    QString name;
    int id = 0;
};
QList<BazaarEntry> dueBazaars(Database& db);

// Writes the print of the bazaar list for the texts (12 parties on the first page, 11 on the next,
// a total of its own page at the foot of each). Throws DbError.
void writePaymentDue(Database& db, TextReportFile& out, const QString& companyName, const QDate& asOn,
                     const QString& findText, const QString& bazaarText);

}  // namespace bahi
