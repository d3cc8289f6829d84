// Expense posting slots: the eight slots with their heads, choosing a slot's head through the
// screen (Add, Edit, OK, Cancel), the slot written being the one chosen at Add or Edit, and
// the screen's buttons and keys.
#include "common/runstate.h"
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

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

QVariant posting(int expid) {
    return DataDb->scalar(QStringLiteral("SELECT Expposting FROM ExpenSetup WHERE Expid = ?"), {expid});
}

QList<int> postings() {
    QList<int> out;
    for (int slot = 1; slot <= kExpenseSlotCount; ++slot) out << posting(slot).toInt();
    return out;
}

void choose(QComboBox* combo, int key) {
    const int index = combo->findData(key);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
}

struct Fixture {
    ProgramFolder folder;
    ScriptedDialogs dialogs;
};

const QStringList kCaptions = {"Oct & Freight",    "Cash Discount", "Other Expenses", "Trade Discount",
                               "Special Discount", "Round Off",     "Expenses A/c",   "Labour A/c"};

}  // namespace

class TestExpenseSlots : public QObject {
    Q_OBJECT

private slots:
    // ---- logic --------------------------------------------------------------------------

    // The slots in order with their captions and heads; a code that names no head, or Null,
    // leaves the name empty; every head is offered as stored, in the table's order.
    void slotsAndHeads() {
        Fixture f;
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 4"));
        DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = NULL WHERE Expid = 5"));
        const QList<ExpenseSlotRow> rows = expenseSlotRows();
        QCOMPARE(rows.size(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(rows.at(i).expid, i + 1);
            QCOMPARE(rows.at(i).caption, kCaptions.at(i));
            QVERIFY(rows.at(i).stored);
        }
        QCOMPARE(rows.at(0).headName, QStringLiteral("FREIGHT"));
        QCOMPARE(rows.at(3).headName, QString());
        QCOMPARE(rows.at(3).posting.toInt(), 0);
        QCOMPARE(rows.at(4).headName, QString());
        QVERIFY(rows.at(4).posting.isNull() || !rows.at(4).posting.isValid());

        const int a = addHead(QStringLiteral("Freight inward"), 17);
        const int b = addHead(QStringLiteral("Freight inward"), 20);
        const ListEntries heads = expenseHeadEntries();
        QCOMPARE(heads.size(), DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM AccountHeads")).toInt());
        QCOMPARE(heads.at(heads.size() - 2).text, QStringLiteral("Freight inward"));
        QCOMPARE(heads.at(heads.size() - 2).key, a);
        QCOMPARE(heads.last().key, b);
        QCOMPARE(heads.first().key, 1);
    }

    // Only the slot's head changes, in that slot only; a slot outside 1 to 8 or a missing
    // row is refused and nothing is written.
    void setPostingWritesOneSlot() {
        Fixture f;
        const QList<int> before = postings();
        const QString desc =
            DataDb->scalar(QStringLiteral("SELECT Expdesp FROM ExpenSetup WHERE Expid = 3")).toString();
        QVERIFY(setExpensePosting(3, QStringLiteral("Other Expenses"), 1));
        QList<int> expected = before;
        expected[2] = 1;
        QCOMPARE(postings(), expected);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Expdesp FROM ExpenSetup WHERE Expid = 3")).toString(), desc);

        QVERIFY(!setExpensePosting(9, QStringLiteral("X"), 1));
        QCOMPARE(setExpensePosting(0, QStringLiteral("X"), 1).message, QStringLiteral("Enter posting desc."));
        QCOMPARE(setExpensePosting(3, QString(), 1).message, QStringLiteral("Enter posting desc."));
        QCOMPARE(setExpensePosting(3, QStringLiteral("X"), std::nullopt).focus, ExpenseField::Head);
        DataDb->run(QStringLiteral("DELETE FROM ExpenSetup WHERE Expid = 8"));
        QVERIFY(!setExpensePosting(8, QStringLiteral("Labour A/c"), 1));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM ExpenSetup")).toInt(), 7);
        QCOMPARE(postings().mid(0, 7), expected.mid(0, 7));
    }

    // ---- screen -------------------------------------------------------------------------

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
        QVERIFY(QTest::qWaitForWindowActive(screen));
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
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        screen.MSFlexGrid1->setCurrentCell(1, 1);
        QTest::mouseClick(screen.cmdAdd, Qt::LeftButton);
        QCOMPARE(screen.txtexpen->text(), QStringLiteral("Cash Discount"));
        QCOMPARE(screen.compost->currentIndex(), -1);
        QVERIFY(screen.entryPanel->isEnabled());
        QVERIFY(!screen.cmdAdd->isEnabled() && !screen.Cmdeditcancel->isEnabled() && !screen.cmdDel->isEnabled());
        QCOMPARE(focusName(), QStringLiteral("compost"));

        choose(screen.compost, head);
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
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        screen.MSFlexGrid1->setCurrentCell(5, 1);
        QTest::mouseClick(screen.Cmdeditcancel, Qt::LeftButton);
        QCOMPARE(screen.txtexpen->text(), QStringLiteral("Round Off"));
        QCOMPARE(screen.compost->currentData().toInt(), posting(6).toInt());
        QCOMPARE(screen.compost->currentText(), QStringLiteral("ROUND OFF"));
        QVERIFY(screen.entryPanel->isEnabled());
        QVERIFY(screen.cmdAdd->isEnabled() && screen.Cmdeditcancel->isEnabled());  // the bar stays
        choose(screen.compost, 1);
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
        choose(screen.compost, 1);
        QTest::mouseClick(screen.cmdok, Qt::LeftButton);
        QList<int> expected = before;
        expected[7] = 1;
        QCOMPARE(postings(), expected);
        QCOMPARE(cell(screen.MSFlexGrid1, 7, 2), QStringLiteral("CASH"));
    }

    // Keys: Enter on the grid goes to Add without pressing it, Enter in the combo to OK, Esc
    // does nothing; focus colours of the combo and the buttons; Exit closes.
    void screenKeys() {
        Fixture f;
        const QList<int> before = postings();
        frmsetupexp screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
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

QTEST_MAIN(TestExpenseSlots)
#include "test_expenseslots.moc"
