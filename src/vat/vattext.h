#pragma once
// What every report of the VAT report screen shares: the run (period, the two setting
// switches, the company's header fields), the text helpers of the statutory layouts, and the
// text under construction. Each report builds its text from the bill tables (never the
// Ledger); the screen writes it into "ledger.log" and previews it.
//
// Layout rules of all the VAT texts:
//   - names and other texts are cut to their column (PadLeft / PadRight);
//   - an amount or a serial number is never cut: a longer one makes its line longer;
//   - amounts have two decimals with lakh-style grouping, dates are day/month/year.

#include "common/money.h"

#include <QDate>
#include <QString>

namespace bahi {

class Database;

inline const QString kVatReportFile = QStringLiteral("ledger.log");

// The setting switches of the screen, read once when it opens: UserSetting row 5 rounds the
// bill amounts a report reads to whole rupees, row 7 takes a purchase bill's value net of its
// discount. A missing row or a Null value is off.
struct VatSwitches {
    bool roundAmounts = false;
    bool deductDiscount = false;
};
VatSwitches readVatSwitches(Database& data);

// The current company's register row as the headers print it (Null fields as "").
struct VatCompany {
    bool found = false;  // false: the header lines that use the row are left out
    QString name;        // CompanyName of the run
    QString address, city, vrntrn, cstno;
};
// The run's company (CompanyName, Company_id) read from the open register.
VatCompany readVatCompany();

// The value of a row of sale lines that share one line amount: their amounts added up (equal
// amounts each count); with the rounding switch each line's amount is first taken to whole
// rupees, a half to the even neighbour, so two lines of 100.50 and 200.50 give 100 and 200.
Money saleLinesValue(Money value, qint64 lines, bool round);

struct VatRun {
    QDate from;
    QDate to;
    VatSwitches switches;
    VatCompany company;
    QDate today;  // the date line of the purchase forms
};

namespace vattext {

inline QString sp(int n) { return QString(n, u' '); }
inline QString dashes(int n) { return QString(n, u'-'); }
// Text left-aligned (PadRight) or right-aligned (PadLeft) in its column, cut to it.
QString left(const QString& text, int width);
QString right(const QString& text, int width);
// Two decimals with grouping: 1234567.5 -> "12,34,567.50".
QString amountText(Money value);
// An amount right-aligned in its column; never cut.
QString amount(Money value, int width);
// A whole number left-aligned in its column; never cut.
QString serial(qint64 number, int width);
// A date as the reports print it: dd/MM/yyyy; empty for no date.
QString dateText(const QDate& date);
// The capitals of a heading text.
inline QString caps(const QString& text) { return text.toUpper(); }
// Printer control characters as text.
QString ctl(char c);

// The text of one report: write() adds to the open line, end() closes it with CR LF.
class VatText {
public:
    void write(const QString& piece) { text_ += piece; }
    void end() { text_ += QStringLiteral("\r\n"); }
    void line(const QString& piece = {}) {
        write(piece);
        end();
    }
    void emptyLines(int n) {
        for (int i = 0; i < n; ++i) end();
    }
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace vattext

}  // namespace bahi
