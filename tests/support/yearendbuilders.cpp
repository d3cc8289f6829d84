/*
 * Sets up year-end tests on the run's files: it adds product batches, opens another year's data
 * file by company and year, and dumps opening balances. It also builds two fixed books and turns
 * the Ledger into text. buildRepostingBook posts every voucher family through the builders' save
 * paths. ledgerRowsWithoutTrNo then gives a text form of the Ledger that can be compared, list to
 * list, before and after a reposting.
 */
#include "support/yearendbuilders.h"

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/programfolder.h"

namespace bahi::test {

qint64 addBatch(int productId, double packing, double opnqty, qint64 id) {
    DataDb->run(QStringLiteral("INSERT INTO MastProductDetails (ID, ProdId, Packing, opnqty) VALUES (?, ?, ?, ?)"),
                {id ? QVariant(id) : QVariant(productId), productId, packing, opnqty});
    return DataDb->lastInsertId();
}

DbPtr openYearFile(int finId) {
    // The file name comes from the company id and the year as text, so year 2008 asks
    // dataFileNameFor(Company_id, "2008"), found in the program folder.
    return Database::open(programFile(dataFileNameFor(Company_id, QString::number(finId))));
}

QList<QPair<qint64, double>> openingBalances(Database& db) {
    QList<QPair<qint64, double>> out;
    Statement q =
        db.query(QStringLiteral("SELECT HeadCode, COALESCE(OpnBalance, 0) FROM AccountHeads ORDER BY HeadCode"));
    while (q.next()) out.append({q.toInt64(0), q.toDouble(1)});
    return out;
}

}  // namespace bahi::test

#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"
#include "support/salebuilders.h"
#include "support/voucherbuilders.h"
#include "yearend/newyear.h"

namespace bahi::test {

RenamedHeadBook buildRenamedHeadBook() {
    // Rights are granted before any row is written.
    grantRights();
    RenamedHeadBook b;
    b.party = addHead(QStringLiteral("PARTY"), 7, 10);
    b.rice = addProduct(QStringLiteral("RICE"), 41);
    // The next year is created only after the head and product exist; a refusal throws DbError
    // instead of leaving a half-built book.
    if (!createFinancialYear(*CompInfoDb, 2008).ok()) throw DbError(QStringLiteral("The year 2008 was not created."));
    // Only the 2008 file has its opening quantities zeroed, so RICE keeps 41 in the run's year.
    openYearFile(2008)->run(QStringLiteral("UPDATE MastProduct SET opqty = 0"));
    // The rename runs only on the run's file and after the next year is made, so the two files
    // name the head differently.
    DataDb->run(QStringLiteral("UPDATE AccountHeads SET HeadName = 'PARTY NEW' WHERE HeadCode = ?"), {b.party});
    return b;
}

VoucherBook buildRepostingBook() {
    VoucherBook b;
    b.party = addHead(QStringLiteral("PARTY"), 7);
    b.seller = addHead(QStringLiteral("SELLER"), 4);
    b.cashBook = addHead(QStringLiteral("CASH BOOK"), 1);
    // The sales head (group 18) and the output-VAT head (group 5) are created inline for the
    // class.
    const int saleClass = addTaxClass(QStringLiteral("VAT 4%"), 4, addHead(QStringLiteral("SALES 4%"), 18),
                                      addHead(QStringLiteral("VAT OUT 4%"), 5));
    const int purchaseClass =
        addPurchaseTaxClass(QStringLiteral("INPUT 4%"), 4, addHead(QStringLiteral("PURCHASE 4%"), 18),
                            addHead(QStringLiteral("VAT IN 4%"), 5));
    const int rice = addSaleProduct(QStringLiteral("RICE"), saleClass);
    const int comp = addProductCompany(QStringLiteral("GUPTA"));
    addSaleBill({.party = b.party, .otherExp = 12.5, .lines = {{rice, 10, 500, 2.24}}});
    addSaleBill({.party = b.party, .payMode = 1, .date = QDate(2007, 4, 9), .lines = {{rice, 3, 150, 2.5}}});
    addPurchaseBill({.seller = b.seller,
                     .comp = comp,
                     .taxId = purchaseClass,
                     .disAmt = 3,
                     .otherExp = 45.5,
                     .lines = {{rice, 10, 500, 2}}});
    // This cash purchase uses type 0 and a rounded net, unlike the credit bill above.
    addPurchaseBill({.seller = b.seller,
                     .comp = comp,
                     .taxId = purchaseClass,
                     .type = 0,
                     .date = QDate(2007, 4, 8),
                     .roundNet = true,
                     .lines = {{rice, 3, 151, 2.07}}});
    addCashVoucher(b.party, b.cashBook, 150.25);
    addCashVoucher(b.party, b.cashBook, 99, true, QDate(2007, 4, 6), QStringLiteral("RECEIVED"));
    // With the defaults both lines land on voucher 1 on the same date, 40 on each side, so the
    // journal balances.
    addJournalLine(b.party, 40, false);
    addJournalLine(b.seller, 40, true);
    return b;
}

QStringList ledgerRowsWithoutTrNo(Database& db) {
    QStringList rows;
    // TrNo is left out so that renumbered rows still compare equal; the sort over six columns
    // gives the same list whatever order the rows were inserted in.
    Statement q =
        db.query(QStringLiteral("SELECT VrType, VrDate, VrNo, HeadCode, Amount, GpCode, RevEntry, BookType, "
                                "Weight, JurSrno, Particulars FROM Ledger "
                                "ORDER BY VrType, VrDate, VrNo, HeadCode, Amount, JurSrno"));
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace bahi::test

