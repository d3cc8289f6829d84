/*
 * Drives the register screens as a user would: the books menu and its tab order, the day book, the
 * cash book and its summary, the journal register, the sale and purchase register screens, the
 * report choosers and the receipt register. ScriptedScreens collects the object names of the
 * dialogs shown in screens.shown, and its onShow lets a test look at a dialog as it opens;
 * shownTexts gives the messages shown. Each test opens a fresh ProgramFolder and reads back the
 * files the prints write there (ledger.txt, DosPt.txt, LPT1.txt, LEDGER.LOG). CashBookSummary
 * keeps its chosen book across screens, so every test that opens it forgets that book before and
 * after.
 */
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "platform/screens/screens.h"
#include "registers/screens/cashbookreport.h"
#include "registers/screens/cashbooksummary.h"
#include "registers/screens/daybookmenu.h"
#include "registers/screens/frmdaybook.h"
#include "registers/screens/frmpurchaserepor.h"
#include "registers/screens/frmreportrecepit.h"
#include "registers/screens/frmsaledos.h"
#include "registers/screens/reportjournal.h"
#include "registers/screens/selsaletype.h"
#include "shell/screens/frmdosprint.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/registerbuilders.h"
#include "support/screentest.h"
#include "support/voucherbuilders.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestRegisterScreens : public QObject {
    Q_OBJECT

private slots:
    // The menu's tab order is not its order on the screen; Esc does nothing; each book opens over
    // the menu, which keeps its focused, highlighted button.
    void booksMenu() {
        ProgramFolder folder;
        ScriptedScreens screens;
        DayBook menu;
        menu.show();
        // Activating the menu and waiting for it makes the key clicks below reach its focused
        // widget.
        QApplication::setActiveWindow(&menu);
        QVERIFY(QTest::qWaitForWindowActive(&menu, kEventDeadlineMs));
        QCOMPARE(focusName(), QStringLiteral("Command1"));
        // Starting from Command1, seven Tabs make one full cycle back to Command1.
        const QStringList order = {QStringLiteral("Command3"),       QStringLiteral("Command2"),
                                   QStringLiteral("cmdDay"),         QStringLiteral("cmdReceipt"),
                                   QStringLiteral("cmdSaleReports"), QStringLiteral("cmdExit"),
                                   QStringLiteral("Command1")};
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), next);
        }
        // The focused button takes kFocusBackColor, while the others keep the light blue (202,
        // 225, 251).
        QCOMPARE(backColor(menu.Command1), kFocusBackColor);
        QCOMPARE(backColor(menu.cmdExit), QColor(202, 225, 251));
        QTest::keyClick(&menu, Qt::Key_Escape);
        QVERIFY(menu.isVisible());

        // Each click opens its book in order: Command1 the cash book, Command3 the summary, cmdDay
        // the day book and Command2 the journal register.
        menu.Command1->click();
        menu.Command3->click();
        menu.cmdDay->click();
        menu.Command2->click();
        QCOMPARE(screens.shown,
                 (QStringList{QStringLiteral("CashBookreport"), QStringLiteral("CashBookSummary"),
                              QStringLiteral("frmDayBook"), QStringLiteral("reportJournal")}));
        menu.cmdExit->click();
        QVERIFY(!menu.isVisible());
    }

    // The day book opens on the whole year; OK writes ledger.txt and shows it, and the screen stays.
    void dayBookPrints() {
        ProgramFolder folder;
        buildRegisterBook();
        ScriptedScreens screens;
        QString shownFile;
        // Each time a frmdosprint opens, onShow keeps the path of the file it shows, so the test
        // can read that file.
        screens.onShow = [&](QDialog& d) {
            if (auto* dos = qobject_cast<frmdosprint*>(&d)) shownFile = dos->path();
        };
        frmDayBook book;
        // Both dates default to the financial year, 1 April 2007 to 31 March 2008.
        QCOMPARE(book.dtFrom->date(), QDate(2007, 4, 1));
        QCOMPARE(book.dtTo->date(), QDate(2008, 3, 31));
        // Narrowing To to 30 April gives a print whose range reads that way; it has the party's
        // sale bill 1 and no "CARTAGE".
        book.dtTo->setDate(QDate(2007, 4, 30));
        book.cmdok->click();
        QCOMPARE(screens.shown, QStringList{QStringLiteral("frmdosprint")});
        QCOMPARE(shownFile, folder.file(QStringLiteral("ledger.txt")));
        const QByteArray text = readFile(shownFile);
        QVERIFY(text.contains("FROM :01/04/2007 TO :30/04/2007"));
        QVERIFY(text.contains("RAM LAL & SONS,Sale Bill No. 1"));
        QVERIFY(!text.contains("CARTAGE"));
    }

    // The cash book builds the first book as it opens; the grid's first line is the opening; a
    // negative running balance is red; both prints read the build.
    void cashBookScreen() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        // A 2500 cash voucher between the party and the branch cash on 1 August 2007.
        addCashVoucher(b.party, b.branchCash, 2500, false, QDate(2007, 8, 1), QStringLiteral("ADVANCE"));
        ScriptedScreens screens;
        // Constructing the screen already builds the first book, MAIN CASH, without any click.
        CashBookreport book;
        QCOMPARE(book.bokname->text(), QStringLiteral("MAIN CASH"));
        QCOMPARE(cell(book.Flex, 0, 3), QStringLiteral("Opening Balance"));
        // Column 6 holds the running balance with Dr or Cr; the totals below show no decimals.
        QCOMPARE(cell(book.Flex, 0, 6), QStringLiteral("5000.00 Dr"));
        QCOMPARE(book.Flex->rowCount(), 6);
        QCOMPARE(book.txtTotDr->text(), QStringLiteral("900"));
        QCOMPARE(book.txtTotCr->text(), QStringLiteral("350"));
        // Selecting a cell copies column 9 of that row into the particular label.
        book.Flex->setCurrentCell(1, 1);
        QCOMPARE(book.particular->text(), cell(book.Flex, 1, 9));

        // Choosing the second book rebuilds the grid for BRANCH CASH; its row 2 balance, 700.00
        // Cr, is drawn in red, and row 1's particulars cell has the background (235, 237, 191).
        book.selbok_Click(1);
        QCOMPARE(book.bokname->text(), QStringLiteral("BRANCH CASH"));
        QCOMPARE(cell(book.Flex, 2, 6), QStringLiteral("700.00 Cr"));
        QCOMPARE(book.Flex->item(2, 6)->foreground().color(), QColor(255, 0, 0));
        QCOMPARE(book.Flex->item(1, 3)->background().color(), QColor(235, 237, 191));

        // CmdPrint shows the file in frmdosprint, Picture1 opens the preview, and both read the
        // BRANCH CASH build; ledger.txt's AS ON date is 01/08/2007.
        book.CmdPrint->click();
        book.Picture1->click();
        QCOMPARE(screens.shown, (QStringList{QStringLiteral("frmdosprint"), QStringLiteral("preview")}));
        QVERIFY(readFile(folder.file(QStringLiteral("ledger.txt"))).contains("AS ON :01/08/2007"));
    }

    // The summary builds nothing until a book is chosen; the chosen book outlives the screen.
    void cashSummaryScreen() {
        ProgramFolder folder;
        buildRegisterBook();
        // Clearing the remembered book makes the summary start with none chosen and its book list
        // shown.
        CashBookSummary::forgetChosenBook();
        {
            CashBookSummary summary;
            QVERIFY(!summary.selbok->isHidden());
            // With no book chosen, display builds nothing and the grid stays empty.
            summary.display->click();
            QCOMPARE(summary.Flex->rowCount(), 0);
            // Choosing the first book hides the list and fills three rows, the first dated
            // 05/05/2007.
            summary.selbok_Click(0);
            QVERIFY(summary.selbok->isHidden());
            QCOMPARE(summary.Flex->rowCount(), 3);
            QCOMPARE(cell(summary.Flex, 0, 1), QStringLiteral("05/05/2007"));
        }
        // A new summary, opened after the first one is destroyed, still has MAIN CASH; display
        // builds it without showing the list.
        CashBookSummary again;
        again.display->click();
        QCOMPARE(again.bokname->text(), QStringLiteral("MAIN CASH"));
        QCOMPARE(again.Flex->rowCount(), 3);
        // Cleared again so that later tests start without a chosen book.
        CashBookSummary::forgetChosenBook();
    }

    // Both cash books chosen by keyboard. The daily book builds the book the arrows move to, and
    // the highlighted one on Enter; the summary's list starts at its first book on the first Down
    // and builds the highlighted book on Enter (the arrows alone build nothing there), then closes
    // and leaves the keyboard to a control that shows it.
    void cashBooksByKeyboard_data() {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("book");
        const int down = Qt::Key_Down, up = Qt::Key_Up, enter = Qt::Key_Return;
        QTest::newRow("daily: Down") << false << QList<int>{down} << QStringLiteral("BRANCH CASH");
        QTest::newRow("daily: Down, Up") << false << QList<int>{down, up} << QStringLiteral("MAIN CASH");
        QTest::newRow("daily: Down, Enter") << false << QList<int>{down, enter} << QStringLiteral("BRANCH CASH");
        // "Book name" is the label's text while no book is built: in the summary, Down alone or
        // Enter alone leaves it.
        QTest::newRow("summary: Down") << true << QList<int>{down} << QStringLiteral("Book name");
        QTest::newRow("summary: Enter") << true << QList<int>{enter} << QStringLiteral("Book name");
        QTest::newRow("summary: Down, Enter") << true << QList<int>{down, enter} << QStringLiteral("MAIN CASH");
        QTest::newRow("summary: Down, Down, Enter")
            << true << QList<int>{down, down, enter} << QStringLiteral("BRANCH CASH");
    }
    void cashBooksByKeyboard() {
        QFETCH(bool, summary);
        QFETCH(QList<int>, keys);
        QFETCH(QString, book);
        ProgramFolder folder;
        buildRegisterBook();
        CashBookSummary::forgetChosenBook();
        ScriptedScreens screens;
        // screen owns whichever dialog is made; list, bokname and grid point into it, so both
        // screens share the checks below.
        std::unique_ptr<QDialog> screen;
        QListWidget* list = nullptr;
        QLabel* bokname = nullptr;
        QTableWidget* grid = nullptr;
        if (summary) {
            auto* s = new CashBookSummary;
            screen.reset(s);
            list = s->selbok;
            bokname = s->bokname;
            grid = s->Flex;
        } else {
            auto* s = new CashBookreport;
            screen.reset(s);
            list = s->selbok;
            bokname = s->bokname;
            grid = s->Flex;
        }
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get(), kEventDeadlineMs));
        // The list gets focus as Tab would give it. Each key then goes to whichever widget has
        // focus at that moment, since the summary moves focus away once it builds.
        list->setFocus(Qt::TabFocusReason);
        for (const int key : keys) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Polls until the label names the expected book or kEventDeadlineMs passes.
        QTRY_COMPARE_WITH_TIMEOUT(bokname->text(), book, kEventDeadlineMs);
        // The grid is the book's: the daily book's opening line, a line for the summary's day.
        if (book == QStringLiteral("BRANCH CASH") && !summary) QCOMPARE(cell(grid, 0, 6), QStringLiteral("2000.00 Dr"));
        // A built book fills the grid; "Book name" means nothing was built.
        QCOMPARE(grid->rowCount() > 0, book != QStringLiteral("Book name"));
        if (summary && book != QStringLiteral("Book name")) {
            QVERIFY(list->isHidden());
            QWidget* focused = QApplication::focusWidget();
            // After a summary build the list is hidden and focus rests on a visible control other
            // than the list.
            QVERIFY(focused && focused->isVisible() && focused != list);
        }
        CashBookSummary::forgetChosenBook();
    }

    void journalScreen() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        // One line of the discount head and one of the party, 50 each on 20 June 2007, with the
        // flag false and true respectively.
        addJournalLine(b.discount, 50, false, 1, QDate(2007, 6, 20), QStringLiteral("RATE"));
        addJournalLine(b.party, 50, true, 1, QDate(2007, 6, 20), QStringLiteral("RATE"));
        ScriptedScreens screens;
        reportJournal journal;
        QCOMPARE(journal.frdate->date(), QDate(2007, 4, 1));
        // The credit-detail print button stays disabled until credit details are chosen.
        QVERIFY(!journal.cmdcrDos->isEnabled());
        // cmddos writes ledger.txt, whose "As On Date" is the journal's date, 20/06/2007.
        journal.cmddos->click();
        QVERIFY(readFile(folder.file(QStringLiteral("ledger.txt"))).contains("As On Date :20/06/2007"));

        journal.cmdcrdetail->click();
        QVERIFY(journal.cmdcrDos->isEnabled());
        // With no party chosen, the credit print only shows a message; after the party is chosen,
        // DosPt.txt holds its "RATE" line.
        journal.cmbParty->setCurrentIndex(-1);
        journal.cmdcrDos->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Please Select Party Name..")});
        chooseKey(journal.cmbParty, b.party);
        journal.cmdcrDos->click();
        QVERIFY(readFile(folder.file(QStringLiteral("DosPt.txt"))).contains("RATE"));
        // Two frmdosprint screens, the journal and the credit detail, then the preview from OK.
        journal.OKButton->click();
        QCOMPARE(
            screens.shown,
            (QStringList{QStringLiteral("frmdosprint"), QStringLiteral("frmdosprint"), QStringLiteral("preview")}));
    }

    // Tab from "To" round the journal register: every stop is a control the user sees, no other
    // drawn over it. "abc" typed after the first Tab goes into no box out of sight: no message
    // asks to check an entry that cannot be seen, and Tab goes on.
    void journalTabStopsAreSeen() {
        ProgramFolder folder;
        buildRegisterBook();
        ScriptedScreens screens;
        reportJournal journal;
        journal.show();
        QVERIFY(QTest::qWaitForWindowActive(&journal, kEventDeadlineMs));
        // The walk starts at To, and eight Tabs are enough to come round to frdate.
        journal.todate->setFocus(Qt::TabFocusReason);
        QStringList stops, unseen;
        for (int tab = 0; tab < 8; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* stop = QApplication::focusWidget();
            QVERIFY(stop);
            stops << stop->objectName();
            // A stop counts as unseen if it is hidden, or if the widget drawn at its centre is
            // neither the stop nor inside it, so something else covers it.
            const QWidget* drawn = journal.childAt(stop->mapTo(&journal, stop->rect().center()));
            if (!stop->isVisible() || !drawn || !(drawn == stop || stop->isAncestorOf(drawn)))
                unseen << stop->objectName();
            // "abc" goes into the first stop; an empty shownTexts at the end proves that no
            // message about a hidden entry came of it.
            if (tab == 0) QTest::keyClicks(stop, QStringLiteral("abc"));
        }
        // On failure, the message names the unseen stops and the whole Tab path.
        QVERIFY2(unseen.isEmpty(),
                 qPrintable(unseen.join(QLatin1String(", ")) + QLatin1String(" | stops: ")
                            + stops.join(QLatin1String(", "))));
        QVERIFY(stops.contains(QStringLiteral("frdate")));
        QCOMPARE(shownTexts(), QStringList());
    }

    // The selection follows the kind; a party run without a party is refused and leaves the
    // heading block in the file; "&Print" with no port says so and the program goes on.
    void saleRegisterScreen() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        addRegisterTrade(b);
        ScriptedScreens screens;
        frmSaleDos sale;
        QVERIFY(sale.L1->isHidden());
        QCOMPARE(sale.dtFrom->date(), QDate(2007, 4, 1));
        // Sets the combo to the kind's key, then calls the click handler that a user's choice
        // would run.
        const auto choose = [&](int kind) {
            chooseKey(sale.cmbreporttype, kind);
            sale.cmbreporttype_Click();
        };
        // Kind 2 (party) shows the Party label with no party chosen. The print is refused with a
        // message, the display stays empty, and DosPt.txt ends on the heading's "Page No : 1" and
        // a 79-dash rule, with CRLF line ends.
        choose(2);
        QCOMPARE(sale.L1->text(), QStringLiteral("Party"));
        QCOMPARE(sale.cmbsel1->currentIndex(), -1);
        sale.CmdPrint->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid Party Name.")});
        QVERIFY(sale.TxtDisplay->toPlainText().isEmpty());
        QVERIFY(readFile(folder.file(QStringLiteral("DosPt.txt")))
                    .endsWith("Page No : 1\r\n" + QByteArray(79, '-') + "\r\n"));
        // Kind 3 (tax) offers two tax classes.
        choose(3);
        QCOMPARE(sale.L1->text(), QStringLiteral("Tax"));
        QCOMPARE(sale.cmbsel1->count(), 2);
        // Kind 1 (date-wise) hides the selection label, and its print fills the display.
        choose(1);
        QVERIFY(sale.L1->isHidden());
        sale.CmdPrint->click();
        QVERIFY(sale.TxtDisplay->toPlainText().contains(QStringLiteral("29/02/2008")));
        sale.cmdShow->click();  // the printer port is a file of the program folder here
        QVERIFY(readFile(folder.file(QStringLiteral("LPT1.txt"))).contains("29/02/2008"));
        // No dialog was opened: the refusal shows only through shownTexts, and the port print
        // opens no screen.
        QVERIFY(screens.shown.isEmpty());
    }

    void purchaseRegisterScreen() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        addRegisterPurchases(b, addRegisterTrade(b));
        ScriptedScreens screens;
        frmpurchaserepor purchase;
        QCOMPARE(purchase.cmbreporttype->itemText(2), QStringLiteral("Company Wise"));
        // Kind 1 prints bill K-101 into the display. Kind 3 with no company is then refused, and
        // the earlier text is left in the display.
        chooseKey(purchase.cmbreporttype, 1);
        purchase.cmbreporttype_Click();
        purchase.CmdPrint->click();
        QVERIFY(purchase.TxtDisplay->toPlainText().contains(QStringLiteral("K-101")));
        chooseKey(purchase.cmbreporttype, 3);
        purchase.cmbreporttype_Click();
        QCOMPARE(purchase.L1->text(), QStringLiteral("Company"));
        purchase.CmdPrint->click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Invalid Company Name.")});
        QVERIFY(purchase.TxtDisplay->toPlainText().contains(QStringLiteral("K-101")));  // the preview stays
        // LEDGER.LOG ends on the run's To date, 31/03/2008, and CRLF.
        QVERIFY(readFile(folder.file(QStringLiteral("LEDGER.LOG"))).endsWith("31/03/2008\r\n"));
    }

    void reportChoosers() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        addRegisterTrade(b);
        ScriptedScreens screens;
        selsaletype sale;
        // Four clicks over the two choosers show three screens, in this order, and no message.
        sale.cmdmonth->click();
        sale.cmdSaleRep->click();
        frmselpurreport purchase;
        purchase.cmdpurchasereturnreport->click();
        purchase.cmdpurchasereport->click();
        QCOMPARE(
            screens.shown,
            (QStringList{QStringLiteral("preview"), QStringLiteral("frmSaleDos"), QStringLiteral("frmpurchaserepor")}));
        QVERIFY(shownTexts().isEmpty());
    }

    void receiptRegisterScreen() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        // One receipt of 1234.50 on 4 April 2007 into a new CASH IN HAND head.
        addReceipt(b.party, addHead(QStringLiteral("CASH IN HAND"), 3), 1234.5, false, QDate(2007, 4, 4));
        ScriptedScreens screens;
        frmReportRecepit receipts;
        // The count label shows the placeholder XXXXXXXXXX until cmdShow fills the grid; then it
        // gives the row count, and the amount has a thousands separator.
        QCOMPARE(receipts.LblRecords->text(), QStringLiteral("XXXXXXXXXX"));
        receipts.dtFrom->setDate(QDate(2007, 4, 1));
        receipts.dtTo->setDate(QDate(2007, 4, 30));
        receipts.cmdShow->click();
        QCOMPARE(receipts.FlexGrid->rowCount(), 1);
        QCOMPARE(receipts.LblRecords->text(), QStringLiteral("1"));
        QCOMPARE(receipts.LblAMOUNT->text(), QStringLiteral("1,234.50"));
        // Printing shows the register in frmdosprint.
        receipts.CmdPrint->click();
        QCOMPARE(screens.shown, QStringList{QStringLiteral("frmdosprint")});
    }
};

// The screens need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestRegisterScreens)
#include "test_registerscreens.moc"
