// The product and list masters driven through their controls: a station added through the heads
// screen's button and chosen there, the lists the code-and-description master opens for, the
// product master's save, find and unit creation, and the questions a delete asks.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "masters/heads/screens/formaccounts.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/frmcate.h"
#include "masters/products/screens/frmcategory.h"
#include "masters/products/screens/frmcompinstall.h"
#include "masters/products/screens/frmdistt.h"
#include "masters/products/screens/frmmaincategory.h"
#include "masters/products/screens/frmprodmast.h"
#include "masters/products/screens/frmsaleman.h"
#include "masters/products/screens/frmunitinstall.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/menu.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

int rowsOf(const QString& table) { return DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

// Every test starts with scripted boxes and no modal hook, and leaves none behind.
struct ScreenTest {
    ProgramFolder folder;
    ScriptedDialogs dialogs;
};

}  // namespace

class TestProductScreens : public QObject {
    Q_OBJECT

private slots:
    // The heads screen's "....": the station master on MastStation; a station typed there is in
    // the heads screen's station box when it closes and can be chosen at once.
    void stationAddedThroughHeadsButtonIsChosen() {
        ScreenTest t;
        addStation(QStringLiteral("AKOLA"));
        QString title;
        setModalHook([&](QDialog& d) {
            auto* master = qobject_cast<frmMaincategory*>(&d);
            if (!master) return 0;
            title = master->lblTitle->text();
            QTest::keyClicks(master->mDescr, QStringLiteral("wardha"));
            master->btnok->click();
            return 0;
        });
        SelectedId = 3;
        FormAccounts screen;
        screen.cmdstat->click();
        QCOMPARE(title, QStringLiteral("STATION INSTALL"));
        const int wardha = DataDb->scalar(QStringLiteral("SELECT Id FROM MastStation WHERE Descr = 'WARDHA'")).toInt();
        QVERIFY(wardha > 0);
        const int index = screen.selstation->findText(QStringLiteral("WARDHA"));
        QVERIFY(index >= 0);
        screen.selstation->setCurrentIndex(index);
        QCOMPARE(screen.selstation->currentData().toInt(), wardha);
    }

    // The install page's buttons open these masters by the names its dispatch gives; the
    // small masters that no menu reaches open by their own names.
    void screensOpenByName_data() {
        QTest::addColumn<int>("installButton");  // -1: opened by name only
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened");
        QTest::newRow("Company") << 3 << ""
                                 << "frmCompInstall";
        QTest::newRow("Category") << 4 << ""
                                  << "frmMaincategory CATEGORY INSTALL";
        QTest::newRow("Product") << 5 << ""
                                 << "frmProdmast";
        QTest::newRow("Unit Installation") << 8 << ""
                                           << "frmUnitInstall";
        QTest::newRow("Station") << 9 << ""
                                 << "frmMaincategory STATION INSTALL";
        QTest::newRow("salesmen") << -1 << "frmsaleman"
                                  << "frmsaleman";
        QTest::newRow("sub-categories") << -1 << "frmcategory"
                                        << "frmcategory";
        QTest::newRow("older categories") << -1 << "frmCate"
                                          << "frmCate";
        QTest::newRow("districts") << -1 << "frmDistt"
                                   << "frmDistt";
    }
    void screensOpenByName() {
        QFETCH(int, installButton);
        QFETCH(QString, name);
        QFETCH(QString, opened);
        ScreenTest t;
        QString seen;
        setModalHook([&](QDialog& d) {
            seen = d.objectName();
            if (auto* master = qobject_cast<frmMaincategory*>(&d)) seen += u' ' + master->lblTitle->text();
            return 0;
        });
        if (installButton >= 0) {
            const auto entry = menuEntry(InstallMenu, installButton);
            QVERIFY(entry.has_value());
            if (entry->handOver) entry->handOver();
            name = entry->screen;
        }
        QVERIFY(openScreen(name));
        QCOMPARE(seen, opened);
    }

    // Filtering the list, loading a row and saving a changed description changes the loaded
    // row, although loading empties the find box and the list shows every row again.
    void categoryLoadedFromFindIsTheOneSaved() {
        ScreenTest t;
        const int oil = addCategory(QStringLiteral("OIL"));
        addCategory(QStringLiteral("GHEE"));
        MasterTable = QStringLiteral("category");
        frmMaincategory screen;
        screen.show();
        QTest::keyClicks(screen.txtFindDistt, QStringLiteral("o'"));
        QCOMPARE(screen.txtFindDistt->text(), QStringLiteral("O"));
        QCOMPARE(columnTexts(screen.FlexRaw, 1), QStringList{QStringLiteral("OIL")});
        QTest::mouseClick(screen.FlexRaw->viewport(), Qt::LeftButton, {},
                          screen.FlexRaw->visualItemRect(screen.FlexRaw->item(0, 1)).center());
        QCOMPARE(screen.mDescr->text(), QStringLiteral("OIL"));
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Save"));
        QCOMPARE(screen.txtFindDistt->text(), QString());
        // every row, as the find lists them: by Id
        QCOMPARE(columnTexts(screen.FlexRaw, 1), (QStringList{QStringLiteral("OIL"), QStringLiteral("GHEE")}));
        screen.mDescr->setText(QStringLiteral("OIL REFINED"));
        screen.btnok->click();
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Descr FROM category WHERE Id = ?"), {oil}).toString(),
                 QStringLiteral("OIL REFINED"));
        QCOMPARE(rowsOf(QStringLiteral("category")), 2);
        QCOMPARE(screen.btnok->text(), QStringLiteral("&Add"));
    }

    // Every key in the unit list first loads the current unit, which narrows the list to its
    // name; Del then deletes that unit, and both fields empty.
    void unitDeleteTakesTheLoadedUnit() {
        ScreenTest t;
        addUnit(QStringLiteral("BAG"));
        const int box = addUnit(QStringLiteral("BOX"), 12);
        addUnit(QStringLiteral("BOXES"));
        frmUnitInstall screen;
        screen.FlexRaw->setCurrentCell(1, 3);
        DialogScript::answer(MsgAnswer::Yes);
        QTest::keyClick(screen.FlexRaw, Qt::Key_Delete);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Confirm ?")});
        QVERIFY(!DataDb->scalar(QStringLiteral("SELECT 1 FROM UnitInstall WHERE unitid = ?"), {box}).isValid());
        QCOMPARE(rowsOf(QStringLiteral("UnitInstall")), 2);
        QCOMPARE(screen.munit->text(), QString());
        QCOMPARE(screen.mmf->text(), QString());
        QCOMPARE(columnTexts(screen.FlexRaw, 3), (QStringList{QStringLiteral(" BAG"), QStringLiteral(" BOXES")}));
    }

    // The small masters add through their own controls.
    void smallMastersAdd() {
        ScreenTest t;
        {
            frmsaleman s;
            QTest::keyClicks(s.munit, QStringLiteral("Ramesh "));
            s.btnok->click();
            QVERIFY(columnTexts(s.FlexRaw, 1).contains(QStringLiteral("Ramesh ")));  // as typed
        }
        {
            frmDistt s;
            s.btnadd->click();
            QVERIFY(!s.btnedit->isEnabled());
            s.btnok->click();  // no name: refused, the frame stays open
            QCOMPARE(DialogScript::lastText(), QStringLiteral("Distt. Not Entered..."));
            QVERIFY(!s.btnadd->isEnabled());
            QTest::keyClicks(s.mDisitName, QStringLiteral("nagpur"));
            s.btnok->click();
            QVERIFY(s.btnedit->isEnabled());
            QCOMPARE(cell(s.FlexRaw, 0, 1), QStringLiteral("NAGPUR"));
        }
        {
            frmCate s;
            QTest::keyClicks(s.munit, QStringLiteral("rice"));
            s.btnok->click();
            QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Descr FROM category")).toString(), QStringLiteral("RICE"));
            QCOMPARE(cell(s.FlexRaw, 0, 3), QStringLiteral(" RICE"));
        }
        {
            DataDb->run(QStringLiteral("INSERT INTO MastMainCategory (Id, Descr) VALUES (7, 'grains')"));
            frmcategory s;
            QTest::keyClicks(s.mDescr, QStringLiteral("wheat"));
            s.btnok->click();  // no main category chosen
            QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Entered..."));
            chooseKey(s.cbostate, 7);
            QCOMPARE(s.cbostate->currentText(), QStringLiteral("GRAINS"));
            s.btnok->click();
            QCOMPARE(DataDb->scalar(QStringLiteral("SELECT MainCate FROM MastCategory WHERE Descr = 'WHEAT'")).toInt(),
                     7);
        }
    }

    // The master opens for the two lists only; any other MasterTable opens nothing and says why.
    void masterTableOpensOnlyItsLists_data() {
        QTest::addColumn<QString>("masterTable");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("title");
        QTest::newRow("categories") << "category" << true << "CATEGORY INSTALL";
        QTest::newRow("stations") << "MastStation" << true << "STATION INSTALL";
        QTest::newRow("other spelling") << "CATEGORY" << true << "XXXXXXXXXXXXXXXXXX";
        QTest::newRow("not yet named") << "" << false << "";
        QTest::newRow("another table") << "AccountHeads" << false << "";
    }
    void masterTableOpensOnlyItsLists() {
        QFETCH(QString, masterTable);
        QFETCH(bool, opens);
        QFETCH(QString, title);
        ScreenTest t;
        addCategory(QStringLiteral("SUGAR"));
        addStation(QStringLiteral("NAGPUR"));
        QString shownTitle;
        QStringList listed;
        setModalHook([&](QDialog& d) {
            auto* master = qobject_cast<frmMaincategory*>(&d);
            if (!master) return 0;
            shownTitle = master->lblTitle->text();
            listed = columnTexts(master->FlexRaw, 1);
            return 0;
        });
        MasterTable = masterTable;
        QCOMPARE(openScreen(QStringLiteral("frmMaincategory")), opens);
        QCOMPARE(DialogScript::shown().isEmpty(), opens);  // a refusal is explained
        QCOMPARE(shownTitle, title);
        if (opens)
            QCOMPARE(listed,
                     QStringList{masterTable.compare(QStringLiteral("MastStation"), Qt::CaseInsensitive) == 0
                                     ? QStringLiteral("NAGPUR")
                                     : QStringLiteral("SUGAR")});
    }

    // A product typed into the master is saved for the chosen company and listed; the fields
    // empty for the next product while company, unit, category and rate basis stay. The find
    // box narrows the list literally.
    void productMasterSavesAndFinds() {
        ScreenTest t;
        const int company = addProductCompany(QStringLiteral("SHREE MILLS"));
        const int unit = addUnit(QStringLiteral("BAG"), 50);
        const int category = addCategory(QStringLiteral("SUGAR"));
        const int tax = addTaxClass(QStringLiteral("VAT 4%"));
        frmProdmast screen;
        QCOMPARE(screen.cmbcomp->currentData().toInt(), company);
        QCOMPARE(RateBasis, kRateOnQuantity);

        // The first refusal: no tax class chosen yet.
        QTest::keyClicks(screen.txtProdname, QStringLiteral("m30%"));
        chooseKey(screen.CboUnit, unit);
        chooseKey(screen.CboCategory, category);
        screen.cmdok->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid Entry !...")});
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning !..."));
        QCOMPARE(rowsOf(QStringLiteral("MastProduct")), 0);

        chooseKey(screen.comtax, tax);
        screen.txtpurrate->setText(QStringLiteral("3150"));
        screen.txtopqty->setText(QStringLiteral("10"));
        screen.cboRateType->setCurrentIndex(1);
        QCOMPARE(RateBasis, kRateOnWeight);
        screen.cmdok->click();
        QCOMPARE(rowsOf(QStringLiteral("MastProduct")), 1);
        QCOMPARE(columnTexts(screen.FlexRaw, 2), QStringList{QStringLiteral("M30%")});
        QCOMPARE(cell(screen.FlexRaw, 0, 3), QStringLiteral("SUGAR"));
        QCOMPARE(cell(screen.FlexRaw, 0, 4), QStringLiteral("VAT 4%"));
        QCOMPARE(cell(screen.FlexRaw, 0, 5), QStringLiteral("BAG"));
        QCOMPARE(cell(screen.FlexRaw, 0, 6), QStringLiteral("3150"));
        QCOMPARE(screen.txtProdname->text(), QString());
        QCOMPARE(screen.comtax->currentIndex(), -1);
        QCOMPARE(screen.CboUnit->currentData().toInt(), unit);
        QCOMPARE(screen.CboCategory->currentData().toInt(), category);
        QCOMPARE(screen.cboRateType->currentIndex(), 1);
        const auto saved = productsOfCompany(dataFile(), company);
        QCOMPARE(saved.first().CalcOn, kRateOnWeight);

        // A second product; then the find takes "%" as itself.
        screen.txtProdname->setText(QStringLiteral("M300"));
        chooseKey(screen.comtax, tax);
        screen.cmdok->click();
        QCOMPARE(columnTexts(screen.FlexRaw, 2), (QStringList{QStringLiteral("M30%"), QStringLiteral("M300")}));
        screen.show();
        screen.txtFind->setFocus();
        QApplication::processEvents();
        QCOMPARE(screen.txtFind->text(), QString());  // "FIND PRODUCT" is gone
        QTest::keyClicks(screen.txtFind, QStringLiteral("M30%"));
        QCOMPARE(columnTexts(screen.FlexRaw, 2), QStringList{QStringLiteral("M30%")});
        QTest::keyClicks(screen.txtFind, QStringLiteral("'"));  // taken out of the box at once
        QCOMPARE(screen.txtFind->text(), QStringLiteral("M30%"));

        // Loading a row and saving it again changes that product, not a new one.
        QTest::mouseClick(screen.FlexRaw->viewport(), Qt::LeftButton, {},
                          screen.FlexRaw->visualItemRect(screen.FlexRaw->item(0, 2)).center());
        QCOMPARE(screen.txtProdname->text(), QStringLiteral("M30%"));
        QCOMPARE(screen.txtpurrate->text(), QStringLiteral("3150"));
        screen.txtProdname->setText(QStringLiteral("M30 PLUS"));
        screen.cmdok->click();
        QCOMPARE(rowsOf(QStringLiteral("MastProduct")), 2);
        QCOMPARE(columnTexts(screen.FlexRaw, 2), (QStringList{QStringLiteral("M30 PLUS"), QStringLiteral("M300")}));
    }

    // A product whose CalcOn is Null loads as "Weight", which sets the run's RateBasis to 2.
    void productWithoutRateBasisLoadsAsWeight() {
        ScreenTest t;
        const int company = addProductCompany(QStringLiteral("MAKER"));
        const int id = addProduct(QStringLiteral("LOOSE"), 3);
        DataDb->run(QStringLiteral("UPDATE MastProduct SET compid = ? WHERE Prodid = ?"), {company, id});
        frmProdmast screen;
        QCOMPARE(RateBasis, kRateOnQuantity);
        QTest::keyClick(screen.FlexRaw, Qt::Key_Return);  // the first row, current as the list is filled
        QCOMPARE(screen.txtProdname->text(), QStringLiteral("LOOSE"));
        QCOMPARE(screen.txtpurrate->text(), QString());  // Null: an empty box
        QCOMPARE(screen.txtopqty->text(), QStringLiteral("3"));
        QCOMPARE(screen.cboRateType->currentText(), QStringLiteral("Weight"));
        QCOMPARE(RateBasis, kRateOnWeight);
        QCOMPARE(cell(screen.FlexRaw, 0, 3), QString());  // no category row: an empty cell
    }

    // "...": a unit created there is in the unit box afterwards, with no unit chosen.
    void productMasterCreatesUnit() {
        ScreenTest t;
        addProductCompany(QStringLiteral("MAKER"));
        const int bag = addUnit(QStringLiteral("BAG"));
        setModalHook([&](QDialog& d) {
            auto* units = qobject_cast<frmUnitInstall*>(&d);
            if (!units) return 0;
            QTest::keyClicks(units->munit, QStringLiteral("tin"));
            units->mmf->setText(QStringLiteral("15"));
            units->btnok->click();
            return 0;
        });
        frmProdmast screen;
        chooseKey(screen.CboUnit, bag);
        screen.cmdCreateUnit->click();
        QVERIFY(screen.CboUnit->findText(QStringLiteral("TIN")) >= 0);
        QCOMPARE(screen.CboUnit->currentIndex(), -1);
    }

    // Delete in each list: the unit asks "Confirm ?" before it looks for products; the product
    // company, the product and the category refuse at once; a free row goes after Yes.
    void deleteQuestionsThroughTheScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("left");
        QTest::newRow("unit in use") << "unit" << true << QStringList{"Confirm ?", "Cannot be deleted?"} << 1;
        QTest::newRow("unit free") << "unit" << false << QStringList{"Confirm ?"} << 0;
        QTest::newRow("company in use") << "company" << true << QStringList{"Record In Use !........"} << 1;
        QTest::newRow("company free") << "company" << false << QStringList{"Confirm ?"} << 0;
        QTest::newRow("product in use") << "product" << true << QStringList{"This product cannot be to delete."} << 1;
        QTest::newRow("product free") << "product" << false << QStringList{"Confirm ?"} << 0;
        QTest::newRow("category in use") << "category" << true << QStringList{"Record In Use !....."} << 1;
        QTest::newRow("category free") << "category" << false << QStringList{"Confirm ?"} << 0;
        QTest::newRow("salesman") << "salesman" << false << QStringList{"Confirm ?"} << -1;
    }
    void deleteQuestionsThroughTheScreens() {
        QFETCH(QString, screen);
        QFETCH(bool, inUse);
        QFETCH(QStringList, boxes);
        QFETCH(int, left);
        ScreenTest t;
        const int company = addProductCompany(QStringLiteral("MAKER"));
        const int unit = addUnit(QStringLiteral("BAG"));
        ProductRecord p;
        p.ProductName = QStringLiteral("OIL");
        p.compid = company;
        p.UnitType = unit;
        p.Categoryid = addCategory(QStringLiteral("SUGAR"));
        const int product = addProductRecord(p);
        if (screen == QLatin1String("product") && inUse) addProductLine(ProductLine::Sale, product, 1);
        if (screen != QLatin1String("product") && !inUse) DataDb->run(QStringLiteral("DELETE FROM MastProduct"));

        if (boxes.first() == QLatin1String("Confirm ?")) DialogScript::answer(MsgAnswer::Yes);
        QString table;
        if (screen == QLatin1String("unit")) {
            frmUnitInstall s;
            s.FlexRaw->setCurrentCell(0, 3);
            QTest::keyClick(s.FlexRaw, Qt::Key_Delete);
            table = QStringLiteral("UnitInstall");
        } else if (screen == QLatin1String("company")) {
            frmCompInstall s;
            s.flexcomp->setCurrentCell(0, 2);
            QTest::keyClick(s.flexcomp, Qt::Key_Delete);
            table = QStringLiteral("CompanyInstall");
        } else if (screen == QLatin1String("category")) {
            frmCate s;
            s.FlexRaw->setCurrentCell(0, 3);
            QTest::keyClick(s.FlexRaw, Qt::Key_Delete);
            table = QStringLiteral("category");
        } else if (screen == QLatin1String("salesman")) {
            // A double click deletes the salesman of the row clicked.
            table = QStringLiteral("salesman");
            left += rowsOf(table);
            frmsaleman s;
            const QRect first = s.FlexRaw->visualItemRect(s.FlexRaw->item(0, 1));
            QTest::mouseClick(s.FlexRaw->viewport(), Qt::LeftButton, {}, first.center());
            QTest::mouseDClick(s.FlexRaw->viewport(), Qt::LeftButton, {}, first.center());
        } else {
            frmProdmast s;
            s.FlexRaw->setCurrentCell(0, 2);
            QTest::keyClick(s.FlexRaw, Qt::Key_Delete);
            table = QStringLiteral("MastProduct");
        }
        QCOMPARE(shownTexts(), boxes);
        QCOMPARE(rowsOf(table), left);
    }
};

QTEST_MAIN(TestProductScreens)
#include "test_productscreens.moc"
