/*
 * Inserts product masters, and the bill and batch lines that name a product, straight into the
 * open data file, one row per call. Product companies get their key computed here as max + 1.
 * Every other builder returns the database's last insert id, so it relies on the table assigning
 * the key.
 */
#include "support/productbuilders.h"

#include "common/runstate.h"
#include "platform/db.h"

namespace bahi::test {

int addProductCompany(const QString& name, const QString& alias) {
    // CompNo is one past the largest, or 1 when the table is empty. The insert names it, so this
    // table's key is not left to the database.
    const int no = DataDb->scalar(QStringLiteral("SELECT COALESCE(max(CompNo), 0) + 1 FROM CompanyInstall")).toInt();
    DataDb->run(QStringLiteral("INSERT INTO CompanyInstall (CompNo, CompName, CompAlias) VALUES (?, ?, ?)"),
                {no, name, alias});
    return no;
}

int addUnit(const QString& name, double factor) {
    DataDb->run(QStringLiteral("INSERT INTO UnitInstall (unitname, mf) VALUES (?, ?)"), {name, factor});
    return int(DataDb->lastInsertId());
}

int addCategory(const QString& name) {
    DataDb->run(QStringLiteral("INSERT INTO category (Descr) VALUES (?)"), {name});
    return int(DataDb->lastInsertId());
}

int addTaxClass(const QString& desc, double percent) {
    // Outside is fixed at 2, and no posting heads are set here; addPurchaseTaxClass sets them for
    // purchases.
    DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, Outside) VALUES (?, ?, 2)"),
                {desc, percent});
    return int(DataDb->lastInsertId());
}

int addProductRecord(const ProductRecord& p) {
    // Prodid is not in the column list, so the record's own value is dropped and the database
    // gives the key.
    Statement st = DataDb->prepare(QStringLiteral(
        "INSERT INTO MastProduct (compid, ProductName, Taxtype, Categoryid, UnitType, purrate, salerate, wt, opqty, "
        "Packing, CalcOn, Qnty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    st.bindAll({p.compid, p.ProductName, p.Taxtype, p.Categoryid, p.UnitType, p.purrate, p.salerate, p.wt, p.opqty,
                p.Packing, p.CalcOn, p.Qnty});
    st.exec();
    return int(DataDb->lastInsertId());
}

// Every bill line goes to voucher 1 with no bill header, and sale lines also to sale type 1. A
// batch row gets only the product id, so quantity and weight go unused for it.
void addProductLine(ProductLine table, int prodid, double quantity, double weight) {
    switch (table) {
    case ProductLine::Batch:
        DataDb->run(QStringLiteral("INSERT INTO MastProductDetails (ProdId) VALUES (?)"), {prodid});
        return;
    case ProductLine::Sale:
        DataDb->run(
            QStringLiteral("INSERT INTO SalePart (Vrno, saletype, ProductId, Quantity, Weight) VALUES (1, 1, ?, ?, ?)"),
            {prodid, quantity, weight});
        return;
    case ProductLine::Purchase:
        DataDb->run(QStringLiteral("INSERT INTO PurchasePart (Vrno, ProductId, Quantity, Weight) VALUES (1, ?, ?, ?)"),
                    {prodid, quantity, weight});
        return;
    case ProductLine::SaleReturn:
        DataDb->run(
            QStringLiteral("INSERT INTO SaleReturnPart (Vrno, ProductId, Quantity, Weight) VALUES (1, ?, ?, ?)"),
            {prodid, quantity, weight});
        return;
    case ProductLine::PurchaseReturn:
        DataDb->run(
            QStringLiteral("INSERT INTO PURCHASERETURNPart (Vrno, ProductId, Quantity, Weight) VALUES (1, ?, ?, ?)"),
            {prodid, quantity, weight});
        return;
    }
}

}  // namespace bahi::test
