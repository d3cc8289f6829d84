// Tax classes: the checks of a save in their order, the strict reading of the rate, insert and
// modify by key, the heads offered for each posting, and the screen driven through its controls.
#include "common/runstate.h"
#include "masters/heads/screens/taxsetupscreen.h"
#include "masters/heads/taxclasses.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

Q_DECLARE_METATYPE(bahi::TaxField)

namespace {

QStringList comboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

QList<int> comboKeys(const QComboBox* combo) {
    QList<int> out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemData(i).toInt();
    return out;
}

void choose(QComboBox* combo, int key) {
    const int index = combo->findData(key);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
}

int taxRows() { return DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM TaxSetUp")).toInt(); }

// A class stored as the screen would not store it (to read odd rows back).
int storeClass(const QVariant& desc, const QVariant& rate, const QVariant& tax, const QVariant& sale,
               const QVariant& pur, const QVariant& outside) {
    DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                               "Outside) VALUES (?, ?, ?, ?, ?, ?)"),
                {desc, rate, tax, sale, pur, outside});
    return int(DataDb->lastInsertId());
}

// Every test starts with scripted boxes and leaves none behind.
struct Fixture {
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    int vatPayable = 0, vatPayable2 = 0, sales = 0, purchases = 0, orphan = 0;
    Fixture() {
        vatPayable = addHead(QStringLiteral("Vat payable"), 5);
        sales = addHead(QStringLiteral("Sales 12.5%"), 18);
        purchases = addHead(QStringLiteral("Purchase 12.5%"), 18);
        vatPayable2 = addHead(QStringLiteral("Vat payable"), 5);  // the same name, its own code
        orphan = addHead(QStringLiteral("No group"), 99);         // its group does not exist
    }

    TaxClassEntry entry(const QString& desc, const QString& rate) const {
        return {desc, rate, vatPayable, sales, purchases, kWithinState};
    }
};

}  // namespace

class TestTaxClasses : public QObject {
    Q_OBJECT

private slots:
    // ---- logic --------------------------------------------------------------------------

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
            saveTaxClass(f.entry(QStringLiteral(" DEALER'S 12.5% "), QStringLiteral(" 12.5")), 0);
        QVERIFY2(first.ok(), qPrintable(first.message));
        const TaxSaveResult twin = saveTaxClass(f.entry(QStringLiteral(" DEALER'S 12.5% "), QStringLiteral("12.5")), 0);
        QVERIFY(twin.ok());
        QVERIFY(twin.key != first.key);

        TaxClassEntry changed{
            QStringLiteral("O'NEIL 4%"), QStringLiteral("4"), f.vatPayable2, f.purchases, f.sales, kOutsideState};
        QVERIFY(saveTaxClass(changed, int(first.key)).ok());
        QCOMPARE(taxRows(), 2);

        const auto a = readTaxClass(int(first.key));
        QVERIFY(a);
        QCOMPARE(a->desc, QStringLiteral("O'NEIL 4%"));
        QCOMPARE(a->percent, 4.0);
        QCOMPARE(a->taxPosting.toInt(), f.vatPayable2);
        QCOMPARE(a->salePosting.toInt(), f.purchases);
        QCOMPARE(a->purPosting.toInt(), f.sales);
        QCOMPARE(a->outside.toInt(), kOutsideState);

        const auto b = readTaxClass(int(twin.key));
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
            const TaxSaveResult r = saveTaxClass(f.entry(QStringLiteral("VAT"), rate), 0);
            QCOMPARE(r.message, QStringLiteral("Invalid Entry"));
            QCOMPARE(r.focus, TaxField::Rate);
        }
        QCOMPARE(taxRows(), 0);
        const TaxSaveResult gone = saveTaxClass(f.entry(QStringLiteral("VAT"), QStringLiteral("5")), 41);
        QVERIFY(!gone.ok());
        QCOMPARE(taxRows(), 0);
    }

    // The tax head may be any head whose group exists; sale and purchase heads only those of a
    // "Trading A/c" group. Names in capitals; two heads of one name are two entries.
    void postingHeadFilters() {
        Fixture f;
        const ListEntries all = taxPostingHeads();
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
        const ListEntries trading = tradingPostingHeads();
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
        const ListEntries trading = tradingPostingHeads();
        QCOMPARE(trading.size(), 2);
        QCOMPARE(trading.at(0).text, QStringLiteral("SALES"));
        QCOMPARE(trading.at(1).text, QStringLiteral("PURCHASES"));
        int vat = 0;
        for (const ListEntry& e : taxPostingHeads())
            if (e.text == QStringLiteral("VAT")) vat = e.key;
        QVERIFY(vat != 0);
        const TaxClassEntry entry{QStringLiteral("VAT 4%"), QStringLiteral("4"), vat,
                                  trading.at(0).key,        trading.at(1).key,   kWithinState};
        QVERIFY(saveTaxClass(entry, 0));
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

    // ---- screen -------------------------------------------------------------------------

    // Loading: the list with its columns, the combos and their filters, rate "0", insert mode.
    void screenLoads() {
        Fixture f;
        const int odd = storeClass(QVariant(), QVariant(), 999, f.sales, f.purchases, QVariant());
        storeClass(QStringLiteral("CST 4%"), 4, f.vatPayable, f.sales, f.purchases, 1);
        QVERIFY(isScreenRegistered(QStringLiteral("TaxSetup")));
        auto made = createScreen(QStringLiteral("TaxSetup"));
        auto* screen = qobject_cast<TaxSetupScreen*>(made.get());
        QVERIFY(screen);

        QCOMPARE(screen->windowTitle(), QStringLiteral("TAX SETUP"));
        QCOMPARE(screen->lblDelete->text(), QStringLiteral("To Delete Call Vendor "));
        QCOMPARE(screen->btnok->text(), QStringLiteral("&Insert"));
        QVERIFY(!screen->btnok->autoDefault());
        QCOMPARE(screen->mdesc->text(), QString());
        QCOMPARE(screen->mtaxrate->text(), QStringLiteral("0"));
        for (QComboBox* c : {screen->mpost, screen->cmbSale, screen->cmbPur, screen->cmdOutSide})
            QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(comboTexts(screen->cmdOutSide), (QStringList{"YES", "NO"}));
        QCOMPARE(comboKeys(screen->cmdOutSide), (QList<int>{1, 2}));
        QCOMPARE(comboKeys(screen->cmbSale), (QList<int>{11, 12, f.sales, f.purchases}));  // built-in first
        QCOMPARE(comboKeys(screen->cmbPur), (QList<int>{11, 12, f.sales, f.purchases}));
        QVERIFY(comboKeys(screen->mpost).contains(f.vatPayable2));
        QVERIFY(!comboKeys(screen->mpost).contains(f.orphan));

        QTableWidget* grid = screen->FlexRaw;
        QCOMPARE(grid->columnCount(), 8);
        QStringList headers;
        for (int c = 0; c < 8; ++c) headers << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(headers,
                 (QStringList{"", "Description", "Rate", "Tax Posting", "", "Sale Posting", "Purc.Posting",
                              "Out Of State"}));
        QVERIFY(grid->isColumnHidden(4));
        QVERIFY(!grid->isColumnHidden(7));
        QCOMPARE(grid->rowCount(), 2);
        // A class of odd values: empty description, rate 0, a tax head that is gone, Null flag.
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(grid, 0, 1), QString());
        QCOMPARE(cell(grid, 0, 2), QStringLiteral("0"));
        QCOMPARE(cell(grid, 0, 3), QString());
        QCOMPARE(cell(grid, 0, 4), QString::number(odd));
        QCOMPARE(cell(grid, 0, 5), QStringLiteral("Sales 12.5% "));
        QCOMPARE(cell(grid, 0, 7), QStringLiteral(" NO"));
        QCOMPARE(cell(grid, 1, 0), QStringLiteral("2"));
        QCOMPARE(cell(grid, 1, 1), QStringLiteral("CST 4%"));
        QCOMPARE(cell(grid, 1, 3), QStringLiteral("Vat payable "));
        QCOMPARE(cell(grid, 1, 6), QStringLiteral("Purchase 12.5% "));
        QCOMPARE(cell(grid, 1, 7), QStringLiteral("YES"));
    }

    // OK through the seven checks, each refusal with its message and the focus on its field,
    // then the insert; the rate "1,5" is refused and nothing is written.
    void screenChecksThenInserts() {
        Fixture f;
        TaxSetupScreen screen;
        QCOMPARE(screen.FlexRaw->rowCount(), 0);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        // With an empty list a click picks nothing: OK still inserts.
        QTest::mouseClick(screen.FlexRaw->viewport(), Qt::LeftButton);
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Insert"));

        auto pressOk = [&](const char* expectedFocus) {
            DialogScript::clearShown();
            QTest::mouseClick(screen.btnok, Qt::LeftButton);
            QCOMPARE(DialogScript::shown().size(), 1);
            const ShownBox box = DialogScript::shown().first();
            QCOMPARE(box.text, QStringLiteral("Invalid Entry"));
            QCOMPARE(box.title, QStringLiteral("Warning !..."));
            QCOMPARE(box.icon, MsgIcon::Critical);
            QCOMPARE(focusName(), QString::fromLatin1(expectedFocus));
            QCOMPARE(taxRows(), 0);
        };
        screen.mtaxrate->setText(QStringLiteral("abc"));
        pressOk("mdesc");
        QTest::keyClicks(screen.mdesc, QStringLiteral("  vat 1,5"));
        screen.mtaxrate->setText(QStringLiteral("   "));
        pressOk("mtaxrate");
        screen.mtaxrate->setText(QStringLiteral("1,5"));
        pressOk("mpost");
        choose(screen.mpost, f.vatPayable2);
        pressOk("cmbSale");
        choose(screen.cmbSale, f.sales);
        pressOk("cmbPur");
        choose(screen.cmbPur, f.purchases);
        pressOk("cmdOutSide");
        choose(screen.cmdOutSide, kOutsideState);
        pressOk("mtaxrate");

        screen.mtaxrate->setText(QStringLiteral("12.5"));
        DialogScript::clearShown();
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(taxRows(), 1);
        const auto stored = readTaxClass(DataDb->scalar(QStringLiteral("SELECT TaxId FROM TaxSetUp")).toInt());
        QCOMPARE(stored->desc, QStringLiteral("  VAT 1,5"));  // typed in capitals, leading blanks kept
        QCOMPARE(stored->percent, 12.5);
        QCOMPARE(stored->taxPosting.toInt(), f.vatPayable2);
        QCOMPARE(stored->outside.toInt(), kOutsideState);
        // After the save: the list shows it, the fields are empty (the rate too), insert mode.
        QCOMPARE(screen.FlexRaw->rowCount(), 1);
        QCOMPARE(cell(screen.FlexRaw, 0, 2), QStringLiteral("12.5"));
        QCOMPARE(cell(screen.FlexRaw, 0, 7), QStringLiteral("YES"));
        QCOMPARE(screen.mdesc->text(), QString());
        QCOMPARE(screen.mtaxrate->text(), QString());
        for (QComboBox* c : {screen.mpost, screen.cmbSale, screen.cmbPur, screen.cmdOutSide})
            QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Insert"));
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
    }

    // Picking a row loads that class; OK changes it and adds none, and the screen is back in
    // insert mode. A class whose tax head is gone loads without one, and is refused until a
    // head is chosen.
    void screenPicksAndModifies() {
        Fixture f;
        const int a = storeClass(QStringLiteral("VAT 4%"), 4, f.vatPayable, f.sales, f.purchases, 2);
        const int b = storeClass(QStringLiteral("VAT 4%"), 4, 999, f.sales, f.purchases, QVariant());
        TaxSetupScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        screen.FlexRaw->setCurrentCell(0, 1);  // a change of the current row picks it
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Modify"));
        QCOMPARE(screen.mdesc->text(), QStringLiteral("VAT 4%"));
        QCOMPARE(screen.mtaxrate->text(), QStringLiteral("4"));
        QCOMPARE(screen.mpost->currentData().toInt(), f.vatPayable);
        QCOMPARE(screen.cmbSale->currentData().toInt(), f.sales);
        QCOMPARE(screen.cmbPur->currentData().toInt(), f.purchases);
        QCOMPARE(screen.cmdOutSide->currentText(), QStringLiteral("NO"));

        // The second class: its head is gone and its flag Null, so neither is chosen.
        QTest::mouseClick(screen.FlexRaw->viewport(), Qt::LeftButton, {},
                          screen.FlexRaw->visualItemRect(screen.FlexRaw->item(1, 1)).center());
        QCOMPARE(screen.FlexRaw->currentRow(), 1);
        QCOMPARE(screen.mpost->currentIndex(), -1);
        QCOMPARE(screen.cmdOutSide->currentIndex(), -1);
        QCOMPARE(screen.cmbSale->currentData().toInt(), f.sales);
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Entry"));
        QCOMPARE(focusName(), QStringLiteral("mpost"));

        choose(screen.mpost, f.vatPayable2);
        choose(screen.cmdOutSide, kOutsideState);
        screen.mdesc->setText(QStringLiteral("CST 2%"));
        screen.mtaxrate->setText(QStringLiteral("2"));
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(taxRows(), 2);
        QCOMPARE(readTaxClass(b)->desc, QStringLiteral("CST 2%"));
        QCOMPARE(readTaxClass(b)->taxPosting.toInt(), f.vatPayable2);
        QCOMPARE(readTaxClass(a)->desc, QStringLiteral("VAT 4%"));
        QCOMPARE(readTaxClass(a)->taxPosting.toInt(), f.vatPayable);
        QCOMPARE(cell(screen.FlexRaw, 1, 1), QStringLiteral("CST 2%"));
        QCOMPARE(cell(screen.FlexRaw, 1, 3), QStringLiteral("Vat payable "));
        QCOMPARE(cell(screen.FlexRaw, 1, 7), QStringLiteral("YES"));
        // Back in insert mode with empty fields: the refill picked no row.
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Insert"));
        QCOMPARE(screen.mdesc->text(), QString());
        QCOMPARE(screen.mpost->currentIndex(), -1);

        // The next OK inserts.
        screen.mdesc->setText(QStringLiteral("NEW"));
        screen.mtaxrate->setText(QStringLiteral("1"));
        choose(screen.mpost, f.vatPayable);
        choose(screen.cmbSale, f.sales);
        choose(screen.cmbPur, f.purchases);
        choose(screen.cmdOutSide, kWithinState);
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(taxRows(), 3);
        QCOMPARE(readTaxClass(b)->desc, QStringLiteral("CST 2%"));
    }

    // The keys: Enter moves on only from a filled field, Esc goes back, the OK button goes back
    // to the tax head; Down to the list, Enter and Esc there back to the description; Esc in
    // the description closes. The focus colours of the fields and of the OK button.
    void screenKeys() {
        Fixture f;
        storeClass(QStringLiteral("VAT 4%"), 4, f.vatPayable, f.sales, f.purchases, 2);
        TaxSetupScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        const QColor focusColour(250, 240, 190), white(255, 255, 255);
        QCOMPARE(screen.mdesc->palette().color(QPalette::Base), focusColour);
        QCOMPARE(screen.btnok->palette().color(QPalette::Button), QColor(224, 224, 224));

        QTest::keyClick(screen.mdesc, Qt::Key_Return);  // empty: stays
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        QTest::keyClicks(screen.mdesc, QStringLiteral("x"));
        QTest::keyClick(screen.mdesc, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mtaxrate"));
        QCOMPARE(screen.mdesc->palette().color(QPalette::Base), white);
        QCOMPARE(screen.mtaxrate->selectedText(), QStringLiteral("0"));  // the whole text selected
        QTest::keyClick(screen.mtaxrate, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mpost"));
        QTest::keyClick(screen.mpost, Qt::Key_Return);  // nothing chosen: stays
        QCOMPARE(focusName(), QStringLiteral("mpost"));
        choose(screen.mpost, f.vatPayable);
        QTest::keyClick(screen.mpost, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmbSale"));
        QCOMPARE(screen.cmbSale->palette().color(QPalette::Base), screen.cmbPur->palette().color(QPalette::Base));
        choose(screen.cmbSale, f.sales);
        QTest::keyClick(screen.cmbSale, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmbPur"));
        choose(screen.cmbPur, f.purchases);
        QTest::keyClick(screen.cmbPur, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdOutSide"));
        QTest::keyClick(screen.cmdOutSide, Qt::Key_Return);  // on to OK, chosen or not
        QCOMPARE(focusName(), QStringLiteral("btnok"));
        QCOMPARE(screen.btnok->palette().color(QPalette::Button), focusColour);
        QTest::keyClick(screen.btnok, Qt::Key_Return);  // moves, does not save
        QCOMPARE(focusName(), QStringLiteral("mpost"));
        QCOMPARE(screen.btnok->palette().color(QPalette::Button), white);
        QCOMPARE(taxRows(), 1);
        for (const char* back : {"mtaxrate", "mdesc"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(focusName(), QString::fromLatin1(back));
        }
        screen.btnok->setFocus();
        QTest::keyClick(screen.btnok, Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("mpost"));
        screen.cmdOutSide->setFocus();
        QTest::keyClick(screen.cmdOutSide, Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("cmbPur"));

        screen.mdesc->setFocus();
        QTest::keyClick(screen.mdesc, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("FlexRaw"));
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Insert"));  // arriving picks nothing
        QTest::keyClick(screen.FlexRaw, Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        QVERIFY(screen.isVisible());
        screen.FlexRaw->setFocus();
        QTest::keyClick(screen.FlexRaw, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        QTest::keyClick(screen.mdesc, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        QCOMPARE(taxRows(), 1);
    }
};

QTEST_MAIN(TestTaxClasses)
#include "test_taxclasses.moc"
