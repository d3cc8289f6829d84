#pragma once
// The stored query Invoice_Query that the report template invoice.rpt reads: the lines of the
// sale bills of a range of numbers (both sale types) dated on or before a day, with the bill's
// party, its tax and its net amount, built on the live columns of Sale and SalePart.

#include <QDate>
#include <QList>

namespace bahi {

class Database;

inline constexpr char kInvoiceQuery[] = "Invoice_Query";
inline constexpr char kInvoiceTemplate[] = "invoice.rpt";
inline constexpr char kRecordsNotFound[] = "Records Not Found";

// Drops and creates Invoice_Query for the range (inclusive at both ends) and the as-on date;
// returns the number of rows it selects.
int prepareInvoiceQuery(Database& db, qint64 from, qint64 to, const QDate& asOn);

// The numbers of the stored bills for the range boxes: every Vrno of Sale as the table holds
// them (a number used by both sale types is listed twice).
QList<qint64> saleNumbers(Database& db);

}  // namespace bahi
