// The sale return screen driven through its controls: the main road of a credit VAT return, an
// abandoned return, a line edited from the grid, the printed-return password on every way a
// return is shown, the ledger drill-down, and PRINT.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/screenkit.h"
#include "ledgers/drilldown.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "salereturns/salereturns.h"
#include "salereturns/screens/frmsalereturnentry.h"
#include "shell/menu.h"
#include "shell/screens/screenregistry.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/salebuilders.h"
#include "support/salereturnbuilders.h"
#include "support/salescreens.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

// Each private slot is one test, and init and cleanup run around every one of them, so each test
// gets freshly built books with their party already added. The tests drive frmSaleReturnEntry
// through its widgets as a user would, then check both what the widgets show and the rows stored
// in the data and company databases.
class TestSaleReturnScreen : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The 10.5 passed here is the rate that mainRoad expects msalerate to fill in once rice is
        // chosen.
        books_ = std::make_unique<SaleScreenBooks>(10.5);
        addParty(books_->party);
        // RateBasis is a global, so it is reset before every test and a value set by an earlier
        // test cannot leak into the next.
        RateBasis = 0;  // as right after start-up
    }
    // Dropping the books after each test means no return, draft line or print file reaches the
    // next test.
    void cleanup() { books_.reset(); }

    void reachedThroughTheMenu() {
        // SaleType starts at 2, so the check that it is 1 afterwards proves that handOver writes
        // it rather than keeping an older value.
        SaleType = 2;
        const std::optional<MenuEntry> entry = menuEntry(EntryMenu, 4);
        QVERIFY(entry);
        QCOMPARE(entry->screen, QStringLiteral("frmSaleReturnEntry"));
        // handOver has to come before openScreen, because the screen reads the SaleType it sets
        // when it opens.
        entry->handOver();
        QVERIFY(openScreen(entry->screen));
        QCOMPARE(SaleType, 1);
        QVERIFY(books_->shown.contains(QStringLiteral("frmSaleReturnEntry")));
    }

    // One credit VAT return from ADD to UPDATE, through the controls, right after start-up.
    void mainRoad() {
        frmSaleReturnEntry screen;
        screen.show();
        // With no returns stored, the screen proposes number 1 and leaves FIND disabled.
        QCOMPARE(screen.Label55->text(), QStringLiteral("V.A.T. SALERETURN ENTRY"));
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QVERIFY(screen.btnadd->isEnabled());
        QVERIFY(!screen.btnfind->isEnabled());

        // While a return is being added, ADD is relabelled UPDATE, and the pay mode defaults to
        // Credit.
        screen.btnadd->click();
        QCOMPARE(screen.btnadd->text(), QStringLiteral("UPDATE"));
        QCOMPARE(screen.mpaymode->currentText(), QStringLiteral("Credit"));
        screen.mvrdt->setDate(QDate(2007, 6, 5));  // in the run's year

        screen.maccountof->setFocus();
        // Return on the party box picks books_->party. Because that party has no address, the
        // address screen is opened along the way.
        QTest::keyClick(screen.maccountof, Qt::Key_Return);
        QCOMPARE(screen.maccountof->currentData().toInt(), books_->party);
        QVERIFY(books_->shown.contains(QStringLiteral("frmAddress")));  // the party has no address yet

        screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
        screen.CboProduct->setFocus();
        QTest::keyClick(screen.CboProduct, Qt::Key_Return);
        // Choosing rice fills in its rate (10.5) and its tax percent (4).
        QCOMPARE(screen.msalerate->text(), QStringLiteral("10.5"));
        QCOMPARE(screen.mtaxper->text(), QStringLiteral("4"));
        typeInto(screen.mno, QStringLiteral("3"));
        typeInto(screen.mqty, QStringLiteral("10"));
        // The rate includes tax: 10 × 10.5 = 105 in all, the cost is 105 / 1.04 = 100.9615,
        // rounded to 100.96, and the tax is 105 − 100.96 = 4.04.
        QCOMPARE(screen.mcost->text(), QStringLiteral("100.96"));  // rate per weight
        QCOMPARE(screen.mTaxAmt->text(), QStringLiteral("4.04"));
        QCOMPARE(screen.txtTotal->text(), QStringLiteral("105"));
        screen.btnok->click();
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        QCOMPARE(screen.txtCost->text(), QStringLiteral("100.96"));
        QCOMPARE(screen.mtottxtamt->text(), QStringLiteral("4.04"));
        QCOMPARE(screen.mtotal->text(), QStringLiteral("105"));
        // OK moves the line into the grid and clears the bag and weight boxes, but it keeps the
        // product so the next line can reuse it.
        QVERIFY(screen.mno->text().isEmpty());
        QVERIFY(screen.mqty->text().isEmpty());  // a return's weight is emptied with the line, not refilled
        QCOMPARE(screen.CboProduct->currentData().toInt(), books_->rice);

        typeInto(screen.DisPer, QStringLiteral("10"));
        // The discount is taken on the pre-tax cost, 10% of 100.96 = 10.096, shown as 10.1. It
        // comes off the gross total: 105 − 10.1 = 94.9.
        QCOMPARE(screen.txtDisAmt->text(), QStringLiteral("10.1"));
        QCOMPARE(screen.mtotal->text(), QStringLiteral("94.9"));

        typeInto(screen.mgrno, QStringLiteral("12a"));
        // A GR number that is not a whole number stops UPDATE with a message. The second try
        // clears the shown messages first, so an empty lastText proves that no message appeared.
        screen.btnadd->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Gr. No."));
        typeInto(screen.mgrno, QStringLiteral("12"));
        DialogScript::clearShown();
        screen.btnadd->click();
        QCOMPARE(DialogScript::lastText(), QString());
        QCOMPARE(screen.btnadd->text(), QStringLiteral("&ADD"));
        // Reads back the stored return keyed {1, 1} to check that the net, the discount and the GR
        // number were saved as shown.
        const SaleReturn r = *loadSaleReturn(dataFile(), {1, 1});
        QCOMPARE(r.netAmt, 94.9);
        QCOMPARE(r.discAmt, 10.1);
        QCOMPARE(r.grNo, 12);
        // The save posts four ledger rows of this voucher type and book type, and all ledger
        // amounts together net to zero once rounded.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 6 AND BookType = 1")), 4);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT ROUND(SUM(Amount), 2) FROM Ledger")).toDouble(), 0.0);
    }

    void abandonedReturnLeavesNoLines() {
        frmSaleReturnEntry screen;
        screen.show();
        screen.btnadd->click();
        screen.setParty(books_->party);
        screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
        typeInto(screen.mno, QStringLiteral("1"));
        typeInto(screen.msalerate, QStringLiteral("10"));
        screen.btnok->click();
        // Until the return is stored, an OKed line lives only in the draft table.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPartDraft")), 1);
        screen.close();
        // Closing without UPDATE throws the draft line away, and nothing reaches the stored line
        // table.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPartDraft")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPart")), 0);
    }

    // CANCEL of a new return shuts the line as it shuts the header: no line field nor the line's
    // OK is left open, whether the return below is shown or there is none; ADD opens them again.
    void cancelShutsTheLine_data() {
        QTest::addColumn<bool>("returnBelow");
        QTest::newRow("the return below shown") << true;
        QTest::newRow("the first return of its type") << false;
    }
    void cancelShutsTheLine() {
        QFETCH(bool, returnBelow);
        // In the first row, an earlier return exists, so the screen opens showing it. In the
        // second row, the screen opens on an empty number.
        if (returnBelow) addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 2, 10}}});
        frmSaleReturnEntry screen;
        screen.show();
        const QList<QWidget*> line{screen.CboProduct, screen.mno, screen.mqty, screen.msalerate, screen.btnok};
        // The lambda gives back the names of the line widgets that are enabled, so a failing
        // compare names whichever one was left open.
        const auto open = [&] {
            QStringList names;
            for (QWidget* w : line)
                if (w->isEnabled()) names << w->objectName();
            return names;
        };
        screen.btnadd->click();
        QCOMPARE(open().size(), line.size());
        screen.setParty(books_->party);
        screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
        typeInto(screen.mno, QStringLiteral("1"));
        typeInto(screen.msalerate, QStringLiteral("10"));
        screen.btnok->click();
        // While a return is being added, EDIT serves as CANCEL. The checks after it show that the
        // line is shut, the date is shut and the draft line is discarded.
        screen.btnedit->click();  // CANCEL
        QCOMPARE(screen.btnedit->text(), QStringLiteral("&EDIT"));
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));  // the return below, or the number cancelled
        QCOMPARE(open(), QStringList());
        QVERIFY(!screen.mvrdt->isEnabled());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPartDraft")), 0);
        screen.btnadd->click();
        QCOMPARE(open().size(), line.size());
    }

    // The line loaded by a double-click is the one OK writes back, whatever row is current then.
    void editedLineGoesBackToItsRow() {
        // The stored return has two rice lines, weighing 2 and 3.
        addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 2, 10}, {books_->rice, 1, 3, 10}}});
        frmSaleReturnEntry screen;
        screen.show();
        screen.VRNOUpDown->setValue(1);
        screen.btnedit->click();
        // The double-click is emitted directly on row 0, which loads the first line into the line
        // boxes.
        emit screen.FlexPurchase->cellDoubleClicked(0, 2);
        typeInto(screen.mqty, QStringLiteral("5"));
        typeInto(screen.msalerate, QStringLiteral("10"));
        // Moving the current cell to row 1 before OK checks that the line goes back to row 0, the
        // row it was loaded from, so the weights read 5.0 then 3.0.
        screen.FlexPurchase->setCurrentCell(1, 2);
        screen.btnok->click();
        QCOMPARE(DataDb
                     ->scalar(QStringLiteral("SELECT group_concat(Weight) FROM (SELECT Weight FROM "
                                             "SaleReturnPartDraft ORDER BY SaleReturn_Id)"))
                     .toString(),
                 QStringLiteral("5.0,3.0"));
        // Deleting a line of a stored return needs the delete right.
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET Pdelete = 0 WHERE id = 1"));
        // The right is cleared both in the company profile and in the global DeleteRight, so
        // neither one can allow the delete.
        DeleteRight = false;
        screen.FlexPurchase->setCurrentCell(1, 2);
        QTest::keyClick(screen.FlexPurchase, Qt::Key_Delete);
        QCOMPARE(DialogScript::lastText(), kNoDeleteRight);
        // The refused delete leaves both draft lines in place.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPartDraft")), 2);
    }

    // A printed return asks the password before it is shown: browsing, a typed number, the return
    // shown after a delete, and a ledger line. No password closes the screen without showing it.
    void printedReturnAsksThePassword_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("browsing") << "spinner";
        QTest::newRow("typed number") << "typed";
        QTest::newRow("after delete") << "delete";
        QTest::newRow("ledger line") << "ledger";
    }
    void printedReturnAsksThePassword() {
        QFETCH(QString, path);
        // Return 1 is marked printed and return 2 is not, so only reaching return 1 should ask for
        // the password.
        addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 2, 10}}});
        addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 3, 10}}});
        markSaleReturnPrinted(dataFile(), {1, 1});
        // Each path is run twice: once with the password given and once with it refused.
        for (bool given : {true, false}) {
            books_->passwordGiven = given;
            books_->passwordAsked = 0;
            if (path == QLatin1String("ledger")) {
                // These are set before the screen is built, so the screen opens straight onto
                // ledger voucher 1.
                FromLedger = true;
                LedgerVrNo = 1;
            }
            // The earlier pass, with the password given, deleted return 2, so it is added again to
            // have something to delete.
            if (path == QLatin1String("delete") && !given)
                addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 3, 10}}});
            frmSaleReturnEntry screen;
            screen.show();
            if (path == QLatin1String("spinner")) {
                screen.VRNOUpDown->setValue(2);
                // Browsing to the unprinted return 2 asks nothing. Only the step back to 1 does.
                QCOMPARE(books_->passwordAsked, 0);
                screen.VRNOUpDown->setValue(1);
            } else if (path == QLatin1String("typed")) {
                typeInto(screen.mVrno, QStringLiteral("1"));
                QTest::keyClick(screen.mVrno, Qt::Key_Return);
            } else if (path == QLatin1String("delete")) {
                screen.VRNOUpDown->setValue(2);
                DialogScript::answer(MsgAnswer::Yes);
                // With Yes scripted, deleting return 2 lands on return 1, which is printed.
                screen.btndel->click();
            }
            QCOMPARE(books_->passwordAsked, 1);
            // Return 1 is really shown, with its party list filled and its number in the box, only
            // when the password was given.
            QCOMPARE(screen.maccountof->count() > 0 && screen.mVrno->text() == QLatin1String("1"), given);
            // A refusal closes the screen through the event loop, so the check waits for that up
            // to the deadline.
            if (!given) QTRY_VERIFY_WITH_TIMEOUT(!screen.isVisible(), kEventDeadlineMs);
            // Cleared on every pass so that the refused pass, and later tests, do not open from
            // the ledger.
            FromLedger = false;
        }
    }

    void ledgerDrillDown_data() {
        QTest::addColumn<bool>("editRight");
        QTest::newRow("with the edit right") << true;
        QTest::newRow("without") << false;
    }
    void ledgerDrillDown() {
        QFETCH(bool, editRight);
        // A sale type of 2 makes the screen take its retail title.
        addSaleReturn({.saleType = 2, .party = books_->party, .lines = {{books_->rice, 1, 2, 10}}});
        // The edit right is read from the company profile, set here per data row.
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET pedit = ? WHERE id = 1"), {editRight ? 1 : 0});
        beginDrillDown(drillTarget(QStringLiteral("SR"), DrillScope::HeadLedger), QStringLiteral("1"),
                       QStringLiteral("2"), QDate(2007, 6, 5));
        frmSaleReturnEntry screen;
        screen.show();
        QCOMPARE(screen.Label55->text(), QStringLiteral("RETAIL SALERETURN ENTRY"));
        QCOMPARE(screen.maccountof->currentData().toInt(), books_->party);
        // With the edit right, the drilled return opens ready to update. Without it, the return
        // opens only for viewing, with ADD as usual.
        QCOMPARE(screen.mvrdt->isEnabled(), editRight);
        QCOMPARE(screen.btnadd->text(), editRight ? QStringLiteral("UPDATE") : QStringLiteral("&ADD"));
        if (editRight) {
            QVERIFY(!screen.btnfind->isEnabled());
            // UPDATE stores the return and closes the screen. Its ledger rows still share a single
            // TrNo, so posting again did not add a second set.
            screen.btnadd->click();
            QVERIFY(!screen.isVisible());
            QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT TrNo) FROM Ledger WHERE VrType = 6")), 1);
        }
        // Ends the drill-down state that beginDrillDown set up, so it does not carry into later
        // tests.
        endDrillDown();
    }

    // What the screen shows after a step, one case a row: the controls named and their texts.
    void screenCases_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("after ADD the net is empty and the line boxes 0")
            << "add" << QStringList{"mtotal", "mno", "mqty", "msalerate", "mcost", "mtaxper", "mTaxAmt", "txtTotal"}
            << QStringList{"", "0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("deleting the only return keeps its number")
            << "delete" << QStringList{"mVrno", "btnadd"} << QStringList{"1", "&ADD"};
        QTest::newRow("stored Null texts")
            << "null texts" << QStringList{"txtBillNo", "mgrno", "mthrou"} << QStringList{"0", "0", ""};
        QTest::newRow("no GR date after a return with one") << "no GR date" << QStringList{"grdt"} << QStringList{""};
    }
    void screenCases() {
        QFETCH(QString, step);
        QFETCH(QStringList, fields);
        // Every step except ADD needs a stored return to act on.
        if (step != QLatin1String("add")) addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 2, 10}}});
        if (step == QLatin1String("no GR date")) {
            addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 2, 10}}});
            // The CASE has no ELSE, so every return except Vrno 2 gets a NULL GR date. The check
            // is that grdt is emptied rather than kept from return 2.
            DataDb->run(QStringLiteral("UPDATE SaleReturn SET GRdate = CASE Vrno WHEN 2 THEN '2007-04-20' END"));
        }
        if (step == QLatin1String("null texts"))
            DataDb->run(QStringLiteral("UPDATE SaleReturn SET BillNo = NULL, GRNo = NULL, Through = NULL"));
        frmSaleReturnEntry screen;
        screen.show();
        // runScreenStep carries out the named step on the screen.
        runScreenStep(screen, step);
        if (step == QLatin1String("delete"))
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg("SaleReturn")), 0);
        // QTEST compares the shown texts of the listed controls against the row's texts column.
        QTEST(shownTexts(&screen, fields), "texts");
    }

    // PRINT writes the return, shows it, and marks it printed when the window closes.
    void printMarksTheReturn() {
        addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 2, 10}}});
        frmSaleReturnEntry screen;
        screen.show();
        screen.VRNOUpDown->setValue(1);
        screen.btnprn->click();
        QVERIFY(books_->shown.contains(QStringLiteral("frmdosprint")));
        // The check runs after the click returns, which shows that the return is marked once the
        // print window has been shown and has closed.
        QVERIFY(saleReturnPrinted(dataFile(), {1, 1}));
        // The print goes to DosPt.txt in the test's own folder.
        QCOMPARE(DosPrintFile, books_->folder->file(QStringLiteral("DosPt.txt")));
    }

    // PRINT with no party shown empties the print file, so that an older bill is never left
    // there to be printed, and shows nothing.
    void printWithoutAPartyEmptiesTheFile() {
        const QString file = books_->folder->file(QStringLiteral("DosPt.txt"));
        {
            // An older bill is written first, so an emptied file proves that PRINT truncated it.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("AN OLDER BILL\r\n");
        }
        frmSaleReturnEntry screen;
        screen.show();
        // A key of 0 means that no party is shown on the freshly opened screen.
        QCOMPARE(comboKey(screen.maccountof), qint64(0));
        screen.btnprn_Click();
        // Zero bytes remain: the older bill is gone.
        QCOMPARE(readFile(file), QByteArray());
        QVERIFY(!books_->shown.contains(QStringLiteral("frmdosprint")));
    }

    // ADD after a number above the highest was typed keeps that number.
    void addKeepsATypedNumberAboveTheHighest() {
        addSaleReturn({.party = books_->party, .lines = {{books_->rice, 1, 2, 10}}});
        frmSaleReturnEntry screen;
        screen.show();
        // With only return 1 stored, 7 is above the highest number.
        screen.mVrno->setText(QStringLiteral("7"));
        QTest::keyClick(screen.mVrno, Qt::Key_Return);
        screen.btnadd->click();
        // ADD keeps the typed 7 instead of proposing 2.
        QCOMPARE(screen.mVrno->text(), QStringLiteral("7"));
    }

private:
    // Built anew by init and freed by cleanup for every test.
    std::unique_ptr<SaleScreenBooks> books_;
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output must be included here for
// its slots to be found.
QTEST_MAIN(TestSaleReturnScreen)
#include "test_salereturnscreen.moc"
