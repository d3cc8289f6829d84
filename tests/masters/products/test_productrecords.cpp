// Products and the list masters' logic: a product saved and read back with its stock on both
// rate bases, the checks of a save in their order, the delete refusals of rows still in use,
// the names a code-and-description list is opened for, and finds that take % and _ literally.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/products/codelists.h"
#include "masters/products/productcompanies.h"
#include "masters/products/productmaster.h"
#include "masters/products/productrecords.h"
#include "masters/products/smallmasters.h"
#include "masters/products/units.h"
#include "platform/db.h"
#include "stock/productstocks.h"
#include "support/fixture.h"
#include "support/productbuilders.h"

#include <QTest>

#include <functional>

using namespace bahi;
using namespace bahi::test;

// Registers these types with Qt's meta-type system, so that a data row can hold a ProductField and
// QFETCH can read it back out of its QVariant.
Q_DECLARE_METATYPE(bahi::ProductField)
Q_DECLARE_METATYPE(bahi::test::ProductLine)

namespace {

// The table name is pasted into the SQL text rather than bound, because a statement parameter
// cannot name a table; every caller passes a fixed table name.
int rows(const QString& table) { return DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

// A complete entry for a product of the company, unit, category and tax class given.
ProductEntry fullEntry(qint32 company, qint32 unit, qint32 category, qint32 tax) {
    // The four ids are stored as given; the text fields are what the screen would hand over, so
    // the save does the conversion from text.
    ProductEntry e;
    // The padding lets productSavedReadBackAndStock check that the save trims the name down to
    // "SUGAR M30".
    e.ProductName = QStringLiteral("  SUGAR M30 ");
    e.compid = company;
    e.UnitType = unit;
    e.Categoryid = category;
    e.Taxtype = tax;
    // Weight basis, so productRateBasis on the read-back record must give kRateOnWeight as well.
    e.CalcOn = kRateOnWeight;
    e.purrate = QStringLiteral("3150.5");
    e.salerate = QStringLiteral("12abc");  // the number it begins with
    e.wt = QStringLiteral("50");
    e.opqty = QStringLiteral("10");
    e.Packing = QString();  // empty: 0
    return e;
}

}  // namespace

// Each slot makes its own ProgramFolder and then expects empty tables, so no row carries over
// between cases; this is why the first company saved gets key 1 and an unsaved product leaves a
// count of 0.
class TestProductRecords : public QObject {
    Q_OBJECT

private slots:
    // Saved through the master, read back through the records layer with every column, then
    // the stock: opening stock with purchases and sale returns in, sales and purchase returns
    // out, the same on either rate basis, nothing without one.
    void productSavedReadBackAndStock_data() {
        // The same product lines give the same stock whichever basis is set, and basis 0 gives
        // nothing.
        QTest::addColumn<int>("rateBasis");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("weight");
        // Quantity 11 is the opening 10, plus 5 purchased and 1 returned by a buyer, less 3 sold
        // and 2 returned to a seller. Weight 54 is the product's wt of 50 plus 20 + 4 in, less 12
        // + 8 out.
        QTest::newRow("rate on quantity") << 1 << 11.0 << 54.0;
        QTest::newRow("rate on weight") << 2 << 11.0 << 54.0;
        // Without a rate basis both totals stay 0, even though the same lines are added.
        QTest::newRow("no rate basis") << 0 << 0.0 << 0.0;
    }
    void productSavedReadBackAndStock() {
        QFETCH(int, rateBasis);
        QFETCH(double, qty);
        QFETCH(double, weight);
        ProgramFolder folder;
        const int company = addProductCompany(QStringLiteral("SHREE MILLS"));
        // The unit factor of 50 is needed only so that the unit row exists.
        const int unit = addUnit(QStringLiteral("BAG"), 50);
        const int category = addCategory(QStringLiteral("SUGAR"));
        const int tax = addTaxClass(QStringLiteral("VAT 4%"));

        // Key 0 asks for a new product; the key of the row that was inserted comes back in
        // saved.key.
        const auto saved = saveProduct(dataFile(), fullEntry(company, unit, category, tax), 0);
        // On failure, the save's own message is printed with the test failure.
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        // loadProduct returns an empty optional for a key with no row, so it is checked before any
        // field is read.
        const auto p = loadProduct(dataFile(), qint32(saved.key));
        QVERIFY(p.has_value());
        QCOMPARE(p->Prodid, qint32(saved.key));
        QCOMPARE(p->compid, company);
        QCOMPARE(p->ProductName, QStringLiteral("SUGAR M30"));  // trimmed
        QCOMPARE(p->Taxtype, tax);
        QCOMPARE(p->Categoryid, category);
        QCOMPARE(p->UnitType, unit);
        QCOMPARE(p->purrate, 3150.5);
        // "12abc" is cut down to its leading number, 12.
        QCOMPARE(p->salerate, 12.0);
        QCOMPARE(p->wt, 50.0);
        QCOMPARE(p->opqty, 10.0);
        // Packing was an empty string, so it is stored as 0.
        QCOMPARE(p->Packing, 0.0);
        QCOMPARE(p->CalcOn, kRateOnWeight);
        QCOMPARE(productRateBasis(*p), kRateOnWeight);

        // The arguments after the id are the quantity, then the weight. The four kinds cover both
        // directions of stock: purchases and sale returns come in, sales and purchase returns go
        // out.
        addProductLine(ProductLine::Purchase, p->Prodid, 5, 20);
        addProductLine(ProductLine::Sale, p->Prodid, 3, 12);
        addProductLine(ProductLine::SaleReturn, p->Prodid, 1, 4);
        addProductLine(ProductLine::PurchaseReturn, p->Prodid, 2, 8);
        // The stock call is given the run's RateBasis, so the global is set from the data row
        // first.
        RateBasis = rateBasis;
        QCOMPARE(GetProductStock(*DataDb, p->Prodid, RateBasis).quantity, qty);
        QCOMPARE(GetProductStock(*DataDb, p->Prodid, RateBasis).weight, weight);
    }

    // An update writes every column back to the product of the key; a key that is gone is
    // refused rather than reported saved.
    void productUpdatedByKey() {
        ProgramFolder folder;
        const int a = addProductCompany(QStringLiteral("A"));
        const int b = addProductCompany(QStringLiteral("B"));
        const int unit = addUnit(QStringLiteral("KG"));
        const int cat = addCategory(QStringLiteral("RICE"));
        const int tax = addTaxClass(QStringLiteral("NIL"), 0);
        // The new product is saved under company a; the later update with e moves it to company b.
        const qint32 id = qint32(saveProduct(dataFile(), fullEntry(a, unit, cat, tax), 0).key);
        ProductEntry e = fullEntry(b, unit, cat, tax);  // another company: the product moves
        e.ProductName = QStringLiteral("BASMATI");
        e.CalcOn = kRateOnQuantity;
        QVERIFY(saveProduct(dataFile(), e, id).ok());
        const auto p = loadProduct(dataFile(), id);
        QCOMPARE(p->compid, b);
        QCOMPARE(p->ProductName, QStringLiteral("BASMATI"));
        QCOMPARE(p->CalcOn, kRateOnQuantity);
        // The update changed the existing row in place; it inserted no second one.
        QCOMPARE(rows(QStringLiteral("MastProduct")), 1);
        QCOMPARE(saveProduct(dataFile(), e, id + 100).ok(), false);
        QCOMPARE(rows(QStringLiteral("MastProduct")), 1);
    }

    // A Null CalcOn, or any value but 1, reads as the weight basis; Null columns read as 0.
    void nullColumnsReadAsZero() {
        ProgramFolder folder;
        // The product is inserted directly with Null CalcOn and Null rates; the 4 is its opening
        // quantity.
        const int id = addProduct(QStringLiteral("LOOSE"), 4, 2);
        const auto p = loadProduct(dataFile(), id);
        QVERIFY(p.has_value());
        QCOMPARE(p->CalcOn, 0);
        QCOMPARE(productRateBasis(*p), kRateOnWeight);
        QCOMPARE(p->salerate, 0.0);
        // productEntryOf gives the text form the screen shows, in which Null becomes an empty
        // string.
        const auto shown = productEntryOf(dataFile(), id);
        QCOMPARE(shown->salerate, QString());  // an empty box, not "0"
        QCOMPARE(shown->opqty, QStringLiteral("4"));
        // A key past the only row reads as no product.
        QVERIFY(!loadProduct(dataFile(), id + 1).has_value());
    }

    // The checks of the save, in their order: the first missing field is the one refused.
    void productChecksInOrder_data() {
        // The rows follow the save's order of checks: name, company, tax class, category, unit,
        // rate basis.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<ProductField>("refused");
        QTest::newRow("empty name") << "name" << ProductField::Name;
        QTest::newRow("no company") << "company" << ProductField::Company;
        QTest::newRow("no tax class") << "tax" << ProductField::Tax;
        QTest::newRow("no category") << "category" << ProductField::Category;
        QTest::newRow("no unit") << "unit" << ProductField::Unit;
        QTest::newRow("no rate basis") << "rate" << ProductField::RateType;
        // A name of only blanks counts as present for the check, although the save stores it
        // trimmed to empty.
        QTest::newRow("blank name passes") << "blank" << ProductField::None;
    }
    void productChecksInOrder() {
        QFETCH(QString, missing);
        QFETCH(ProductField, refused);
        ProgramFolder folder;
        // The ids of 1 are never added to any table, so the checks look only at whether each field
        // is set; the blank case still saves.
        ProductEntry e = fullEntry(1, 1, 1, 1);
        // Everything after the missing field is missing too: the first one is reported.
        const QStringList order = {QStringLiteral("name"),     QStringLiteral("company"), QStringLiteral("tax"),
                                   QStringLiteral("category"), QStringLiteral("unit"),    QStringLiteral("rate")};
        // "blank" is not in the order, so indexOf gives -1 and the loop below clears nothing.
        const int from = int(order.indexOf(missing));
        if (missing == QLatin1String("blank")) e.ProductName = QStringLiteral("   ");
        // Clears the named field and every one after it. For "tax", from is 2, so Taxtype,
        // Categoryid, UnitType and CalcOn are reset while the name and company stay set, and Tax
        // is the first missing field.
        for (int i = from; from >= 0 && i < order.size(); ++i) {
            if (i == 0) e.ProductName.clear();
            if (i == 1) e.compid.reset();
            if (i == 2) e.Taxtype.reset();
            if (i == 3) e.Categoryid.reset();
            if (i == 4) e.UnitType.reset();
            if (i == 5) e.CalcOn.reset();
        }
        // checkProduct and the save's focus must name the same field, so the screen focuses the
        // same box that was refused.
        QCOMPARE(checkProduct(e), refused);
        const auto result = saveProduct(dataFile(), e, 0);
        QCOMPARE(result.focus, refused);
        if (refused != ProductField::None) {
            QCOMPARE(result.message, QStringLiteral("Invalid Entry !..."));
            QCOMPARE(result.title, QStringLiteral("Warning !..."));
            // A refused save writes nothing.
            QCOMPARE(rows(QStringLiteral("MastProduct")), 0);
        } else {
            QVERIFY(result.ok());  // a name of blanks is stored as an empty name
            QCOMPARE(loadProduct(dataFile(), qint32(result.key))->ProductName, QString());
        }
    }

    // A row that a product (or, for a product, a batch or bill line) names is never deleted;
    // a free one is.
    void deleteRefusals_data() {
        QTest::addColumn<QString>("master");
        QTest::addColumn<bool>("inUse");
        // A line of this kind is added for the product, so that the product is in use.
        QTest::addColumn<int>("line");  // for a product: the table whose line names it
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // -1 means no line is added; see the guard before addProductLine below.
        const int none = -1;
        // Each master has its own refusal text and title, and they are compared exactly,
        // punctuation included.
        QTest::newRow("unit in use") << "unit" << true << none << "Cannot be deleted?"
                                     << "Warning";
        QTest::newRow("unit free") << "unit" << false << none << ""
                                   << "";
        QTest::newRow("company in use") << "company" << true << none << "Record In Use !........"
                                        << "Warning ....";
        QTest::newRow("company free") << "company" << false << none << ""
                                      << "";
        QTest::newRow("category in use") << "category" << true << none << "Record In Use !....."
                                         << "Warning";
        QTest::newRow("category free") << "category" << false << none << ""
                                       << "";
        // Every kind of line that names the product gives this same refusal.
        const QString inUse = QStringLiteral("This product cannot be to delete.");
        QTest::newRow("product in a batch") << "product" << true << int(ProductLine::Batch) << inUse << "Warning ...";
        QTest::newRow("product on a sale") << "product" << true << int(ProductLine::Sale) << inUse << "Warning ...";
        QTest::newRow("product on a purchase")
            << "product" << true << int(ProductLine::Purchase) << inUse << "Warning ...";
        QTest::newRow("product on a sale return")
            << "product" << true << int(ProductLine::SaleReturn) << inUse << "Warning ...";
        QTest::newRow("product on a purchase return")
            << "product" << true << int(ProductLine::PurchaseReturn) << inUse << "Warning ...";
        QTest::newRow("product free") << "product" << false << none << ""
                                      << "";
    }
    void deleteRefusals() {
        QFETCH(QString, master);
        QFETCH(bool, inUse);
        QFETCH(int, line);
        QFETCH(QString, message);
        QFETCH(QString, title);
        ProgramFolder folder;
        const int company = addProductCompany(QStringLiteral("MAKER"));
        const int unit = addUnit(QStringLiteral("TIN"));
        const int category = addCategory(QStringLiteral("OIL"));
        // The product that may hold the row in use, and one that names nothing of it.
        ProductRecord p;
        p.ProductName = QStringLiteral("OIL 15L");
        // The product names only the row under test, and only when that row is meant to be in use;
        // 0 leaves it free.
        p.compid = master == QLatin1String("company") && inUse ? company : 0;
        p.UnitType = master == QLatin1String("unit") && inUse ? unit : 0;
        p.Categoryid = master == QLatin1String("category") && inUse ? category : 0;
        const int product = addProductRecord(p);
        // ProductLine(line) turns the int column back into the kind of line to add.
        if (line >= 0) addProductLine(ProductLine(line), product, 1, 1);

        // The unit, company and product deletes return other result types; SaveResult<int>::from
        // brings them to one type, so all four branches are compared the same way.
        SaveResult<int> result;
        // The count is deferred until after the delete and reads the table of the master that was
        // chosen.
        std::function<int()> count;
        if (master == QLatin1String("unit")) {
            result = SaveResult<int>::from(deleteUnit(dataFile(), unit));
            count = [] { return rows(QStringLiteral("UnitInstall")); };
        } else if (master == QLatin1String("company")) {
            result = SaveResult<int>::from(deleteProductCompany(dataFile(), company));
            count = [] { return rows(QStringLiteral("CompanyInstall")); };
        } else if (master == QLatin1String("category")) {
            result = deleteNumberedCategory(dataFile(), category);
            count = [] { return rows(QStringLiteral("category")); };
        } else {
            result = SaveResult<int>::from(deleteProduct(dataFile(), product));
            count = [] { return rows(QStringLiteral("MastProduct")); };
        }
        QCOMPARE(result.message, message);
        QCOMPARE(result.title, title);
        // A refusal is flagged critical; a delete that succeeds is not.
        QCOMPARE(result.critical, inUse);
        // Each master table holds just the one row added above, so 1 remains after a refusal and 0
        // after a delete.
        QCOMPARE(count(), inUse ? 1 : 0);
    }

    // A district that a station names is kept; the station screen writes no district, so only
    // stations that carry one from an older file refuse the delete.
    void districtGuard() {
        ProgramFolder folder;
        const int named = int(saveDistrict(dataFile(), QStringLiteral("NAGPUR"), 0).key);
        // Saved in lower case, but the name read back below is "NAGPUR": only the district without
        // a station is gone.
        const int free = int(saveDistrict(dataFile(), QStringLiteral("wardha"), 0).key);
        // The station is inserted directly because, as the comment above says, the station screen
        // never writes DisttId.
        DataDb->run(QStringLiteral("INSERT INTO MastStation (Descr, DisttId) VALUES ('KATOL', ?)"), {named});
        const auto refused = deleteDistrict(dataFile(), named);
        QCOMPARE(refused.message, QStringLiteral("Cannot be deleted."));
        QVERIFY(deleteDistrict(dataFile(), free).ok());
        QCOMPARE(allDistricts(dataFile()).size(), 1);
        QCOMPARE(allDistricts(dataFile()).first().name, QStringLiteral("NAGPUR"));
    }

    // The unit's checks: an empty name or factor, a factor that is no plain number.
    void unitChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("no name") << ""
                                 << "1"
                                 << "Unit Not Entered..." << int(UnitField::Name);
        QTest::newRow("no factor") << "KG"
                                   << ""
                                   << "Unit Not Entered..." << int(UnitField::Factor);
        QTest::newRow("factor not numeric") << "KG"
                                            << "1x"
                                            << "Unit Not Entered In Numeric..." << int(UnitField::Factor);
        QTest::newRow("blank name is a name") << " "
                                              << "2.5"
                                              << "" << int(UnitField::None);
    }
    void unitChecks() {
        QFETCH(QString, name);
        QFETCH(QString, factor);
        QFETCH(QString, message);
        QFETCH(int, focus);
        ProgramFolder folder;
        // Key 0 adds a new unit; on refusal, focus names the field to return to.
        const auto result = saveUnit(dataFile(), name, factor, 0);
        QCOMPARE(result.message, message);
        QCOMPARE(int(result.focus), focus);
        if (result.ok()) {
            QCOMPARE(unitFactor(dataFile(), qint32(result.key)), 2.5);
            QCOMPARE(loadUnit(dataFile(), qint32(result.key))->unitname, name);  // stored as typed
        } else {
            // A refused unit leaves the table empty.
            QCOMPARE(rows(QStringLiteral("UnitInstall")), 0);
        }
    }

    // Product companies are numbered Max + 1: a deleted top number is given again.
    void companyNumbering() {
        ProgramFolder folder;
        // On the empty table the maximum is taken as 0, so the first company gets 1.
        QCOMPARE(saveProductCompany(dataFile(), QStringLiteral("ALPHA"), QStringLiteral("AL"), 0).key, 1);
        QCOMPARE(saveProductCompany(dataFile(), QStringLiteral("BETA"), QStringLiteral("BE"), 0).key, 2);
        QVERIFY(deleteProductCompany(dataFile(), 2).ok());
        // After 2 is deleted the maximum is 1 again, so GAMMA gets 2 once more.
        QCOMPARE(saveProductCompany(dataFile(), QStringLiteral("GAMMA"), QStringLiteral("GA"), 0).key, 2);
        // A name of blanks is refused with this message.
        QCOMPARE(saveProductCompany(dataFile(), QStringLiteral("  "), QStringLiteral("X"), 0).message,
                 QStringLiteral("Company not entered"));
        // A blank alias is refused with the focus on the alias box.
        QCOMPARE(saveProductCompany(dataFile(), QStringLiteral("DELTA"), QStringLiteral(" "), 0).focus,
                 CompanyField::Alias);
        // Only ALPHA and GAMMA remain.
        QCOMPARE(allProductCompanies(dataFile()).size(), 2);
    }

    // MasterTable names one of the two lists, in any case; the title follows the exact name.
    void masterTableWhitelist_data() {
        QTest::addColumn<QString>("masterTable");
        QTest::addColumn<int>("list");  // -1: no list
        QTest::addColumn<QString>("title");
        QTest::newRow("category") << "category" << int(CodeList::Category) << "CATEGORY INSTALL";
        QTest::newRow("MastStation") << "MastStation" << int(CodeList::Station) << "STATION INSTALL";
        // The list is matched without regard to case, but the title is chosen only for the exact
        // spelling; any other spelling gets this placeholder title.
        QTest::newRow("other case") << "Category" << int(CodeList::Category) << "XXXXXXXXXXXXXXXXXX";
        QTest::newRow("empty") << "" << -1 << "";
        QTest::newRow("another table") << "AccountHeads" << -1 << "";
        // Main categories have their own screen and are not one of the two lists.
        QTest::newRow("main categories") << "MastMainCategory" << -1 << "";
        // Text that goes past a table name matches no list, so it never reaches a query.
        QTest::newRow("statement text") << "category; DROP TABLE Ledger" << -1 << "";
    }
    void masterTableWhitelist() {
        QFETCH(QString, masterTable);
        QFETCH(int, list);
        QFETCH(QString, title);
        // codeListNamed returns an empty optional when no list matches; that case is mapped to -1
        // to compare with the data column.
        const auto named = codeListNamed(masterTable);
        QCOMPARE(named ? int(*named) : -1, list);
        // A refusal text is given exactly when no list is named.
        QCOMPARE(codeListRefusal(masterTable).isEmpty(), list >= 0);
        if (list >= 0) QCOMPARE(codeListTitle(masterTable), title);
    }

    // A find takes its text literally: % and _ are ordinary characters, the case is ignored.
    void literalFind_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("found");
        // As a LIKE pattern, "A%" would match all five names; taken literally it finds only A%B.
        QTest::newRow("percent") << "A%" << QStringList{"A%B"};
        // Lower case still finds A_C, while "_" matches only itself, not the B of ABC or the X of
        // AXB.
        QTest::newRow("underscore") << "a_" << QStringList{"A_C"};
        QTest::newRow("backslash") << "A\\" << QStringList{"A\\D"};
        QTest::newRow("plain") << "AB" << QStringList{"ABC"};
        QTest::newRow("empty") << "" << QStringList{"A%B", "A\\D", "A_C", "ABC", "AXB"};
    }
    void literalFind() {
        QFETCH(QString, prefix);
        QFETCH(QStringList, found);
        ProgramFolder folder;
        const int company = addProductCompany(QStringLiteral("MAKER"));
        // Must equal the Id of the main category inserted on the next line, since each
        // sub-category names it.
        const int main = 1;
        DataDb->run(QStringLiteral("INSERT INTO MastMainCategory (Id, Descr) VALUES (1, 'GRAINS')"));
        // Each name is stored as a product, a unit, a station and a sub-category, so every find is
        // tried on the same five texts.
        for (const QString& name : {QStringLiteral("AXB"), QStringLiteral("A%B"), QStringLiteral("A_C"),
                                    QStringLiteral("ABC"), QStringLiteral("A\\D")}) {
            ProductRecord p;
            p.ProductName = name;
            p.compid = company;
            addProductRecord(p);
            QVERIFY(saveUnit(dataFile(), name, QStringLiteral("1"), 0).ok());
            QVERIFY(saveCodeRow(dataFile(), CodeList::Station, name, 0).ok());
            QVERIFY(saveSubCategory(dataFile(), name, main, 0).ok());
        }
        // Only the products' order is fixed by name; the other three lists are sorted here before
        // they are compared.
        auto sorted = [](QStringList names) {
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        QStringList products, listed, units, stations, subs;
        for (const ProductRecord& p : productsOfCompany(dataFile(), company, prefix)) products << p.ProductName;
        for (const ProductListRow& r : productListRows(dataFile(), company, prefix)) listed << r.ProductName;
        for (const UnitRow& u : unitsByPrefix(dataFile(), prefix)) units << u.unitname;
        for (const CodeRow& s : codeRowsByPrefix(dataFile(), CodeList::Station, prefix)) stations << s.Descr;
        for (const SubCategoryRow& s : subCategoriesByPrefix(dataFile(), prefix)) subs << s.Descr;
        QCOMPARE(products, found);  // name order
        QCOMPARE(listed, found);
        QCOMPARE(sorted(units), found);
        QCOMPARE(sorted(stations), found);
        QCOMPARE(sorted(subs), found);
    }
};

// No widgets are built, so the test runs under a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestProductRecords)
#include "test_productrecords.moc"
