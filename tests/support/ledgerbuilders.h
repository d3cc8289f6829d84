#pragma once
// Builders of a small book for the ledger tests: vouchers posted as Ledger rows under one TrNo,
// sale bill headers, and one book that holds a sale bill of each type, cash vouchers, a journal
// date and a receipt.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace bahi::test {

// One Ledger row of a voucher: the head, the signed amount (debit positive) and the narration.
// The row's group is the head's own unless given.
struct PostedLine {
    int headCode = 0;
    double amount = 0;
    QString particulars;
    std::optional<int> gpCode = std::nullopt;
};

// Posts the rows of one voucher under a new TrNo (Max + 1); returns that TrNo. BookType is
// written only when given (sale and sale-return rows carry the sale type, cash rows 0).
int postVoucher(int vrType, int vrNo, const QDate& date, const QList<PostedLine>& lines,
                std::optional<int> bookType = std::nullopt);

// A sale bill header (Sale) of the sale type, number and party, without lines.
void addSaleHeader(int vrNo, int saleType, const QDate& date, int partyCode, double netAmount, bool printed = false);

// The small book of the year 2007-2008 (the fixture's year).
struct SmallBook {
    int party = 0;            // "RAM LAL & SONS", sundry debtors, opening 1,000.00 Dr., station KOTA
    int retailParty = 0;      // "SHYAM TRADERS", sundry debtors, no opening, station BUNDI
    int sales = 0;            // "SALES A/C", trading
    int vat = 0;              // "VAT PAYABLE", duties and taxes
    int cashBook = 0;         // "MAIN CASH", a cash book (group 1), opening 5,000.00 Dr.
    int discount = 0;         // "DISCOUNT ALLOWED", profit and loss
    QString longParticulars;  // 80 characters with an apostrophe, on the cash receipt
};

// Posts, in the order of their dates:
//   10/04/2007 SB 1 VAT bill of the party: party 1,130.00 Dr, sales 1,000.00 Cr, VAT 130.00 Cr
//   10/04/2007 SB 1 retail bill of the retail party: 500.00 Dr, sales 500.00 Cr
//   05/05/2007 CB 1 cash received from the party 400.00 (the long particulars)
//   05/05/2007 CB 2 cash paid to the party 150.00
//   15/06/2007 JB 1 discount allowed to the party 30.00 (two journal lines, two TrNos)
//   20/01/2008 RC 1 receipt from the party into head 1 (CASH) 250.00
SmallBook buildSmallBook();

}  // namespace bahi::test
