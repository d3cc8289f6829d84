// The year-end steps after a login: the user's rights are there from the first screen on, and a
// user without them is refused with a message that names the step.
#include "common/rights.h"
#include "common/runstate.h"
#include "platform/passwords.h"
#include "platform/screens/dialogs.h"
#include "shell/companychoice.h"
#include "shell/login.h"
#include "shell/screens/frmlogin.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/yearendbuilders.h"
#include "yearend/batchrepairs.h"
#include "yearend/carryforward.h"
#include "yearend/newyear.h"
#include "yearend/reposting.h"
#include "yearend/screens/frmbaltranf.h"
#include "yearend/screens/frmreposting.h"
#include "yearend/screens/frmstocktranf.h"
#include "yearend/screens/frmtmpprocess.h"
#include "yearend/screens/instfyrcreate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

// Drives the login screen as a user would, choosing the name in the combo by its text, and checks
// that the global UserId became that user's id; a failing QCOMPARE here returns only from logIn,
// while the test that called it goes on.
void logIn(const QString& name, const QString& password) {
    frmLogin login;
    login.txtUserName->setCurrentIndex(login.txtUserName->findText(name));
    login.txtPassword->setText(password);
    login.cmdOK->click();
    QCOMPARE(UserId, *findUserId(name));
}

// The data rows store a Step as an int because the column is declared int, and runStep(Step(step))
// casts it back.
enum class Step { NewYear, Balances, Stock, Reposting, BatchRepair };

// Runs the step through its screen, answering Yes to its question; the texts shown.
QStringList runStep(Step step) {
    // The shown texts are cleared first, so that the list returned holds only this step's texts,
    // in the order shown.
    DialogScript::clearShown();
    DialogScript::answer(MsgAnswer::Yes);
    // Each case builds its screen inside its own block, so the screen is destroyed before
    // shownTexts is read.
    switch (step) {
    case Step::NewYear: {
        InstFyrCreate screen;
        // findText gives -1 when 2008 is not offered, and that leaves no year chosen.
        screen.mfrom->setCurrentIndex(screen.mfrom->findText(QStringLiteral("2008")));
        screen.btncreate->click();
        break;
    }
    case Step::Balances: {
        frmBalTranf screen;
        screen.cmdTranf->click();
        break;
    }
    case Step::Stock: {
        frmStockTranf screen;
        screen.cmdTranf->click();
        break;
    }
    case Step::Reposting: {
        frmReposting screen;
        chooseKey(screen.cmdType, 1);
        screen.cmdReposting->click();
        break;
    }
    case Step::BatchRepair: {
        frmTmpProcess screen;
        screen.cmdPurchase->click();
        break;
    }
    }
    return shownTexts();
}

}  // namespace

// Each test function gets a fresh ScriptedDialogs, made in init and dropped in cleanup, so no
// answer or shown text carries over from one test to the next.
class TestYearEndRights : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;

private slots:
    void init() {
        dialogs_.emplace();
        resetLoginCounters();
    }
    // Resetting the optional here ends the dialogs before the next init emplaces new ones.
    void cleanup() { dialogs_.reset(); }

    // ADMIN logs in and runs every step at once, no voucher screen opened before.
    void userWithTheRightsRunsEachStepAfterLogin() {
        ProgramFolder folder;
        const int party = addHead(QStringLiteral("PARTY"), 7, 10);
        const int cashBook = addHead(QStringLiteral("CASH BOOK"), 1);
        DataDb->run(QStringLiteral("INSERT INTO Cash_Vouchers (VrNo, VoucherDate, HeadCode, Particulars, Amount, "
                                   "AmountType, CashBookcode) VALUES (1, '2007-04-06', ?, 'RENT', 150, 0, ?)"),
                    {party, cashBook});
        addBatch(addProduct(QStringLiteral("RICE"), 41), 12, 0);
        // The rights start off, so the passes that follow show they come from the login alone.
        QVERIFY(!editRightGranted() && !deleteRightGranted());
        logIn(QStringLiteral("ADMIN"), kAdminPassword);

        QCOMPARE(runStep(Step::NewYear), (QStringList{"Confirm ?", kYearCreated}));
        QCOMPARE(runStep(Step::Balances), (QStringList{"Confirm ?", kBalanceTransferred}));
        QCOMPARE(runStep(Step::Stock), (QStringList{"Confirm ?", kStockTransferred}));
        QCOMPARE(runStep(Step::Reposting), (QStringList{"Confirm ?", "Cash: 1 voucher was reposted.", kCheckAllEntry}));
        // The one cash voucher reposted is expected to leave two Ledger rows of VrType 1.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 1")), 2);
        // Batch repair shows only its question, with no message after it.
        QCOMPARE(runStep(Step::BatchRepair), (QStringList{"Confirm ?"}));
        // The stock step carries the 41 given with RICE into the opening quantity of the 2008
        // file.
        QCOMPARE(openYearFile(2008)->scalar(QStringLiteral("SELECT opnqty FROM MastProductDetails")).toDouble(), 41.0);
    }

    // A user with the edit right but not the delete right is refused every step by name, and
    // nothing is written; ADMIN's rights come back when a change of company is undone.
    void userWithoutTheRightsIsRefusedByName_data() {
        // Each row pairs a step with the one refusal text it must show.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new year") << int(Step::NewYear) << kNoNewYearRight;
        QTest::newRow("balances") << int(Step::Balances) << kNoBalanceTransferRight;
        QTest::newRow("stock") << int(Step::Stock) << kNoStockTransferRight;
        QTest::newRow("reposting") << int(Step::Reposting) << kNoRepostingRight;
        QTest::newRow("batch repair") << int(Step::BatchRepair) << kNoBatchRepairRight;
    }
    void userWithoutTheRightsIsRefusedByName() {
        QFETCH(int, step);
        QFETCH(QString, refusal);
        ProgramFolder folder;
        // Pedit 1 and Pdelete 0 give CLERK the edit right without the delete right, the case the
        // refusals test.
        CompInfoDb->run(QStringLiteral("INSERT INTO CompanyProfilePart (Superuser, Password, Pedit, Pdelete) "
                                       "VALUES ('CLERK', ?, 1, 0)"),
                        {hashPassword(QStringLiteral("clerk pass"))});
        logIn(QStringLiteral("ADMIN"), kAdminPassword);
        // The snapshot is taken while ADMIN is logged in, so that restoring it later brings
        // ADMIN's rights back.
        const RunSnapshot admin = RunSnapshot::take();
        logIn(QStringLiteral("CLERK"), QStringLiteral("clerk pass"));
        QVERIFY(editRightGranted());
        QVERIFY(!deleteRightGranted());

        // The refusal is the only text shown, so the Confirm question never appears.
        QCOMPARE(runStep(Step(step)), QStringList{refusal});
        // Only the fixture's own year is registered, so the refused step wrote nothing to finyear.
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("SELECT COUNT(*) FROM finyear")).toInt(), 1);
        admin.restore();
        QVERIFY(deleteRightGranted());
    }
};

// QTEST_MAIN is used instead of the guiless form because the steps run through widget screens.
QTEST_MAIN(TestYearEndRights)
#include "test_yearend_rights.moc"
