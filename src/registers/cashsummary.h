#pragma once
// The cash book summary: for one cash book and a period, a line per day on which the book
// moved, with the balance the day opened with, the day's net receipt or payment and the
// balance it closed with. A build is kept in the work table CashBookSummary (private to the
// connection), which cashsummary.rpt prints.

#include "platform/reportfill.h"
#include "common/money.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace bahi {

class Database;

struct CashSummaryDay {
    QDate date;
    Money opening = 0;  // to two places
    Money debit = 0;    // the day's net when above 0
    Money credit = 0;   // its absolute value when below 0
    Money balance = 0;  // to two places
};

// The days of the period (both ends included) with rows of the book, in date order; a period
// without rows gives one line dated the start with the opening balance and no movement.
QList<CashSummaryDay> buildCashSummary(Database& db, qint64 gpCode, qint64 headCode, const QDate& from,
                                       const QDate& to);

void fillCashBookSummary(Database& db, const QList<CashSummaryDay>& days);
QList<CashSummaryDay> readCashBookSummary(Database& db);

// The grid's line: (empty), the date month first, the opening (" Dr."/" Cr."), debit, credit,
// balance, and four empty cells.
QStringList cashSummaryCells(const CashSummaryDay& day);

// The formulas of cashsummary.rpt, in order: frdt, todt, compname.
ReportFormulas cashSummaryFormulas(const QDate& from, const QDate& to, const QString& companyName);
inline constexpr const char* kCashSummaryTemplate = "cashsummary.rpt";

}  // namespace bahi
