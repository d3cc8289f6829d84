#include "common/databasefiles.h"
#include "common/lookups.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "ledgers/drilldown.h"
#include "ledgers/screens/frmmonthlybal.h"
#include "ledgers/screens/frmshowclosing.h"
#include "ledgers/screens/frmtypetrail.h"
#include "ledgers/screens/ledgerkit.h"
#include "ledgers/screens/ledgermonthly.h"
#include "ledgers/screens/ledgerreport.h"
#include "ledgers/screens/ledgerroad.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "platform/settings.h"
#include "print/pagedtext.h"
#include "print/textreport.h"
#include "shell/menu.h"
#include "shell/screens/frmdosprint.h"
#include "shell/screens/screenregistry.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/ledgerbuilders.h"
#include "support/ledgerscreens.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// A stand-in for a voucher screen: records the hand-over it finds on arrival.
struct Arrival {
    bool fromLedger = false;
    bool viewOnly = false;
    QString vrNo;
    int saleType = 0;
    QDate date;
    int count = 0;
};
Arrival arrival;

class StandIn : public QDialog {
public:
    explicit StandIn(QWidget* parent) : QDialog(parent) {
        arrival.fromLedger = FromLedger;
        arrival.viewOnly = LedgerViewOnly;
        arrival.vrNo = LedgerVrNo.toString();
        arrival.saleType = SaleType;
        arrival.date = LedgerVrDate;
        ++arrival.count;
        // A voucher corrected on its screen: the ledger shows it when it is built again.
        DataDb->run(QStringLiteral("UPDATE Ledger SET Amount = -450 WHERE VrType = 1 AND VrNo = 1 AND Amount = -400"));
    }
};

// The row is selected and wholly in the grid's view.
bool shownInView(const QTableWidget* grid, int row) {
    const QRect line = grid->visualRect(grid->model()->index(row, 0))
                           .united(grid->visualRect(grid->model()->index(row, grid->columnCount() - 1)));
    return grid->selectionModel()->isRowSelected(row, {}) && line.top() >= 0
        && line.top() + grid->rowHeight(row) <= grid->viewport()->height();
}

}  // namespace

class TestLedgerScreens : public QObject {
    Q_OBJECT

    std::optional<ScriptedScreens> screens_;  // scripted boxes and modal screens, one script per test function

private slots:
    void init() { screens_.emplace(); }
    void cleanup() {
        screens_.reset();
        unregisterScreen(QStringLiteral("CashTransNew"));
        unregisterScreen(QStringLiteral("frmsaleentry"));
    }

    // The ledger of the party: the opening line, every row with its running balance, a closing
    // balance equal to the head's balance, the party details, and the particulars of a line
    // whole in the box under the grid.
    void ledgerOfParty() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        PartyLedger open(b);
        LedgerMonthly& l = open.ledger;
        QTableWidget* grid = l.Flex;
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(gridText(grid, 0, 2), QStringLiteral("Opening Balance"));
        QCOMPARE(gridText(grid, 0, 5), QStringLiteral("1,000.00"));
        QCOMPARE(gridText(grid, 0, 7), QStringLiteral("1,000.00 Dr."));
        const QStringList balances{QStringLiteral("2,130.00 Dr."), QStringLiteral("1,730.00 Dr."),
                                   QStringLiteral("1,880.00 Dr."), QStringLiteral("1,850.00 Dr."),
                                   QStringLiteral("1,600.00 Dr.")};
        for (int r = 1; r <= 5; ++r) QCOMPARE(gridText(grid, r, 7), balances.at(r - 1));
        QCOMPARE(gridText(grid, 1, 1), QStringLiteral("VAT"));
        QCOMPARE(gridText(grid, 2, 6), QStringLiteral("400.00"));
        QCOMPARE(gridText(grid, 5, 7), QStringLiteral("%1 Dr.").arg(QStringLiteral("1,600.00")));
        QCOMPARE(GetHeadBalance(*DataDb, b.party), 1600.0);
        QCOMPARE(l.mstation->text(), QStringLiteral("KOTA"));
        QCOMPARE(l.mcst->text(), QStringLiteral("TIN 0812"));

        grid->setCurrentCell(2, 2);
        QCOMPARE(l.desc->text(), b.longParticulars);
        grid->setCurrentCell(0, 2);
        QCOMPARE(l.desc->text(), QString());

        // "Show" for another period: the rows before it move into the opening.
        l.frdate->setDate(QDate(2007, 5, 6));
        l.display_Click();
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(gridText(grid, 0, 7), QStringLiteral("1,880.00 Dr."));
    }

    // The ledger sees its keys before its controls: Esc closes it from each of them.
    void ledgerClosesOnEscFromEveryControl_data() {
        QTest::addColumn<QString>("control");
        for (const char* c : {"frdate", "trdate", "display", "Flex", "desc", "cmddostprint", "pRpt", "ok"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void ledgerClosesOnEscFromEveryControl() {
        QFETCH(QString, control);
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        PartyLedger open(b);
        LedgerMonthly& l = open.ledger;
        l.show();
        QVERIFY(QTest::qWaitForWindowActive(&l, kEventDeadlineMs));
        auto* w = l.findChild<QWidget*>(control);
        QVERIFY(w);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!l.isVisible());
    }

    void showWithoutHead() {
        ProgramFolder folder;
        LedgerMonthly l;
        l.display_Click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Please check out for account head ..."));
        QCOMPARE(DialogScript::shown().constLast().title, QStringLiteral("Warning ..."));
    }

    // "&DOS-PRINT" writes ledger.txt as the golden file and shows it in the text-print window;
    // "&PRINT" fills ledger.rpt with the opening line and the same running balance.
    void prints() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        PartyLedger open(b);
        int dosWindows = 0;
        QStringList pages;
        setModalHook([&](QDialog& d) {
            if (qobject_cast<frmdosprint*>(&d)) ++dosWindows;
            return int(QDialog::Rejected);
        });
        open.ledger.cmddostprint_Click();
        QCOMPARE(dosWindows, 1);
        QCOMPARE(DosPrintFile, folder.file(QStringLiteral("ledger.txt")));
        BAHI_COMPARE_GOLDEN(readFile(DosPrintFile), QStringLiteral("golden/ledger_party.txt"));

        open.ledger.pRpt_Click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(open.ledger.crrepo.pages().size(), 1);
        const QString text = open.ledger.crrepo.pages().at(0).join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("DEMO TRADING COMPANY")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Account : RAM LAL & SONS")));
        QVERIFY(text.contains(QStringLiteral("Address : MAIN BAZAR")));
        QVERIFY(text.contains(QStringLiteral("Opening Balance")));
        QVERIFY(text.contains(QStringLiteral("CASH RECD. FROM RAM LAL'S SHOP")));
        QVERIFY(text.contains(QStringLiteral("Closing Balance")));
        const QString closing = open.ledger.crrepo.pages().at(0).filter(QStringLiteral("Closing Balance")).value(0);
        QVERIFY2(closing.endsWith(QStringLiteral("1,600.00 Dr.")), qPrintable(closing));
    }

    // The opening caption is shown whole: it runs on into the empty date cell after the narrow
    // voucher number column; a line built again keeps no span of an earlier build.
    // A print that fails after its first page reached the file: the failure is told, no window
    // opens, and the part written is not left named as the report to print.
    void aPrintThatStopsIsNotLeftToPrint() {
        ProgramFolder folder;
        int dosWindows = 0;
        setModalHook([&](QDialog& d) {
            if (qobject_cast<frmdosprint*>(&d)) ++dosWindows;
            return int(QDialog::Rejected);
        });
        QWidget parent;
        showPagedText(QStringLiteral("ledger.txt"), &parent, [](PagedText& out) {
            PagedText::Paging onePerPage;
            onePerPage.linesPerPage = 1;
            out.setPaging(onePerPage);
            out.line(QStringLiteral("FIRST PAGE"));
            out.count();
            out.breakPageIfFull();
            throw DbError(QStringLiteral("The data file could not be read."));
        });
        QCOMPARE(dosWindows, 0);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("The data file could not be read."));
        QVERIFY(readFile(folder.file(QStringLiteral("ledger.txt"))).contains("FIRST PAGE"));
        QVERIFY(DosPrintFile.isEmpty());
    }

    void openingCaptionShownWhole() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        PartyLedger open(b);
        QTableWidget* grid = open.ledger.Flex;
        QCOMPARE(gridText(grid, 0, 2), QStringLiteral("Opening Balance"));
        int room = 0;
        for (int c = 2; c < 2 + grid->columnSpan(0, 2); ++c) room += grid->columnWidth(c);
        QVERIFY(grid->fontMetrics().horizontalAdvance(QStringLiteral("Opening Balance")) + 6 <= room);
        QCOMPARE(grid->columnSpan(1, 2), 1);
    }

    // A double click opens the voucher of the line by its screen's name, for looking only when
    // the user lacks the edit right; the ledger is built again afterwards.
    void drillDown_data() {
        QTest::addColumn<QVariant>("editRight");
        QTest::addColumn<bool>("viewOnly");
        QTest::newRow("no edit right") << QVariant(0) << true;
        QTest::newRow("no rights row") << QVariant() << true;
        QTest::newRow("edit right") << QVariant(-1) << false;
    }
    void drillDown() {
        QFETCH(QVariant, editRight);
        QFETCH(bool, viewOnly);
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        EditRight = editRight;
        registerScreen(QStringLiteral("CashTransNew"), [](QWidget* p) { return std::make_unique<StandIn>(p); });
        registerScreen(QStringLiteral("frmsaleentry"), [](QWidget* p) { return std::make_unique<StandIn>(p); });
        PartyLedger open(b);
        arrival = {};
        open.ledger.Flex->setCurrentCell(2, 0);
        open.ledger.Flex_DblClick();
        QCOMPARE(arrival.count, 1);
        QVERIFY(arrival.fromLedger);
        QCOMPARE(arrival.viewOnly, viewOnly);
        QCOMPARE(arrival.vrNo, QStringLiteral("1"));
        QCOMPARE(arrival.date, QDate(2007, 5, 5));
        QVERIFY(!FromLedger);
        QVERIFY(!LedgerViewOnly);
        // Built again: the corrected amount, and the account with its station.
        QCOMPARE(gridText(open.ledger.Flex, 2, 6), QStringLiteral("450.00"));
        QCOMPARE(gridText(open.ledger.Flex, 5, 7), QStringLiteral("1,550.00 Dr."));
        QCOMPARE(open.ledger.acLabel->text(), QStringLiteral("RAM LAL & SONS KOTA"));

        // A sale line hands over its own sale type; the opening line opens nothing.
        SaleType = 2;
        open.ledger.Flex->setCurrentCell(1, 0);
        open.ledger.Flex_DblClick();
        QCOMPARE(arrival.count, 2);
        QCOMPARE(arrival.saleType, 1);
        open.ledger.Flex->setCurrentCell(0, 0);
        open.ledger.Flex_DblClick();
        QCOMPARE(arrival.count, 2);
        QVERIFY(!FromLedger);
    }

    // The ledger opens with its first lines in view (the whole small ledger fits) and its last line,
    // the closing balance, current; back from a voucher, the grid keeps the keyboard and the line
    // that opened the voucher is current, shown and in view.
    void ledgerLinesInView() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        registerScreen(QStringLiteral("CashTransNew"), [](QWidget* p) { return std::make_unique<StandIn>(p); });
        PartyLedger open(b);
        QTableWidget* grid = open.ledger.Flex;
        open.ledger.show();
        QVERIFY(QTest::qWaitForWindowActive(&open.ledger, kEventDeadlineMs));
        QVERIFY(postedEventsHandled());
        QCOMPARE(grid->rowAt(0), 0);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(grid->currentRow(), 5);
        QVERIFY(shownInView(grid, 5));

        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentCell(2, 0);
        open.ledger.Flex_DblClick();
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), QStringLiteral("Flex"), kEventDeadlineMs);
        QVERIFY(postedEventsHandled());
        QCOMPARE(grid->currentRow(), 2);
        QVERIFY(shownInView(grid, 2));
        QCOMPARE(grid->rowAt(0), 0);
    }

    // The road from the menu: list of heads, months of the chosen head, the ledger of a month,
    // back to a new list, and out; never more than list-or-months with a ledger above it.
    void road() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        frmtypetrail menu;
        QVERIFY(!menu.Command1->isVisible());
        QStringList seen;
        int depth = 0;
        int maxDepth = 0;
        int lists = 0;
        QString ledgerClosing;
        QStringList monthBalances;
        std::function<void(QDialog&)> handle = [&](QDialog& d) {
            if (auto* list = qobject_cast<frmShowClosing*>(&d)) {
                if (++lists == 1) {
                    QTest::keyClicks(list->txtName, QStringLiteral("ram"));
                    QCOMPARE(list->FlexGrid->rowCount(), 1);
                    list->FlexGrid->setCurrentCell(0, 1);
                    QCOMPARE(list->txtClosBalace->text(), QStringLiteral("1,600.00 Dr."));
                    QTest::keyClick(list->FlexGrid, Qt::Key_Return);
                }
            } else if (auto* months = qobject_cast<frmMonthlyBal*>(&d)) {
                QCOMPARE(months->LblName->text(), QStringLiteral("RAM LAL & SONS"));
                QCOMPARE(months->lblstation->text(), QStringLiteral("KOTA"));
                for (int r = 1; r <= 12; ++r) monthBalances << gridText(months->FlexGrid, r, 4);
                QCOMPARE(gridText(months->FlexGrid, 13, 2), QStringLiteral("1,280.00"));
                QCOMPARE(gridText(months->FlexGrid, 13, 3), QStringLiteral("680.00"));
                // The opening and total rows hold no head and open nothing.
                months->FlexGrid->setCurrentCell(0, 1);
                QTest::keyClick(months->FlexGrid, Qt::Key_Return);
                months->openLedger(13);
                months->FlexGrid->setCurrentCell(5, 1);  // August: the whole year
                QTest::keyClick(months->FlexGrid, Qt::Key_Return);
                QTest::keyClick(months->FlexGrid, Qt::Key_Escape);
            } else if (auto* ledger = qobject_cast<LedgerMonthly*>(&d)) {
                QVERIFY(FromTrial);
                QCOMPARE(ledger->frdate->date(), QDate(2007, 4, 1));
                QCOMPARE(ledger->acLabel->text(), QStringLiteral("RAM LAL & SONS"));
                ledgerClosing = gridText(ledger->Flex, ledger->Flex->rowCount() - 1, 7);
            }
        };
        setModalHook([&](QDialog& d) {
            seen << d.objectName();
            maxDepth = qMax(maxDepth, ++depth);
            handle(d);
            --depth;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(menu.cmdall, Qt::LeftButton);
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("frmShowClosing"), QStringLiteral("frmMonthlyBal"),
                              QStringLiteral("LedgerMonthly"), QStringLiteral("frmShowClosing")}));
        QCOMPARE(maxDepth, 2);
        QVERIFY(!FromTrial);
        QCOMPARE(ledgerClosing, QStringLiteral("1,600.00 Dr."));
        QCOMPARE(monthBalances.constLast(), ledgerClosing);
        QCOMPARE(monthBalances.at(3), QStringLiteral("1,850.00 Dr."));  // July, no movement
    }

    // The period ledger: a head chosen by group, find text and list; one period for the opening
    // and the rows; its text print is the ledger on the screen; a sale bill line hands over its
    // own sale type, other lines open nothing.
    void periodLedger() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        EditRight = -1;
        registerScreen(QStringLiteral("frmsaleentry"), [](QWidget* p) { return std::make_unique<StandIn>(p); });
        registerScreen(QStringLiteral("CashTransNew"), [](QWidget* p) { return std::make_unique<StandIn>(p); });
        LedgerReport r;
        QCOMPARE(r.comhead->itemText(0), QStringLiteral("All Group"));
        r.display_Click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Please check out for account head ..."));
        r.comhead->setCurrentIndex(r.comhead->findText(QStringLiteral("SUNDRY DEBTORS")));
        QCOMPARE(r.AcHead->count(), 2);
        r.mfindAcchead->selectAll();  // as the box does when it gets the focus
        QTest::keyClicks(r.mfindAcchead, QStringLiteral("ram"));
        QCOMPARE(r.mfindAcchead->text(), QStringLiteral("RAM"));
        QCOMPARE(r.AcHead->count(), 1);
        clickRow(r.AcHead, 0);
        QCOMPARE(r.acLabel->text(), QStringLiteral("RAM LAL & SONS , "));
        QCOMPARE(r.Flex->rowCount(), 6);
        QCOMPARE(gridText(r.Flex, 0, 7), QStringLiteral("1,000.00 Dr."));
        QCOMPARE(gridText(r.Flex, 5, 7), QStringLiteral("1,600.00 Dr."));

        // A changed picker is not yet the period shown: choosing the head again keeps the year.
        r.frdate->setDate(QDate(2007, 5, 6));
        r.AcHead_DblClick();
        QCOMPARE(gridText(r.Flex, 0, 7), QStringLiteral("1,000.00 Dr."));
        r.display_Click();
        QCOMPARE(r.fDate->text(), QStringLiteral("06/05/07"));
        QCOMPARE(gridText(r.Flex, 0, 7), QStringLiteral("1,880.00 Dr."));
        QCOMPARE(r.Flex->rowCount(), 3);

        r.cmddostprint_Click();
        const QString text = fromCp1252(readFile(folder.file(QStringLiteral("ledger.txt"))));
        QVERIFY(text.contains(QStringLiteral("Account Head : RAM LAL & SONS , ")));
        QVERIFY(text.contains(QStringLiteral("From : 06/05/07")));
        QVERIFY(text.contains(QStringLiteral("Opening Balance :                          1,880.00 Dr.   1000  Dr.")));
        QVERIFY(!text.contains(QStringLiteral("Sale Bill No. 1")));

        // The sale bill of the year, then the opening line, then a cash line.
        r.display_Click();
        r.frdate->setDate(QDate(2007, 4, 1));
        r.display_Click();
        arrival = {};
        SaleType = 2;
        r.Flex->setCurrentCell(1, 0);
        QTest::keyClick(r.Flex, Qt::Key_Return);
        QCOMPARE(arrival.count, 1);
        QCOMPARE(arrival.saleType, 1);
        QCOMPARE(arrival.vrNo, QStringLiteral("1"));
        QVERIFY(!FromLedger);
        r.Flex->setCurrentCell(0, 0);
        r.Flex_DblClick();
        r.Flex->setCurrentCell(2, 0);
        r.Flex_DblClick();
        QCOMPARE(arrival.count, 1);
    }

    // Opened by the detailed trial balance for one head: the list is hidden and a head chosen in
    // it shows the handed-over head again.
    // Esc steps back from the ledger to the head list, to the find box, then closes the screen;
    // Enter in the list goes to the ledger.
    void periodLedgerKeys() {
        ProgramFolder folder;
        buildSmallBook();
        LedgerReport r;
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r, kEventDeadlineMs));
        r.AcHead->setFocus();
        QTest::keyClick(r.AcHead, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Flex"));
        QTest::keyClick(r.Flex, Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("AcHead"));
        QTest::keyClick(r.AcHead, Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("mfindAcchead"));
        QTest::keyClick(r.mfindAcchead, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mfindAcchead"));
        QVERIFY(r.isVisible());
        QTest::keyClick(r.mfindAcchead, Qt::Key_Escape);
        QVERIFY(!r.isVisible());
    }

    void periodLedgerFromTrial() {
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        FromTrial = true;
        LedgerAccount = QStringLiteral("SALES A/C , ");
        bool checked = false;
        setModalHook([&](QDialog& d) {
            auto* r = qobject_cast<LedgerReport*>(&d);
            if (!r) return int(QDialog::Rejected);
            checked = !r->AcHead->isVisibleTo(r) && !r->AcName->isVisibleTo(r) && r->Flex->rowCount() == 3
                && gridText(r->Flex, 2, 7) == QStringLiteral("1,500.00 Cr.");
            r->AcHead->setVisible(true);
            clickRow(r->AcHead, 0);
            checked = checked && r->acLabel->text() == QStringLiteral("SALES A/C , ")
                && gridText(r->Flex, 2, 7) == QStringLiteral("1,500.00 Cr.");
            return int(QDialog::Rejected);
        });
        showPeriodLedger(nullptr, LedgerAccount, 18, b.sales, QDate(2007, 4, 1), QDate(2008, 3, 31), 0);
        QVERIFY(checked);

        // An opener may call the build by name, with the group as a number or numeric text.
        LedgerReport r;
        QVERIFY(QMetaObject::invokeMethod(&r, "ShowLedDetails", Q_ARG(QVariant, QStringLiteral("18")),
                                          Q_ARG(qint64, b.sales), Q_ARG(QDate, QDate(2007, 4, 1)),
                                          Q_ARG(QDate, QDate(2007, 4, 30)), Q_ARG(double, 0.0)));
        FromTrial = false;
        QCOMPARE(r.Flex->rowCount(), 3);
        QCOMPARE(r.fDate->text(), QStringLiteral("01/04/07"));
        QCOMPARE(r.tDate->text(), QStringLiteral("30/04/07"));
        r.display_Click();  // the handed-over head is the screen's head
        QCOMPARE(gridText(r.Flex, 2, 7), QStringLiteral("1,500.00 Cr."));
    }

    // A head numbered beyond 32 bits: the period ledger called by name builds its rows, and the
    // road from the head list shows its months and the ledger of a month.
    void headCodeBeyond32Bits() {
        ProgramFolder folder;
        const qint64 wide = 5000000001LL;
        DataDb->run(QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName, OpnBalance) "
                                   "VALUES (?, 7, 'WIDE TRADERS', 1000)"),
                    {wide});
        DataDb->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrNo, VrDate, Amount, HeadCode, GpCode, VrType) "
                                   "VALUES (1, 1, '2007-06-01', 250, ?, 7, 3)"),
                    {wide});
        FromTrial = true;
        LedgerReport period;
        QVERIFY(QMetaObject::invokeMethod(&period, "ShowLedDetails", Q_ARG(QVariant, QVariant(7)), Q_ARG(qint64, wide),
                                          Q_ARG(QDate, QDate(2007, 4, 1)), Q_ARG(QDate, QDate(2008, 3, 31)),
                                          Q_ARG(double, 1000.0)));
        FromTrial = false;
        QCOMPARE(period.Flex->rowCount(), 2);  // the opening line and the head's row
        QCOMPARE(gridText(period.Flex, 1, 7), QStringLiteral("1,250.00 Dr."));

        QString june, ledgerClosing;
        setModalHook([&](QDialog& d) {
            if (auto* months = qobject_cast<frmMonthlyBal*>(&d)) {
                june = gridText(months->FlexGrid, 3, 2);
                months->openLedger(3);
            } else if (auto* ledger = qobject_cast<LedgerMonthly*>(&d)) {
                ledgerClosing = gridText(ledger->Flex, ledger->Flex->rowCount() - 1, 7);
            }
            return int(QDialog::Rejected);
        });
        runHeadListRoadFrom(nullptr, wide, QStringLiteral("WIDE TRADERS"), QString());
        QCOMPARE(june, QStringLiteral("250.00"));
        QCOMPARE(ledgerClosing, QStringLiteral("1,250.00 Dr."));
    }

    // The menu reaches the ledger menu and, behind a button it does not show, the period ledger.
    void reachedThroughTheMenu() {
        const auto ledgerMenu = menuEntry(ReportMenu, 3);
        QVERIFY(ledgerMenu && ledgerMenu->screen == QStringLiteral("frmtypetrail"));
        const auto period = menuEntry(ReportMenu, 9);
        QVERIFY(period && period->screen == QStringLiteral("LedgerReport"));
        for (const char* name : {"frmtypetrail", "LedgerReport", "frmShowClosing", "frmMonthlyBal"})
            QVERIFY2(isScreenRegistered(QString::fromLatin1(name)), name);
    }

    // Opened from a trial balance, Esc (from any control) leaves the months for a new trial
    // balance; "&Close" always goes to a new list of heads.
    void monthsFromTrial_data() {
        QTest::addColumn<QString>("escFrom");  // empty: "&Close" is pressed
        QTest::addColumn<QStringList>("seen");
        const QStringList toTrial{QStringLiteral("frmMonthlyBal"), QStringLiteral("TrialBalance")};
        QTest::newRow("Esc in the grid") << "FlexGrid" << toTrial;
        QTest::newRow("Esc on Print") << "CmdPrint" << toTrial;
        QTest::newRow("Close") << QString()
                               << QStringList{QStringLiteral("frmMonthlyBal"), QStringLiteral("frmShowClosing")};
    }
    void monthsFromTrial() {
        QFETCH(QString, escFrom);
        QFETCH(QStringList, seen);
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        registerScreen(QStringLiteral("TrialBalance"), [](QWidget* p) {
            auto d = std::make_unique<QDialog>(p);
            d->setObjectName(QStringLiteral("TrialBalance"));
            return d;
        });
        MonthlyHeadCode = b.party;
        MonthlyFromTrial = true;
        QStringList shown;
        setModalHook([&](QDialog& d) {
            shown << d.objectName();
            if (auto* months = qobject_cast<frmMonthlyBal*>(&d)) {
                if (!escFrom.isEmpty())
                    QTest::keyClick(months->findChild<QWidget*>(escFrom), Qt::Key_Escape);
                else
                    months->cmdClose->click();
            }
            return int(QDialog::Rejected);
        });
        showMonthlyBalances(nullptr);
        unregisterScreen(QStringLiteral("TrialBalance"));
        QCOMPARE(shown, seen);
    }

    // A find text that matches nothing turns the box red; Refresh lists every head again.
    void listFind() {
        ProgramFolder folder;
        buildSmallBook();
        frmShowClosing list;
        const int all = list.FlexGrid->rowCount();
        QTest::keyClicks(list.txtName, QStringLiteral("zz'"));
        QCOMPARE(list.txtName->text(), QStringLiteral("zz"));
        QCOMPARE(list.FlexGrid->rowCount(), 0);
        QCOMPARE(backColor(list.txtName), QColor(255, 0, 0));
        QTest::keyClick(list.FlexGrid, Qt::Key_Return);  // nothing to open
        QVERIFY(!list.chosen());
        QTest::mouseClick(list.cmdRefresh, Qt::LeftButton);
        QCOMPARE(list.FlexGrid->rowCount(), all);
        QCOMPARE(list.txtName->text(), QStringLiteral("zz"));
        QCOMPARE(backColor(list.txtName), QColor(255, 255, 255));
    }
    // F1 starts the calculator from every control of the screens that bind it: here, where the
    // one set up is missing, each F1 tells so once.
    void calculatorFromEveryControl_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("ledger") << QStringLiteral("LedgerMonthly");
        QTest::newRow("month-wise balances") << QStringLiteral("frmMonthlyBal");
        QTest::newRow("closing balances") << QStringLiteral("frmShowClosing");
    }
    void calculatorFromEveryControl() {
        QFETCH(QString, screen);
        ProgramFolder folder;
        const SmallBook b = buildSmallBook();
        std::optional<PartyLedger> ledger;
        std::unique_ptr<QDialog> registered;
        QDialog* s = nullptr;
        if (screen == QLatin1String("LedgerMonthly")) {
            ledger.emplace(b);
            s = &ledger->ledger;
        } else {
            MonthlyHeadCode = b.party;
            registered = createScreen(screen);
            s = registered.get();
        }
        QVERIFY(s);
        setSetting(keys::calculator, folder.file(QStringLiteral("no-calculator")));
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s, kEventDeadlineMs));
        QStringList wrong;
        for (QWidget* w : s->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisible() || w->focusProxy()) continue;
            DialogScript::clearShown();
            QTest::keyClick(w, Qt::Key_F1);
            if (shownTexts().size() != 1
                || !shownTexts().constFirst().contains(QLatin1String("no-calculator was not found")))
                wrong << w->objectName() + QLatin1String(": ") + shownTexts().join(QLatin1Char('|'));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        QVERIFY(s->isVisible());
    }

    // Down in a find box takes the focus to its list: the closing balances' names, and the period
    // ledger's heads, whose current head then goes back to the first.
    void findBoxDownGoesToTheList() {
        ProgramFolder folder;
        buildSmallBook();
        frmShowClosing closing;
        closing.show();
        QVERIFY(QTest::qWaitForWindowActive(&closing, kEventDeadlineMs));
        closing.txtName->setFocus(Qt::TabFocusReason);
        QTest::keyClick(closing.txtName, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("FlexGrid"));
        closing.close();

        LedgerReport r;
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r, kEventDeadlineMs));
        QVERIFY(r.AcHead->count() > 2);
        r.mfindAcchead->setFocus(Qt::TabFocusReason);
        QTest::keyClick(r.mfindAcchead, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("AcHead"));
        r.AcHead->setCurrentRow(2);
        r.mfindAcchead->setFocus(Qt::TabFocusReason);
        QTest::keyClick(r.mfindAcchead, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("AcHead"));
        QCOMPARE(r.AcHead->currentRow(), 0);
    }

    // The period ledger's find box: "PARTY 20" typed and Down choose PARTY 200 (shown highlighted)
    // and give the list the keyboard; the next Down chooses PARTY 201, and Up PARTY 200 again.
    void findThenDownDownChoosesTheSecondHead() {
        ProgramFolder folder;
        buildSmallBook();
        for (const char* name : {"PARTY 100", "PARTY 200", "PARTY 201", "PARTY 202"})
            addHead(QString::fromLatin1(name), 10);
        LedgerReport r;
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r, kEventDeadlineMs));
        r.mfindAcchead->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(r.mfindAcchead, QStringLiteral("party 20"));
        QCOMPARE(r.AcHead->count(), 3);
        QTest::keyClick(r.mfindAcchead, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("AcHead"));
        QCOMPARE(r.acLabel->text(), QStringLiteral("PARTY 200 , "));
        QCOMPARE(shownRow(r.AcHead), 0);
        QTest::keyClick(r.AcHead, Qt::Key_Down);
        QCOMPARE(r.acLabel->text(), QStringLiteral("PARTY 201 , "));
        QCOMPARE(shownRow(r.AcHead), 1);
        QTest::keyClick(r.AcHead, Qt::Key_Up);
        QCOMPARE(r.acLabel->text(), QStringLiteral("PARTY 200 , "));
    }
};

QTEST_MAIN(TestLedgerScreens)
#include "test_ledgerscreens.moc"
