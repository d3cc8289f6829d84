// The account masters' screens driven through their controls: the group master, the heads
// screen, the account-list selection, the account-head picker with the quick creation of a
// head, and the batch pick.
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "finals/annexure.h"
#include "masters/heads/groups.h"
#include "masters/heads/heads.h"
#include "masters/heads/screens/accountgroup.h"
#include "masters/heads/screens/formaccounts.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "masters/heads/screens/frmaddress.h"
#include "masters/heads/screens/frmbatch.h"
#include "masters/heads/screens/frmdisplist.h"
#include "masters/heads/screens/frmsetupexp.h"
#include "masters/heads/screens/headpicker.h"
#include "masters/heads/screens/selectacgrp.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// Returns the first column of the query's first row as an int, used for count(*) checks.
int countRows(const QString& sql, Params params = {}) { return DataDb->scalar(sql, params).toInt(); }

// findData gives -1 for a key that is not listed, and setCurrentIndex(-1) then leaves the box with
// no selection.
void selectByKey(QComboBox* combo, int key) { combo->setCurrentIndex(combo->findData(key)); }

// Every test starts with scripted boxes and no modal hook, and leaves none behind.
struct ScreenTest {
    // Members are destroyed in reverse order, so the scripted boxes go before the program folder.
    ProgramFolder folder;
    ScriptedDialogs dialogs;
};

}  // namespace

class TestAccountScreens : public QObject {
    Q_OBJECT

private slots:
    // ---- group master -------------------------------------------------------------------

    // Two groups whose names differ only in case: Edit and Delete reach the one on screen.
    void groupEditAndDeleteActOnTheShownGroup() {
        ScreenTest t;
        DataDb->run(
            QStringLiteral("INSERT INTO AccountGps (GpCode, GpName, GpCat) VALUES (27, 'Agents', 2), "
                           "(28, 'AGENTS', 3)"));
        // The screen opens on the group with the lowest code. Its list holds all 28 rows, and row
        // 26 (code 27, 'Agents') shows its name and its section caption in upper case.
        accountgroup screen;
        QCOMPARE(screen.gname->text(), QStringLiteral("CASH BOOKS"));  // the lowest code
        QCOMPARE(screen.fgv->rowCount(), 28);
        QCOMPARE(cell(screen.fgv, 26, 2), QStringLiteral("AGENTS"));
        QCOMPARE(cell(screen.fgv, 26, 3), QStringLiteral("PROFIT & LOSS A/C"));
        // After a load with groups, all nine buttons are on, and the name box stays off until an
        // Add or an Edit.
        for (QPushButton* b : {screen.btn9, screen.btn3, screen.btn4, screen.btn10, screen.btn1, screen.btn2,
                               screen.btn5, screen.btn8, screen.btn6})
            QVERIFY(b->isEnabled());
        QVERIFY(!screen.gname->isEnabled());

        // btn10 goes to the last code (28), whose section 3 shows as "Balance Sheet".
        screen.btn10->click();
        QCOMPARE(screen.shownGroup(), 28);
        QCOMPARE(screen.cmdType->currentText(), QStringLiteral("Balance Sheet"));
        // btn2 starts an edit of the shown group. btn1 turns into Update and btn2 into Cancel,
        // btn5 and btn6 are off, and the name box opens.
        screen.btn2->click();
        QCOMPARE(screen.btn1->text(), QStringLiteral("Update"));
        QCOMPARE(screen.btn2->text(), QStringLiteral("Cancel"));
        QVERIFY(!screen.btn6->isEnabled() && !screen.btn5->isEnabled());
        QVERIFY(screen.gname->isEnabled());
        screen.gname->setText(QStringLiteral("AGENTS NORTH"));
        // The update goes to code 28 only. Code 27, with the same name in another case, keeps
        // "Agents", and the screen goes back to browsing.
        screen.btn1->click();
        QCOMPARE(readGroup(dataFile(), 28)->name, QStringLiteral("AGENTS NORTH"));
        QCOMPARE(readGroup(dataFile(), 27)->name, QStringLiteral("Agents"));
        QCOMPARE(screen.btn1->text(), QStringLiteral("Add"));
        QVERIFY(!screen.gname->isEnabled());

        // btn3 steps back to code 27, shown in upper case although it is stored as "Agents".
        screen.btn3->click();
        QCOMPARE(screen.shownGroup(), 27);
        QCOMPARE(screen.gname->text(), QStringLiteral("AGENTS"));
        // The scripted Yes answers the delete's "Confirm ?" box.
        DialogScript::answer(MsgAnswer::Yes);
        screen.btn5->click();
        QVERIFY(!readGroup(dataFile(), 27));
        QVERIFY(readGroup(dataFile(), 28));
        // After the delete the screen shows code 26, the largest code below 27.
        QCOMPARE(screen.shownGroup(), 26);  // the highest code below the deleted one

        // A built-in group is refused after the question, not before it.
        DialogScript::clearShown();
        DialogScript::answer(MsgAnswer::Yes);
        screen.btn5->click();
        // The question comes first and the critical refusal after it, and group 26 stays.
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", "This group cannot be delete."}));
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        QVERIFY(readGroup(dataFile(), 26));

        // Add, an empty name refused, then Cancel returns to the group shown before, as stored.
        DataDb->run(QStringLiteral("UPDATE AccountGps SET GpName = 'Misc Assets' WHERE GpCode = 26"));
        screen.btn1->click();
        // Add clears the name box. A second press on btn1, now the save, refuses the empty name
        // and stays in entry.
        QCOMPARE(screen.gname->text(), QString());
        DialogScript::clearShown();
        screen.btn1->click();
        QCOMPARE(shownTexts(), QStringList{"Please fill Group name "});
        QVERIFY(screen.isEntering());
        screen.btn2->click();
        // Cancel shows group 26 again as stored, with its mixed-case name, and restores the browse
        // buttons.
        QCOMPARE(screen.shownGroup(), 26);
        QCOMPARE(screen.gname->text(), QStringLiteral("Misc Assets"));
        QCOMPARE(screen.btn1->text(), QStringLiteral("Add"));
        QVERIFY(screen.btn6->isEnabled());
    }

    // Entered from the keyboard: Enter runs name, section, then presses Update.
    void groupEntryByKeyboard() {
        ScreenTest t;
        accountgroup screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.btn1->click();
        // Add puts the focus in the name box, so the typing below reaches it.
        QCOMPARE(QApplication::focusWidget(), screen.gname);
        QTest::keyClicks(screen.gname, QStringLiteral("agents"));
        // Typed in lower case, the name is saved in upper case, as the check below shows.
        QTest::keyClick(screen.gname, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.cmdType);
        QTest::keyClick(screen.cmdType, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.cmdType);  // no section yet: stays
        // Index 2 of the section box is section 3, as the saved row shows.
        screen.cmdType->setCurrentIndex(2);
        QTest::keyClick(screen.cmdType, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.btn1);
        // Enter on the focused Update button saves once, as the row count of 27 shows, and ends
        // entry without any box.
        QTest::keyClick(screen.btn1, Qt::Key_Return);
        QVERIFY(!screen.isEntering());
        QCOMPARE(readGroup(dataFile(), 27)->name, QStringLiteral("AGENTS"));
        QCOMPARE(readGroup(dataFile(), 27)->section, 3);
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM AccountGps")), 27);  // saved once
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // Enter on a list row shows that group and hides the list; the keyboard leaves the hidden list
    // for a control that shows it, so that Tab, Down, Down, Down and Enter load no other group.
    void groupListEnterLeavesNoKeyboardInTheList() {
        ScreenTest t;
        accountgroup screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.fgv->setFocus(Qt::TabFocusReason);
        // Row 4 of the list is group 5.
        screen.fgv->setCurrentCell(4, 1);
        QTest::keyClick(screen.fgv, Qt::Key_Return);
        QCOMPARE(screen.shownGroup(), 5);
        QVERIFY(screen.fgv->isHidden());
        // The focus moves after the Enter has been handled, so the test waits for a visible,
        // enabled widget to hold it.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && QApplication::focusWidget()->isVisible()
                                     && QApplication::focusWidget()->isEnabled(),
                                 kEventDeadlineMs);
        QWidget* focused = QApplication::focusWidget();
        // The focused control shows the focus back color, so the user can see where the keyboard
        // is.
        QCOMPARE(backColor(focused), kFocusBackColor);
        // None of these keys brings the focus back into the hidden list, which would otherwise
        // load another group on Down.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY(QApplication::focusWidget() != screen.fgv);
        }
        // Enter presses the button the user sees focused; the hidden list loads nothing.
        auto* focusedButton = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(focusedButton);
        QCOMPARE(screen.shownGroup(), 5);
        QStringList pressed;
        for (QPushButton* b : screen.findChildren<QPushButton*>())
            connect(b, &QPushButton::clicked, &screen, [&pressed, b] { pressed << b->objectName(); });
        QTest::keyClick(focusedButton, Qt::Key_Return);
        QCOMPARE(pressed, QStringList{focusedButton->objectName()});
        // The list stays hidden unless the button pressed was btn8.
        QVERIFY(screen.fgv->isHidden() || focusedButton == screen.btn8);
    }

    // On a table without groups: Add then Cancel leaves only Add and Exit; Edit writes nothing.
    void groupScreenOnAnEmptyTable() {
        ScreenTest t;
        // All groups are removed before the screen is built, so it loads an empty table.
        DataDb->run(QStringLiteral("DELETE FROM AccountGps"));
        accountgroup screen;
        QCOMPARE(screen.gname->text(), QString());
        QCOMPARE(screen.fgv->rowCount(), 0);
        // Add then Cancel on an empty table puts btn1 back to "Add", with only btn1 and btn6 left
        // on.
        screen.btn1->click();
        screen.btn2->click();
        QCOMPARE(screen.btn1->text(), QStringLiteral("Add"));
        QVERIFY(screen.btn1->isEnabled() && screen.btn6->isEnabled());
        for (QPushButton* b :
             {screen.btn9, screen.btn3, screen.btn4, screen.btn10, screen.btn2, screen.btn5, screen.btn8})
            QVERIFY(!b->isEnabled());

        // Edit, reachable after the load turns every button on, has no group to update.
        accountgroup again;
        // The second screen is left as loaded, so btn2 can start an edit. Its update finds no
        // group, shows "This group no longer exists.", stays in entry and writes no row.
        again.btn2->click();
        again.gname->setText(QStringLiteral("GHOST"));
        again.cmdType->setCurrentIndex(0);
        again.btn1->click();
        QCOMPARE(shownTexts(), QStringList{"This group no longer exists."});
        QVERIFY(again.isEntering());
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM AccountGps")), 0);
    }

    // ---- heads screen ----------------------------------------------------------------------

    void headsScreenMainFlow() {
        ScreenTest t;
        const int station = addStation(QStringLiteral("NAGPUR"));
        // SelectedId is the group the heads screen opens with, here 4.
        SelectedId = 4;
        FormAccounts screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        // Group 4 shows the party frame and starts new heads as V.A.T. No balance type is selected
        // and the grid is empty, since the data file has no heads in group 4.
        QVERIFY(screen.frmDetail->isVisible());
        QCOMPARE(screen.cmbType->currentText(), QStringLiteral("V.A.T"));
        QCOMPARE(screen.cmbAccGp->currentData().toInt(), 4);
        QCOMPARE(screen.cmbBal->currentIndex(), -1);
        QCOMPARE(screen.FlexAcHd->rowCount(), 0);
        // The focus reaches the name box only after the window is shown, so the test waits for it.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), screen.txtAccHead, kEventDeadlineMs);

        // The head, field by field.
        QTest::keyClicks(screen.txtAccHead, QStringLiteral("sharma bros"));
        // The name box turns typed text to upper case as it is typed.
        QCOMPARE(screen.txtAccHead->text(), QStringLiteral("SHARMA BROS"));
        QTest::keyClick(screen.txtAccHead, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.txtBal);
        // "1500.5x" is not a number, so Enter keeps the focus in the balance box.
        screen.txtBal->setText(QStringLiteral("1500.5x"));
        QTest::keyClick(screen.txtBal, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.txtBal);  // not a number: stays
        screen.txtBal->setText(QStringLiteral("1500.5"));
        QTest::keyClick(screen.txtBal, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.cmbBal);
        // With no balance type chosen, Enter stays in the balance-type box. Index 1 is Cr, as the
        // saved -1500.5 shows.
        QTest::keyClick(screen.cmbBal, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.cmbBal);  // no balance type: stays
        screen.cmbBal->setCurrentIndex(1);
        QTest::keyClick(screen.cmbBal, Qt::Key_Return);
        QTest::keyClick(screen.cmbType, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.txtDiscount);
        // "2%" is refused with a box titled "Warning..." and the focus stays in the discount box.
        // Enter on "2" saves the head.
        screen.txtDiscount->setText(QStringLiteral("2%"));
        QTest::keyClick(screen.txtDiscount, Qt::Key_Return);
        QCOMPARE(shownTexts(), QStringList{"Invalid Discount %."});
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning..."));
        QCOMPARE(QApplication::focusWidget(), screen.txtDiscount);
        screen.txtDiscount->setText(QStringLiteral("2"));
        QTest::keyClick(screen.txtDiscount, Qt::Key_Return);

        // The new head takes code 14, after the 13 heads of the data file, with the balance
        // negated for Cr.
        const HeadRecord head = *readHead(dataFile(), 14);
        QCOMPARE(head.name, QStringLiteral("SHARMA BROS"));
        QCOMPARE(head.group, 4);
        QCOMPARE(head.opening, -1500.5);
        QCOMPARE(head.vatType.toInt(), 1);
        QCOMPARE(screen.FlexAcHd->rowCount(), 1);
        // Without a station yet, the grid shows the name followed by a bare blank.
        QCOMPARE(cell(screen.FlexAcHd, 0, 1), QStringLiteral("SHARMA BROS "));
        QCOMPARE(cell(screen.FlexAcHd, 0, 2), QStringLiteral("1,500.50 Cr"));
        QCOMPARE(cell(screen.FlexAcHd, 0, 3), QStringLiteral("VAT"));
        // After the save the name stays in its box while the focus moves on to the party details.
        QCOMPARE(QApplication::focusWidget(), screen.txtAdd1);  // a party group goes on to its details
        QCOMPARE(screen.txtAccHead->text(), QStringLiteral("SHARMA BROS"));

        // Its party details.
        QTest::keyClicks(screen.txtAdd1, QStringLiteral("main road"));
        selectByKey(screen.selstation, station);
        screen.txtEmail->setText(QStringLiteral("Sharma@Example.com"));
        screen.txtEmail->setFocus();
        // Enter in the e-mail box, the last party field, saves the details for head 14, clears the
        // form, resets the balance to "0" and leaves no head owning the fields.
        QTest::keyClick(screen.txtEmail, Qt::Key_Return);
        PartyEntry party = *readPartyDetails(dataFile(), 14);
        QCOMPARE(party.address1, QStringLiteral("MAIN ROAD"));
        QCOMPARE(party.email, QStringLiteral("Sharma@Example.com"));
        QCOMPARE(party.stationId, station);
        QCOMPARE(screen.txtAdd1->text(), QString());
        QCOMPARE(screen.txtAccHead->text(), QString());
        QCOMPARE(screen.txtBal->text(), QStringLiteral("0"));
        QCOMPARE(screen.partyOwner(), 0);
        // The grid row now ends with the station chosen in the details.
        QCOMPARE(cell(screen.FlexAcHd, 0, 1), QStringLiteral("SHARMA BROS NAGPUR"));

        // Open it from the grid, rename it, and replace its party details.
        screen.FlexAcHd->setFocus();
        // Enter on a grid row opens that head for editing and shows the balance as an amount with
        // its type, 1500.5 and "Cr.".
        QTest::keyClick(screen.FlexAcHd, Qt::Key_Return);
        QVERIFY(screen.isEditing());
        QCOMPARE(QApplication::focusWidget(), screen.txtAccHead);
        QCOMPARE(screen.txtBal->text(), QStringLiteral("1500.5"));
        QCOMPARE(screen.cmbBal->currentText(), QStringLiteral("Cr."));
        QCOMPARE(screen.txtAdd1->text(), QStringLiteral("MAIN ROAD"));
        QCOMPARE(screen.selstation->currentData().toInt(), station);
        screen.txtAccHead->setText(QStringLiteral("SHARMA BROTHERS"));
        screen.txtDiscount->setFocus();
        // Enter in the discount box updates code 14 in place, so the table still holds 14 heads.
        QTest::keyClick(screen.txtDiscount, Qt::Key_Return);
        QVERIFY(!screen.isEditing());
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM AccountHeads")), 14);
        QCOMPARE(readHead(dataFile(), 14)->name, QStringLiteral("SHARMA BROTHERS"));
        screen.txtAdd1->setText(QStringLiteral("NEW ROAD"));
        screen.txtEmail->setFocus();
        // Saving the details again replaces the head's row, which stays the only one for code 14.
        QTest::keyClick(screen.txtEmail, Qt::Key_Return);
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyCode = 14")), 1);
        QCOMPARE(readPartyDetails(dataFile(), 14)->address1, QStringLiteral("NEW ROAD"));

        // Enter in the last party field with no head owning the fields writes nothing.
        screen.txtAdd1->setText(QStringLiteral("NOBODY'S"));
        screen.txtEmail->setFocus();
        QTest::keyClick(screen.txtEmail, Qt::Key_Return);
        // The one detail row that exists is still the only one, so the text typed was not saved.
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM PartyDetails")), 1);

        // Delete from the grid, after the question.
        DialogScript::clearShown();
        screen.FlexAcHd->setFocus();
        screen.FlexAcHd->setCurrentCell(0, 1);
        // The scripted Ok answers the OK/Cancel question. The Delete key then removes the head,
        // its party details and its grid row.
        DialogScript::answer(MsgAnswer::Ok);
        QTest::keyClick(screen.FlexAcHd, Qt::Key_Delete);
        QCOMPARE(shownTexts(), QStringList{"Confirm ?"});
        QCOMPARE(DialogScript::shown().first().buttons, MsgButtons::OkCancel);
        QVERIFY(!readHead(dataFile(), 14));
        QVERIFY(!readPartyDetails(dataFile(), 14));
        QCOMPARE(screen.FlexAcHd->rowCount(), 0);
    }

    // The party frame stands below the heads of every group whose heads are parties.
    void partyFrameOfEveryPartyGroup_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("shown");
        // These rows differ from the V.A.T start of a new head: groups 3, 4, 7 and 11 show the
        // frame, while groups 5 and 17 do not.
        QTest::newRow("cash in hand") << 3 << true;
        QTest::newRow("sundry creditors") << 4 << true;
        QTest::newRow("duties and taxes") << 5 << false;
        QTest::newRow("sundry debtors") << 7 << true;
        QTest::newRow("other parties") << 11 << true;
        QTest::newRow("profit and loss") << 17 << false;
    }
    void partyFrameOfEveryPartyGroup() {
        QFETCH(int, group);
        QFETCH(bool, shown);
        ScreenTest t;
        SelectedId = group;
        FormAccounts screen;
        // The screen is never shown, so isVisibleTo tests what showing it would display.
        QCOMPARE(screen.frmDetail->isVisibleTo(&screen), shown);
    }

    // A debtor's details are kept on its own group's screen: its head save goes on to them, and
    // the station typed there (in "DL No  :", the destination) lists it in the annexure.
    void debtorDetailsReachTheAnnexure() {
        ScreenTest t;
        const int station = addStation(QStringLiteral("NAGPUR"));
        SelectedId = 7;
        FormAccounts screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QTest::keyClicks(screen.txtAccHead, QStringLiteral("gupta stores"));
        screen.txtBal->setText(QStringLiteral("2500"));
        // Dr is chosen by key through the box's item data rather than by index.
        selectByKey(screen.cmbBal, kBalanceDr);
        screen.txtDiscount->setFocus();
        QTest::keyClick(screen.txtDiscount, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen.txtAdd1);
        QTest::keyClicks(screen.txtAdd1, QStringLiteral("itwari"));
        selectByKey(screen.selstation, station);
        // txtMobile is the field that reaches the annexure's dist column, so "nagpur" lands there
        // in upper case while village stays empty.
        QTest::keyClicks(screen.txtMobile, QStringLiteral("nagpur"));
        screen.txtEmail->setFocus();
        QTest::keyClick(screen.txtEmail, Qt::Key_Return);
        // A debtor's party frame stays shown after the details are saved.
        QVERIFY(screen.frmDetail->isVisible());
        QCOMPARE(cell(screen.FlexAcHd, 0, 1), QStringLiteral("GUPTA STORES NAGPUR"));

        QCOMPARE(annexStations(dataFile()), QStringList{"NAGPUR"});
        // The annexure for NAGPUR at the date given holds the debtor's 2500 Dr.
        QCOMPARE(buildAnnexByStation(dataFile(), QStringLiteral("NAGPUR"), QDate(2008, 3, 31)),
                 QStringLiteral("2500 Dr"));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT partyname || '|' || village || '|' || dist FROM Annexture"))
                     .toString(),
                 QStringLiteral("GUPTA STORES||NAGPUR"));
    }

    // "Find All" finds a head of another group and opens it there; a built-in head is refused.
    void headsScreenFindAllAndRefusal() {
        ScreenTest t;
        // A head of group 11 with VAT type 0, to be found from a screen of group 5.
        addHead(QStringLiteral("KAMAL TRADERS"), 11, 0, 0);
        SelectedId = 5;
        FormAccounts screen;
        QVERIFY(!screen.frmDetail->isVisibleTo(&screen));
        // Group 5 hides the party frame and starts new heads as NONE.
        QCOMPARE(screen.cmbType->currentText(), QStringLiteral("NONE"));
        screen.cmdSearch->click();
        // Find All matches "kam", typed in lower case, across groups. The head without a station
        // shows "0" and its zero balance "Nil".
        QTest::keyClicks(screen.txtFind, QStringLiteral("kam"));
        QCOMPARE(screen.FlexFindAll->rowCount(), 1);
        QCOMPARE(cell(screen.FlexFindAll, 0, 2), QStringLiteral("0"));
        QCOMPARE(cell(screen.FlexFindAll, 0, 3), QStringLiteral("Nil"));
        // A click on the found row switches the group box to 11 and opens the head for editing.
        QTest::mouseClick(screen.FlexFindAll->viewport(), Qt::LeftButton, {},
                          screen.FlexFindAll->visualItemRect(screen.FlexFindAll->item(0, 1)).center());
        QCOMPARE(screen.cmbAccGp->currentData().toInt(), 11);
        QVERIFY(screen.isEditing());
        QCOMPARE(screen.txtAccHead->text(), QStringLiteral("KAMAL TRADERS"));
        QCOMPARE(screen.cmbBal->currentText(), QStringLiteral("Cr."));     // a zero in group 11
        QCOMPARE(screen.cmbType->currentText(), QStringLiteral("V.A.T"));  // type 0 opens as the first entry
        // The grid's type column shows NONE for the stored 0, while the type box shows V.A.T.
        QCOMPARE(cell(screen.FlexAcHd, 0, 3), QStringLiteral("NONE"));

        // The cash head came with the data file and stays, before any question.
        SelectedId = 3;
        FormAccounts cash;
        // Head 1 is the grid's first row in group 3, shown as "CASH " with no station.
        QCOMPARE(cell(cash.FlexAcHd, 0, 1), QStringLiteral("CASH "));
        cash.FlexAcHd->setCurrentCell(0, 1);
        DialogScript::clearShown();
        QTest::keyClick(cash.FlexAcHd, Qt::Key_Delete);
        // The built-in head is refused at once, with no "Confirm ?" box before it.
        QCOMPARE(shownTexts(), QStringList{"This Account cannot be Deleted"});
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning !..."));
        QVERIFY(readHead(dataFile(), 1));

        // A head with a Ledger row: Cancel at the question keeps it, OK brings the refusal.
        const int posted = addHead(QStringLiteral("POSTED PARTY"), 5);
        addLedgerRow(posted, 100.0);
        SelectedId = 5;
        FormAccounts other;
        // Column 5 of the grid holds the head code.
        QCOMPARE(cell(other.FlexAcHd, 0, 5), QString::number(posted));
        other.FlexAcHd->setCurrentCell(0, 1);
        DialogScript::clearShown();
        // The first Delete is cancelled at the question. The second is confirmed and brings the
        // refusal, shown with an OK button only.
        DialogScript::answer(MsgAnswer::Cancel);
        QTest::keyClick(other.FlexAcHd, Qt::Key_Delete);
        DialogScript::answer(MsgAnswer::Ok);
        QTest::keyClick(other.FlexAcHd, Qt::Key_Delete);
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", "Confirm ?", "This Account Head cann't be Removed."}));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning ..."));
        QCOMPARE(DialogScript::shown().last().buttons, MsgButtons::Ok);
        QVERIFY(readHead(dataFile(), posted));
        QCOMPARE(other.FlexAcHd->rowCount(), 2);  // with the built-in VAT head
    }

    // At 1366 x 800 without a window manager the screens fit and their lists show their rows:
    // every group, the eighth expense slot.
    // A head code beyond 32 bits is picked whole, opened from the find list and saved back to its
    // own row.
    void headCodeBeyond32Bits() {
        ScreenTest t;
        // The code is above 2^32, so any 32-bit step along the way would cut it.
        const qint64 code = 5000000001LL;
        DataDb->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, OpnBalance, VatType) "
                                   "VALUES (?, 7, 'WIDE TRADERS', 0, 1)"),
                    {code});
        // Drives the picker when pickHead runs it: Down moves from the find box into the list and
        // highlights the first row, and Enter accepts it. Any other dialog is left at 0.
        setModalHook([](QDialog& d) {
            auto* picker = qobject_cast<frmAccountHead*>(&d);
            if (!picker) return 0;
            picker->show();
            QTest::keyClick(picker->txtFindAccHead, Qt::Key_Down);
            QTest::keyClick(picker->SeleAccHead, Qt::Key_Return);
            picker->hide();
            return picker->result();
        });
        // The code handed back equals the 64-bit code whole.
        QCOMPARE(pickHead(nullptr, HeadPickRequest{QStringLiteral("WIDE"), 1, false, std::nullopt}),
                 std::optional<qint64>(code));
        SelectedId = 7;
        FormAccounts screen;
        screen.cmdSearch->click();
        QTest::keyClicks(screen.txtFind, QStringLiteral("wide"));
        // The head is opened from the Find All list, renamed, and saved with Enter in the discount
        // box.
        QTest::mouseClick(screen.FlexFindAll->viewport(), Qt::LeftButton, {},
                          screen.FlexFindAll->visualItemRect(screen.FlexFindAll->item(0, 1)).center());
        QVERIFY(screen.isEditing());
        QCOMPARE(screen.txtAccHead->text(), QStringLiteral("WIDE TRADERS"));
        screen.txtAccHead->setText(QStringLiteral("WIDE TRADING"));
        screen.txtDiscount->setFocus();
        QTest::keyClick(screen.txtDiscount, Qt::Key_Return);
        QVERIFY(!screen.isEditing());
        QCOMPARE(readHead(dataFile(), code)->name, QStringLiteral("WIDE TRADING"));
        // The rename updated the same row, so only one name starting "WIDE" exists.
        QCOMPARE(countRows(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName LIKE 'WIDE%'")), 1);

        // The group chooser's new head takes the code after it and hands that code back whole.
        HeadGroupSet = 4;
        SelectAcGrp chooser;
        chooser.machd->setText(QStringLiteral("WIDER CO"));
        selectByKey(chooser.macgrp, 7);
        chooser.btnok->click();
        // The new head takes the largest code plus one, and the chooser hands it back through
        // NewHeadCode without cutting it.
        QCOMPARE(chooser.NewHeadCode, code + 1);
        QCOMPARE(readHead(dataFile(), code + 1)->name, QStringLiteral("WIDER CO"));
    }

    void listsShowTheirRows() {
        ScreenTest t;
        accountgroup groups;
        groups.show();
        QVERIFY(QTest::qWaitForWindowExposed(&groups, kEventDeadlineMs));
        QVERIFY(groups.height() <= 800 && groups.width() <= 1366);
        // Row 25, the last of the 26 groups, must lie wholly inside the list's viewport.
        const int last = groups.fgv->rowCount() - 1;
        QCOMPARE(last, 25);
        QVERIFY(groups.fgv->viewport()->rect().contains(groups.fgv->visualRect(groups.fgv->model()->index(last, 2))));

        frmsetupexp expense;
        expense.show();
        QVERIFY(QTest::qWaitForWindowExposed(&expense, kEventDeadlineMs));
        // Row 7 of the expense grid, the eighth slot, must be in view.
        QVERIFY(expense.MSFlexGrid1->viewport()->rect().contains(
            expense.MSFlexGrid1->visualRect(expense.MSFlexGrid1->model()->index(7, 1))));

        SelectedId = 7;
        FormAccounts heads;
        heads.show();
        QVERIFY(QTest::qWaitForWindowExposed(&heads, kEventDeadlineMs));
        QVERIFY(heads.height() <= 800 && heads.width() <= 1366);
        // The heads screen fits 1366 x 800 and leaves the first address box at least 340 pixels
        // wide.
        QVERIFY(heads.txtAdd1->width() >= 340);
    }

    // ---- account-list selection --------------------------------------------------------------

    // The group chosen opens its heads; the hourglass shown while they load is gone once they
    // show, and the heads screen never takes away an hourglass its caller shows.
    void groupListOpensTheChosenGroup() {
        ScreenTest t;
        int opened = -1;
        bool busyWhenShown = true;
        // Records which group the list opens and whether an override cursor is still active when
        // the heads screen is shown.
        setModalHook([&](QDialog& d) {
            if (d.objectName() == QStringLiteral("FormAccounts")) {
                opened = SelectedId;
                busyWhenShown = QApplication::overrideCursor() != nullptr;
            }
            return 0;
        });
        frmdisplist list;
        QCOMPARE(list.Label2->text(), QStringLiteral("Select Group"));
        // The list holds all 26 groups, ordered by name.
        QCOMPARE(list.listComp->count(), 26);
        QCOMPARE(list.listComp->item(0)->text(), QStringLiteral("BANK ACCOUNTS"));

        // The box drops the apostrophe and turns the text to upper case, so "s'un" becomes "SUN"
        // and leaves two groups.
        QTest::keyClicks(list.txtComp, QStringLiteral("s'un"));
        QCOMPARE(list.txtComp->text(), QStringLiteral("SUN"));
        QCOMPARE(list.listComp->count(), 2);
        // Down moves into the list, and Enter there opens the first match, group 4.
        QTest::keyClick(list.txtComp, Qt::Key_Down);
        QTest::keyClick(list.listComp, Qt::Key_Return);
        QCOMPARE(opened, 4);  // SUNDRY CREDITORS
        QVERIFY(!busyWhenShown);
        QVERIFY(!QApplication::overrideCursor());
        {
            // The caller's busy cursor must outlive the heads screen it builds and go only with
            // the caller's BusyCursor.
            const BusyCursor caller;
            FormAccounts heads;
            QVERIFY(QApplication::overrideCursor());
        }
        QVERIFY(!QApplication::overrideCursor());

        // A name stored with an apostrophe is found by what the box keeps of it.
        DataDb->run(
            QStringLiteral("INSERT INTO AccountGps (GpCode, GpName, GpCat) VALUES (27, 'DEALER''S ACCOUNTS', 3)"));
        list.txtComp->clear();
        QTest::keyClicks(list.txtComp, QStringLiteral("dealer's"));
        QCOMPARE(list.listComp->count(), 1);
        QCOMPARE(list.listComp->item(0)->text(), QStringLiteral("DEALER'S ACCOUNTS"));
        QCOMPARE(list.listComp->item(0)->data(Qt::UserRole).toInt(), 27);
        list.txtComp->clear();

        // No group left to choose: Enter opens nothing.
        opened = -1;
        QTest::keyClicks(list.txtComp, QStringLiteral("X"));
        QCOMPARE(list.listComp->count(), 0);
        // Enter in the box and then in the empty list opens no group.
        QTest::keyClick(list.txtComp, Qt::Key_Return);
        QTest::keyClick(list.listComp, Qt::Key_Return);
        QCOMPARE(opened, -1);
    }

    // ---- picker ---------------------------------------------------------------------------------

    void pickerListsTheSaleTypeAndHandsBackTheChoice() {
        ScreenTest t;
        const int station = addStation(QStringLiteral("AKOLA"));
        const int vat = addHead(QStringLiteral("ANAND STORES"), 7, -250.75, 1);
        addParty(vat, station);
        const int tot = addHead(QStringLiteral("ANAND RETAIL"), 7, 1000, 2);
        addHead(QStringLiteral("ANAND NONE"), 7, 0, 3);

        // The picker reads its settings from these globals when it is built: no code picked yet,
        // sale type 2 with the VAT filter, and the search text.
        PickedHeadCode = 0;
        SaleType = 2;
        VATFilter = true;
        SearchText = QStringLiteral("an");
        frmAccountHead sale;
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale, kEventDeadlineMs));
        QCOMPARE(sale.txtFindAccHead->text(), QStringLiteral("an"));
        // The filter leaves only the TOT head "ANAND RETAIL" (VAT type 2), under the "HeadName"
        // header.
        QCOMPARE(sale.SeleAccHead->rowCount(), 1);
        QCOMPARE(sale.SeleAccHead->horizontalHeaderItem(2)->text(), QStringLiteral("HeadName"));
        QCOMPARE(PickedHeadCode, 0);  // a refill chooses nothing
        // Down from the find box highlights the first row, records its code, shows its balance and
        // moves the focus into the list.
        QTest::keyClick(sale.txtFindAccHead, Qt::Key_Down);
        QCOMPARE(PickedHeadCode, tot);
        QCOMPARE(sale.lblBal->text(), QStringLiteral("1000 Dr."));
        QCOMPARE(QApplication::focusWidget(), sale.SeleAccHead);
        // Enter in the list accepts the dialog.
        QTest::keyClick(sale.SeleAccHead, Qt::Key_Return);
        QCOMPARE(sale.result(), int(QDialog::Accepted));

        PickedHeadCode = 0;
        VATFilter = false;
        // Without the filter, "ANAND S" finds only ANAND STORES, with its station in column 3.
        SearchText = QStringLiteral("ANAND S");
        frmAccountHead any;
        any.show();
        QVERIFY(QTest::qWaitForWindowActive(&any, kEventDeadlineMs));
        QCOMPARE(any.SeleAccHead->horizontalHeaderItem(2)->text(), QStringLiteral("PARTY"));
        QCOMPARE(any.SeleAccHead->rowCount(), 1);
        QCOMPARE(cell(any.SeleAccHead, 0, 3), QStringLiteral("AKOLA"));
        // Two backspaces leave "ANAND", and the list refills with all three heads, ordered by
        // name.
        QTest::keyClick(any.txtFindAccHead, Qt::Key_Backspace);
        QTest::keyClick(any.txtFindAccHead, Qt::Key_Backspace);
        QCOMPARE(any.SeleAccHead->rowCount(), 3);
        // Down enters the list at the first row, and two more reach the third, ANAND STORES, with
        // its balance shown as "250.75 Cr.".
        QTest::keyClick(any.txtFindAccHead, Qt::Key_Down);
        QTest::keyClick(any.SeleAccHead, Qt::Key_Down);
        QTest::keyClick(any.SeleAccHead, Qt::Key_Down);
        QCOMPARE(PickedHeadCode, vat);
        QCOMPARE(any.lblBal->text(), QStringLiteral("250.75 Cr."));
        // Escape in the list returns to the find box, and Escape there rejects the dialog while
        // keeping the last highlighted code.
        QTest::keyClick(any.SeleAccHead, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), any.txtFindAccHead);
        QTest::keyClick(any.txtFindAccHead, Qt::Key_Escape);
        QCOMPARE(any.result(), int(QDialog::Rejected));
        QCOMPARE(PickedHeadCode, vat);  // the last row chosen
        QVERIFY(DialogScript::shown().isEmpty());
    }

    void pickerCreatesAMissingHead() {
        ScreenTest t;
        PickedHeadCode = 0;
        VATFilter = false;
        HeadGroupSet = 0;  // left unset by a caller: offered as set 1
        // No head matches, so loading the picker asks whether to create one, and the scripted Yes
        // agrees.
        SearchText = QStringLiteral("zed's co");
        bool groupThreeOffered = true;
        QString nameHandedOver;
        // Stands in for the user in the group chooser: it records the name it was handed, checks
        // whether group 3 is offered, picks group 7, types a padded TIN and confirms.
        setModalHook([&](QDialog& d) {
            auto* dialog = qobject_cast<SelectAcGrp*>(&d);
            if (!dialog) return 0;
            nameHandedOver = dialog->machd->text();
            groupThreeOffered = dialog->macgrp->findData(3) >= 0;
            selectByKey(dialog->macgrp, 7);
            dialog->txtTin->setText(QStringLiteral(" TIN-1 "));
            dialog->btnok->click();
            return dialog->result();
        });
        DialogScript::answer(MsgAnswer::Yes);
        frmAccountHead picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowActive(&picker, kEventDeadlineMs));

        QCOMPARE(shownTexts(), QStringList{"Sush Head Not Preasent ..Do you want new a/c head?"});
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QCOMPARE(DialogScript::shown().first().buttons, MsgButtons::YesNo);
        // The name handed over has lost its apostrophe but keeps its case. Set 1 does not offer
        // group 3.
        QCOMPARE(nameHandedOver, QStringLiteral("zeds co"));
        QVERIFY(!groupThreeOffered);
        // The picker's search text becomes the created name, and the list refills with that head
        // alone.
        QCOMPARE(SearchText, QStringLiteral("zeds co"));
        const HeadRecord head = *readHead(dataFile(), 14);
        QCOMPARE(head.name, QStringLiteral("zeds co"));
        QCOMPARE(head.group, 7);
        // The new head is code 14, and its TIN is trimmed before it is stored.
        QCOMPARE(readPartyDetails(dataFile(), 14)->eccCode, QStringLiteral("TIN-1"));
        QCOMPARE(picker.SeleAccHead->rowCount(), 1);
        QCOMPARE(cell(picker.SeleAccHead, 0, 2), QStringLiteral("zeds co"));

        // Left without a choice: the caller's cleared code stays 0.
        QTest::keyClick(picker.txtFindAccHead, Qt::Key_Escape);
        QCOMPARE(PickedHeadCode, 0);

        // From a sale screen, a head made without a VAT type is not listed: the question again.
        DialogScript::clearShown();
        VATFilter = true;
        SaleType = 1;
        SearchText = QStringLiteral("NEWCO");
        DialogScript::answer(MsgAnswer::No);  // at load: no head of sale type 1 at all
        DialogScript::answer(MsgAnswer::Yes);
        DialogScript::answer(MsgAnswer::No);
        frmAccountHead sale;
        sale.show();
        QVERIFY(QTest::qWaitForWindowActive(&sale, kEventDeadlineMs));
        // Three boxes are shown in all for the three answers queued. Head 15, NEWCO, is made in
        // between, but with no VAT type it is not listed for sale type 1.
        QCOMPARE(DialogScript::shown().size(), 3);
        QCOMPARE(readHead(dataFile(), 15)->name, QStringLiteral("NEWCO"));
        QCOMPARE(sale.SeleAccHead->rowCount(), 0);
        // The filter is a global read by every picker, so it is put back for the tests that
        // follow.
        VATFilter = false;
    }

    // pickHead: what the caller asks for holds for that pick (set after the picker was made),
    // the filter is put back afterwards, and leaving without a choice hands back nothing even
    // when an earlier pick left a code behind.
    void pickHeadFollowsTheRequest() {
        ScreenTest t;
        const int vat = addHead(QStringLiteral("SHAH'S STORE"), 7, 1500, 1);
        addHead(QStringLiteral("SHAH RETAIL"), 7, 0, 2);
        // A code left from an earlier pick and globals unlike the request show that the request,
        // not the globals, sets what this pick sees.
        PickedHeadCode = 99;
        VATFilter = false;
        SaleType = 2;
        HeadGroupSet = 0;
        struct Seen {
            QString findText;
            int rows = -1;
            QString header;
            int groupSet = -1;
        } seen;
        bool choose = true;
        setModalHook([&](QDialog& d) {
            auto* picker = qobject_cast<frmAccountHead*>(&d);
            if (!picker) return 0;
            picker->show();
            // Records what the picker shows when it opens, and the group set in force at that
            // moment.
            seen = {picker->txtFindAccHead->text(), picker->SeleAccHead->rowCount(),
                    picker->SeleAccHead->horizontalHeaderItem(2)->text(), HeadGroupSet};
            if (choose) {
                QTest::keyClick(picker->txtFindAccHead, Qt::Key_Down);
                QTest::keyClick(picker->SeleAccHead, Qt::Key_Return);
            } else {
                QTest::keyClick(picker->txtFindAccHead, Qt::Key_Escape);
            }
            picker->hide();
            return picker->result();
        });

        HeadPickRequest request;
        request.searchText = QStringLiteral("SHAH'S");
        request.vatFilter = true;
        request.saleType = 1;
        QCOMPARE(pickHead(nullptr, request), std::optional<qint64>(vat));
        // The request's "SHAH'S" reaches the find box without its apostrophe. The filter with sale
        // type 1 lists only the VAT head under "HeadName", and group set 0 is seen as set 1.
        QCOMPARE(seen.findText, QStringLiteral("SHAHS"));
        QCOMPARE(seen.rows, 1);
        QCOMPARE(seen.header, QStringLiteral("HeadName"));
        QCOMPARE(seen.groupSet, 1);
        // After the pick the globals are back to what they held before the request.
        QCOMPARE(VATFilter, false);
        QCOMPARE(SaleType, 2);

        // This time the picker is left with Escape and no row highlighted, so nothing is handed
        // back and the stale 99 is cleared to 0.
        choose = false;
        QCOMPARE(pickHead(nullptr, HeadPickRequest{QStringLiteral("SHAH"), 1, false, std::nullopt}), std::nullopt);
        // Without the filter both SHAH heads are listed, under "PARTY".
        QCOMPARE(seen.rows, 2);
        QCOMPARE(seen.header, QStringLiteral("PARTY"));
        QCOMPARE(PickedHeadCode, 0);
        QVERIFY(DialogScript::shown().isEmpty());

        // The account box then shows the head with its station, carrying its code.
        QComboBox box;
        box.addItems({QStringLiteral("SHA"), QStringLiteral("OTHER")});
        // showPickedHead replaces the box's items with the single head. Its text is the name, a
        // blank and the station (empty here), and it carries the code as its data.
        showPickedHead(box, vat);
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.currentText(), QStringLiteral("SHAH'S STORE "));
        QCOMPARE(box.currentData().toInt(), vat);
    }

    // A picker its caller keeps (the receipt screen's) is filled anew at every show: a head
    // added between two shows is listed at the second, and the balance shown follows the list.
    void sharedPickerIsFilledAtEveryShow() {
        ScreenTest t;
        const int first = addHead(QStringLiteral("NEW AGENCY"), 7, 250);
        // The same picker object is passed to both picks, so anything kept between shows would
        // show up in the second.
        frmAccountHead shared;
        int rows = -1;
        QString balance;
        setModalHook([&](QDialog& d) {
            auto* picker = qobject_cast<frmAccountHead*>(&d);
            if (!picker) return 0;
            picker->show();
            rows = picker->SeleAccHead->rowCount();
            QTest::keyClick(picker->txtFindAccHead, Qt::Key_Down);
            balance = picker->lblBal->text();
            QTest::keyClick(picker->SeleAccHead, Qt::Key_Escape);
            // "X" matches nothing, so the question appears and a queued No answers it. The
            // backspace then refills the list, leaving the balance label empty, as the text after
            // "|" shows.
            QTest::keyClicks(picker->txtFindAccHead, QStringLiteral("X"));  // nothing: the question
            QTest::keyClick(picker->txtFindAccHead, Qt::Key_Backspace);
            balance += QStringLiteral("|") + picker->lblBal->text();
            QTest::keyClick(picker->txtFindAccHead, Qt::Key_Escape);
            picker->hide();
            return picker->result();
        });
        // groupSet is left unset, so the pick keeps the HeadGroupSet of 4 set just after.
        HeadPickRequest request{QStringLiteral("NEW "), 1, false, std::nullopt};
        request.groupSet = std::nullopt;
        HeadGroupSet = 4;
        DialogScript::answer(MsgAnswer::No);
        // The first row was highlighted before Escape, so its code is handed back.
        QCOMPARE(pickHead(shared, request), std::optional<qint64>(first));  // highlighted, then Esc
        QCOMPARE(rows, 1);
        QCOMPARE(balance, QStringLiteral("250 Dr.|"));
        QCOMPARE(HeadGroupSet, 4);

        const int second = addHead(QStringLiteral("NEW AARTI"), 7, -40);
        DialogScript::answer(MsgAnswer::No);
        // NEW AARTI sorts before NEW AGENCY, so it is the first row now, with -40 shown as "40
        // Cr.".
        QCOMPARE(pickHead(shared, request), std::optional<qint64>(second));  // first by name now
        QCOMPARE(rows, 2);
        QCOMPARE(balance, QStringLiteral("40 Cr.|"));
    }

    // ---- party address prompt ------------------------------------------------------------------

    void addressPrompt() {
        ScreenTest t;
        const int head = addHead(QStringLiteral("RAO"), 7);
        addParty(head);
        const int other = addHead(QStringLiteral("OTHER"), 7);
        addParty(other, 0, QStringLiteral("KEPT"));
        // The prompt writes to the head named by PickedHeadCode, not to the other party.
        PickedHeadCode = head;
        frmAddress prompt;
        prompt.show();
        QVERIFY(QTest::qWaitForWindowActive(&prompt, kEventDeadlineMs));
        QTest::keyClick(prompt.txtAddress, Qt::Key_Escape);
        QVERIFY(prompt.isVisible());  // only Enter does anything
        QTest::keyClicks(prompt.txtAddress, QStringLiteral("  o'neil lane "));
        // Enter trims the text, turns it to upper case and saves it as that head's first address
        // line, then accepts the prompt.
        QTest::keyClick(prompt.txtAddress, Qt::Key_Return);
        QCOMPARE(prompt.result(), int(QDialog::Accepted));
        QCOMPARE(readPartyDetails(dataFile(), head)->address1, QStringLiteral("O'NEIL LANE"));
        QCOMPARE(readPartyDetails(dataFile(), other)->address1, QStringLiteral("KEPT"));
    }

    // ---- batch pick -----------------------------------------------------------------------------

    void batchPick() {
        ScreenTest t;
        frmBatch batch;
        batch.FlexGrid->setColumnCount(2);
        batch.FlexGrid->setRowCount(2);
        // Column 0 holds the batch numbers and column 1 the values the choice is read from.
        const char* const cells[2][2] = {{"101", "12.50"}, {"102", "12.75"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                batch.FlexGrid->setItem(r, c, new QTableWidgetItem(QString::fromLatin1(cells[r][c])));
        BatchForPurchase = true;
        BatchForSale = true;
        batch.FlexGrid->setCurrentCell(1, 0);
        // Enter on row 1 reads its "12.75", rounded to 13, and clears both batch flags.
        QTest::keyClick(batch.FlexGrid, Qt::Key_Return);
        QCOMPARE(BatchChoice, 13);
        QVERIFY(!BatchForPurchase && !BatchForSale);

        frmBatch cancelled;
        cancelled.FlexGrid->setColumnCount(2);
        cancelled.FlexGrid->setRowCount(1);
        cancelled.FlexGrid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("12.50")));
        cancelled.FlexGrid->setCurrentCell(0, 0);
        BatchForSale = true;
        // Cancel still reads the current row's "12.50", rounded half to even to 12, but leaves
        // BatchForSale set.
        cancelled.cmdCancel->click();
        QCOMPARE(BatchChoice, 12);
        QVERIFY(BatchForSale);  // Cancel keeps the flags
        // BatchForSale is a global, so it is cleared for the tests that follow.
        BatchForSale = false;
    }
};

// These tests build widgets, so the test runs with a full GUI application.
QTEST_MAIN(TestAccountScreens)
#include "test_accountscreens.moc"
