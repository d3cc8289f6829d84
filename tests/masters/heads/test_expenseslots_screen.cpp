// The expense slot screen: choosing a slot's head (Add, Edit, OK, Cancel), the slot written
// being the one chosen at Add or Edit, and the screen's buttons and keys.
#include "common/runstate.h"
#include "common/screens/fillerwidgets.h"
#include "expenseslotbook.h"
#include "masters/heads/expenseslots.h"
#include "masters/heads/screens/frmsetupexp.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

struct Fixture {
    ProgramFolder folder;
    ScriptedDialogs dialogs;
};

}  // namespace

class TestExpenseSlotsScreen : public QObject {
    Q_OBJECT

private slots:
    // Loading: the grid with the eight captions and heads, the combo with every head as stored,
    // the panel shut, Add and Edit on, Delete off, the focus on the grid.
    void screenLoads() {
        Fixture f;
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 7"));
        const int small = addHead(QStringLiteral("labour a/c"), 17);
        QVERIFY(isScreenRegistered(QStringLiteral("frmsetupexp")));
        auto made = createScreen(QStringLiteral("frmsetupexp"));
        auto* screen = qobject_cast<frmsetupexp*>(made.get());
        QVERIFY(screen);
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen, kEventDeadlineMs));
        QCOMPARE(focusName(), QStringLiteral("MSFlexGrid1"));

        QTableWidget* grid = screen->MSFlexGrid1;
        QCOMPARE(grid->rowCount(), 8);
        QCOMPARE(grid->columnCount(), 4);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Expense Desc."));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("To be Posted In"));
        QVERIFY(grid->isColumnHidden(0) && grid->isColumnHidden(3));
        for (int r = 0; r < 8; ++r) {
            QCOMPARE(cell(grid, r, 0), QString::number(r + 1));
            QCOMPARE(cell(grid, r, 1), kCaptions.at(r));
        }
        QCOMPARE(cell(grid, 0, 2), QStringLiteral("FREIGHT"));
        QCOMPARE(cell(grid, 0, 3), posting(1).toString());
        QCOMPARE(cell(grid, 6, 2), QString());
        QCOMPARE(cell(grid, 6, 3), QStringLiteral("0"));
        QCOMPARE(screen->compost->itemText(screen->compost->count() - 1), QStringLiteral("labour a/c"));
        QCOMPARE(screen->compost->itemData(screen->compost->count() - 1).toInt(), small);
        QCOMPARE(screen->compost->currentIndex(), -1);

        QVERIFY(!screen->entryPanel->isEnabled());
        QVERIFY(!screen->txtexpen->isEnabled());
        QVERIFY(screen->cmdAdd->isEnabled() && screen->Cmdeditcancel->isEnabled());
        QVERIFY(!screen->cmdDel->isEnabled());
        QCOMPARE(screen->cmdAdd->text(), QStringLiteral("&Add"));
        QCOMPARE(screen->Cmdeditcancel->text(), QStringLiteral("&Edit"));
        QCOMPARE(screen->cmdDel->text(), QStringLiteral("&Delete"));
        QCOMPARE(screen->cmdExit->text(), QStringLiteral("E&xit"));
        QCOMPARE(screen->cmdok->text(), QStringLiteral("&OK"));
        QCOMPARE(screen->Command1->text(), QStringLiteral("&Cancel"));
        for (QPushButton* b : screen->findChildren<QPushButton*>()) QVERIFY(!b->autoDefault());
    }

    // Add on a slot with a head opens the panel with none chosen; moving the grid to another
    // slot before OK still writes the slot chosen at Add, and only that one.
    void addWritesTheSlotChosenAtAdd() {
        Fixture f;
        const int head = addHead(QStringLiteral("Carriage"), 17);
        const QList<int> before = postings();
        frmsetupexp screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));

        screen.MSFlexGrid1->setCurrentCell(1, 1);
        QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);
        QCOMPARE(screen.txtexpen->text(), QStringLiteral("Cash Discount"));
        QCOMPARE(screen.compost->currentIndex(), -1);
        QVERIFY(screen.entryPanel->isEnabled());
        QVERIFY(!screen.cmdAdd->isEnabled() && !screen.Cmdeditcancel->isEnabled() && !screen.cmdDel->isEnabled());
        QCOMPARE(focusName(), QStringLiteral("compost"));

        chooseKey(screen.compost, head);
        screen.MSFlexGrid1->setCurrentCell(5, 1);  // the grid moves on to "Round Off"
        QTest::mouseClick(screen.cmdok, Qt::LeftButton);
        QCOMPARE(DialogScript::shown().size(), 0);
        QList<int> expected = before;
        expected[1] = head;
        QCOMPARE(postings(), expected);
        QCOMPARE(cell(screen.MSFlexGrid1, 1, 2), QStringLiteral("Carriage"));
        QCOMPARE(cell(screen.MSFlexGrid1, 1, 3), QString::number(head));
        QCOMPARE(cell(screen.MSFlexGrid1, 5, 2), QStringLiteral("ROUND OFF"));
        QVERIFY(!screen.entryPanel->isEnabled());
        QVERIFY(screen.cmdAdd->isEnabled() && screen.Cmdeditcancel->isEnabled() && !screen.cmdDel->isEnabled());
        QCOMPARE(screen.txtexpen->text(), QStringLiteral("Cash Discount"));  // kept until the next Add or Edit
        QCOMPARE(screen.compost->currentData().toInt(), head);
    }

    // Edit opens the panel with the present head chosen (none for a code that names no head,
    // and OK without one is refused); Cancel leaves the slot as it was.
    void editCancelAndRefusal() {
        Fixture f;
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 4"));
        const QList<int> before = postings();
        frmsetupexp screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));

        screen.MSFlexGrid1->setCurrentCell(5, 1);
        QTest::mouseClick(screen.Cmdeditcancel, Qt::LeftButton);
        QCOMPARE(screen.txtexpen->text(), QStringLiteral("Round Off"));
        QCOMPARE(screen.compost->currentData().toInt(), posting(6).toInt());
        QCOMPARE(screen.compost->currentText(), QStringLiteral("ROUND OFF"));
        QVERIFY(screen.entryPanel->isEnabled());
        QVERIFY(screen.cmdAdd->isEnabled() && screen.Cmdeditcancel->isEnabled());  // the bar stays
        chooseKey(screen.compost, 1);
        QTest::mouseClick(screen.Command1, Qt::LeftButton);
        QVERIFY(!screen.entryPanel->isEnabled());
        QCOMPARE(postings(), before);

        screen.MSFlexGrid1->setCurrentCell(3, 1);
        QTest::mouseClick(screen.Cmdeditcancel, Qt::LeftButton);
        QCOMPARE(screen.txtexpen->text(), QStringLiteral("Trade Discount"));
        QCOMPARE(screen.compost->currentIndex(), -1);
        screen.cmdok->setFocus();
        QTest::mouseClick(screen.cmdok, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Please select posting."));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Ok.."));
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        QCOMPARE(focusName(), QStringLiteral("compost"));
        QVERIFY(screen.entryPanel->isEnabled());
        QCOMPARE(postings(), before);

        // Edit again on another slot while the panel is open: that slot is the one written.
        screen.MSFlexGrid1->setCurrentCell(7, 1);
        QTest::mouseClick(screen.Cmdeditcancel, Qt::LeftButton);
        QCOMPARE(screen.slotBeingSet(), 8);
        chooseKey(screen.compost, 1);
        QTest::mouseClick(screen.cmdok, Qt::LeftButton);
        QList<int> expected = before;
        expected[7] = 1;
        QCOMPARE(postings(), expected);
        QCOMPARE(cell(screen.MSFlexGrid1, 7, 2), QStringLiteral("CASH"));
    }

    // The slot Add and Edit set is the row shown: after Cancel and after OK it is still shown
    // and drawn highlighted, and Enter on Edit opens it again; with no row shown they do nothing.
    void addAndEditSetTheSlotShown() {
        Fixture f;
        frmsetupexp screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QTest::keyClick(screen.MSFlexGrid1, Qt::Key_Down);
        QTest::keyClick(screen.MSFlexGrid1, Qt::Key_Down);
        QCOMPARE(shownRow(screen.MSFlexGrid1), 2);
        screen.Cmdeditcancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(screen.Cmdeditcancel, Qt::Key_Return);
        QCOMPARE(screen.slotBeingSet(), 3);
        QTest::mouseClick(screen.Command1, Qt::LeftButton);
        QCOMPARE(shownRow(screen.MSFlexGrid1), 2);
        QVERIFY(rowDrawnHighlighted(screen.MSFlexGrid1, 2));

        QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);
        chooseKey(screen.compost, 1);
        QTest::mouseClick(screen.cmdok, Qt::LeftButton);
        QCOMPARE(posting(3).toInt(), 1);
        QCOMPARE(shownRow(screen.MSFlexGrid1), 2);
        QVERIFY(rowDrawnHighlighted(screen.MSFlexGrid1, 2));

        screen.MSFlexGrid1->clearSelection();
        QTest::mouseClick(screen.Cmdeditcancel, Qt::LeftButton);
        QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);
        QVERIFY(!screen.entryPanel->isEnabled());
    }

    // Keys: Enter on the grid goes to Add without pressing it, Enter in the combo to OK, Esc
    // does nothing; focus colours of the combo and the buttons; Exit closes.
    void screenKeys() {
        Fixture f;
        const QList<int> before = postings();
        frmsetupexp screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        const QColor focusColour(250, 240, 190), grey(224, 224, 224), white(255, 255, 255);

        QTest::keyClick(screen.MSFlexGrid1, Qt::Key_Escape);
        QVERIFY(screen.isVisible());
        QTest::keyClick(screen.MSFlexGrid1, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdAdd"));
        QVERIFY(!screen.entryPanel->isEnabled());
        QCOMPARE(screen.cmdAdd->palette().color(QPalette::Button), focusColour);
        QTest::keyClick(screen.cmdAdd, Qt::Key_Return);  // a focused button is pressed by Enter
        QCOMPARE(focusName(), QStringLiteral("compost"));
        QCOMPARE(screen.cmdAdd->palette().color(QPalette::Button), grey);
        QCOMPARE(screen.compost->palette().color(QPalette::Base), focusColour);
        QCOMPARE(screen.slotBeingSet(), 1);
        QTest::keyClick(screen.compost, Qt::Key_Escape);
        QVERIFY(screen.isVisible());
        QTest::keyClick(screen.compost, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cmdok"));
        QCOMPARE(screen.compost->palette().color(QPalette::Base), white);
        QTest::keyClick(screen.cmdok, Qt::Key_Return);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Please select posting."));
        QCOMPARE(postings(), before);
        QTest::mouseClick(screen.cmdExit, Qt::LeftButton);
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestExpenseSlotsScreen)
#include "test_expenseslots_screen.moc"
