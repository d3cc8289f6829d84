#pragma once
// What every report of the VAT report screen shares: the run (period, the two setting
// switches, the company's header fields). Each report builds its text from the bill tables
// (never the Ledger) with the text-report writer (print/pagedtext.h); the screen writes it into
// "ledger.log" and previews it.

#include "common/money.h"
#include "print/pagedtext.h"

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
// The run's company (CompanyName, Company_id) read from the register handed in.
VatCompany readVatCompany(Database& reg);
// The register line of the statements' headings: " TIN :", blanks, the TIN in 25 columns,
// blanks, "DL No. :" and the DL number.
QString tinLine(const VatCompany& company, int blanksBeforeDl, int blanksBeforeTin = 1);

// The value of a row of sale lines that share one line amount: their amounts added up (equal
// amounts each count); with the rounding switch each line's amount is first taken to whole
// rupees, a half to the even neighbour, so two lines of 100.50 and 200.50 give 100 and 200.
Money saleLinesValue(Money value, qint64 lines, bool round);

// The column heads of a continued page of the sale statements.
inline const QString kContinuedColumns =
    QStringLiteral(" SRNO                 NAME                      VAT      VAT AMOUNT      AMOUNT");

struct VatRun {
    QDate from;
    QDate to;
    VatSwitches switches;
    VatCompany company;
    QDate today;  // the date line of the purchase forms
};

}  // namespace bahi
