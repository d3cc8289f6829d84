// Tax classes: the checks of a save in their order, the strict reading of the rate, insert and
// modify by key, and the heads offered for each posting.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/heads/taxclasses.h"
#include "platform/db.h"
#include "support/fixture.h"
#include "taxclassbook.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

Q_DECLARE_METATYPE(bahi::TaxField)

namespace {

using Fixture = TaxHeads;

}  // namespace

class TestTaxClasses : public QObject {
    Q_OBJECT

private slots:
    void checksInOrder_data() {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("missing");  // which of the four combos is left unchosen (1 to 4), 0 none
        QTest::addColumn<TaxField>("refused");
        // Each row fails at one check and would fail the later ones too: the first one counts.
        QTest::newRow("everything empty") << ""
                                          << "" << 1 << TaxField::Desc;
        QTest::newRow("blank description") << "   "
                                           << "abc" << 0 << TaxField::Desc;
        QTest::newRow("blank rate") << "VAT"
                                    << "  " << 1 << TaxField::Rate;
        QTest::newRow("no tax head") << "VAT"
                                     << "abc" << 1 << TaxField::TaxPosting;
        QTest::newRow("no sale head") << "VAT"
                                      << "abc" << 2 << TaxField::SalePosting;
        QTest::newRow("no purchase head") << "VAT"
                                          << "abc" << 3 << TaxField::PurPosting;
        QTest::newRow("no outside flag") << "VAT"
                                         << "abc" << 4 << TaxField::Outside;
        QTest::newRow("rate not a number") << "VAT"
                                           << "abc" << 0 << TaxField::Rate;
        QTest::newRow("grouped rate") << "VAT"
                                      << "1,5" << 0 << TaxField::Rate;
        QTest::newRow("exponent") << "VAT"
                                  << "1e2" << 0 << TaxField::Rate;
        QTest::newRow("two points") << "VAT"
                                    << "1.2.5" << 0 << TaxField::Rate;
        QTest::newRow("digits then letters") << "VAT"
                                             << "12abc" << 0 << TaxField::Rate;
        QTest::newRow("negative rate") << "VAT"
                                       << "-4" << 0 << TaxField::Rate;
        QTest::newRow("zero rate") << "EXEMPT"
                                   << "0" << 0 << TaxField::None;
        QTest::newRow("plain rate") << "VAT"
                                    << "12.5" << 0 << TaxField::None;
        QTest::newRow("rate with blanks") << " vat"
                                          << " 4 " << 0 << TaxField::None;
    }
    void checksInOrder() {
        QFETCH(QString, desc);
        QFETCH(QString, rate);
        QFETCH(int, missing);
        QFETCH(TaxField, refused);
        TaxClassEntry e{desc, rate, 1, 2, 3, kOutsideState};
        if (missing == 1) e.taxPosting.reset();
        if (missing == 2) e.salePosting.reset();
        if (missing == 3) e.purPosting.reset();
        if (missing == 4) e.outside.reset();
        QCOMPARE(checkTaxClass(e), refused);
    }

    // Insert, then modify by key: the description goes in as typed, quote and blanks included,
    // the rate as the number it reads as; a class with the same text is not touched.
    void insertAndModifyByKey() {
        Fixture f;
        const TaxSaveResult first =
            saveTaxClass(dataFile(), f.entry(QStringLiteral(" DEALER'S 12.5% "), QStringLiteral(" 12.5")), 0);
        QVERIFY2(first.ok(), qPrintable(first.message));
        const TaxSaveResult twin =
            saveTaxClass(dataFile(), f.entry(QStringLiteral(" DEALER'S 12.5% "), QStringLiteral("12.5")), 0);
        QVERIFY(twin.ok());
        QVERIFY(twin.key != first.key);

        TaxClassEntry changed{
            QStringLiteral("O'NEIL 4%"), QStringLiteral("4"), f.vatPayable2, f.purchases, f.sales, kOutsideState};
        QVERIFY(saveTaxClass(dataFile(), changed, int(first.key)).ok());
        QCOMPARE(taxRows(), 2);

        const auto a = readTaxClass(dataFile(), int(first.key));
        QVERIFY(a);
        QCOMPARE(a->desc, QStringLiteral("O'NEIL 4%"));
        QCOMPARE(a->percent, 4.0);
        QCOMPARE(a->taxPosting.toInt(), f.vatPayable2);
        QCOMPARE(a->salePosting.toInt(), f.purchases);
        QCOMPARE(a->purPosting.toInt(), f.sales);
        QCOMPARE(a->outside.toInt(), kOutsideState);

        const auto b = readTaxClass(dataFile(), int(twin.key));
        QCOMPARE(b->desc, QStringLiteral(" DEALER'S 12.5% "));
        QCOMPARE(b->percent, 12.5);
        QCOMPARE(b->taxPosting.toInt(), f.vatPayable);
        QCOMPARE(b->salePosting.toInt(), f.sales);
        QCOMPARE(b->purPosting.toInt(), f.purchases);
        QCOMPARE(b->outside.toInt(), kWithinState);
    }

    // A refused rate writes nothing, and no value is split off it; a class gone is not "saved".
    void refusedSavesWriteNothing() {
        Fixture f;
        for (const QString& rate : {QStringLiteral("1,5"), QStringLiteral("5); DELETE FROM TaxSetUp; --")}) {
            const TaxSaveResult r = saveTaxClass(dataFile(), f.entry(QStringLiteral("VAT"), rate), 0);
            QCOMPARE(r.message, QStringLiteral("Invalid Entry"));
            QCOMPARE(r.focus, TaxField::Rate);
        }
        QCOMPARE(taxRows(), 0);
        const TaxSaveResult gone = saveTaxClass(dataFile(), f.entry(QStringLiteral("VAT"), QStringLiteral("5")), 41);
        QVERIFY(!gone.ok());
        QCOMPARE(taxRows(), 0);
    }

    // The tax head may be any head whose group exists; sale and purchase heads only those of a
    // "Trading A/c" group. Names in capitals; two heads of one name are two entries.
    void postingHeadFilters() {
        Fixture f;
        const ListEntries all = taxPostingHeads(dataFile());
        QList<int> allCodes;
        for (const ListEntry& e : all) allCodes << e.key;
        QVERIFY(allCodes.contains(1));  // the built-in cash head
        QVERIFY(allCodes.contains(f.vatPayable) && allCodes.contains(f.vatPayable2));
        QVERIFY(allCodes.contains(f.sales) && allCodes.contains(f.purchases));
        QVERIFY(!allCodes.contains(f.orphan));
        const int heads = DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM AccountHeads")).toInt();
        QCOMPARE(all.size(), heads - 1);
        int vatItems = 0;
        for (const ListEntry& e : all) vatItems += e.text == QStringLiteral("VAT PAYABLE") ? 1 : 0;
        QCOMPARE(vatItems, 2);

        // The built-in sales and purchase heads come first.
        const ListEntries trading = tradingPostingHeads(dataFile());
        QCOMPARE(trading.size(), 4);
        QCOMPARE(trading.at(2).text, QStringLiteral("SALES 12.5%"));
        QCOMPARE(trading.at(2).key, f.sales);
        QCOMPARE(trading.at(3).text, QStringLiteral("PURCHASE 12.5%"));
        QCOMPARE(trading.at(3).key, f.purchases);
    }

    // A fresh install offers a sales and a purchase head of the trading group and a VAT head,
    // so that the first tax class can be saved at once.
    void freshInstallCanSetUpAClass() {
        ProgramFolder folder;
        const ListEntries trading = tradingPostingHeads(dataFile());
        QCOMPARE(trading.size(), 2);
        QCOMPARE(trading.at(0).text, QStringLiteral("SALES"));
        QCOMPARE(trading.at(1).text, QStringLiteral("PURCHASES"));
        int vat = 0;
        for (const ListEntry& e : taxPostingHeads(dataFile()))
            if (e.text == QStringLiteral("VAT")) vat = e.key;
        QVERIFY(vat != 0);
        const TaxClassEntry entry{QStringLiteral("VAT 4%"), QStringLiteral("4"), vat,
                                  trading.at(0).key,        trading.at(1).key,   kWithinState};
        QVERIFY(saveTaxClass(dataFile(), entry, 0));
    }

    void outsideShownAs_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << QVariant(1) << "YES";
        QTest::newRow("2") << QVariant(2) << " NO";
        QTest::newRow("other") << QVariant(7) << " NO";
        QTest::newRow("null") << QVariant() << " NO";
    }
    void outsideShownAs() {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(outsideText(stored), shown);
    }
};

QTEST_MAIN(TestTaxClasses)
#include "test_taxclasses.moc"
