/*
 * Fills the open data file with a small ledger book through direct SQL. postVoucher writes each
 * line of a voucher as a Ledger row under one fresh TrNo, and addSaleHeader writes a bare Sale
 * row. buildSmallBook uses both, with the fixture's station, head and party builders, to lay down
 * two sale bills, two cash vouchers, journal lines and a receipt. The data file must already be
 * open, as the fixture leaves it.
 */
#include "support/ledgerbuilders.h"

#include "common/runstate.h"
#include "platform/db.h"
#include "support/fixture.h"

#include <QVariant>

namespace bahi::test {

int postVoucher(int vrType, int vrNo, const QDate& date, const QList<PostedLine>& lines, std::optional<int> bookType) {
    // The TrNo is one past the largest in Ledger, or 1 on an empty table. Every row of this call
    // shares it, and each call gets a new one.
    const int trNo = DataDb->scalar(QStringLiteral("SELECT COALESCE(max(TrNo), 0) + 1 FROM Ledger")).toInt();
    for (const PostedLine& line : lines) {
        // Without an explicit group, the head's own GpCode is read from AccountHeads.
        const QVariant group = line.gpCode
            ? QVariant(*line.gpCode)
            : DataDb->scalar(QStringLiteral("SELECT GpCode FROM AccountHeads WHERE HeadCode = ?"), {line.headCode});
        DataDb->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, Particulars, GpCode, HeadCode, "
                                   "RevEntry, VrType, BookType, JurSrno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {trNo, vrNo, date, line.amount, line.particulars, group, line.headCode, line.amount < 0 ? -1 : 0,
                     vrType, bookType ? QVariant(*bookType) : QVariant(), vrType == 3 ? QVariant(trNo) : QVariant()});
    }
    return trNo;
}

void addSaleHeader(int vrNo, int saleType, const QDate& date, int partyCode, double netAmount, bool printed) {
    // The header is written with Paymode 2 and PrintTag 1 or 0.
    DataDb->run(QStringLiteral("INSERT INTO Sale (Vrno, VrDt, Paymode, AccountOf, NetAmt, saletype, PrintTag) "
                               "VALUES (?, ?, 2, ?, ?, ?, ?)"),
                {vrNo, date, partyCode, netAmount, saleType, printed ? 1 : 0});
}

SmallBook buildSmallBook() {
    SmallBook b;
    const int kota = addStation(QStringLiteral("KOTA"));
    const int bundi = addStation(QStringLiteral("BUNDI"));
    b.party = addHead(QStringLiteral("RAM LAL & SONS"), 7, 1000);
    addParty(b.party, kota, QStringLiteral("MAIN BAZAR"));
    // Only the first party gets an EccCode, so the two debtors differ in that column.
    DataDb->run(QStringLiteral("UPDATE PartyDetails SET EccCode = ? WHERE PartyCode = ?"),
                {QStringLiteral("TIN 0812"), b.party});
    b.retailParty = addHead(QStringLiteral("SHYAM TRADERS"), 7);
    addParty(b.retailParty, bundi, QStringLiteral("STATION ROAD"));
    b.sales = addHead(QStringLiteral("SALES A/C"), 18);
    b.vat = addHead(QStringLiteral("VAT PAYABLE"), 5);
    b.cashBook = addHead(QStringLiteral("MAIN CASH"), 1, 5000);
    b.discount = addHead(QStringLiteral("DISCOUNT ALLOWED"), 17);
    // Dots pad the text to 80 characters. Its apostrophe goes through a bound parameter, not into
    // the SQL text.
    b.longParticulars = QStringLiteral("CASH RECD. FROM RAM LAL'S SHOP AGAINST BILL NO. 1 DATED 10/04/2007 IN FULL")
                            .leftJustified(80, u'.');

    const QDate billDate(2007, 4, 10);
    // Both bills carry number 1 and the same date; saletype 1 and 2, with BookType 1 and 2, keep
    // them apart.
    addSaleHeader(1, 1, billDate, b.party, 1130);
    postVoucher(5, 1, billDate,
                {{b.party, 1130, QStringLiteral("Sale Bill No. 1")},
                 {b.sales, -1000, QStringLiteral("Sale Bill No. 1")},
                 {b.vat, -130, QStringLiteral("Sale Bill No. 1")}},
                1);
    addSaleHeader(1, 2, billDate, b.retailParty, 500);
    postVoucher(5, 1, billDate,
                {{b.retailParty, 500, QStringLiteral("Retail Bill No. 1")},
                 {b.sales, -500, QStringLiteral("Retail Bill No. 1")}},
                2);

    const QDate cashDate(2007, 5, 5);
    // The cash-book line names group 1 outright instead of reading it from the head, and BookType
    // 0 goes on both rows of each cash voucher.
    postVoucher(1, 1, cashDate, {{b.party, -400, b.longParticulars}, {b.cashBook, 400, b.longParticulars, 1}}, 0);
    postVoucher(1, 2, cashDate,
                {{b.party, 150, QStringLiteral("CASH PAID")}, {b.cashBook, -150, QStringLiteral("CASH PAID"), 1}}, 0);

    const QDate journalDate(2007, 6, 15);
    // Two calls put the journal's two lines under two TrNos. Both keep VrNo 1, and each gets a
    // JurSrno equal to its own TrNo.
    postVoucher(3, 1, journalDate, {{b.discount, 30, QStringLiteral("DISCOUNT ON BILL 1")}});
    postVoucher(3, 1, journalDate, {{b.party, -30, QStringLiteral("DISCOUNT ON BILL 1")}});

    // The receipt's debit names head 1 by number rather than the book's cashBook head, and its
    // rows carry no BookType.
    postVoucher(13, 1, QDate(2008, 1, 20),
                {{b.party, -250, QStringLiteral("Receipts :1 / 20/01/08")},
                 {1, 250, QStringLiteral("Receipts :1 / 20/01/08")}});
    return b;
}

}  // namespace bahi::test
