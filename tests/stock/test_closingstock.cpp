// The closing stock the trading account shows: the valuation the user makes on its screen, or
// the year-end processing, whichever ran last; opening the valuation without a change loses
// nothing.

#include "common/runstate.h"
#include "finals/statements.h"
#include "platform/db.h"
#include "stock/screens/closestock.h"
#include "stock/valuationbook.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/stockbuilders.h"
#include "yearend/closingstock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearEnd(2008, 3, 31);

// RICE 135 and SOAP 175 in stock; one trading head bought 10,000 (500 kg) and another sold
// 10,050, a gross profit of 50 before any closing stock. The bought head's closing stock was
// valued at 7,000 before.
struct Book {
    Book() {
        grantRights();
        addStockProduct({.name = QStringLiteral("RICE"), .quantity = 135});
        addStockProduct({.name = QStringLiteral("SOAP"), .quantity = 175});
        const int purchases = addHead(QStringLiteral("PURCHASES"), kTradingGroup);
        addLedgerRow(purchases, 10000, QDate(2007, 5, 1), 4, 1);
        DataDb->run(QStringLiteral("UPDATE Ledger SET Weight = 500 WHERE HeadCode = ?"), {purchases});
        addLedgerRow(addHead(QStringLiteral("SALES"), kTradingGroup), -10050, QDate(2007, 6, 1), 5, 2);
        DataDb->run(QStringLiteral("INSERT INTO RateType (particulars, rate, amount) VALUES ('PURCHASES', 14, 7000)"));
    }
};

// The trading account's closing-stock rows and its gross result, as "particular amount".
QStringList closingAndGross() {
    buildTradingAccount(*DataDb, kYearEnd);
    QStringList out;
    for (const StatementRow& r : tradeActRows(*DataDb))
        if (r.particular.startsWith(QStringLiteral("Closing Stock")) || r.particular.contains(QStringLiteral("Gross")))
            out << r.particular.trimmed() + QStringLiteral(" ") + QString::number(r.amount, 'f', 2);
    return out;
}

// Opens the row's rate (or amount) on the valuation screen, types the figure and presses Enter.
void typeOnRow(CloseStock& screen, int row, QLineEdit* box, const QString& figure) {
    screen.Flex->setCurrentCell(row, 4);
    screen.Flex_DblClick();
    box->setText(figure);
    if (box == screen.txtrate)
        screen.txtrate_KeyUp(Qt::Key_Return);
    else
        screen.txtAmt_KeyUp(Qt::Key_Return);
}

// A key typed into the screen's window, as the display hands it to the focused control.
void typeKey(QDialog& screen, Qt::Key key) { QTest::keyClick(screen.windowHandle(), key); }

}  // namespace

class TestClosingStock : public QObject {
    Q_OBJECT

private slots:
    void tradingAccountFollowsTheLastRun() {
        ProgramFolder folder;
        Book book;
        QCOMPARE(closingAndGross(), QStringList{"Gross Profit 50.00"});

        // RICE 135 x 40 by its rate, SOAP's 3,150 (175 x 18) typed as an amount: 8,550.
        {
            CloseStock screen;
            QCOMPARE(screen.Flex->rowCount(), 2);
            typeOnRow(screen, 0, screen.txtrate, QStringLiteral("40"));
            QCOMPARE(cell(screen.Flex, 0, 5), QStringLiteral("5400"));
            typeOnRow(screen, 1, screen.txtAmt, QStringLiteral("3150"));
            QCOMPARE(screen.totclosing->text(), QStringLiteral("8550"));
            screen.Btnexit->click();
        }
        const QStringList valued{"Closing Stock ( RICE ) -5400.00", "Closing Stock ( SOAP ) -3150.00",
                                 "Gross Profit 8600.00"};
        QCOMPARE(closingAndGross(), valued);

        // The year-end processing run after it: its line, at the amount remembered for its name.
        processClosingStock(*DataDb, kYearEnd);
        const QStringList processed{"Closing Stock ( PURCHASES ) -7000.00", "Gross Profit 7050.00"};
        QCOMPARE(closingAndGross(), processed);

        // Opening the valuation and leaving it without a change keeps the processing's lines and
        // the rates valued before.
        {
            CloseStock screen;
            QCOMPARE(cell(screen.Flex, 0, 5), QStringLiteral("5400"));
            screen.Btnexit->click();
        }
        QCOMPARE(closingAndGross(), processed);

        // A line valued again makes the valuation the last run once more.
        {
            CloseStock screen;
            typeOnRow(screen, 1, screen.txtAmt, QStringLiteral("3150"));
        }
        QCOMPARE(closingAndGross(), valued);
    }

    // A year with a return each way. RICE opens at 100, is bought 50, sold 30 and 1 goes back to its
    // seller: 119. OIL opens at 20, is bought 20, sold 15 and 8 come back from a customer: 33. The
    // trading heads: opening stock 5,600, purchases 3,600 and 640 of the sale return, sales 3,000
    // and 40 of the purchase return. Valued at 40 and 80 the stock is worth 7,400 and the gross
    // profit 10,440 - 9,840 = 600 (leaving out the returns gave 120 and 25, 6,800 and 0).
    void returnsReachTheTradingAccount() {
        ProgramFolder folder;
        grantRights();
        const int rice = addStockProduct({.name = QStringLiteral("RICE"), .quantity = 100});
        const int oil = addStockProduct({.name = QStringLiteral("OIL"), .quantity = 20});
        addStockBill(StockBill::Purchase, QDate(2007, 5, 2), {{rice, 50, 0}, {oil, 20, 0}});
        addStockBill(StockBill::Sale, QDate(2007, 9, 1), {{rice, 30, 0}, {oil, 15, 0}});
        addStockBill(StockBill::PurchaseReturn, QDate(2008, 2, 10), {{rice, 1, 0}});
        addStockBill(StockBill::SaleReturn, QDate(2008, 3, 1), {{oil, 8, 0}});
        const int purchases = addHead(QStringLiteral("PURCHASES"), kTradingGroup, 5600);
        addLedgerRow(purchases, 3600, QDate(2007, 5, 2), 4, 1);
        addLedgerRow(purchases, -40, QDate(2008, 2, 10), 4, 2);
        const int sales = addHead(QStringLiteral("SALES"), kTradingGroup);
        addLedgerRow(sales, -3000, QDate(2007, 9, 1), 5, 3);
        addLedgerRow(sales, 640, QDate(2008, 3, 1), 5, 4);

        CloseStock screen;
        QCOMPARE(cell(screen.Flex, 0, 3), QStringLiteral("119"));
        QCOMPARE(cell(screen.Flex, 1, 3), QStringLiteral("33"));
        typeOnRow(screen, 0, screen.txtrate, QStringLiteral("40"));
        typeOnRow(screen, 1, screen.txtrate, QStringLiteral("80"));
        screen.placesumclose();
        QCOMPARE(screen.totclosing->text(), QStringLiteral("7400"));
        QCOMPARE(
            closingAndGross(),
            (QStringList{"Closing Stock ( RICE ) -4760.00", "Closing Stock ( OIL ) -2640.00", "Gross Profit 600.00"}));
    }

    // One line valued by keys (a double click on RICE, its rate, Enter, Enter): the keyboard goes
    // back to the grid, whose Down and Enter then change no other line.
    void valuingALineLeavesTheOthers() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        addRiceAndOil();
        CloseStock screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QWidget* cells = screen.Flex->viewport();
        QTest::mouseDClick(screen.windowHandle(), Qt::LeftButton, {},
                           cells->mapTo(&screen, screen.Flex->visualItemRect(screen.Flex->item(0, 2)).center()));
        QCOMPARE(focusName(), QStringLiteral("txtrate"));
        for (const QChar c : QStringLiteral("5009.95")) QTest::keyClick(screen.windowHandle(), c.toLatin1());
        typeKey(screen, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtAmt"));
        typeKey(screen, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("Flex"));
        QVERIFY(screen.txtrate->isHidden() && screen.txtAmt->isHidden());
        typeKey(screen, Qt::Key_Down);
        QCOMPARE(screen.Flex->currentRow(), 1);
        typeKey(screen, Qt::Key_Return);
        QVERIFY(screen.isVisible());
        QCOMPARE(rowTexts(screen.Flex, 0).mid(2, 4), (QStringList{"RICE", "100", "5009.95", "500995"}));
        QCOMPARE(rowTexts(screen.Flex, 1).mid(2, 4), (QStringList{"OIL", "200", "5001.7", "1000340"}));
        QCOMPARE(screen.totclosing->text(), QStringLiteral("1501335"));
        QCOMPARE(storedClosingStock(), kRiceValued);
    }

    // An arrow or page key in an open editor, the rate's or the amount's, moves neither the grid's
    // current row nor the editors: the row valued next is the row shown open.
    void keysInAnOpenEditorMoveNothing_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("inAmount");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Each key on the row it would move away from: Down and its kin on RICE, Up and its kin on OIL.
        struct Case {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int row;
        };
        const Case cases[] = {{"Down", Qt::Key_Down, {}, 0},
                              {"PageDown", Qt::Key_PageDown, {}, 0},
                              {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 0},
                              {"Up", Qt::Key_Up, {}, 1},
                              {"PageUp", Qt::Key_PageUp, {}, 1},
                              {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 1}};
        for (const bool inAmount : {false, true})
            for (const Case& c : cases)
                QTest::addRow("%s, %s", inAmount ? "amount" : "rate", c.name)
                    << c.row << inAmount << int(c.key) << int(c.modifiers.toInt());
    }
    void keysInAnOpenEditorMoveNothing() {
        QFETCH(int, row);
        QFETCH(bool, inAmount);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        addRiceAndOil();
        CloseStock screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.Flex->setCurrentCell(row, 2);
        screen.Flex_DblClick();
        QLineEdit* editor = inAmount ? screen.txtAmt : screen.txtrate;
        editor->setFocus(Qt::OtherFocusReason);
        const QRect rateAt = screen.txtrate->geometry(), amountAt = screen.txtAmt->geometry();
        QTest::keyClick(screen.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers::fromInt(modifiers));
        QCOMPARE(screen.Flex->currentRow(), row);
        QCOMPARE(focusName(), editor->objectName());
        QCOMPARE(screen.txtrate->geometry(), rateAt);
        QCOMPARE(screen.txtAmt->geometry(), amountAt);
        QVERIFY(screen.txtrate->isVisible() && screen.txtAmt->isVisible());
        // The figure typed then goes to the row shown open, and no other.
        editor->setText(QStringLiteral("7"));
        QTest::keyClick(screen.windowHandle(), Qt::Key_Return);
        QCOMPARE(cell(screen.Flex, row, inAmount ? 5 : 4), QStringLiteral("7"));
        QCOMPARE(cell(screen.Flex, 1 - row, 4), row == 0 ? QStringLiteral("5001.7") : QStringLiteral("0"));
    }

    // The editors write to the row they were opened for, whichever row the grid shows as current,
    // and once closed their Enter does nothing.
    void editorsWriteToTheirOwnRow() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        addRiceAndOil();
        CloseStock screen;
        screen.Flex->setCurrentCell(0, 4);
        screen.Flex_DblClick();
        screen.Flex->setCurrentCell(1, 4);  // a click on OIL while RICE is open
        screen.txtrate->setText(QStringLiteral("5009.95"));
        screen.txtrate_KeyUp(Qt::Key_Return);
        screen.txtAmt_KeyUp(Qt::Key_Return);
        QCOMPARE(storedClosingStock(), kRiceValued);

        screen.txtrate->setText(QStringLiteral("1"));
        screen.txtAmt->setText(QStringLiteral("1"));
        screen.txtrate_KeyUp(Qt::Key_Return);
        screen.txtAmt_KeyUp(Qt::Key_Return);
        QCOMPARE(rowTexts(screen.Flex, 0).mid(4, 2), (QStringList{"5009.95", "500995"}));
        QCOMPARE(rowTexts(screen.Flex, 1).mid(4, 2), (QStringList{"5001.7", "1000340"}));
        QCOMPARE(storedClosingStock(), kRiceValued);
    }
};

QTEST_MAIN(TestClosingStock)
#include "test_closingstock.moc"
