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

#include <QDialog>
#include <QListWidget>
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
        ledger.AcHead->setCurrentRow(0);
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
        QVERIFY(!FromLedger);
        QVERIFY(!LedgerViewOnly);
        QVERIFY(!LedgerVrDate.isValid());
        QCOMPARE(ledger.Flex->rowCount(), 3);  // the ledger is shown again
    }
};

QTEST_MAIN(TestBazaarScreen)
#include "test_bazaarscreen.moc"
