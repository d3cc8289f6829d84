// The purchase bill screen driven through its controls: the main road of a credit bill from Add
// to Update, an abandoned bill, the ledger drill-down with and without the edit right, and the
// purchase return screen reached through the dispatch.

#include "common/runstate.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "masters/products/productrecords.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "purchases/purchasebills.h"
#include "purchases/screens/frmpurentry.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

int count(const QString& sql) { return DataDb->scalar(sql).toInt(); }

void typeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

void choose(QComboBox* combo, const QVariant& data) {
    const int index = combo->findData(data);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

}  // namespace

class TestPurchaseScreen : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET pedit = 1, Pdelete = 1 WHERE id = 1"));
        seller_ = addHead(QStringLiteral("GUPTA MILLS"), 8);
        purchaseHead_ = addHead(QStringLiteral("PURCHASE 4%"), 19);
        vatHead_ = addHead(QStringLiteral("VAT INPUT 4%"), 5);
        class4_ = addPurchaseTaxClass(QStringLiteral("VAT 4%"), 4, purchaseHead_, vatHead_);
        comp_ = addProductCompany(QStringLiteral("Gupta"));
        ProductRecord p;
        p.compid = comp_;
        p.ProductName = QStringLiteral("Rice");
        p.Taxtype = class4_;
        p.UnitType = addUnit(QStringLiteral("BAG"), 50);
        p.purrate = 2;
        p.opqty = 100;
        p.wt = 5000;
        p.CalcOn = kRateOnQuantity;
        rice_ = addProductRecord(p);
        DialogScript::begin();
        setModalHook([this](QDialog& dialog) {
            if (qobject_cast<frmAccountHead*>(&dialog)) {
                PickedHeadCode = seller_;
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
    }
    void cleanup() {
        setModalHook({});
        DialogScript::end();
        FromLedger = false;
        folder_.reset();
    }

    // One credit bill from Add to Update, through the controls.
    void mainRoad() {
        QVERIFY(isScreenRegistered(QStringLiteral("frmpurentry")));
        frmpurentry screen;
        screen.show();
        QCOMPARE(screen.Label32->text(), QStringLiteral("PURCHASE ENTRY"));
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(screen.cmbType->currentText(), QStringLiteral("CREDIT"));

        screen.btnadd->click();
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Update"));
        typeInto(screen.mbillno, QStringLiteral("45"));
        screen.mvrdt->setDate(QDate(2007, 5, 2));
        screen.mbilldt->setDate(QDate(2007, 5, 1));
        screen.mseller->setFocus();
        QTest::keyClick(screen.mseller, Qt::Key_Return);
        QCOMPARE(screen.mseller->currentData().toInt(), seller_);
        choose(screen.mcompname, comp_);
        QCOMPARE(screen.mcompname->currentText(), QStringLiteral("GUPTA"));
        choose(screen.mprodname, rice_);
        QCOMPARE(screen.mrate->text(), QStringLiteral("2"));
        QCOMPARE(screen.mstock->text(), QStringLiteral("100"));
        QCOMPARE(screen.cboRateType->currentText(), QStringLiteral("Quantity"));
        typeInto(screen.mpcs, QStringLiteral("10"));
        QCOMPARE(screen.mqty->text(), QStringLiteral("500"));
        QCOMPARE(screen.mcost->text(), QStringLiteral("1000"));
        typeInto(screen.mDisPer, QStringLiteral("10"));
        QCOMPARE(screen.mDisAmt->text(), QStringLiteral("100"));
        QCOMPARE(screen.mtotvalue->text(), QStringLiteral("900"));
        screen.btnok->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        QVERIFY(screen.mpcs->text().isEmpty());

        choose(screen.mTax, class4_);
        typeInto(screen.txtDisAmt, QStringLiteral("50"));
        typeInto(screen.txtOtherExp, QStringLiteral("10.4"));
        QCOMPARE(screen.mtotal->text(), QStringLiteral("900"));
        QCOMPARE(screen.mTaxAmt->text(), QStringLiteral("34"));
        QCOMPARE(screen.mnetamt->text(), QStringLiteral("894.40"));
        choose(screen.cmbround, 0);
        QCOMPARE(screen.mnetamt->text(), QStringLiteral("894.00"));

        screen.btnadd->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(screen.btnadd->text(), QStringLiteral("&Add"));
        const PurchaseBill b = *loadPurchase(purchaseBillFamily(), 1);
        QCOMPARE(b.billNo, QStringLiteral("45"));
        QCOMPARE(b.netAmt, 894.0);
        QCOMPARE(b.roundOff, 0.4);
        QCOMPARE(b.comp, qint64(comp_));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 4 AND VrNo = 1")), 6);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT SUM(Amount) FROM Ledger")).toDouble(), 0.0);
    }

    // Update with no line shows the fourth check; closing the window leaves nothing of the entry behind.
    void refusedThenAbandoned() {
        {
            frmpurentry screen;
            screen.show();
            screen.btnadd->click();
            screen.mvrdt->setDate(QDate(2007, 5, 2));
            DialogScript::answer(MsgAnswer::Ok);
            screen.btnadd->click();
            QCOMPARE(DialogScript::shown().size(), 1);
            QCOMPARE(DialogScript::shown().first().text, QStringLiteral("Invalid Purchase."));
            screen.mseller->setFocus();
            QTest::keyClick(screen.mseller, Qt::Key_Return);
            choose(screen.mcompname, comp_);
            choose(screen.mprodname, rice_);
            typeInto(screen.mpcs, QStringLiteral("3"));
            screen.btnok->click();
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePart")), 1);
            screen.close();  // the window's close box
        }
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePart")), 0);
    }

    void drillDown_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<bool>("opensForEdit");
        QTest::newRow("with the right") << 1 << true;
        QTest::newRow("without") << 0 << false;
    }
    void drillDown() {
        QFETCH(int, edit);
        addPurchaseBill({.seller = seller_, .comp = comp_, .taxId = class4_, .lines = {{rice_, 1, 50, 2}}});
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET pedit = ? WHERE id = 1"), {edit});
        FromLedger = true;
        LedgerVrNo = 1;
        frmpurentry screen;
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(screen.mseller->currentData().toInt(), seller_);
        QTEST(screen.isEntering(), "opensForEdit");
    }

    void returnScreenThroughDispatch() {
        QVERIFY(isScreenRegistered(QStringLiteral("frmpurchasereturnentry")));
        addPurchaseReturn({.seller = seller_, .taxId = class4_, .lines = {{rice_, 1, 50, 2}}});
        frmpurchasereturnentry screen;
        screen.show();
        QCOMPARE(screen.Label32->text(), QStringLiteral("PURCHASE RETURN  ENTRY"));
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        QVERIFY(screen.btnfirst->isVisible());
        QVERIFY(!screen.cmbround->isVisible());
    }

private:
    std::unique_ptr<ProgramFolder> folder_;
    int seller_ = 0, purchaseHead_ = 0, vatHead_ = 0, class4_ = 0, comp_ = 0, rice_ = 0;
};

QTEST_MAIN(TestPurchaseScreen)
#include "test_purchasescreen.moc"
