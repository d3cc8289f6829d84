// The trial-balance, statement and annexure screens on the small book: what their grids show,
// the drill-downs with their hand-over values, the prints through the templates and as text,
// and the messages.
#include "common/runstate.h"
#include "finals/screens/annexture.h"
#include "finals/screens/finalaccounts.h"
#include "finals/screens/frmbalancesheet.h"
#include "finals/screens/frmtrialgroupwise.h"
#include "finals/screens/profitlossreport.h"
#include "finals/screens/tradingreport.h"
#include "finals/screens/trialbal.h"
#include "finals/screens/trialbalance.h"
#include "finals/screens/trialbalconsol.h"
#include "finals/screens/trialbalgroupwise.h"
#include "ledgers/screens/ledgerreport.h"
#include "ledgers/tmptrail.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "support/files.h"
#include "support/finalsbuilders.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

QString pagesText(const ReportControl& cr) {
    QStringList lines;
    for (const ReportPage& page : cr.pages()) lines << page;
    return lines.join(QLatin1Char('\n'));
}

// The total line of the statements: both sides right-aligned in 17 places.
QString totalLine(const QString& amount) {
    return QStringLiteral("     TOTAL") + QString(34, QLatin1Char(' ')) + amount.rightJustified(18)
        + amount.rightJustified(18);
}

// A debtor numbered beyond 32 bits: 1000 Dr. at the opening and 250 Dr. in June.
qint64 addWideDebtor() {
    const qint64 code = 5000000001LL;
    DataDb->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, OpnBalance) "
                               "VALUES (?, 7, 'WIDE TRADERS', 1000)"),
                {code});
    DataDb->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, HeadCode, GpCode, VrType) "
                               "VALUES (9001, 9001, '2007-06-01', 250, ?, 7, 3)"),
                {code});
    return code;
}

// The grid row whose head column holds the code; -1 when none.
int rowOfHead(const QTableWidget* grid, qint64 code) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (cell(grid, r, 5) == QString::number(code)) return r;
    return -1;
}

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

}  // namespace

class TestFinalsScreens : public QObject {
    Q_OBJECT

    std::optional<ScriptedScreens> screens_;  // scripted boxes and modal screens, one script per test function

private slots:
    void init() { screens_.emplace(); }
    void cleanup() {
        screens_.reset();
        unregisterScreen(QStringLiteral("frmMonthlyBal"));
    }

    // Every screen is registered under its name; the menu's "Trial Balance" opens the first.
    void registered() {
        for (const char* name : {"frmTrialGroupWise", "TrialBalance", "TrialBal", "TrialBalGroupWise", "TrialBalConsol",
                                 "FinalAccounts", "TradingReport", "ProfitLossReport", "frmBalanceSheet", "Annexture"})
            QVERIFY2(isScreenRegistered(QString::fromLatin1(name)), name);
    }

    // The group-wise trial balance opens at the year end with a total line; "&Show" computes
    // for the picker's date; "&Print" and "&Dos Print" print the work table under that date.
    void groupWise() {
        ProgramFolder folder;
        FinalsBook book;
        frmTrialGroupWise screen;
        QCOMPARE(screen.dtAsNo->date(), QDate(2008, 3, 31));
        QTableWidget* grid = screen.FlexGrid;
        QCOMPARE(grid->rowCount(), 8);
        QCOMPARE(rowTexts(grid, 4), (QStringList{"7", "SUNDRY DEBTORS", "17,75,000.50", "0.00"}));
        QCOMPARE(rowTexts(grid, 7), (QStringList{"", "TOTAL", "13555000.50", "13555000.50"}));
        QVERIFY(grid->item(7, 1)->font().bold());

        screen.dtAsNo->setDate(QDate(2007, 4, 1));
        QCOMPARE(rowTexts(grid, 1).at(2), QStringLiteral("5,50,000.00"));  // nothing until Show
        screen.cmdShow->click();
        QCOMPARE(rowTexts(grid, 1).at(2), QStringLiteral("2,50,000.00"));

        screen.CmdPrint->click();
        QCOMPARE(screens_->shown, QStringList{QStringLiteral("preview")});
        const QString printed = pagesText(screen.cr);
        QVERIFY(printed.contains(QStringLiteral("DEMO TRADING COMPANY")));
        QVERIFY(printed.contains(QStringLiteral("As on 01/04/2007")));
        QVERIFY(printed.contains(QStringLiteral("CASH IN HAND")));

        // The text print is headed by the run's company, whatever the register lists first.
        CompanyName = QStringLiteral("SECOND FIRM");
        screen.Command1->click();
        QCOMPARE(screens_->shown.last(), QStringLiteral("frmdosprint"));
        QVERIFY(readFile(DosPrintFile).startsWith("\x0e\x0f" + QByteArray(35, ' ') + "SECOND FIRM\r\n"));
        QCOMPARE(QDir::cleanPath(DosPrintFile), QDir::cleanPath(folder.file(QStringLiteral("DosPt.txt"))));
        QVERIFY(readFile(DosPrintFile).contains("Trail Balance As On 01/04/2007"));
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // A look at a group's heads fills the shared work table with them; back on the group-wise
    // screen both prints still print the groups the grid shows, as on the grid's date.
    void printsAfterDrillDown() {
        ProgramFolder folder;
        FinalsBook book;
        addLedgerRow(book.shyam, 12.5, QDate(2007, 10, 1));  // a difference of 12.50
        frmTrialGroupWise screen;
        screen.dtAsNo->setDate(QDate(2007, 4, 1));  // changed, not shown: the prints keep the grid's date
        screens_->onShow = [](QDialog& d) {
            if (auto* heads = qobject_cast<TrialBalance*>(&d)) heads->reject();
        };
        screen.FlexGrid->setCurrentCell(4, 1);
        pressKey(screen.FlexGrid, Qt::Key_Return);
        QCOMPARE(screens_->shown, QStringList{QStringLiteral("TrialBalance")});

        screen.Command1->click();
        BAHI_COMPARE_GOLDEN(readFile(DosPrintFile), "golden/DosPt.txt");
        screen.CmdPrint->click();
        const QString printed = pagesText(screen.cr);
        QVERIFY(printed.contains(QStringLiteral("As on 31/03/2008")));
        QVERIFY(printed.contains(QStringLiteral("CAPITAL ACCOUNT")));
        QVERIFY(!printed.contains(QStringLiteral("RAM TRADERS")));
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // Enter on a group opens its heads with their towns; Enter on a head opens its month-wise
    // balances with the hand-over values; the total line opens nothing; Esc closes.
    void drillDown() {
        ProgramFolder folder;
        FinalsBook book;
        registerScreen(QStringLiteral("frmMonthlyBal"), [](QWidget* parent) {
            auto d = std::make_unique<QDialog>(parent);
            d->setObjectName(QStringLiteral("frmMonthlyBal"));
            return d;
        });
        frmTrialGroupWise screen;
        QStringList heads;
        QString caption;
        bool fromTrial = false;
        qint64 monthlyHead = 0;
        bool monthlyFromTrial = false;
        screens_->onShow = [&](QDialog& d) {
            if (auto* tb = qobject_cast<TrialBalance*>(&d)) {
                caption = tb->lblHEADNAME->text();
                fromTrial = FromTrial;
                for (int r = 0; r < tb->Flex->rowCount(); ++r) heads << rowTexts(tb->Flex, r).join(QLatin1Char('|'));
                tb->Flex->setCurrentCell(1, 2);
                pressKey(tb->Flex, Qt::Key_Return);
                tb->reject();
            } else if (d.objectName() == QLatin1String("frmMonthlyBal")) {
                monthlyHead = MonthlyHeadCode;
                monthlyFromTrial = MonthlyFromTrial;
            }
        };
        screen.FlexGrid->setCurrentCell(4, 1);
        pressKey(screen.FlexGrid, Qt::Key_Return);
        QCOMPARE(screens_->shown, (QStringList{"TrialBalance", "frmMonthlyBal"}));
        QCOMPARE(TrialGpCode, 7);
        QCOMPARE(caption, QStringLiteral("SUNDRY DEBTORS"));
        QVERIFY(fromTrial);
        QVERIFY(!FromTrial);
        QCOMPARE(heads,
                 (QStringList{QStringLiteral("|SUNDRY DEBTORS |||||"),
                              QStringLiteral("||RAM TRADERS  , NAGPUR|14,50,000.00|0.00|%1|7").arg(book.ram),
                              QStringLiteral("||SHYAM & CO  , Wardha|3,25,000.50|0.00|%1|7").arg(book.shyam),
                              QStringLiteral("||||||"), QStringLiteral("||Total|1775000.5|0||")}));
        QCOMPARE(monthlyHead, book.ram);
        QVERIFY(monthlyFromTrial);

        screens_->shown.clear();
        screen.FlexGrid->setCurrentCell(7, 1);
        pressKey(screen.FlexGrid, Qt::Key_Return);
        QVERIFY(screens_->shown.isEmpty());
        pressKey(screen.FlexGrid, Qt::Key_Escape);
        QCOMPARE(screen.result(), int(QDialog::Rejected));
    }

    // The head-wise print goes through trial.rpt with the group's heads.
    void headWisePrint() {
        ProgramFolder folder;
        FinalsBook book;
        TrialGpCode = 7;
        TrialBalance screen;
        screen.Form_Activate();
        QCOMPARE(screen.lblHEADNAME->text(), QStringLiteral("SUNDRY DEBTORS"));
        screen.pRpt->click();
        QCOMPARE(screens_->shown, QStringList{QStringLiteral("preview")});
        const QString printed = pagesText(screen.cr);
        QVERIFY(printed.contains(QStringLiteral("As on 03/31/2008")));
        QVERIFY(printed.contains(QStringLiteral("RAM TRADERS")));
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // The detailed trial balance: its grid, the label, the ledger of a head from 1 April to the
    // as-on date, the reload at 31 March after every double-click, and ledger.log.
    void detailed() {
        ProgramFolder folder;
        FinalsBook book;
        addLedgerRow(book.shyam, -12.5, QDate(2007, 10, 1));
        TrialBalConsol screen;
        QCOMPARE(screen.labeldiff->text(), QStringLiteral("Difference = 12.5 Dr."));
        QVERIFY(FromTrial);
        QCOMPARE(screen.Flex->rowCount(), 13 + 2 * 7 + 2);
        QCOMPARE(rowTexts(screen.Flex, screen.Flex->rowCount() - 1).at(3), QStringLiteral("12.5"));

        QString account, label;
        QList<TmpTrailLine> trail;
        screens_->onShow = [&](QDialog& d) {
            if (d.objectName() == QLatin1String("LedgerReport")) {
                account = LedgerAccount;
                label = qobject_cast<LedgerReport*>(&d)->acLabel->text();
                trail = readTmpTrail(*DataDb);
            }
        };
        screen.todate->setDate(QDate(2007, 9, 30));
        screen.display->click();
        int ramRow = -1;
        for (int r = 0; r < screen.Flex->rowCount(); ++r)
            if (cell(screen.Flex, r, 2).startsWith(QStringLiteral("RAM"))) ramRow = r;
        QVERIFY(ramRow > 0);
        screen.Flex->setCurrentCell(ramRow, 2);
        screen.Flex_DblClick();
        QCOMPARE(screens_->shown, QStringList{QStringLiteral("LedgerReport")});
        QCOMPARE(account, QStringLiteral("RAM TRADERS  , NAGPUR"));
        QCOMPARE(label, account);
        // The head's ledger from 1 April to the as-on date: the opening line and two rows.
        QCOMPARE(trail.size(), 3);
        QCOMPARE(trail.first().debit, 1200000.0);
        QCOMPARE(trail.last().balance, 1450000.0);
        QCOMPARE(screen.todate->date(), QDate(2008, 3, 31));

        // A double-click on a group line opens nothing but reloads all the same.
        screens_->shown.clear();
        screen.todate->setDate(QDate(2007, 9, 30));
        screen.Flex->setCurrentCell(0, 1);
        screen.Flex_DblClick();
        QVERIFY(screens_->shown.isEmpty());
        QCOMPARE(screen.todate->date(), QDate(2008, 3, 31));

        screen.pRpt->click();
        QCOMPARE(screens_->shown, QStringList{QStringLiteral("frmdosprint")});
        QVERIFY(readFile(folder.file(QStringLiteral("ledger.log"))).contains("TRAIL BALANCE"));

        screen.ok->click();
        QVERIFY(!FromTrial);
    }

    // A head numbered beyond 32 bits opens whole from the detailed trial balance: its ledger
    // holds its own row under the opening line.
    void detailedDrillsToAHeadBeyond32Bits() {
        ProgramFolder folder;
        FinalsBook book;
        const qint64 wide = addWideDebtor();
        QList<TmpTrailLine> trail;
        screens_->onShow = [&](QDialog& d) {
            if (d.objectName() == QLatin1String("LedgerReport")) trail = readTmpTrail(*DataDb);
        };
        TrialBalConsol screen;
        const int row = rowOfHead(screen.Flex, wide);
        QVERIFY(row > 0);
        screen.Flex->setCurrentCell(row, 2);
        screen.Flex_DblClick();
        QCOMPARE(screens_->shown, QStringList{QStringLiteral("LedgerReport")});
        QCOMPARE(trail.size(), 2);
        QCOMPARE(trail.first().debit, 1000.0);
        QCOMPARE(trail.last().debit, 250.0);
        QCOMPARE(trail.last().balance, 1250.0);
    }

    // The head-wise trial balance hands such a head whole to its month-wise balances; a hand-over
    // too narrow to hold it hands over no head, never another one.
    void headWiseDrillsToAHeadBeyond32Bits() {
        ProgramFolder folder;
        FinalsBook book;
        const qint64 wide = addWideDebtor();
        registerScreen(QStringLiteral("frmMonthlyBal"), [](QWidget* parent) {
            auto d = std::make_unique<QDialog>(parent);
            d->setObjectName(QStringLiteral("frmMonthlyBal"));
            return d;
        });
        qint64 handed = 0;
        screens_->onShow = [&](QDialog&) { handed = MonthlyHeadCode; };
        TrialGpCode = 7;
        TrialBalance screen;
        const int row = rowOfHead(screen.Flex, wide);
        QVERIFY(row > 0);
        screen.Flex->setCurrentCell(row, 2);
        screen.Flex_DblClick();
        QCOMPARE(screens_->shown, QStringList{QStringLiteral("frmMonthlyBal")});
        QCOMPARE(handed, sizeof(MonthlyHeadCode) < sizeof(qint64) ? 0 : wide);
    }

    // When ledger.log cannot be written the user is told so and no window opens.
    void ledgerLogUnwritable() {
        ProgramFolder folder;
        FinalsBook book;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("ledger.log")));
        TrialBalConsol screen;
        screen.pRpt->click();
        QVERIFY(!screens_->shown.contains(QStringLiteral("frmdosprint")));
        QCOMPARE(DialogScript::shown().size(), 1);
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QVERIFY(DosPrintFile.isEmpty());
    }

    // The chooser sets the order flag and opens the printed trial balance, which prints
    // through the order's template; its text print stays behind a hidden button.
    void chooserAndPrintedTrial() {
        ProgramFolder folder;
        FinalsBook book;
        TrialBal chooser;
        QString printed;
        bool hidden = false;
        QDate date;
        screens_->onShow = [&](QDialog& d) {
            if (auto* p = qobject_cast<TrialBalGroupWise*>(&d)) {
                date = p->mto->date();
                hidden = p->mdosprint->isHidden();
                p->mto->setDate(QDate(2008, 3, 31));
                p->btnok->click();
                printed = pagesText(p->cr);
            }
        };
        chooser.group->click();
        QVERIFY(TrialGroupWise);
        QCOMPARE(date, QDate(2007, 4, 1));
        QVERIFY(hidden);
        QVERIFY(printed.contains(QStringLiteral("GROUP WISE TRIAL BALANCE")));
        QVERIFY(printed.contains(QStringLiteral("    7 TRADING ACCOUNTS")));

        chooser.alphabetical->click();
        QVERIFY(!TrialGroupWise);
        QVERIFY(printed.contains(QStringLiteral("RAM TRADERS , NAGPUR")));
        QCOMPARE(screens_->shown, (QStringList{"TrialBalGroupWise", "preview", "TrialBalGroupWise", "preview"}));

        screens_->shown.clear();
        screens_->onShow = {};
        chooser.detail->click();
        chooser.frmsummary->click();
        QCOMPARE(screens_->shown, (QStringList{"TrialBalConsol", "frmTrialGroupWise"}));

        TrialGroupWise = true;
        TrialBalGroupWise printedTrial;
        printedTrial.mto->setDate(QDate(2008, 3, 31));
        printedTrial.mdosprint_Click();
        QCOMPARE(screens_->shown.last(), QStringLiteral("frmdosprint"));
        QVERIFY(readFile(DosPrintFile).contains("  1          BANK ACCOUNTS"));
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // The statements menu opens the three statements; each prints its rows through its
    // template, with both sides' totals equal.
    void statements() {
        ProgramFolder folder;
        FinalsBook book;
        FinalAccounts menu;
        QCOMPARE(menu.ProfitLossAc->text(), QStringLiteral("Profit && Loss A/c"));
        menu.TradingAc->click();
        menu.ProfitLossAc->click();
        menu.BalanceSheet->click();
        menu.TrialBalances->click();
        QCOMPARE(screens_->shown, (QStringList{"TradingReport", "ProfitLossReport", "frmBalanceSheet", "TrialBal"}));
        screens_->shown.clear();

        TradingReport trading;
        QCOMPARE(trading.mDate->date(), QDate(2008, 3, 31));
        trading.Command1->click();
        QString text = pagesText(trading.cr);
        QVERIFY(text.contains(QStringLiteral("TRADING ACCOUNT AS ON 31/03/2008")));
        QVERIFY(text.contains(QStringLiteral("        Gross Profit")));
        QVERIFY(text.contains(totalLine(QStringLiteral("44,80,000.00"))));

        ProfitLossReport profitLoss;
        profitLoss.Command1->click();
        text = pagesText(profitLoss.cr);
        QVERIFY(text.contains(QStringLiteral("        Net Profit")));
        QVERIFY(text.contains(totalLine(QStringLiteral("2,25,000.50"))));

        frmBalanceSheet sheet;
        sheet.Command1->click();
        text = pagesText(sheet.cr);
        QVERIFY(text.contains(QStringLiteral("Closing Stock ( PULSES )")));
        QVERIFY(text.contains(totalLine(QStringLiteral("1,37,35,000.50"))));
        QCOMPARE(screens_->shown, (QStringList{"preview", "preview", "preview"}));
        QVERIFY(DialogScript::shown().isEmpty());
    }

    // Each statement's buttons answer the access keys of their captions, from the date too:
    // Alt+O builds and shows the statement, Alt+C closes the screen.
    void statementAccessKeys_data() {
        QTest::addColumn<QString>("screen");
        for (const char* s : {"TradingReport", "ProfitLossReport", "frmBalanceSheet"}) QTest::newRow(s) << s;
    }
    void statementAccessKeys() {
        QFETCH(QString, screen);
        ProgramFolder folder;
        FinalsBook book;
        std::unique_ptr<QDialog> s = createScreen(screen);
        QVERIFY(s);
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get(), kEventDeadlineMs));
        auto* date = s->findChild<QDateEdit*>(QStringLiteral("mDate"));
        QVERIFY(date);
        date->setFocus();
        QCOMPARE(s->findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("&Ok"));
        QCOMPARE(s->findChild<QPushButton*>(QStringLiteral("Command2"))->text(), QStringLiteral("&Cancel"));
        // An access key presses its button as a click that takes a moment.
        QTest::keyClick(date, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(screens_->shown, QStringList{"preview"}, kEventDeadlineMs);
        QVERIFY(s->isVisible());
        QTest::keyClick(date, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), kEventDeadlineMs);
    }

    // The annexure opens in station mode with the parties' stations; a missing pick is told;
    // a station is matched without regard to case; group mode lists the groups.
    void annexure() {
        ProgramFolder folder;
        FinalsBook book;
        Annexture screen;
        QVERIFY(screen.OptStn->isChecked());
        QCOMPARE(screen.Label1->text(), QStringLiteral("Select Station :"));
        QCOMPARE(screen.macgrp->count(), 2);
        QCOMPARE(screen.macgrp->itemText(0), QStringLiteral("NAGPUR"));
        QCOMPARE(screen.mason->date(), QDate(2008, 3, 31));

        screen.btnok->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Station Not Selected."));
        QCOMPARE(DialogScript::shown().last().title, QStringLiteral("Warning.."));
        QVERIFY(screens_->shown.isEmpty());

        screen.macgrp->setCurrentIndex(0);
        screen.btnok->click();
        QString text = pagesText(screen.cr);
        QVERIFY(text.contains(QStringLiteral("RAM TRADERS")));
        QVERIFY(text.contains(QStringLiteral("LAXMI STORES")));
        QVERIFY(text.contains(QStringLiteral("Difference : 1450000 Dr")));

        screen.OptLeg->click();
        QCOMPARE(screen.Label1->text(), QStringLiteral("Select Group A/c :"));
        DialogScript::clearShown();
        screen.btnok->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Account Group Not Selected."));
        screen.macgrp->setCurrentIndex(screen.macgrp->findData(7));
        screen.btnok->click();
        text = pagesText(screen.cr);
        QVERIFY(text.contains(QStringLiteral("SHYAM & CO")));
        QVERIFY(!text.contains(QStringLiteral("LAXMI STORES")));
        QVERIFY(text.contains(QStringLiteral("Difference : 1775000.5 Dr")));
        QCOMPARE(screens_->shown, (QStringList{"preview", "preview"}));
    }
};

QTEST_MAIN(TestFinalsScreens)
#include "test_finalsscreens.moc"
