#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "ledgers/drilldown.h"
#include "ledgers/screens/ledgerbazaar.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// What a voucher screen opened from the ledger found on arrival.
struct Arrival {
    QString screen;
    QString vrNo;
    QDate date;
    bool fromLedger = false;
    int count = 0;
};
Arrival arrival;

// The factory reads LedgerVrNo, LedgerVrDate and FromLedger while the screen is being created,
// which is the only time they are set. The test then checks the copies after the globals have been
// cleared.
ScreenFactory standIn(const QString& name) {
    return [name](QWidget* parent) {
        arrival.screen = name;
        arrival.vrNo = LedgerVrNo.toString();
        arrival.date = LedgerVrDate;
        arrival.fromLedger = FromLedger;
        ++arrival.count;
        return std::make_unique<QDialog>(parent);
    };
}

}  // namespace

class TestBazaarScreen : public QObject {
    Q_OBJECT

private slots:
    void init() {
        DialogScript::begin();
        setModalHook([](QDialog&) { return int(QDialog::Rejected); });
        registerScreen(QStringLiteral("CashTransNew"), standIn(QStringLiteral("CashTransNew")));
        registerScreen(QStringLiteral("frmReceipts"), standIn(QStringLiteral("frmReceipts")));
    }
    void cleanup() {
        unregisterScreen(QStringLiteral("CashTransNew"));
        unregisterScreen(QStringLiteral("frmReceipts"));
        setModalHook({});
        DialogScript::end();
        UserId = 1;
    }

    // Enter on a line of the party's ledger opens the voucher behind it, for the administrator
    // only; a receipt line opens nothing from this ledger. The hand-over is cleared afterwards.
    void lineOpensItsVoucher_data() {
        // Row 0 is the opening line, row 1 the cash-book line (voucher 11 of 5/5/2007) and row 2
        // the receipt. User 1 is the one the cases treat as administrator.
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("screen");
        QTest::newRow("cash voucher") << 1 << 1 << QStringLiteral("CashTransNew");
        QTest::newRow("receipt") << 1 << 2 << QString();
        QTest::newRow("opening line") << 1 << 0 << QString();
        QTest::newRow("not the administrator") << 2 << 1 << QString();
    }
    void lineOpensItsVoucher() {
        QFETCH(int, user);
        QFETCH(int, row);
        QFETCH(QString, screen);
        ProgramFolder folder;
        const int ram = addHead(QStringLiteral("RAM TRADERS"), 10);
        addParty(ram);
        DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = 1 WHERE PartyCode = ?"), {ram});  // MAIN BAZAAR
        addLedgerRow(ram, 500, QDate(2007, 5, 5), 1, 11);                                              // cash book
        addLedgerRow(ram, -200, QDate(2007, 6, 1), 13, 12);                                            // receipt
        UserId = user;
        arrival = {};

        Ledgerbazaar ledger;
        // Choosing RAM's head builds its ledger: the opening line plus the two rows, hence 3.
        clickRow(ledger.AcHead, 0);
        QCOMPARE(ledger.Flex->rowCount(), 3);
        QCOMPARE(gridText(ledger.Flex, 1, 0), QStringLiteral("CB"));
        QCOMPARE(gridText(ledger.Flex, 2, 0), QStringLiteral("RC"));
        ledger.Flex->setCurrentCell(row, 0);
        QTest::keyClick(ledger.Flex, Qt::Key_Return);

        QCOMPARE(arrival.count, screen.isEmpty() ? 0 : 1);
        if (!screen.isEmpty()) {
            QCOMPARE(arrival.screen, screen);
            QVERIFY(arrival.fromLedger);
            QCOMPARE(arrival.vrNo, QStringLiteral("11"));
            QCOMPARE(arrival.date, QDate(2007, 5, 5));
        }
        // The hand-over globals must be cleared whether or not a voucher opened.
        QVERIFY(!FromLedger);
        QVERIFY(!LedgerViewOnly);
        QVERIFY(!LedgerVrDate.isValid());
        QCOMPARE(ledger.Flex->rowCount(), 3);  // the ledger is shown again
    }
    // The bazaar page's find box shows the focus colour while focused, its text selected, and
    // white after; Down there takes the first bazaar into the list, and Enter shows its ledger;
    // on the ledger Delete moves to the next party and Space marks a line (refused without the
    // edit right), never the opening line.
    void keysOfTheBazaarPageAndLedger() {
        ProgramFolder folder;
        const int ram = addHead(QStringLiteral("RAM TRADERS"), 10);
        const int shyam = addHead(QStringLiteral("SHYAM TRADERS"), 10);
        for (const int party : {ram, shyam}) {
            addParty(party);
            DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = 1 WHERE PartyCode = ?"), {party});
        }
        addLedgerRow(ram, 500, QDate(2007, 5, 5), 1, 11);
        // With no edit right, Space on a real line raises one refusal message; the value is
        // restored to an empty QVariant at the end.
        EditRight = 0;

        Ledgerbazaar ledger;
        ledger.show();
        QVERIFY(QTest::qWaitForWindowActive(&ledger, kEventDeadlineMs));
        QCOMPARE(focusName(), QStringLiteral("txtFindStation"));
        QCOMPARE(backColor(ledger.txtFindStation), kFocusBackColor);
        ledger.frdate->setFocus(Qt::TabFocusReason);
        QCOMPARE(backColor(ledger.txtFindStation), kWhite);
        ledger.txtFindStation->setText(QStringLiteral("MAIN"));
        ledger.txtFindStation->setFocus(Qt::TabFocusReason);
        // These checks poll for up to kEventDeadlineMs, so they still pass if the colour and the
        // selection are set after the focus event has been handled.
        QTRY_COMPARE_WITH_TIMEOUT(backColor(ledger.txtFindStation), kFocusBackColor, kEventDeadlineMs);
        QTRY_COMPARE_WITH_TIMEOUT(ledger.txtFindStation->selectedText(), QStringLiteral("MAIN"), kEventDeadlineMs);
        ledger.frdate->setFocus(Qt::TabFocusReason);
        QCOMPARE(backColor(ledger.txtFindStation), kWhite);

        ledger.txtFindStation->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ledger.txtFindStation, Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("ListStation"));
        QCOMPARE(ledger.ListStation->currentRow(), 0);
        QVERIFY(ledger.ListStation->currentItem()->isSelected());
        QTest::keyClick(ledger.ListStation, Qt::Key_Return);
        QCOMPARE(ledger.AcHead->count(), 2);
        QCOMPARE(ledger.AcHead->currentRow(), 0);
        // RAM has one row, so its ledger is the opening line plus that row.
        QCOMPARE(ledger.Flex->rowCount(), 2);

        ledger.Flex->setFocus(Qt::TabFocusReason);
        ledger.Flex->setCurrentCell(0, 0);
        QTest::keyClick(ledger.Flex, Qt::Key_Space);
        // Space on the opening line shows nothing, while the same key on row 1 shows exactly one
        // message.
        QCOMPARE(DialogScript::shown().size(), 0);
        ledger.Flex->setCurrentCell(1, 0);
        QTest::keyClick(ledger.Flex, Qt::Key_Space);
        QCOMPARE(DialogScript::shown().size(), 1);
        QTest::keyClick(ledger.Flex, Qt::Key_Delete);
        QCOMPARE(ledger.AcHead->currentRow(), 1);
        EditRight = QVariant();
    }

    // A party's ledger is built once for a click on it (where a change of row and the click both
    // built it), and once for a move of the keyboard in the list.
    void aPartyIsBuiltOncePerChoice() {
        ProgramFolder folder;
        const int ram = addHead(QStringLiteral("RAM TRADERS"), 10);
        const int shyam = addHead(QStringLiteral("SHYAM TRADERS"), 10);
        for (const int party : {ram, shyam}) {
            addParty(party);
            DataDb->run(QStringLiteral("UPDATE PartyDetails SET Bazaar = 1 WHERE PartyCode = ?"), {party});
            addLedgerRow(party, 500, QDate(2007, 5, 5), 1, 11);
        }
        Ledgerbazaar ledger;
        ledger.show();
        QVERIFY(QTest::qWaitForWindowActive(&ledger, kEventDeadlineMs));
        QTest::keyClick(ledger.txtFindStation, Qt::Key_Down);
        QTest::keyClick(ledger.ListStation, Qt::Key_Return);
        QCOMPARE(ledger.AcHead->count(), 2);
        // Each reset of the grid's model counts as one build of the ledger.
        QSignalSpy builds(ledger.Flex->model(), &QAbstractItemModel::modelReset);
        ledger.AcHead_DblClick();
        // One explicit build sets the yardstick; every later choice must reset the model exactly
        // as many times, not twice as many.
        const int oneBuild = int(builds.count());
        QVERIFY(oneBuild > 0);

        builds.clear();
        // The click both changes the current row and counts as a click, and together they must
        // give a single build.
        QTest::mouseClick(ledger.AcHead->viewport(), Qt::LeftButton, {},
                          ledger.AcHead->visualItemRect(ledger.AcHead->item(1)).center());
        QCOMPARE(ledger.acLabel->text(), ledger.AcHead->item(1)->text());
        QCOMPARE(int(builds.count()), oneBuild);

        builds.clear();
        // Moving up with the keyboard chooses item 0 again, and must also build it once.
        QTest::keyClick(ledger.AcHead, Qt::Key_Up);
        QCOMPARE(ledger.acLabel->text(), ledger.AcHead->item(0)->text());
        QCOMPARE(int(builds.count()), oneBuild);
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets under test need.
QTEST_MAIN(TestBazaarScreen)
#include "test_bazaarscreen.moc"
