/*
 * Rebuilds the Invoice_Query view read by the invoice report, and lists the stored sale numbers
 * for the range boxes. prepareInvoiceQuery recreates the view with the range and date bound in,
 * then counts its rows so the caller can tell when the range selected nothing.
 */
#include "sales/invoicequery.h"

#include "platform/db.h"
#include "print/reportdata.h"

namespace bahi {

int prepareInvoiceQuery(Database& db, qint64 from, qint64 to, const QDate& asOn) {
    // The inner join to SalePart means a bill with no lines gives no row. The left joins keep
    // lines whose product, unit, party or details are missing. Any sale type other than 1 is
    // labelled RETAIL.
    recreateView(
        db, QString::fromLatin1(kInvoiceQuery),
        QStringLiteral(
            "SELECT s.Vrno, s.VrDt, s.saletype, CASE WHEN s.saletype = 1 THEN 'VAT' ELSE 'RETAIL' END AS booktype, "
            "p.Sale_Id, m.ProductName, u.unitname, p.Quantity, p.Weight, p.Rate, p.Amount, p.TaxPer, "
            "p.TaxAmount AS LineTax, p.Total, s.Cost, s.Discamt, s.Otherexp, s.Freight, s.Labour, s.Taxamount AS "
            "BillTax, s.roundoff, "
            "s.NetAmt, h.HeadName AS mheadname, d.CstCode AS mcst "
            "FROM Sale s INNER JOIN SalePart p ON p.Vrno = s.Vrno AND p.saletype = s.saletype "
            "LEFT JOIN MastProduct m ON p.ProductId = m.Prodid "
            "LEFT JOIN UnitInstall u ON m.UnitType = u.unitid "
            "LEFT JOIN AccountHeads h ON s.AccountOf = h.HeadCode "
            "LEFT JOIN PartyDetails d ON s.AccountOf = d.PartyCode "
            "WHERE s.Vrno >= ? AND s.Vrno <= ? AND s.VrDt <= ?"),
        {from, to, asOn});
    // Counts line rows, not bills: two bills of three lines each give 6.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice_Query")).toInt();
}

QList<qint64> saleNumbers(Database& db) {
    // There is no ORDER BY, so the numbers come back in whatever order the query returns them.
    Statement st = db.query(QStringLiteral("SELECT Vrno FROM Sale"));
    QList<qint64> out;
    while (st.next()) out << st.toInt64(0);
    return out;
}

}  // namespace bahi
