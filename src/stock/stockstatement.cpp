/*
 * Builds the stock statement and the product-wise register into work tables, and writes either one
 * as a fixed-width text print. buildStockStatement turns productStocks into numbered TmpStkDetails
 * rows. buildProductWise fills tmpProductWise with bill rows, regroups them, and writes
 * tmpProductWiseF with a running balance after an opening row. writeStockStatement only reads the
 * table its mode names and pages it under writeHeader, with rowText laying out each line, so a
 * builder must run before it.
 */
#include "stock/stockstatement.h"

#include "common/money.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/numbers.h"
#include "print/reportdata.h"
#include "print/textreport.h"
#include "stock/stockgrid.h"

#include <algorithm>

namespace bahi {

namespace {

// The SQL text below also names these tables directly, so a rename must reach both places.
const QString kStatementTable = QStringLiteral("TmpStkDetails");
const QString kLinesTable = QStringLiteral("tmpProductWise");
const QString kRegisterTable = QStringLiteral("tmpProductWiseF");

// The whole cases of a closing stock by the packing (toward zero; none without a packing) and
// the loose pieces left, rounded half to even, worked out exactly: 0.3 by a packing of 0.1 is
// 3 cases, not 2 and a remainder.
struct CasesAndPieces {
    Decimal cases, pieces;
};
CasesAndPieces casesAndPieces(const Decimal& closing, const Decimal& packing) {
    const Decimal cases = wholeCases(closing, packing);
    // Pieces are what the whole cases leave: a closing of 25 with a packing of 12 gives 2 cases
    // and 25 - 24 = 1 piece.
    return {cases, (closing - packing * cases).rounded(0)};
}

// Company name comes first, then product name, both compared without case; prodid breaks ties so
// that products sharing both names keep a fixed order, since std::sort is not stable.
bool byCompanyThenName(const ProductStock& a, const ProductStock& b) {
    const int c = a.companyName.compare(b.companyName, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    const int n = a.name.compare(b.name, Qt::CaseInsensitive);
    if (n != 0) return n < 0;
    return a.prodid < b.prodid;
}

}  // namespace

int buildStockStatement(Database& db, int company, int product, StockMeasure measure, const QDate& asOn) {
    const bool weight = measure == StockMeasure::Weight;
    // Weight mode asks productStocks with product 0 and quantity mode with the chosen product; the
    // company narrows both.
    QList<ProductStock> products = productStocks(db, {QDate(), asOn, company, weight ? 0 : product});
    // The products of the list have a company and a unit; the quantity statement is of one product.
    products.erase(std::remove_if(products.begin(), products.end(),
                                  [&](const ProductStock& p) {
                                      // In quantity mode with no company or no product chosen,
                                      // every product is dropped and the table ends up empty.
                                      return !p.hasCompany || !p.hasUnit || (!weight && (company == 0 || product == 0));
                                  }),
                   products.end());
    std::sort(products.begin(), products.end(), byCompanyThenName);

    refillWorkTable(db, kStatementTable, [&](Database& work) {
        Statement insert = work.prepare(QStringLiteral(
            "INSERT INTO TmpStkDetails (SrNo, ProudctName, Unit, Opening, Purchase, Sale, PurReturn, SaleReturn,"
            " Closing, \"Case\", Pcs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int srNo = 1;
        for (const ProductStock& p : products) {
            // Closing is read once in the chosen measure and used both for the Closing column and
            // for the case split, so the two always agree.
            const double closingValue = closingStock(p).value(measure);
            const CasesAndPieces loose =
                casesAndPieces(Decimal::fromDouble(closingValue), Decimal::fromDouble(p.packing));
            insert.reset();
            // Adding 0.0 turns a negative zero into plain 0, so an empty split is stored as 0
            // rather than -0.
            insert.bindAll({srNo, p.name.trimmed(), p.unit.trimmed(), p.opening.value(measure),
                            p.purchase.value(measure), p.sale.value(measure), p.purchaseReturn.value(measure),
                            p.saleReturn.value(measure), closingValue, loose.cases.toDouble() + 0.0,
                            loose.pieces.toDouble() + 0.0});
            insert.exec();
            ++srNo;
        }
    });
    return int(products.size());
}

double GetOpeningQty(Database& db, int product) {
    // Sums opnqty over every batch part of the product with moneySumSql, then converts the integer
    // total back with fromMoney.
    return fromMoney(db.scalar(QStringLiteral("SELECT ") + moneySumSql(QStringLiteral("opnqty"))
                                   + QStringLiteral(" FROM MastProductPart WHERE ProdId = ?"),
                               {product})
                         .toLongLong());
}

int buildProductWise(Database& db, int product, const QDate& yearStart, const QDate& asOn) {
    usePrivateWorkTable(db, kLinesTable);
    usePrivateWorkTable(db, kRegisterTable);
    const QString from = isoText(yearStart);
    const QString to = isoText(asOn);
    // The party as the register names it: its head name, a blank and its station's name.
    const QString party = QStringLiteral(
        "COALESCE(a.HeadName, '') || ' ' || COALESCE((SELECT s.Descr FROM PartyDetails d JOIN MastStation s"
        " ON s.Id = d.StationId WHERE d.PartyCode = a.HeadCode ORDER BY d.rowid LIMIT 1), '')");
    // bills counts the rows copied to tmpProductWiseF; while it is 0, the opening row has not yet
    // been written.
    int bills = 0;
    // Emptying both tables, both inserts and the balance rows form one unit of work, committed
    // only at the end.
    Transaction tx(db, Transaction::Begin::Deferred);
    // In the sale rows below, saletype 1 gives 'V' and 'CREDIT' and any other value gives 'R' and
    // 'CASH'; the quantity goes to Sale and Pur is 0.
    db.run(QStringLiteral("DELETE FROM tmpProductWise"));
    db.run(QStringLiteral("DELETE FROM tmpProductWiseF"));
    // One row per bill: the lines of the product on one bill are summed.
    db.run(QStringLiteral("INSERT INTO tmpProductWise (SaleType, vrno, vrdate, PartyName, VrType, Pur, Sale)"
                          " SELECT CASE WHEN h.saletype = 1 THEN 'V' ELSE 'R' END, COALESCE(h.Vrno, 0), h.VrDt, ")
               + party + QStringLiteral(", CASE WHEN h.saletype = 1 THEN 'CREDIT' ELSE 'CASH' END, 0, ")
               + amountOfUnitsSql(moneySumSql(QStringLiteral("l.Quantity")))
               + QStringLiteral(" FROM Sale h JOIN SalePart l ON l.Vrno = h.Vrno AND l.saletype = h.saletype"
                                " JOIN AccountHeads a ON a.HeadCode = h.AccountOf"
                                " WHERE l.ProductId = ? AND h.VrDt >= ? AND h.VrDt <= ?"
                                " GROUP BY h.Vrno, h.saletype, h.VrDt, a.HeadCode"),
           {product, from, to});
    // Purchase rows leave SaleType and VrType NULL; the read below turns them into empty text, and
    // '' sorts before 'R' and 'V', so purchases come ahead of sales with the same bill number.
    db.run(QStringLiteral("INSERT INTO tmpProductWise (vrno, vrdate, PartyName, Pur, Sale)"
                          " SELECT COALESCE(h.Vrno, 0), h.VrDt, ")
               + party + QStringLiteral(", ") + amountOfUnitsSql(moneySumSql(QStringLiteral("l.Quantity")))
               + QStringLiteral(", 0 FROM Purchase h JOIN PurchasePart l ON l.Vrno = h.Vrno"
                                " JOIN AccountHeads a ON a.HeadCode = h.Seller"
                                " WHERE l.ProductId = ? AND h.VrDt >= ? AND h.VrDt <= ?"
                                " GROUP BY h.Vrno, h.VrDt, a.HeadCode"),
           {product, from, to});
    // Rows that agree on bill number, sale type, date, party text and pay mode are summed again
    // here; the ORDER BY sets the register's order.
    Statement rows =
        db.query(QStringLiteral("SELECT COALESCE(SaleType, ''), vrno, vrdate, PartyName, COALESCE(VrType, ''), ")
                 + moneySumSql(QStringLiteral("Pur")) + QStringLiteral(", ") + moneySumSql(QStringLiteral("Sale"))
                 + QStringLiteral(" FROM tmpProductWise GROUP BY vrno, SaleType, vrdate, PartyName,"
                                  " VrType ORDER BY vrno, COALESCE(SaleType, ''), vrdate, PartyName"));
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO tmpProductWiseF (SALETYPE, VRNO, VRDATE, PARTYNAME, VrType, Pur, Sale, Bal)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // The balance is kept as a toMoney integer and added as integers; fromMoney converts it back
    // only for each write.
    qint64 balance = 0;
    while (rows.next()) {
        // The opening row is written only when the first bill row arrives, so a product with no
        // bills in the range gets no rows at all.
        if (bills == 0) {
            balance = toMoney(GetOpeningQty(db, product));
            db.run(QStringLiteral("INSERT INTO tmpProductWiseF (PARTYNAME, Bal) VALUES ('OPENING', ?)"),
                   {fromMoney(balance)});
        }
        const qint64 pur = rows.toInt64(5);
        const qint64 sale = rows.toInt64(6);
        // For example, an opening of 10, then a purchase of 5 and a sale of 3, give balances of 15
        // and 12.
        balance += pur - sale;
        insert.reset();
        // The ISO date read back is rewritten with dmyText before it is stored.
        insert.bindAll({rows.toText(0), rows.toDouble(1), dmyText(fromIso(rows.toText(2))), rows.toText(3),
                        rows.toText(4), fromMoney(pur), fromMoney(sale), fromMoney(balance)});
        insert.exec();
        ++bills;
    }
    tx.commit();
    return bills;
}

namespace {

QString blanks(int n) { return QString(n, u' '); }
QString dashes(int n) { return QString(n, u'-'); }

// Modes 1, 2 and 3 each get a title and a column heading, and mode 2 also a company and product
// line; any other mode gets only a blank line between the 78-dash rules.
void writeHeader(TextReportFile& out, int mode, const StockPrintHeads& heads) {
    out.writeLine();
    out.writeLine();
    out.writeLine(blanks(25) + heads.companyName);
    out.writeLine();
    if (mode == 1) out.writeLine(QStringLiteral("  COMPANY & PRODUCT WISE STOCK DETAIL"));
    if (mode == 2) out.writeLine(QStringLiteral("  PRODUCT WISE STOCK DETAIL"));
    if (mode == 3) out.writeLine(QStringLiteral("  COMPANY WISE STOCK SUMMARY"));
    if (mode == 2) {
        out.writeLine();
        out.writeLine(QStringLiteral("COMPANY NAME :  ") + PadRight(heads.productCompany, 15, QStringLiteral(" "))
                      + blanks(25) + QStringLiteral("PRODUCT : ") + PadRight(heads.product, 15, QStringLiteral(" ")));
    }
    out.writeLine();
    out.writeLine(dashes(78));
    // Only mode 1 gets the weight caption and only mode 3 the pieces caption.
    if (mode == 1) out.writeLine(blanks(35) + QStringLiteral("--------- (Qty in Weight)-------") + blanks(8));
    if (mode == 3) out.writeLine(blanks(48) + QStringLiteral("--------- (Qty in Pcs)-------"));
    if (mode == 1)
        out.writeLine(
            QStringLiteral(" Sr No        Product                   Opn       Pur       Sale      Cls      "));
    else if (mode == 2)
        out.writeLine(QStringLiteral(" SrNo   S.TYPE VRNO  VRDATE PAYMODE   PARTY           PUR      SALE      BAL  "));
    else if (mode == 3)
        out.writeLine(QStringLiteral(" Sr No        Product                           ClsQty       Cases     Pcs"));
    else
        out.writeLine();
    out.writeLine(dashes(78));
}

// A number column: blank when the field is empty, else its plain decimal form right-aligned.
QString numberOrBlank(const Statement& row, const QString& column, int width) {
    // A Null field gives blanks of the full width, which keeps the columns aligned.
    if (row.isNull(column)) return blanks(width);
    return numberField(row.toDouble(column), width);
}
QString text(const Statement& row, const QString& column) { return row.toText(column); }

// Mode 2 prints the register's fields, mode 3 the name, unit and closing, and any other mode the
// opening, purchase, sale and closing.
QString rowText(const Statement& row, int mode, int rowNo) {
    const QString sp = QStringLiteral(" ");
    // rowNo counts every printed row, so the register's opening row is numbered 1 and its first
    // bill 2.
    if (mode == 2) {
        // An empty text leaves its column blank, an empty number prints as 0 (the opening row's
        // number too).
        return sp + PadRight(QString::number(rowNo), 2, sp) + sp
            + PadRight(text(row, QStringLiteral("saletype")), 1, sp) + sp
            + PadRight(plainNumber(row.toDouble(QStringLiteral("vrno"))), 5, sp) + sp
            + PadRight(text(row, QStringLiteral("vrdate")), 5, sp) + sp
            + PadRight(text(row, QStringLiteral("VRTYPE")), 6, sp) + sp
            + PadRight(text(row, QStringLiteral("PartyName")), 35, sp) + sp
            + numberField(row.toDouble(QStringLiteral("Pur")), 5) + sp
            + numberField(row.toDouble(QStringLiteral("Sale")), 5) + sp
            + numberField(row.toDouble(QStringLiteral("Bal")), 5);
    }
    // 'ProudctName' must match the column name that TmpStkDetails was written with.
    const QString srNo = numberOrBlank(row, QStringLiteral("SrNo"), 4);
    const QString unit = PadLeft(text(row, QStringLiteral("Unit")), 5, sp);
    if (mode == 3) {
        return QStringLiteral("  ") + srNo + QStringLiteral("  ")
            + PadRight(text(row, QStringLiteral("ProudctName")), 25, sp) + QStringLiteral("    ") + unit
            + QStringLiteral(" |    ") + numberOrBlank(row, QStringLiteral("Closing"), 5) + QStringLiteral(" |");
    }
    return QStringLiteral("  ") + srNo + QStringLiteral("  ")
        + PadRight(text(row, QStringLiteral("ProudctName")), 15, sp) + QStringLiteral("    ") + unit
        + QStringLiteral(" |") + QStringLiteral("  ") + numberOrBlank(row, QStringLiteral("Opening"), 8)
        + QStringLiteral("  ") + numberOrBlank(row, QStringLiteral("Purchase"), 8) + QStringLiteral("  ")
        + numberOrBlank(row, QStringLiteral("Sale"), 8) + QStringLiteral("  ")
        + numberOrBlank(row, QStringLiteral("Closing"), 8) + QStringLiteral(" |");
}

}  // namespace

void writeStockStatement(Database& db, TextReportFile& out, int mode, const StockPrintHeads& heads) {
    writeHeader(out, mode, heads);
    Statement row = db.query(mode == 2 ? QStringLiteral("SELECT saletype, vrno, vrdate, VRTYPE, PartyName, Pur, Sale,"
                                                        " Bal FROM tmpProductWiseF ORDER BY rowid")
                                       : QStringLiteral("SELECT * FROM TmpStkDetails ORDER BY rowid"));
    // Each row is written before the check, so with the counter starting at 0 the 56th row ends
    // page one; after the reset to 1, each later page holds 55 rows.
    int lineCounter = 0;
    int rowNo = 1;
    bool any = false;
    while (row.next()) {
        any = true;
        out.writeLine(rowText(row, mode, rowNo++));
        if (lineCounter >= 55) {
            lineCounter = 1;
            out.writeLine(dashes(78));
            for (int i = 0; i < 4; ++i) out.writeLine();
            writeHeader(out, mode, heads);
        } else {
            ++lineCounter;
        }
    }
    // The closing rule appears only when at least one row was printed, and it goes through write
    // rather than writeLine.
    if (any) {
        out.writeLine();
        out.write(dashes(78));
    }
}

}  // namespace bahi
