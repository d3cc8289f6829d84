// Every list master's grid holds a current row while it has rows, drawn highlighted, whether the
// grid has the keyboard or not; on the districts Add, OK leaves the new district shown with the
// focus on Edit, Enter or Space on Edit opens the row shown, and Delete asks only for the row shown.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fillerwidgets.h"
#include "masters/products/screens/frmdistt.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/frmcreatuser.h"
#include "shell/screens/screenregistry.h"
#include "shell/users.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Two rows in every list a master shows.
void fillEveryMasterList() {
    for (const char* name : {"AKOLA", "NAGPUR"})
        DataDb->run(QStringLiteral("INSERT INTO MastDisit (DisitName) VALUES (?)"), {QString::fromLatin1(name)});
    DataDb->run(QStringLiteral("INSERT INTO MastMainCategory (Id, Descr) VALUES (1, 'GRAINS')"));
    for (const char* name : {"RICE", "WHEAT"})
        DataDb->run(QStringLiteral("INSERT INTO MastCategory (Descr, MainCate) VALUES (?, 1)"),
                    {QString::fromLatin1(name)});
    DataDb->run(QStringLiteral("DELETE FROM salesman"));
    DataDb->run(QStringLiteral("INSERT INTO salesman (salemanid, salemanam) VALUES (1, 'RAMESH'), (2, 'SURESH')"));
    const int maker = addProductCompany(QStringLiteral("MAKER"));
    addProductCompany(QStringLiteral("OTHER MAKER"));
    for (const char* name : {"MUSTARD", "SESAME"}) {
        ProductRecord p;
        p.ProductName = QString::fromLatin1(name) + QStringLiteral(" OIL");
        p.compid = maker;
        p.UnitType = addUnit(QString::fromLatin1(name) + QStringLiteral(" BAG"));
        p.Categoryid = addCategory(QString::fromLatin1(name) + QStringLiteral(" SEED"));
        addProductRecord(p);
        addTaxClass(QString::fromLatin1(name) + QStringLiteral(" VAT"));
    }
    QVERIFY(createUser(registerFile(),
                       {QStringLiteral("CLERK"), QStringLiteral("pw"), RightBox::Unchecked, RightBox::Unchecked})
                .ok());
}

int rowNamed(const QTableWidget* grid, int column, const QString& text) {
    for (int row = 0; row < grid->rowCount(); ++row)
        if (cell(grid, row, column) == text) return row;
    return -1;
}

}  // namespace

class TestListMasters : public QObject {
    Q_OBJECT

private slots:
    // Each master's list as it opens, with the keyboard in it and after the keyboard left it: its
    // first row is current and drawn highlighted.
    void everyListShowsItsCurrentRow_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("grid");
        QTest::newRow("districts") << "frmDistt"
                                   << "FlexRaw";
        QTest::newRow("expense slots") << "frmsetupexp"
                                       << "MSFlexGrid1";
        QTest::newRow("users") << "frmcreatuser"
                               << "Flexuser";
        QTest::newRow("products") << "frmProdmast"
                                  << "FlexRaw";
        QTest::newRow("taxes") << "TaxSetup"
                               << "FlexRaw";
        QTest::newRow("units") << "frmUnitInstall"
                               << "FlexRaw";
        QTest::newRow("product companies") << "frmCompInstall"
                                           << "flexcomp";
        QTest::newRow("categories") << "frmCate"
                                    << "FlexRaw";
        QTest::newRow("sub-categories") << "frmcategory"
                                        << "FlexRaw";
        QTest::newRow("salesmen") << "frmsaleman"
                                  << "FlexRaw";
    }
    void everyListShowsItsCurrentRow() {
        QFETCH(QString, screen);
        QFETCH(QString, grid);
        ProgramFolder folder;
        ScriptedScreens scripted;
        fillEveryMasterList();
        std::unique_ptr<QDialog> shown =
            screen == u"frmcreatuser" ? std::make_unique<frmcreatuser>() : createScreen(screen);
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowActive(shown.get(), kEventDeadlineMs));
        auto* list = shown->findChild<QTableWidget*>(grid);
        QVERIFY(list && list->rowCount() >= 2);
        QCOMPARE(shownRow(list), 0);
        QVERIFY(rowDrawnHighlighted(list, 0));
        list->setFocus(Qt::TabFocusReason);
        QVERIFY(postedEventsHandled());
        QCOMPARE(shownRow(list), 0);
        QVERIFY(rowDrawnHighlighted(list, 0));
        QTest::keyClick(list, Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != list, kEventDeadlineMs);
        QVERIFY(postedEventsHandled());
        QCOMPARE(shownRow(list), 0);
        QVERIFY(rowDrawnHighlighted(list, 0));
    }

    // The districts: Add, OK leaves the new district the row shown, the focus on Edit; Enter on
    // Edit opens it, Cancel keeps it shown, Space on Edit opens it again; Delete asks for it and
    // after No it stays shown. With no row shown, or none at all, Edit and Delete do nothing.
    void districtsActOnTheRowShown() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        for (const char* name : {"AKOLA", "NAGPUR"})
            DataDb->run(QStringLiteral("INSERT INTO MastDisit (DisitName) VALUES (?)"), {QString::fromLatin1(name)});
        frmDistt s;
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s, kEventDeadlineMs));

        s.btnadd->click();
        QTest::keyClicks(s.mDisitName, QStringLiteral("wardha"));
        QTest::keyClick(s.mDisitName, Qt::Key_Return);
        QTest::keyClick(s.btnok, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("btnedit"));
        const int wardha = rowNamed(s.FlexRaw, 1, QStringLiteral("WARDHA"));
        QVERIFY(wardha >= 0);
        QCOMPARE(shownRow(s.FlexRaw), wardha);
        QVERIFY(rowDrawnHighlighted(s.FlexRaw, wardha));

        QTest::keyClick(s.btnedit, Qt::Key_Return);
        QVERIFY(s.RawForm->isVisible());
        QCOMPARE(s.mDisitName->text(), QStringLiteral("WARDHA"));
        QTest::keyClick(s.btncancel, Qt::Key_Return);
        QVERIFY(!s.RawForm->isVisible());
        QCOMPARE(shownRow(s.FlexRaw), wardha);
        QVERIFY(rowDrawnHighlighted(s.FlexRaw, wardha));
        s.mDisitName->clear();
        s.btnedit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.btnedit, Qt::Key_Space);
        QCOMPARE(s.mDisitName->text(), QStringLiteral("WARDHA"));
        s.btncancel->click();

        DialogScript::answer(MsgAnswer::No);
        s.btndel->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Confirm ?")});
        QCOMPARE(shownRow(s.FlexRaw), wardha);
        QVERIFY(rowDrawnHighlighted(s.FlexRaw, wardha));

        s.FlexRaw->clearSelection();  // nothing shown: nothing to act on
        s.btnedit->click();
        QVERIFY(!s.RawForm->isVisible());
        s.btndel->click();
        QCOMPARE(shownTexts().size(), 1);

        DataDb->run(QStringLiteral("DELETE FROM MastDisit"));
        s.showDetails();
        s.btnedit->click();
        QVERIFY(!s.RawForm->isVisible());
        QVERIFY(s.btnadd->isEnabled());
        s.btndel->click();
        QCOMPARE(shownTexts().size(), 1);
    }
};

QTEST_MAIN(TestListMasters)
#include "test_listmasters.moc"
