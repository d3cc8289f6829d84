// The bill screens tell another copy's change apart from their own: Edit and Delete of a bill
// that another copy changed since the screen showed it are refused, nothing written, and go
// through once the bill is shown again.

#include "common/runstate.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "sales/salebills.h"
#include "sales/screens/frmsaleentry.h"
#include "support/fixture.h"
#include "support/salebuilders.h"
#include "support/salescreens.h"
#include "support/screentest.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestBillScreens : public QObject {
    Q_OBJECT
private slots:
    void init() { books_ = std::make_unique<SaleScreenBooks>(2.24, 100, 1000); }
    void cleanup() { books_.reset(); }

    void changeOfAnotherCopySinceShown() {
        for (int bill = 0; bill < 2; ++bill) addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 10, 2}}});
        frmsaleentry screen;
        screen.show();
        screen.VRNOUpDown->setValue(2);
        screen.VRNOUpDown->setValue(1);
        const DbPtr otherCopy = Database::open(DataDb->path());
        otherCopy->run(QStringLiteral("UPDATE SalePart SET Quantity = 4 WHERE Vrno = 1 AND saletype = 1"));
        const QString changed = QStringLiteral("Bill No. 1 was changed by another copy of the program");

        screen.btnedit->click();
        QVERIFY2(shownTexts().last().startsWith(changed), qPrintable(shownTexts().last()));
        QVERIFY(!screen.isEntering());
        DialogScript::answer(MsgAnswer::Yes);
        screen.btndel->click();
        QVERIFY2(shownTexts().last().startsWith(changed), qPrintable(shownTexts().last()));
        QVERIFY(billStored(*DataDb, saleBillFamily(), {1, 1}));

        // Shown again, the bill is edited and saved here; this copy's own save does not stand in
        // the way of its delete.
        screen.VRNOUpDown->setValue(2);
        screen.VRNOUpDown->setValue(1);
        screen.btnedit->click();
        QVERIFY(screen.isEntering());
        screen.btnadd->click();
        QVERIFY(!screen.isEntering());
        DialogScript::answer(MsgAnswer::Yes);
        screen.btndel->click();
        QVERIFY(!billStored(*DataDb, saleBillFamily(), {1, 1}));
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Quantity FROM SalePart WHERE Vrno = 2")).toInt(), 1);
    }

private:
    std::unique_ptr<SaleScreenBooks> books_;
};

QTEST_MAIN(TestBillScreens)
#include "test_billscreens.moc"
