// The tax setup screen driven through its controls: the list and the combos it loads, the
// checks of OK with their messages and focus, picking and modifying a class, and its keys.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/heads/screens/taxsetupscreen.h"
#include "masters/heads/taxclasses.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "taxclassbook.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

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

// A class stored as the screen would not store it (to read odd rows back).
int storeClass(const QVariant& desc, const QVariant& rate, const QVariant& tax, const QVariant& sale,
               const QVariant& pur, const QVariant& outside) {
    DataDb->run(QStringLiteral("INSERT INTO TaxSetUp (TaxDesc, TaxPercent, TaxPosting, SalePosting, PurPosting, "
                               "Outside) VALUES (?, ?, ?, ?, ?, ?)"),
                {desc, rate, tax, sale, pur, outside});
    return int(DataDb->lastInsertId());
}

// Every test starts with scripted boxes and leaves none behind.
struct Fixture : TaxHeads {
    ScriptedDialogs dialogs;
};

}  // namespace

class TestTaxClassesScreen : public QObject {
    Q_OBJECT

private slots:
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
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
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
        chooseKey(screen.mpost, f.vatPayable2);
        pressOk("cmbSale");
        chooseKey(screen.cmbSale, f.sales);
        pressOk("cmbPur");
        chooseKey(screen.cmbPur, f.purchases);
        pressOk("cmdOutSide");
        chooseKey(screen.cmdOutSide, kOutsideState);
        pressOk("mtaxrate");

        screen.mtaxrate->setText(QStringLiteral("12.5"));
        DialogScript::clearShown();
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(taxRows(), 1);
        const auto stored =
            readTaxClass(dataFile(), DataDb->scalar(QStringLiteral("SELECT TaxId FROM TaxSetUp")).toInt());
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
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));

        QTest::mouseClick(screen.FlexRaw->viewport(), Qt::LeftButton, {},
                          screen.FlexRaw->visualItemRect(screen.FlexRaw->item(0, 1)).center());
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

        chooseKey(screen.mpost, f.vatPayable2);
        chooseKey(screen.cmdOutSide, kOutsideState);
        screen.mdesc->setText(QStringLiteral("CST 2%"));
        screen.mtaxrate->setText(QStringLiteral("2"));
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(taxRows(), 2);
        QCOMPARE(readTaxClass(dataFile(), b)->desc, QStringLiteral("CST 2%"));
        QCOMPARE(readTaxClass(dataFile(), b)->taxPosting.toInt(), f.vatPayable2);
        QCOMPARE(readTaxClass(dataFile(), a)->desc, QStringLiteral("VAT 4%"));
        QCOMPARE(readTaxClass(dataFile(), a)->taxPosting.toInt(), f.vatPayable);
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
        chooseKey(screen.mpost, f.vatPayable);
        chooseKey(screen.cmbSale, f.sales);
        chooseKey(screen.cmbPur, f.purchases);
        chooseKey(screen.cmdOutSide, kWithinState);
        QTest::mouseClick(screen.btnok, Qt::LeftButton);
        QCOMPARE(taxRows(), 3);
        QCOMPARE(readTaxClass(dataFile(), b)->desc, QStringLiteral("CST 2%"));
    }

    // The keys: Enter moves on only from a filled field, Esc goes back, the OK button goes back
    // to the tax head; Down to the list, Enter and Esc there back to the description; Esc in
    // the description closes. The focus colours of the fields and of the OK button.
    void screenKeys() {
        Fixture f;
        storeClass(QStringLiteral("VAT 4%"), 4, f.vatPayable, f.sales, f.purchases, 2);
        TaxSetupScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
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
        chooseKey(screen.mpost, f.vatPayable);
        QTest::keyClick(screen.mpost, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmbSale"));
        // The sale head's list takes no colour of its own: it shows the focus in the colour every
        // focused list takes, and its own look again when the focus leaves.
        const QColor saleLook = screen.cmbPur->palette().color(QPalette::Base);
        QCOMPARE(screen.cmbSale->palette().color(QPalette::Base), focusColour);
        chooseKey(screen.cmbSale, f.sales);
        QTest::keyClick(screen.cmbSale, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmbPur"));
        QCOMPARE(screen.cmbSale->palette().color(QPalette::Base), saleLook);
        chooseKey(screen.cmbPur, f.purchases);
        QTest::keyClick(screen.cmbPur, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdOutSide"));
        QTest::keyClick(screen.cmdOutSide, Qt::Key_Return);  // on to OK, chosen or not
        QCOMPARE(focusName(), QStringLiteral("btnok"));
        QCOMPARE(screen.btnok->palette().color(QPalette::Button), focusColour);
        screen.cmdOutSide->setCurrentIndex(0);
        QTest::keyClick(screen.btnok, Qt::Key_Return);  // presses "&Insert": saved, back to the description
        QCOMPARE(focusName(), QStringLiteral("mdesc"));
        QCOMPARE(screen.btnok->palette().color(QPalette::Button), white);
        QCOMPARE(taxRows(), 2);
        QCOMPARE(screen.mdesc->text(), QString());
        screen.mpost->setFocus();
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
        QCOMPARE(taxRows(), 2);
    }
};

QTEST_MAIN(TestTaxClassesScreen)
#include "test_taxclasses_screen.moc"
