// The cash, journal and receipt screens driven through their controls, and the receipt slip
// printed from its screen.

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "ledgers/screens/ledgermonthly.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "print/textreport.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/voucherbuilders.h"
#include "vouchers/receiptslip.h"
#include "vouchers/screens/cashtransnew.h"
#include "vouchers/screens/frmjournal1.h"
#include "vouchers/screens/frmreceipts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// Answers the account-head picker with a head; other modal screens close at once.
void pickerAnswers(qint64 head) {
    setModalHook([head](QDialog& d) {
        if (qobject_cast<frmAccountHead*>(&d)) PickedHeadCode = qint32(head);
        return int(QDialog::Accepted);
    });
}

void enter(QWidget* w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
}

}  // namespace

class TestVoucherScreens : public QObject {
    Q_OBJECT

private slots:
    void init() { DialogScript::begin(); }
    void cleanup() {
        DialogScript::end();
        setModalHook({});
    }

    void menuNamesOpenTheScreens() {
        QVERIFY(isScreenRegistered(QStringLiteral("CashTransNew")));
        QVERIFY(isScreenRegistered(QStringLiteral("frmJournal1")));
        QVERIFY(isScreenRegistered(QStringLiteral("frmReceipts")));
    }

    // ADD, "&Add" under the grid, the picker, amount, type, particulars with F2, OK: the voucher
    // is saved with its two Ledger rows and listed; the date is locked while the panel is open.
    void cashMainRoad() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH STORES"), 7);
        const int book = addHead(QStringLiteral("main cash"), 1, 1000);
        pickerAnswers(party);
        CashTransNew s;
        s.show();
        QVERIFY(!s.CashFrame->isVisible());
        QCOMPARE(s.mCashBook->currentIndex(), -1);  // no voucher yet: no cash book chosen
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        QCOMPARE(s.btnadd->text(), QStringLiteral("&Update"));
        QCOMPARE(s.mCashBook->currentText(), QStringLiteral("MAIN CASH"));
        QCOMPARE(s.mbalance->text(), QStringLiteral("1000"));
        const QDate today = QDate::currentDate();
        QCOMPARE(s.vrdate->date(), today);

        QTest::mouseClick(s.cmdAdd, Qt::LeftButton);
        QVERIFY(s.CashFrame->isVisible());
        QCOMPARE(s.vrno->text(), QStringLiteral("1"));
        // The date, the cash book and the toolbar cannot move under the open voucher.
        QVERIFY(!s.vrdate->isEnabled());
        QVERIFY(!s.mCashBook->isEnabled());
        QVERIFY(!s.btnadd->isEnabled());
        enter(s.maccounthead);
        QCOMPARE(s.maccounthead->currentData().toInt(), party);
        s.mamount->setText(QStringLiteral("1500"));
        enter(s.mamount);
        QCOMPARE(s.mamounttype->currentText(), QStringLiteral("Receipts"));
        // A payment above the cash book's balance is refused at the type box.
        s.mamounttype->setCurrentIndex(0);
        enter(s.mamounttype);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Negative Balance Not Allowed"));
        QCOMPARE(s.mamounttype->currentIndex(), -1);
        s.mamount->setText(QStringLiteral("250"));
        s.mamounttype->setCurrentIndex(0);
        enter(s.mamounttype);
        QCOMPARE(s.focusWidget(), s.mparticulars);
        s.mparticulars->setText(QStringLiteral("Rent"));
        QTest::keyClick(s.mparticulars, Qt::Key_F2);
        QCOMPARE(s.mparticulars->text(), QStringLiteral("Rent Cash Paid "));
        QTest::mouseClick(s.btnok, Qt::LeftButton);

        QVERIFY(!s.CashFrame->isVisible());
        QVERIFY(s.vrdate->isEnabled());
        QCOMPARE(s.FlexCash->rowCount(), 1);
        QCOMPARE(s.FlexCash->item(0, 1)->text(), QStringLiteral("SHAH STORES"));
        QCOMPARE(s.mtotPayments->text(), QStringLiteral("250.00"));
        QCOMPARE(s.mbalance->text(), QStringLiteral("750"));
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE VrType = 1"), 2);
        QCOMPARE(DataDb->scalar("SELECT Amount FROM Ledger WHERE HeadCode = ?", {book}).toDouble(), -250.0);

        // Edit the voucher from the grid, then delete it; the Ledger keeps nothing of it.
        s.FlexCash->setCurrentCell(0, 1);
        QTest::mouseClick(s.cmdEdit, Qt::LeftButton);
        QCOMPARE(s.mamount->text(), QStringLiteral("250"));
        s.mamount->setText(QStringLiteral("300"));
        QTest::mouseClick(s.btnok, Qt::LeftButton);
        QCOMPARE(DataDb->scalar("SELECT Amount FROM Ledger WHERE HeadCode = ?", {book}).toDouble(), -300.0);
        DialogScript::answer(MsgAnswer::Yes);
        s.FlexCash->setCurrentCell(0, 1);
        QTest::mouseClick(s.cmdDel, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Do you want to delele this entry?"));
        QCOMPARE(count("SELECT count(*) FROM Ledger"), 0);
        QCOMPARE(s.FlexCash->rowCount(), 0);
    }

    // Cancel on the voucher panel hides it with the focus on it: the focus goes to a control of the
    // screen that shows it, also after each way of leaving the panel.
    void cashPanelCancelShowsTheFocus() {
        ProgramFolder folder;
        addHead(QStringLiteral("MAIN CASH"), 1, 1000);
        CashTransNew s;
        s.show();
        QVERIFY(QTest::qWaitForWindowActive(&s, kEventDeadlineMs));
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        QTest::mouseClick(s.cmdAdd, Qt::LeftButton);
        QVERIFY(s.CashFrame->isVisible());
        s.btnCancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.btnCancel, Qt::Key_Return);
        QVERIFY(!s.CashFrame->isVisible());
        const auto focusShownInTheScreen = [&s] {
            QWidget* w = QApplication::focusWidget();
            return w && s.isAncestorOf(w) && w->isVisible() && w->isEnabled();
        };
        QTRY_VERIFY_WITH_TIMEOUT(focusShownInTheScreen(), kEventDeadlineMs);
        QWidget* focused = QApplication::focusWidget();
        // A box with a caret, or a control in the focus colour.
        QVERIFY2(qobject_cast<QDateEdit*>(focused) || backColor(focused) == kFocusBackColor,
                 qPrintable(focused->objectName()));
    }

    // A voucher of 0.00 posts its two rows: the cash book's ledger lists it with neither debit
    // nor credit, and a double click on the line opens the cash screen.
    void zeroCashVoucherInTheCashLedger() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH STORES"), 7);
        const int book = addHead(QStringLiteral("main cash"), 1, 1000);
        pickerAnswers(party);
        {
            CashTransNew s;
            s.show();
            QTest::mouseClick(s.btnadd, Qt::LeftButton);
            QTest::mouseClick(s.cmdAdd, Qt::LeftButton);
            enter(s.maccounthead);
            s.mamount->setText(QStringLiteral("0.00"));
            s.mamounttype->setCurrentIndex(1);
            QTest::mouseClick(s.btnok, Qt::LeftButton);
            QVERIFY2(DialogScript::shown().isEmpty(), qPrintable(DialogScript::lastText()));
            QCOMPARE(s.FlexCash->rowCount(), 1);
        }
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE VrType = 1 AND Amount = 0"), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT TrNo) FROM Ledger")), 1);

        const QDate today = QDate::currentDate();
        LedgerMonthly ledger;
        ledger.ShowLedDetails(1, book, today.addDays(-1), today, 1000);
        QCOMPARE(ledger.Flex->rowCount(), 2);
        QCOMPARE(gridText(ledger.Flex, 1, 0), QStringLiteral("CB"));
        QCOMPARE(gridText(ledger.Flex, 1, 2), QStringLiteral("1"));
        QCOMPARE(gridText(ledger.Flex, 1, 5), QString());
        QCOMPARE(gridText(ledger.Flex, 1, 6), QString());
        QCOMPARE(gridText(ledger.Flex, 1, 7), QStringLiteral("1,000.00 Dr."));

        QStringList opened;
        setModalHook([&](QDialog& d) {
            opened << d.objectName();
            return int(QDialog::Rejected);
        });
        ledger.Flex->setCurrentCell(1, 0);
        ledger.Flex_DblClick();
        QCOMPARE(opened, QStringList{QStringLiteral("CashTransNew")});
    }

    // A user without rights sees the vouchers; the grid's Edit and Del refuse. The screen takes
    // the rights of the logged-in user's row, whatever an earlier user held: none without a row.
    void cashGridRefusesWithoutRights_data() {
        QTest::addColumn<bool>("rowGone");
        QTest::newRow("rights row says no") << false;
        QTest::newRow("no rights row") << true;
    }
    void cashGridRefusesWithoutRights() {
        QFETCH(bool, rowGone);
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH STORES"), 7);
        const int book = addHead(QStringLiteral("MAIN CASH"), 1, 1000);
        addCashVoucher(party, book, 10, false, QDate(2007, 4, 2));
        EditRight = 1;
        DeleteRight = true;
        if (rowGone)
            UserId = 999;
        else
            CompInfoDb->run("UPDATE CompanyProfilePart SET Pedit = 0, Pdelete = 0 WHERE id = 1");
        CashTransNew s;
        s.show();
        QCOMPARE(s.vrdate->date(), QDate(2007, 4, 2));
        QVERIFY(!s.btnedit->isEnabled());
        QVERIFY(!s.btndel->isEnabled());
        QTest::mouseClick(s.btnadd, Qt::LeftButton);  // ADD opens the grid's buttons
        s.vrdate->setDate(QDate(2007, 4, 2));
        enter(s.vrdate);
        QCOMPARE(s.FlexCash->rowCount(), 1);
        s.FlexCash->setCurrentCell(0, 1);
        QTest::mouseClick(s.cmdEdit, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("You have no right to edit this entry."));
        QVERIFY(!s.CashFrame->isVisible());
        QTest::mouseClick(s.cmdDel, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("You have no right to delete this entry."));
        QCOMPARE(count("SELECT count(*) FROM Ledger"), 2);
    }

    // DELETE on the toolbar removes the date's vouchers of every cash book, after its question.
    void cashDeleteDate() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH STORES"), 7);
        const int book = addHead(QStringLiteral("MAIN CASH"), 1);
        const int petty = addHead(QStringLiteral("PETTY CASH"), 1);
        addCashVoucher(party, book, 10, true, QDate(2007, 4, 2));
        addCashVoucher(party, petty, 20, true, QDate(2007, 4, 2));
        addCashVoucher(party, book, 30, true, QDate(2007, 4, 9));
        CashTransNew s;
        s.show();
        QCOMPARE(s.vrdate->date(), QDate(2007, 4, 9));
        QTest::mouseClick(s.btnfirst, Qt::LeftButton);
        QCOMPARE(s.vrdate->date(), QDate(2007, 4, 2));
        QCOMPARE(s.mtotReceipts->text(), QStringLiteral("30.00"));  // both cash books
        QCOMPARE(s.FlexCash->rowCount(), 1);
        DialogScript::answer(MsgAnswer::Yes);
        QTest::mouseClick(s.btndel, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Do you want to delete all entry in this date 02/04/2007 ?"));
        QCOMPARE(count("SELECT count(*) FROM Cash_Vouchers"), 1);
        QCOMPARE(count("SELECT count(*) FROM Ledger"), 2);
        QCOMPARE(s.vrdate->date(), QDate(2007, 4, 9));
    }

    // A journal voucher: the screen holds the user until the date balances.
    void journalHoldsUntilBalanced() {
        ProgramFolder folder;
        const int a = addHead(QStringLiteral("SHAH STORES"), 7);
        const int b = addHead(QStringLiteral("SALES 4%"), 18);
        frmJournal1 s;
        s.show();
        QVERIFY(s.mDate->isEnabled());
        QVERIFY(!s.btnadd->isEnabled());
        s.mDate->setDate(QDate(2007, 4, 3));
        enter(s.mDate);
        QVERIFY(s.btnadd->isEnabled());
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        QCOMPARE(s.mVrno->text(), QStringLiteral("1"));
        pickerAnswers(a);
        enter(s.maccounthead);
        s.txtAmt->setText(QStringLiteral("500"));
        s.mamounttype->setCurrentIndex(0);
        s.txtParticular->setPlainText(QStringLiteral("Adjustment"));
        enter(s.txtParticular);
        QCOMPARE(s.dramt->text(), QStringLiteral("500"));
        QVERIFY(!s.Btnexit->isEnabled());
        QVERIFY(!s.btnadd->isEnabled());
        QVERIFY(!s.mDate->isEnabled());
        QCOMPARE(s.txtAmt->text(), QStringLiteral("500"));  // the balancing line is proposed
        QCOMPARE(s.mamounttype->currentText(), QStringLiteral("Cr."));
        s.close();
        QVERIFY(s.isVisible());  // not while unbalanced
        pickerAnswers(b);
        enter(s.maccounthead);
        s.txtAmt->setText(QStringLiteral("500"));
        s.mamounttype->setCurrentIndex(1);
        enter(s.txtParticular);
        QVERIFY(s.Btnexit->isEnabled());
        QVERIFY(!s.maccounthead->isEnabled());
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE VrType = 3"), 2);
        QCOMPARE(count("SELECT sum(Amount) FROM Ledger"), 0);
    }

    // A date left unbalanced opens with the entry fields on, on its own voucher.
    void journalOpensUnbalancedDateOpen() {
        ProgramFolder folder;
        const int a = addHead(QStringLiteral("SHAH STORES"), 7);
        addJournalLine(a, 75, false, 4, QDate::currentDate());
        frmJournal1 s;
        s.show();
        QVERIFY(s.maccounthead->isEnabled());
        QVERIFY(s.Grid1->isEnabled());
        QCOMPARE(s.mVrno->text(), QStringLiteral("4"));
        QCOMPARE(s.mamounttype->currentText(), QStringLiteral("Cr."));
    }

    // FIND moves the date field to the found date, so that ADD works on the lines shown; a day
    // button onto an unbalanced date opens its fields on its own voucher.
    void journalFindAndDays() {
        ProgramFolder folder;
        const int a = addHead(QStringLiteral("SHAH STORES"), 7);
        const int b = addHead(QStringLiteral("SALES 4%"), 18);
        addJournalLine(a, 40, false, 1, QDate(2007, 5, 9));
        addJournalLine(b, 40, true, 1, QDate(2007, 5, 9));
        addJournalLine(a, 15, false, 3, QDate(2007, 5, 11));  // left unbalanced
        frmJournal1 s;
        s.show();
        DialogScript::answerInput(QStringLiteral("09/05/2007"));
        s.mDate->setDate(QDate(2008, 1, 1));
        enter(s.mDate);
        QTest::mouseClick(s.btnfind, Qt::LeftButton);
        QCOMPARE(s.mDate->date(), QDate(2007, 5, 9));
        QCOMPARE(s.Grid1->rowCount(), 2);
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        QCOMPARE(s.mVrno->text(), QStringLiteral("2"));
        QTest::mouseClick(s.btnnext, Qt::LeftButton);
        QTest::mouseClick(s.btnnext, Qt::LeftButton);
        QCOMPARE(s.mDate->date(), QDate(2007, 5, 11));
        QVERIFY(s.maccounthead->isEnabled());
        QVERIFY(!s.btnnext->isEnabled());
        QCOMPARE(s.mVrno->text(), QStringLiteral("3"));
        // Deleting the line (with the delete right) balances the date again.
        DialogScript::answer(MsgAnswer::Ok);
        s.Grid1->setCurrentCell(0, 3);
        s.Grid1->setFocus();
        QTest::keyClick(s.Grid1, Qt::Key_Delete);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Delete.....!"));
        QCOMPARE(s.Grid1->rowCount(), 0);
        QVERIFY(s.btnnext->isEnabled());
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE VrDate = '2007-05-11'"), 0);
    }

    // Leaving the receipt date with no date brings the focus back with a message; Enter in the
    // narration moves on (to the cheque boxes of a bank receipt) and never makes a new line.
    void receiptDateAndNarrationKeys() {
        ProgramFolder folder;
        addHead(QStringLiteral("CASH COUNTER"), 3);
        frmReceipts s;
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s, kEventDeadlineMs));
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        s.rcptDate->setFocus();
        s.rcptDate->setDate(s.rcptDate->minimumDate());  // the picker shows no date
        QTest::keyClick(s.rcptDate, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("please select the date"));
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        QCOMPARE(QApplication::focusWidget(), s.rcptDate);
        DialogScript::clearShown();
        s.rcptDate->setDate(QDate(2007, 6, 5));
        QTest::keyClick(s.rcptDate, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), s.mtype);
        QVERIFY(DialogScript::shown().isEmpty());

        s.mtype->setCurrentIndex(0);  // Cash: the cheque boxes are shut
        s.RcptNarration->setFocus();
        QTest::keyClick(s.RcptNarration, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.btnadd);
        s.mtype->setCurrentIndex(1);  // Bank
        s.RcptNarration->setFocus();
        QTest::keyClick(s.RcptNarration, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), s.RcptChqDD);
        QCOMPARE(s.RcptNarration->toPlainText(), QStringLiteral("CASH PAYMENT RECIEVED."));
        s.RcptNarration->setFocus();
        QTest::keyClick(s.RcptNarration, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), s.btnadd);
    }

    // The receipt's focus colours: its own yellow on the buttons and main boxes, the program's on
    // the others, and white (buttons grey) again once the focus leaves.
    void receiptFocusColours_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("focused");
        QTest::addColumn<QColor>("left");
        const QColor own(240, 240, 140);
        QTest::newRow("Update") << QStringLiteral("btnadd") << own << kButtonGrey;
        QTest::newRow("amount") << QStringLiteral("rcptamt") << own << kWhite;
        QTest::newRow("debit account") << QStringLiteral("ACDebit") << own << kWhite;
        QTest::newRow("type") << QStringLiteral("mtype") << kFocusBackColor << kWhite;
        QTest::newRow("narration") << QStringLiteral("RcptNarration") << kFocusBackColor << kWhite;
        QTest::newRow("bank") << QStringLiteral("rcptBank") << kFocusBackColor << kWhite;
    }
    void receiptFocusColours() {
        QFETCH(QString, control);
        QFETCH(QColor, focused);
        QFETCH(QColor, left);
        ProgramFolder folder;
        frmReceipts s;
        s.show();
        s.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s, kEventDeadlineMs));
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        s.mtype->setCurrentIndex(1);  // Bank: the cheque boxes are open
        auto* w = s.findChild<QWidget*>(control);
        QVERIFY(w);
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
        QCOMPARE(backColor(w), focused);
        s.rcptnumber->setFocus(Qt::TabFocusReason);
        QCOMPARE(backColor(w), left);
    }

    // From a ledger line a receipt opens ready for a save, but only for a user with the edit right.
    void receiptFromLedger_data() {
        QTest::addColumn<bool>("editRight");
        QTest::newRow("with the edit right") << true;
        QTest::newRow("without") << false;
    }
    void receiptFromLedger() {
        QFETCH(bool, editRight);
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH STORES"), 7);
        const int cash = addHead(QStringLiteral("CASH COUNTER"), 3);
        addReceipt(party, cash, 100);
        const qint64 second = addReceipt(party, cash, 200);
        CompInfoDb->run("UPDATE CompanyProfilePart SET Pedit = ? WHERE id = 1", {editRight ? 1 : 0});
        FromLedger = true;
        LedgerVrNo = second;
        frmReceipts s;
        s.show();
        QCOMPARE(s.rcptno->text(), QStringLiteral("2"));
        QCOMPARE(s.rcptamt->isEnabled(), editRight);
        QCOMPARE(s.btnadd->text(), editRight ? QStringLiteral("UPDATE") : QStringLiteral("Add"));
        if (!editRight) {
            QTest::mouseClick(s.btnedit, Qt::LeftButton);
            QCOMPARE(DialogScript::lastText(), QStringLiteral("You have no right to edit this entry."));
            QVERIFY(!s.rcptamt->isEnabled());
            return;
        }
        s.rcptamt->setText(QStringLiteral("250"));
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(DataDb->scalar("SELECT NetAmount FROM Receipts WHERE RcptVrNo = 2").toDouble(), 250.0);
        QCOMPARE(count("SELECT count(*) FROM Ledger WHERE VrNo = 2 AND VrType = 13 AND Amount IN (250, -250)"), 2);
        FromLedger = false;
    }

    // Add and Cancel shows the last stored receipt again, so that no save can go to a number
    // that has no row.
    void receiptCancelShowsTheLastReceipt() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH STORES"), 7);
        const int cash = addHead(QStringLiteral("CASH COUNTER"), 3);
        addReceipt(party, cash, 100);
        frmReceipts s;
        s.show();
        QCOMPARE(s.rcptno->text(), QStringLiteral("1"));
        QTest::mouseClick(s.btnadd, Qt::LeftButton);
        QCOMPARE(s.rcptno->text(), QStringLiteral("2"));
        QTest::mouseClick(s.btnedit, Qt::LeftButton);  // Cancel
        QCOMPARE(s.rcptno->text(), QStringLiteral("1"));
        QCOMPARE(s.btnadd->text(), QStringLiteral("Add"));
    }

    // Print from the screen writes ledger.txt and opens the text-print window on it; with no
    // type chosen it says so and opens nothing.
    void receiptPrintFromTheScreen() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("SHAH STORES"), 7);
        const int cash = addHead(QStringLiteral("CASH COUNTER"), 3);
        addReceipt(party, cash, 12.347);
        QString shownFile;
        setModalHook([&shownFile](QDialog& d) {
            if (auto* w = qobject_cast<frmdosprint*>(&d)) shownFile = w->path();
            return int(QDialog::Accepted);
        });
        frmReceipts s;
        s.show();
        QTest::mouseClick(s.btnprn, Qt::LeftButton);
        QCOMPARE(shownFile, folder.file(QStringLiteral("ledger.txt")));
        QFile slip(shownFile);
        QVERIFY(slip.open(QIODevice::ReadOnly));
        const QByteArray bytes = slip.readAll();
        QVERIFY(bytes.contains("   SUM OF RUPEES :   Twelve  point  Three Five Only\r\n"));
        QVERIFY(bytes.contains("Rs.12.35/-"));
        QVERIFY(bytes.contains("  Date     : 04/04/2007\r\n"));
        shownFile.clear();
        s.mtype->setCurrentIndex(-1);
        QTest::mouseClick(s.btnprn, Qt::LeftButton);
        QCOMPARE(DialogScript::lastText(), kSlipNoType);
        QVERIFY(shownFile.isEmpty());
    }
};

QTEST_MAIN(TestVoucherScreens)
#include "test_voucherscreens.moc"
