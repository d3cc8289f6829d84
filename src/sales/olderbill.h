#pragma once
// The older text bill for pre-printed stationery ("ledger.txt"): no firm block and no column
// heading, a party block, an item area of 22 rows with cases and weight, the deductions and
// charges that apply, and the net in words. Nothing in the program prints it; it is kept as the
// formatter it is, fed from the live columns of a saved bill.

#include "bills/billfamily.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi {

struct OlderBillLine {
    QString prodname, unitname;
    double quantity = 0, packing = 0, unitFactor = 0, rate = 0, amount = 0;
};

struct OlderBill {
    QString headname, compAlias, address1, address2, address3, cstCode, destination, eccCode;
    qint64 vrno = 0;
    QDate vrdt;
    int paymode = 0;
    double scheme = 0, cashper = 0, cashdis = 0, tradper = 0, tradis = 0, splper = 0, spldis = 0, octfreight = 0;
    QString taxDesc;
    double taxamount = 0, otherexp = 0, netamt = 0;
    QList<OlderBillLine> lines;
};

// The bill as the older layout reads it; nothing when it is not saved.
std::optional<OlderBill> loadOlderBill(Database& db, const BillRef& bill);

// The text of the layout, CR LF line ends included; a bill without lines gives only the 24
// closing line ends. companyId 3 prints the registration line.
QString olderBillText(const std::optional<OlderBill>& bill, int companyId);

inline const QString kOlderBillFile = QStringLiteral("ledger.txt");

}  // namespace bahi
