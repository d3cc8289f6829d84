// The year-closing screens through their controls: the difference list, the new year and the
// balance transfer.
#include "common/runstate.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/yearendbuilders.h"
#include "yearend/newyear.h"
#include "yearend/screens/frmbaltranf.h"
#include "yearend/screens/frmdispdiff.h"
#include "yearend/screens/instfyrcreate.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <optional>

using namespace bahi;
using namespace bahi::test;

class TestYearCloseScreens : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;

private slots:
    void init() { dialogs_.emplace(); }
    void cleanup() { dialogs_.reset(); }

    void differenceListShowsTheUnbalancedPairs() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7);
        addLedgerRow(party, 150.5, QDate(2007, 4, 5), 5);
        frmDispDiff screen;
        QCOMPARE(screen.Label1->text(), QStringLiteral("DIFFERENCE DETAIL"));
        QCOMPARE(screen.FlexGrid->columnCount(), 4);
        QCOMPARE(screen.FlexGrid->horizontalHeaderItem(3)->text(), QStringLiteral("Voucher Type"));
        QCOMPARE(screen.FlexGrid->rowCount(), 1);
        QCOMPARE(rowTexts(screen.FlexGrid, 0), (QStringList{"1", "05/04/2007", "150.5 Dr.", "Sale"}));
    }

    // Create without a From year, then with one: confirmation, the year made and announced.
    void newYearScreenCreatesTheYear() {
        ProgramFolder folder;
        grantRights();
        InstFyrCreate screen;
        QVERIFY(!screen.mto->isEnabled());
        QCOMPARE(screen.mfrom->itemText(0), QStringLiteral("2000"));
        screen.btncreate->click();
        QCOMPARE(shownTexts(), QStringList{kFromNotSelected});
        DialogScript::clearShown();

        screen.mfrom->setCurrentIndex(screen.mfrom->findText(QStringLiteral("2008")));
        emit screen.mfrom->activated(screen.mfrom->currentIndex());
        QCOMPARE(screen.mto->currentText(), QStringLiteral("2009"));
        DialogScript::answer(MsgAnswer::No);
        screen.btncreate->click();
        QVERIFY(!QFileInfo::exists(programFile(QStringLiteral("acctsC108.mdb"))));
        DialogScript::clearShown();
        DialogScript::answer(MsgAnswer::Yes);
        screen.btncreate->click();
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", kYearCreated}));
        QVERIFY(QFileInfo::exists(programFile(QStringLiteral("acctsC108.mdb"))));
    }

    void balanceTransferScreen() {
        ProgramFolder folder;
        grantRights();
        addHead(QStringLiteral("PARTY"), 7, 10);
        QVERIFY(createFinancialYear(2008).ok());
        frmBalTranf screen;
        QCOMPARE(screen.Label3->text(), QStringLiteral("2007 - 2008"));
        QCOMPARE(screen.Label4->text(), QStringLiteral("2008 - 2009"));
        QVERIFY(!screen.ProgressBar1->isVisibleTo(&screen));
        DialogScript::answer(MsgAnswer::Yes);
        screen.cmdTranf->click();
        QCOMPARE(shownTexts(), (QStringList{"Confirm ?", "Balance Transfered."}));
        QVERIFY(!screen.ProgressBar1->isVisibleTo(&screen));

        DeleteRight = false;
        DialogScript::clearShown();
        screen.cmdTranf->click();
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts().first() != QStringLiteral("Balance Transfered."));
    }
};

QTEST_MAIN(TestYearCloseScreens)
#include "test_yearclose_screens.moc"
