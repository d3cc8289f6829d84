// The year-end screens through their controls: the difference list, the new year, the balance
// transfer, the reposting, the closing-stock processing and the batch corrections.
#include "common/runstate.h"
#include "copies.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/yearendbuilders.h"
#include "yearend/newyear.h"
#include "yearend/screens/finalprocessing.h"
#include "yearend/screens/frmbaltranf.h"
#include "yearend/screens/frmdispdiff.h"
#include "yearend/screens/frmreposting.h"
#include "yearend/screens/frmstocktranf.h"
#include "yearend/screens/frmtmpprocess.h"
#include "yearend/screens/instfyrcreate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace bahi;
using namespace bahi::test;

// Drives the year-end screens through their own widgets, one Qt Test slot per screen or case. Each
// slot makes a fresh program folder, grants rights and builds its data with the shared helpers. It
// then constructs the screen, clicks its buttons and compares the recorded message boxes with the
// rows left in the data file or the next year's file. init and cleanup give every slot a new
// ScriptedDialogs, so boxes are recorded and answered by script. DialogScript::answer is always
// called before the click that raises the question, and clearShown empties the record between
// steps.
class TestYearCloseScreens : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;

private slots:
    // A new ScriptedDialogs for every slot keeps recorded boxes and queued answers from leaking
    // into the next test.
    void init() { dialogs_.emplace(); }
    // reset is harmless when a test has already reset the optional itself, as the renamed-head
    // test does.
    void cleanup() { dialogs_.reset(); }

    // The single PARTY row has no matching entry, so the grid shows exactly one line: serial 1,
    // the date day first as 05/04/2007, the amount 150.5 marked Dr., and the voucher type as text.
    void differenceListShowsTheUnbalancedPairs() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7);
        addLedgerRow(party, 150.5, QDate(2007, 4, 5), 5);
        frmDispDiff screen;
        QCOMPARE(screen.Label1->text(), QStringLiteral("DIFFERENCE DETAIL"));
        QCOMPARE(screen.FlexGrid->columnCount(), 4);
        QCOMPARE(screen.FlexGrid->horizontalHeaderItem(3)->text(), QStringLiteral("Voucher Type"));
        QCOMPARE(screen.FlexGrid->rowCount(), 1);
        QCOMPARE(rowTexts(screen.FlexGrid, 0), (QStringList{"1", "05/04/2007", "150.5 Dr.", "Sale"}));
    }

    // Create without a From year, then with one: confirmation, the year made and announced.
    void newYearScreenCreatesTheYear() {
        ProgramFolder folder;
        grantRights();
        InstFyrCreate screen;
        // The To year is never picked by the user; it follows from the From year.
        QVERIFY(!screen.mto->isEnabled());
        QCOMPARE(screen.mfrom->itemText(0), QStringLiteral("2000"));
        // With no From year chosen, the click shows only the refusal and asks nothing.
        screen.btncreate->click();
        QCOMPARE(shownTexts(), QStringList{kFromNotSelected});
        DialogScript::clearShown();

        screen.mfrom->setCurrentIndex(screen.mfrom->findText(QStringLiteral("2008")));
        // setCurrentIndex alone does not run the screen's handler; emitting activated does it as a
        // user pick would, so 2008 gives 2009.
        emit screen.mfrom->activated(screen.mfrom->currentIndex());
        QCOMPARE(screen.mto->currentText(), QStringLiteral("2009"));
        // The last entry checks the plus-one rule at the end of the list as well.
        const int last = screen.mfrom->count() - 1;
        screen.mfrom->setCurrentIndex(last);
        emit screen.mfrom->activated(last);
        QCOMPARE(screen.mto->currentText(), QString::number(screen.mfrom->itemText(last).toInt() + 1));
        screen.mfrom->setCurrentIndex(screen.mfrom->findText(QStringLiteral("2008")));
        // Answering No at the confirmation must leave no year file behind.
        DialogScript::answer(MsgAnswer::No);
        screen.btncreate->click();
        // acctsC108.mdb is the file name the test expects for the 2008 year.
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("acctsC108.mdb"))));
        DialogScript::clearShown();
        DialogScript::answer(MsgAnswer::Yes);
        screen.btncreate->click();
        // A Yes gives the confirmation and then the announcement, and the file now exists.
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", kYearCreated}));
        QVERIFY(QFileInfo::exists(programFile(QStringLiteral("acctsC108.mdb"))));
    }

    void balanceTransferScreen() {
        ProgramFolder folder;
        grantRights();
        addHead(QStringLiteral("PARTY"), 7, 10);
        // The next year's file is made first, so the two labels can name both years.
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        frmBalTranf screen;
        QCOMPARE(screen.Label3->text(), QStringLiteral("2007 - 2008"));
        QCOMPARE(screen.Label4->text(), QStringLiteral("2008 - 2009"));
        // The progress bar stays hidden before the transfer and again once it is done.
        QVERIFY(!screen.ProgressBar1->isVisibleTo(&screen));
        DialogScript::answer(MsgAnswer::Yes);
        screen.cmdTranf->click();
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", "Balance Transfered."}));
        QVERIFY(!screen.ProgressBar1->isVisibleTo(&screen));

        // With DeleteRight withdrawn, the second click ends after one message, which is not the
        // success text.
        DeleteRight = false;
        DialogScript::clearShown();
        screen.cmdTranf->click();
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts().first() != QStringLiteral("Balance Transfered."));
    }

    // The box of a head named otherwise waits for its OK with the next year's file free: another
    // copy carrying the stock meanwhile ends at once, and the balances are carried all the same.
    void mismatchBoxHoldsUpNoOtherCopy() {
        dialogs_.reset();  // real boxes: the copy runs while one waits
        ProgramFolder folder;
        // buildRenamedHeadBook yields the head whose name differs between the years and the RICE
        // product.
        const auto [party, rice] = buildRenamedHeadBook();
        frmBalTranf screen;
        QStringList boxes;
        QString stockCopy;
        QTimer answering;
        // A modal box runs its own event loop, so this timer keeps firing while the click at 130
        // is blocked; every 10 ms it answers whatever box is active.
        connect(&answering, &QTimer::timeout, &screen, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No box yet, or one already closing: wait for the next tick.
            if (!box || !box->isVisible()) return;
            boxes << box->text();
            if (box->text() == kAccountNameMismatch) {
                // Another copy is started while the mismatch box is still open; its "ok" outcome
                // shows the next year's file is not held by the waiting screen.
                const auto copy = startCopy(folder.path(), 0, {QStringLiteral("stock")});
                stockCopy = copyOutcome(*copy);
            }
            // The confirmation offers Yes, while the other boxes only offer OK.
            box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
        answering.start(10);
        screen.cmdTranf->click();
        answering.stop();
        QCOMPARE(boxes, (QStringList{"Confirm ?", kAccountNameMismatch, kBalanceTransferred}));
        QCOMPARE(stockCopy, QStringLiteral("ok"));
        // Despite the mismatch, the next year gets the stock of 41 and the opening balance of 10.
        const DbPtr next = openYearFile(2008);
        QCOMPARE(next->scalar(QStringLiteral("SELECT opqty FROM MastProduct WHERE Prodid = ?"), {rice}).toDouble(),
                 41.0);
        QCOMPARE(
            next->scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {party}).toDouble(),
            10.0);
        QCOMPARE(screen.LblCac->text(), QStringLiteral("Current Year Account Name   :   PARTY NEW"));
        QCOMPARE(screen.LblNac->text(), QStringLiteral("Next    Year Account Name   :   PARTY"));
    }

    void repostingScreen() {
        ProgramFolder folder;
        grantRights();
        buildRepostingBook();
        frmReposting screen;
        // The date range defaults to the whole year, 1 April 2007 to 31 March 2008.
        QCOMPARE(screen.dtFrom->date(), QDate(2007, 4, 1));
        QCOMPARE(screen.dtTo->date(), QDate(2008, 3, 31));
        QVERIFY(!screen.frmWait->isVisibleTo(&screen));
        // With no type chosen, the click refuses at once with a critical box and asks nothing.
        screen.cmdReposting->click();
        QCOMPARE(shownTexts(), QStringList{"Invalid Type."});
        QCOMPARE(DialogScript::shown().first().icon, MsgIcon::Critical);
        DialogScript::clearShown();

        // Rows are compared without TrNo, so reposting may renumber vouchers but must not change
        // anything else.
        const QStringList saved = ledgerRowsWithoutTrNo(*DataDb);
        // Key 1 is the Cash book, as the count message confirms.
        chooseKey(screen.cmdType, 1);
        DialogScript::answer(MsgAnswer::Yes);
        screen.cmdReposting->click();
        QCOMPARE(shownTexts(),
                 (QStringList{"Confirm ?", "Cash: 2 vouchers were reposted.", "Check All Entry due the date."}));
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(ledgerRowsWithoutTrNo(*DataDb), saved);
        // The bar's maximum matches the 2 vouchers reposted.
        QCOMPARE(screen.ProBar->maximum(), 2);
    }

    // Another copy's save holds the data file past the wait: the refusal is shown, nothing
    // changes, and the screen stays open.
    void repostingScreenShowsABusyFile() {
        ProgramFolder folder;
        grantRights();
        buildRepostingBook();
        const QStringList saved = ledgerRowsWithoutTrNo(*DataDb);
        frmReposting screen;
        chooseKey(screen.cmdType, 1);
        // A second connection to the same data file holds an open transaction through the click,
        // so the screen's write cannot get the file.
        const DbPtr otherCopy = Database::open(DataDb->path());
        std::optional<Transaction> saving(std::in_place, *otherCopy);
        DialogScript::answer(MsgAnswer::Yes);
        screen.cmdReposting->click();
        // The transaction is released only after the click has returned, so the screen's wait has
        // already run out.
        saving.reset();
        QCOMPARE(shownTexts(),
                 (QStringList{"Confirm ?",
                              QStringLiteral("The Cash book could not be reposted: %1\n"
                                             "Nothing was reposted.")
                                  .arg(lockedWriteMessage())}));
        QCOMPARE(DialogScript::shown().last().icon, MsgIcon::Critical);
        // The screen is rejected but stays usable, and its wait frame is hidden again.
        QCOMPARE(screen.result(), int(QDialog::Rejected));
        QVERIFY(!screen.frmWait->isVisibleTo(&screen));
        QCOMPARE(ledgerRowsWithoutTrNo(*DataDb), saved);
    }

    // "Stock Transfered." only when something was carried; otherwise the screen says so.
    void stockTransferScreenSaysWhetherItCarried() {
        ProgramFolder folder;
        grantRights();
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const int rice = addProduct(QStringLiteral("RICE"), 41);  // not in the next year
        frmStockTranf screen;
        DialogScript::answer(MsgAnswer::Yes);
        screen.cmdTranf->click();
        // RICE is missing from the 2008 file, so nothing is carried and the screen says so instead
        // of claiming success.
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", kNothingToCarry}));

        // Adding RICE to the next year gives the second transfer a target, and its 41 is then
        // carried over.
        openYearFile(2008)->run(QStringLiteral("INSERT INTO MastProduct (Prodid, ProductName) VALUES (?, 'RICE')"),
                                {rice});
        DialogScript::clearShown();
        DialogScript::answer(MsgAnswer::Yes);
        screen.cmdTranf->click();
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", kStockTransferred}));
        QCOMPARE(openYearFile(2008)->scalar(QStringLiteral("SELECT opqty FROM MastProduct")).toDouble(), 41.0);
    }

    void closingStockScreen() {
        ProgramFolder folder;
        FinalProcessing screen;
        // The date starts at today; clearDate empties it to reach the "Date Not Filled" check.
        QCOMPARE(screen.mdate->date(), QDate::currentDate());
        screen.clearDate();
        screen.btnok->click();
        QCOMPARE(shownTexts(), QStringList{"Date Not Filled"});
        DialogScript::clearShown();
        screen.mdate->setDate(QDate(2008, 3, 31));
        screen.btnok->click();
        QCOMPARE(shownTexts(), QStringList{"Processing Completed...."});
        // The completion box carries the title "Result".
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Result"));
    }

    // Each repair asks first; "Product Master " closes the screen after its repair.
    void batchCorrectionsAskFirst() {
        ProgramFolder folder;
        grantRights();
        // Packing 12 with 3 cases and 5 pieces: the expected 41 equals 3 × 12 + 5.
        DataDb->run(QStringLiteral("INSERT INTO MastProductDetails (ID, Packing) VALUES (1, 12)"));
        DataDb->run(QStringLiteral("INSERT INTO MastProductPart (ID, Cases, Pieces) VALUES (1, 3, 5)"));
        frmTmpProcess screen;
        QCOMPARE(screen.cmdProduct->text(), QStringLiteral("Product Master "));
        DialogScript::answer(MsgAnswer::No);
        screen.cmdProduct->click();
        // Answering No leaves opnqty unset.
        QVERIFY(DataDb->scalar(QStringLiteral("SELECT opnqty FROM MastProductPart")).isNull());
        DialogScript::answer(MsgAnswer::Yes);
        screen.cmdProduct->click();
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT opnqty FROM MastProductPart")).toDouble(), 41.0);
        // After the confirmed repair, the screen closes as accepted.
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        // Both clicks asked first, so there are two confirmations and no other boxes.
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", "Confirm ?"}));
    }
};

QTEST_MAIN(TestYearCloseScreens)
#include "test_yearclose_screens.moc"
