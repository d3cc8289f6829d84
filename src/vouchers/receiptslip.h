#pragma once
// The receipt slip: the receipt on the screen as an 80-column text slip in "ledger.txt" of the
// program folder, with the printer codes for wide and condensed print, for the text-print
// window. Its values are those the receipt screen shows at the moment of printing; the header
// comes from the run's company.

#include <QByteArray>
#include <QDate>
#include <QString>

namespace bahi {

class TextReportFile;

// The receipt's values as the screen shows them.
struct ReceiptSlipValues {
    QString voucherNo;   // rcptno
    QDate date;          // rcptDate
    QString party;       // Rcptfrom's text
    QString amountText;  // the amount the words are made of: the net amount shown
    int typeData = 0;    // the chosen type's item data: 1 Cash, 2 Bank; 0 when none is chosen
    QString typeText;    // "Cash" or "Bank"
    QString narration;
    QString chqDDNo;
    QString chqDDDate;
    QString bank;
    QString payableAt;
    QString netAmount;  // mnetamt as shown
};

// The company header of the slip.
struct ReceiptSlipCompany {
    QString name;        // CompanyName of the run
    bool found = false;  // the company's CompanyProfile row exists
    QString address;
    QString city;
    QString taxNo = QStringLiteral("0");  // cstno, "0" when Null
    QString phone = QStringLiteral("0");  // Phone, "0" when Null
};

// The run's company (CompanyName, and its CompanyProfile row on the register).
ReceiptSlipCompany receiptSlipCompany();

// Writes the slip into the report file. stored: the receipt with the shown number is stored.
void writeReceiptSlip(TextReportFile& file, const ReceiptSlipValues& values, const ReceiptSlipCompany& company,
                      bool stored);

// The slip's bytes as they would be written (for a look without a file).
QByteArray receiptSlipBytes(const ReceiptSlipValues& values, const ReceiptSlipCompany& company, bool stored);

// The message when no receipt type is chosen: the slip is not printed.
inline const QString kSlipNoType =
    QStringLiteral("Choose the receipt type (Cash or Bank) before printing the receipt.");

}  // namespace bahi
