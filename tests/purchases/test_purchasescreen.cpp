// The purchase bill screen driven through its controls: the main road of a credit bill from Add
// to Update, an abandoned bill, the ledger drill-down with and without the edit right, and the
// purchase return screen reached through the dispatch.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "common/screens/screenkit.h"
#include "masters/heads/screens/frmaccounthead.h"
#include "masters/products/productrecords.h"
#include "masters/products/screens/frmprodmast.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "purchases/purchasebills.h"
#include "purchases/screens/frmpurchasereturnentry.h"
#include "purchases/screens/frmpurentry.h"
#include "shell/screens/screenregistry.h"
#include "stock/productstocks.h"
#include "support/fixture.h"
#include "support/productbuilders.h"
#include "support/purchasebuilders.h"
#include "support/screentest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace bahi;
using namespace bahi::test;

namespace {

// Picks the combo entry whose stored key equals data, then emits activated by hand. In Qt a
// programmatic setCurrentIndex never emits activated, so the screen's handlers for a user's pick
// would not run otherwise. A key not in the list fails the QVERIFY, which returns from this helper
// only; the calling test goes on, already marked failed.
void choose(QComboBox* combo, const QVariant& data) {
    const int index = indexOfKey(combo, data);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The purchase return screen, or the purchase bill screen.
std::unique_ptr<PurchaseLikeBillScreen> purchaseScreen(bool isReturn) {
    // Both screens come back through their shared base type, so the data-driven tests run one set
    // of steps on either family. The caller owns the screen through the unique_ptr, and it is
    // destroyed when the test's scope ends.
    if (isReturn) return std::make_unique<frmpurchasereturnentry>();
    return std::make_unique<frmpurentry>();
}

// The texts of the named fields (a combo's chosen text); "<name> enabled" reads whether the
// field is enabled, "<name> list" whether a combo's list is open.
QStringList fieldTexts(const PurchaseLikeBillScreen& screen, const QStringList& names) {
    // Each name is split at its first blank. "mTax enabled" gives the field mTax and the reading
    // "enabled", while a bare "mnetamt" gives an empty reading and so the field's text. The
    // returned list keeps the order of the names, so it compares one to one with a row's expected
    // list.
    QStringList texts;
    for (const QString& name : names) {
        const QString field = name.section(QLatin1Char(' '), 0, 0);
        const QString what = name.section(QLatin1Char(' '), 1);
        auto* widget = screen.findChild<QWidget*>(field);
        // A name with no matching child yields "no field <name>" instead of stopping, so a renamed
        // widget shows up as a readable mismatch in the comparison.
        if (!widget) {
            texts << QStringLiteral("no field ") + field;
        } else if (what == QStringLiteral("enabled")) {
            texts << (widget->isEnabled() ? QStringLiteral("yes") : QStringLiteral("no"));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // "list" reads whether the combo's popup view is visible; any other reading of a combo
            // gives its chosen text.
            texts << (what == QStringLiteral("list")
                          ? (combo->view()->isVisible() ? QStringLiteral("open") : QStringLiteral("shut"))
                          : combo->currentText());
        } else {
            // A widget that is not asked for "enabled" and is not a combo is read as a line edit.
            texts << static_cast<QLineEdit*>(widget)->text();
        }
    }
    return texts;
}

}  // namespace

// Each private slot is one test, and a slot ending in _data fills the rows that its namesake runs
// once per row. init and cleanup run around every row, so no row sees another row's data, hook or
// queued answers.
class TestPurchaseScreen : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Every test row gets a new program folder and a new book. The book's keys (seller,
        // company, rice, tax class, heads) are what the tests choose and compare against.
        folder_ = std::make_unique<ProgramFolder>();
        book_ = buildPurchaseScreenBook();
        // From here on, every message or input box the screens open is recorded for shown() and
        // lastText(). Each is answered from what the test queued with answer() or answerInput().
        DialogScript::begin();
        // The hook stands in for each modal dialog. The account head dialog is accepted with the
        // book's seller in PickedHeadCode, which is how Enter on the seller box fills it. The
        // product master is counted and runs onMaster_. Every dialog except the account head one
        // is rejected.
        setModalHook([this](QDialog& dialog) {
            if (qobject_cast<frmAccountHead*>(&dialog)) {
                PickedHeadCode = book_.seller;
                return int(QDialog::Accepted);
            }
            if (qobject_cast<frmProdmast*>(&dialog)) {
                ++mastersShown_;
                if (onMaster_) onMaster_();
            }
            return int(QDialog::Rejected);
        });
    }
    // The hook is dropped and the script ended before the folder goes. FromLedger and onMaster_
    // are reset because drillDown, resaveKeepsFigures and the product button tests set them, and
    // they would otherwise carry into the next row.
    void cleanup() {
        setModalHook({});
        DialogScript::end();
        FromLedger = false;
        onMaster_ = {};
        mastersShown_ = 0;
        folder_.reset();
    }

    // One credit bill from Add to Update, through the controls.
    void mainRoad() {
        // The bill screen must be known to the registry under its own name.
        QVERIFY(isScreenRegistered(QStringLiteral("frmpurentry")));
        frmpurentry screen;
        screen.show();
        QCOMPARE(screen.Label32->text(), QStringLiteral("PURCHASE ENTRY"));
        QCOMPARE(screen.windowTitle(), QStringLiteral("PURCHASE ENTRY"));
        // With no bill stored by this test, the bill screen opens on voucher 1 before Add; the
        // return screen in returnMainRoad opens on 0 instead.
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(screen.cmbType->currentText(), QStringLiteral("CREDIT"));

        // While a bill is entered the Add button reads Update; the same button saves the bill
        // further down and turns back to "&Add".
        screen.btnadd->click();
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Update"));
        typeInto(screen.mbillno, QStringLiteral("45"));
        screen.mvrdt->setDate(QDate(2007, 5, 2));
        screen.mbilldt->setDate(QDate(2007, 5, 1));
        screen.mseller->setFocus();
        // Enter on the seller box opens the account head dialog, which the hook accepts with the
        // book's seller.
        QTest::keyClick(screen.mseller, Qt::Key_Return);
        QCOMPARE(comboKey(screen.mseller), qint64(book_.seller));
        choose(screen.mcompname, book_.comp);
        QCOMPARE(screen.mcompname->currentText(), QStringLiteral("GUPTA"));
        // Choosing rice fills in its rate of 2 and its stock of 100 and sets the rate basis to
        // Quantity.
        choose(screen.mprodname, book_.rice);
        QCOMPARE(screen.mrate->text(), QStringLiteral("2"));
        QCOMPARE(screen.mstock->text(), QStringLiteral("100"));
        QCOMPARE(screen.cboRateType->currentText(), QStringLiteral("Quantity"));
        // Ten pieces at 50 a piece weigh 500, and the cost is weight times rate: 500 x 2 = 1000.
        typeInto(screen.mpcs, QStringLiteral("10"));
        QCOMPARE(screen.mqty->text(), QStringLiteral("500"));
        QCOMPARE(screen.mcost->text(), QStringLiteral("1000"));
        // A 10% discount on 1000 is 100, which leaves a line value of 900.
        typeInto(screen.mDisPer, QStringLiteral("10"));
        QCOMPARE(screen.mDisAmt->text(), QStringLiteral("100"));
        QCOMPARE(screen.mtotvalue->text(), QStringLiteral("900"));
        // OK stores the line without any message, adds one grid row and resets the pieces to 0 for
        // the next line.
        screen.btnok->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        QCOMPARE(screen.mpcs->text(), QStringLiteral("0"));

        // Class 4 taxes the total less the bill discount: (900 - 50) x 4% = 34. The net is 900 -
        // 50 + 34 + 10.4 = 894.40, and mtotal keeps the sum of the lines, 900.
        choose(screen.mTax, book_.class4);
        typeInto(screen.txtDisAmt, QStringLiteral("50"));
        typeInto(screen.txtOtherExp, QStringLiteral("10.4"));
        QCOMPARE(screen.mtotal->text(), QStringLiteral("900"));
        QCOMPARE(screen.mTaxAmt->text(), QStringLiteral("34"));
        QCOMPARE(screen.mnetamt->text(), QStringLiteral("894.40"));
        // The focus checks through focusName() need the window to be active, so the test waits for
        // that before moving the focus.
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.cmbround->setFocus();
        QTest::keyClick(screen.cmbround, Qt::Key_Return);  // no choice yet: stays
        QCOMPARE(focusName(), QStringLiteral("cmbround"));
        screen.cmbround->setCurrentIndex(0);  // "YES"
        // Enter on the round-off box with YES chosen rounds 894.40 down to 894.00 and moves the
        // focus to the remarks.
        QTest::keyClick(screen.cmbround, Qt::Key_Return);
        QCOMPARE(screen.mnetamt->text(), QStringLiteral("894.00"));
        QCOMPARE(focusName(), QStringLiteral("txtRemarks"));

        // The second click is the Update: it shows no message box and turns the button back to
        // "&Add".
        screen.btnadd->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(screen.btnadd->text(), QStringLiteral("&Add"));
        // Voucher 1 is read back from the data file. The round-off stored is the 0.40 taken off
        // the net, 894.40 - 894.00.
        const PurchaseBill b = *loadPurchase(dataFile(), purchaseBillFamily(), 1);
        QCOMPARE(b.billNo, QStringLiteral("45"));
        QCOMPARE(b.netAmt, 894.0);
        QCOMPARE(b.roundOff, 0.4);
        QCOMPARE(b.comp, qint64(book_.comp));
        // Voucher type 4, number 1, posts six Ledger rows, and the whole Ledger sums to zero, so
        // the posting is balanced.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 4 AND VrNo = 1")), 6);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT SUM(Amount) FROM Ledger")).toDouble(), 0.0);
    }

    // Update with no line shows the fourth check; closing the window leaves nothing of the entry behind.
    void refusedThenAbandoned() {
        {
            // The inner block makes the screen's destructor run before the draft and part tables
            // are counted after it.
            frmpurentry screen;
            screen.show();
            screen.btnadd->click();
            screen.mvrdt->setDate(QDate(2007, 5, 2));
            // The Ok is queued for the refusal box that the next click raises.
            DialogScript::answer(MsgAnswer::Ok);
            // An Update with no line is refused with "Invalid Purchase.", and the bill stays in
            // entry.
            screen.btnadd->click();
            QCOMPARE(DialogScript::shown().size(), 1);
            QCOMPARE(DialogScript::shown().first().text, QStringLiteral("Invalid Purchase."));
            screen.mseller->setFocus();
            QTest::keyClick(screen.mseller, Qt::Key_Return);
            choose(screen.mcompname, book_.comp);
            choose(screen.mprodname, book_.rice);
            typeInto(screen.mpcs, QStringLiteral("3"));
            screen.btnok->click();
            // A line stored by OK stays in PurchasePartDraft while the bill is unsaved.
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePartDraft")), 1);
            screen.close();  // the window's close box
        }
        // Once the window is closed and the screen destroyed, the draft is empty and nothing has
        // reached PurchasePart.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePartDraft")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePart")), 0);
    }

    // edit is the pedit value written to the rights row, or -1 to delete that row. opensForEdit is
    // whether the screen then opens in entry.
    void drillDown_data() {
        QTest::addColumn<int>("edit");
        QTest::addColumn<bool>("opensForEdit");
        QTest::newRow("with the right") << 1 << true;
        QTest::newRow("without") << 0 << false;
        QTest::newRow("no rights row") << -1 << false;
    }
    void drillDown() {
        QFETCH(int, edit);
        addPurchaseBill({.seller = book_.seller, .comp = book_.comp, .taxId = book_.class4, .lines = {{book_.rice, 1, 50, 2}}});
        // The -1 row deletes the CompanyProfilePart row whose id is UserId; the other rows write
        // pedit on the row with id 1.
        if (edit < 0)
            CompInfoDb->run(QStringLiteral("DELETE FROM CompanyProfilePart WHERE id = ?"), {UserId});
        else
            CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET pedit = ? WHERE id = 1"), {edit});
        // EditRight is 1 in every row, yet rows 0 and -1 expect browsing, so the screen's choice
        // has to follow the rights row and not this global.
        EditRight = 1;  // what an earlier screen of the run left
        // With FromLedger and LedgerVrNo set, constructing the screen alone, without showing it,
        // loads voucher 1 with its seller.
        FromLedger = true;
        LedgerVrNo = 1;
        frmpurentry screen;
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(comboKey(screen.mseller), qint64(book_.seller));
        QTEST(screen.isEntering(), "opensForEdit");
    }

    // A stored bill saved again without a change, by Edit then Update or opened from a ledger
    // line, keeps its net, round-off and every Ledger row, whatever the round-off box held.
    // Enter on the round-off box of a bill that is only viewed shows its net rounded or not, from
    // the figures shown; nothing is saved.
    void roundOffWhileViewing() {
        // One line of weight 500.2 at 2 gives 1000.4. A 4% tax on that is 40.02, so the stored
        // unrounded net is 1040.42.
        addPurchaseBill(
            {.seller = book_.seller, .comp = book_.comp, .taxId = book_.class4, .roundNet = false, .lines = {{book_.rice, 1, 500.2, 2}}});
        frmpurentry screen;
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        // Setting a QSpinBox to its current value emits nothing. Moving the spinner away and back
        // makes a real change, so the screen loads voucher 1.
        screen.VRNOUpDown->setValue(2);
        screen.VRNOUpDown->setValue(1);
        QVERIFY(!screen.isEntering());
        QCOMPARE(screen.mnetamt->text(), QStringLiteral("1040.42"));
        // Choice 0 is YES: 1040.42 rounds to 1,040.00 with a round-off of 0.42. Choice 1 shows the
        // net unrounded, 1,040.42, with a round-off of 0. After Enter the net is shown grouped.
        const std::pair<int, QStringList> cases[] = {{0, {QStringLiteral("1,040.00"), QStringLiteral("0.42")}},
                                                     {1, {QStringLiteral("1,040.42"), QStringLiteral("0")}}};
        for (const auto& [choice, shown] : cases) {
            screen.cmbround->setCurrentIndex(choice);
            screen.cmbround->setFocus();
            QTest::keyClick(screen.cmbround, Qt::Key_Return);
            QCOMPARE(QStringList({screen.mnetamt->text(), screen.txtround->text()}), shown);
        }
        // Enter while viewing changes only the boxes; the stored net is still 1040.42.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT NetAmt FROM Purchase")).toDouble(), 1040.42);
    }
    // Four rows: an unrounded or a rounded bill, resaved either by Edit then Update or opened
    // straight from a ledger line.
    void resaveKeepsFigures_data() {
        QTest::addColumn<bool>("rounded");
        QTest::addColumn<bool>("fromLedger");
        for (bool rounded : {false, true})
            for (bool fromLedger : {false, true})
                QTest::addRow("%s, %s", rounded ? "rounded" : "unrounded", fromLedger ? "from a ledger line" : "edit")
                    << rounded << fromLedger;
    }
    void resaveKeepsFigures() {
        QFETCH(bool, rounded);
        QFETCH(bool, fromLedger);
        addPurchaseBill(
            {.seller = book_.seller, .comp = book_.comp, .taxId = book_.class4, .roundNet = rounded, .lines = {{book_.rice, 1, 500.2, 2}}});
        // Dumps the bill's Total, TaxAmt, NetAmt and roundoff, then HeadCode, Amount, RevEntry and
        // VrNo of each Ledger row in rowid order, one line each. Comparing two dumps catches any
        // changed figure and any added, lost or reordered row.
        auto figures = [] {
            QString out;
            Statement st = DataDb->query(
                QStringLiteral("SELECT Total, TaxAmt, NetAmt, roundoff FROM Purchase UNION ALL "
                               "SELECT HeadCode, Amount, RevEntry, VrNo FROM (SELECT * FROM Ledger ORDER BY rowid)"));
            while (st.next())
                out += QStringLiteral("%1 %2 %3 %4\n").arg(st.toText(0), st.toText(1), st.toText(2), st.toText(3));
            return out;
        };
        const QString before = figures();
        // Only a rounded bill stores a round-off of 0.42 (1040.42 down to 1040). It ends the
        // Purchase line of the dump, while the Ledger lines end with VrNo.
        QCOMPARE(before.contains(QStringLiteral(" 0.42\n")), rounded);
        FromLedger = fromLedger;
        LedgerVrNo = 1;
        frmpurentry screen;
        screen.show();
        if (!fromLedger) {
            // The round-off box is set to the opposite of the bill's setting (index 1 is No, index
            // 0 is YES) before voucher 1 is loaded. The resave therefore has to keep the stored
            // figures rather than follow the box.
            screen.cmbround->setCurrentIndex(rounded ? 1 : 0);  // the box left at the other choice
            screen.VRNOUpDown->setValue(2);
            screen.VRNOUpDown->setValue(1);
            screen.btnedit->click();
        }
        QVERIFY(screen.isEntering());
        // A remark is the only change made, so no figure has any reason to move.
        typeInto(screen.txtRemarks, QStringLiteral("checked"));
        screen.btnadd->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(figures(), before);
    }

    // Find asks for a number and shows its bill (or return); the other answers leave the one shown.
    void findByNumber_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownNumber");
        QTest::addColumn<QString>("shownBillNo");
        // Rows to note: "blanks around" shows that the answer is trimmed. "1.5" is read as a
        // number but finds no voucher, while "1,2" and "abc" are refused as not numeric. An empty
        // answer shows no second box and keeps voucher 1. The return's not-found text starts with
        // a blank.
        QTest::newRow("stored") << false << "2" << QString() << "2"
                                << "22";
        QTest::newRow("blanks around") << false << " 2 " << QString() << "2"
                                       << "22";
        QTest::newRow("not stored") << false << "9"
                                    << "Record Not found ..."
                                    << "1"
                                    << "11";
        QTest::newRow("not whole") << false << "1.5"
                                   << "Record Not found ..."
                                   << "1"
                                   << "11";
        QTest::newRow("no number") << false << "abc"
                                   << "Not a Numeric Number"
                                   << "1"
                                   << "11";
        QTest::newRow("grouped") << false << "1,2"
                                 << "Not a Numeric Number"
                                 << "1"
                                 << "11";
        QTest::newRow("empty") << false << "" << QString() << "1"
                               << "11";
        QTest::newRow("return stored") << true << "2" << QString() << "2"
                                       << "22";
        QTest::newRow("return not stored") << true << "12.5"
                                           << " Record Not found ..."
                                           << "1"
                                           << "11";
    }
    void findByNumber() {
        QFETCH(bool, isReturn);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        // Both adders take the same description, so one pointer serves either family.
        const auto add = isReturn ? addPurchaseReturn : addPurchaseBill;
        // Voucher 1 holds bill 11 with one line; voucher 2 holds bill 22 with two lines.
        add({.seller = book_.seller, .comp = book_.comp, .taxId = book_.class4, .billNo = "11", .lines = {{book_.rice, 1, 50, 2}}});
        add({.seller = book_.seller,
             .comp = book_.comp,
             .taxId = book_.class4,
             .billNo = "22",
             .lines = {{book_.rice, 2, 100, 2}, {book_.rice, 3, 150, 2}}});
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        screen->show();
        // The return screen is put on voucher 1 with its First button and the bill with its
        // spinner; either way bill 11 is shown before Find.
        if (isReturn)
            screen->btnfirst->click();
        else
            screen->VRNOUpDown->setValue(1);
        QCOMPARE(screen->mbillno->text(), QStringLiteral("11"));
        QVERIFY(screen->btnfind->isEnabled());
        // The queued text answers the input box that Find opens.
        DialogScript::answerInput(answer);
        screen->btnfind->click();
        const QList<ShownBox> shown = DialogScript::shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().text, QStringLiteral("Enter a Voucher Pieces "));
        QCOMPARE(shown.first().title, QStringLiteral("Find ..."));
        // The first box is always the prompt. A second box, when there is one, carries the
        // outcome; a row without a second box expects an empty message.
        QCOMPARE(shown.size() > 1 ? shown.last().text : QString(), message);
        QTEST(screen->mVrno->text(), "shownNumber");
        QTEST(screen->mbillno->text(), "shownBillNo");
        // The grid follows the bill shown: two rows for bill 22, one row for bill 11.
        QCOMPARE(screen->FlexPurchase->rowCount(), screen->mbillno->text() == QStringLiteral("22") ? 2 : 1);
        QCOMPARE(comboKey(screen->mseller), qint64(book_.seller));
        QCOMPARE(comboKey(screen->mTax), qint64(book_.class4));
        // Find leaves the screen browsing: the button reads "&Add" and Edit stays enabled.
        QCOMPARE(screen->btnadd->text(), QStringLiteral("&Add"));
        QVERIFY(screen->btnedit->isEnabled());
    }

    // One return from Add to Update in a fresh run: the line is priced by its product's rate
    // basis, then the mirrored Ledger rows and the stock.
    void returnMainRoad() {
        // RateBasis is a run-wide value. It is cleared here so that the check near the end shows
        // the return screen left it alone.
        RateBasis = 0;
        frmpurchasereturnentry screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        // The return screen shows 0 until Add gives the new return the voucher number 1.
        QCOMPARE(screen.mVrno->text(), QStringLiteral("0"));
        screen.btnadd->click();
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(screen.btnadd->text(), QStringLiteral("Update"));
        typeInto(screen.mbillno, QStringLiteral("12A"));
        screen.mvrdt->setDate(QDate(2007, 6, 2));
        screen.mbilldt->setDate(QDate(2007, 6, 1));
        screen.mseller->setFocus();
        QTest::keyClick(screen.mseller, Qt::Key_Return);
        QCOMPARE(comboKey(screen.mseller), qint64(book_.seller));
        choose(screen.mcompname, book_.comp);
        selectByKey(screen.mprodname, book_.rice);
        screen.mprodname->setFocus();
        // Enter on the chosen product loads its rate of 2, its stock of 100 and its stock weight
        // of 5000, then moves on to the pieces.
        QTest::keyClick(screen.mprodname, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mpcs"));
        QCOMPARE(screen.mrate->text(), QStringLiteral("2"));
        QCOMPARE(screen.mstock->text(), QStringLiteral("100"));
        QCOMPARE(screen.mweight->text(), QStringLiteral("5000"));
        // Four pieces at 50 a piece weigh 200, worth 200 x 2 = 400.
        typeInto(screen.mpcs, QStringLiteral("4"));
        QCOMPARE(screen.mqty->text(), QStringLiteral("200"));
        QCOMPARE(screen.mtotvalue->text(), QStringLiteral("400"));
        // Enter walks the line through pieces, weight and rate to OK. Enter on OK stores the line
        // in the return's draft and sends the focus back to the product.
        QTest::keyClick(screen.mpcs, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mqty"));
        QTest::keyClick(screen.mqty, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mrate"));
        QTest::keyClick(screen.mrate, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("btnok"));
        QTest::keyClick(screen.btnok, Qt::Key_Return);
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PURCHASERETURNPartDraft WHERE Vrno = 1")), 1);
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        QCOMPARE(focusName(), QStringLiteral("mprodname"));
        QCOMPARE(screen.mpcs->text(), QStringLiteral("0"));

        // 4% of 400 is 16, so the net is 416, shown plainly without decimals on the return.
        choose(screen.mTax, book_.class4);
        QCOMPARE(screen.mtotal->text(), QStringLiteral("400"));
        QCOMPARE(screen.mTaxAmt->text(), QStringLiteral("16"));
        QCOMPARE(screen.mnetamt->text(), QStringLiteral("416"));
        screen.btnadd->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(screen.btnadd->text(), QStringLiteral("&Add"));

        const PurchaseBill r = *loadPurchase(dataFile(), purchaseReturnFamily(), 1);
        QCOMPARE(r.billNo, QStringLiteral("12A"));
        QCOMPARE(r.netAmt, 416.0);
        // The voucher type 7 rows come in rowid order. The seller gets the net, +416, with
        // RevEntry 0; the purchase and tax heads get -400 and -16 with RevEntry -1. The three rows
        // sum to zero.
        Statement st =
            DataDb->query(QStringLiteral("SELECT HeadCode, Amount, RevEntry, Particulars FROM Ledger "
                                         "WHERE VrType = 7 AND VrNo = 1 ORDER BY rowid"));
        QList<QList<QVariant>> rows;
        while (st.next()) rows << QList<QVariant>{st.toInt64(0), st.toDouble(1), st.toInt(2), st.toText(3)};
        const QString particulars = QStringLiteral("B.No : 12  Date : 02/06/07");
        const QList<QList<QVariant>> expected{{qint64(book_.seller), 416.0, 0, particulars},
                                              {qint64(book_.purchaseHead), -400.0, -1, particulars},
                                              {qint64(book_.vatHead), -16.0, -1, particulars}};
        QCOMPARE(rows, expected);
        QCOMPARE(RateBasis, 0);  // the return screen never sets the run's basis
        // The stock is read on the quantity basis: 100 less the 4 returned leaves 96, and the
        // weight of 5000 less 200 leaves 4800.
        RateBasis = kRateOnQuantity;
        QCOMPARE(GetProductStock(*DataDb, book_.rice, RateBasis).quantity, 96.0);
        QCOMPARE(GetProductStock(*DataDb, book_.rice, RateBasis).weight, 4800.0);
    }

    // A bill's line through Enter alone: each field moves on as the line's order says, the OK
    // stores it and leaves the fields for the next line.
    void billLineByEnter() {
        frmpurentry screen;
        startBill(screen);
        // startBill leaves the focus in the product box with no product chosen.
        QTest::keyClick(screen.mprodname, Qt::Key_Return);  // no product yet: stays
        QCOMPARE(focusName(), QStringLiteral("mprodname"));
        selectByKey(screen.mprodname, book_.rice);
        QTest::keyClick(screen.mprodname, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mpcs"));
        QCOMPARE(screen.mrate->text(), QStringLiteral("2"));
        typeInto(screen.mpcs, QStringLiteral("10"));
        QTest::keyClick(screen.mpcs, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mqty"));
        typeInto(screen.mqty, QStringLiteral("0"));
        QTest::keyClick(screen.mqty, Qt::Key_Return);  // a zero weight: stays
        QCOMPARE(focusName(), QStringLiteral("mqty"));
        // A weight of 480 typed over the followed one prices the line at 480 x 2 = 960.
        typeInto(screen.mqty, QStringLiteral("480"));
        QCOMPARE(screen.mcost->text(), QStringLiteral("960"));
        QTest::keyClick(screen.mqty, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mrate"));
        QTest::keyClick(screen.mrate, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cboRateType"));
        QTest::keyClick(screen.cboRateType, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mDisPer"));
        // 10% of 960 is 96, which leaves a value of 864.
        typeInto(screen.mDisPer, QStringLiteral("10"));
        QCOMPARE(screen.mDisAmt->text(), QStringLiteral("96"));
        QCOMPARE(screen.mtotvalue->text(), QStringLiteral("864"));
        QTest::keyClick(screen.mDisPer, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mDisAmt"));
        QTest::keyClick(screen.mDisAmt, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("btnok"));
        QTest::keyClick(screen.btnok, Qt::Key_Return);
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePartDraft WHERE Vrno = 1 AND Weight = 480 "
                                      "AND Cost = 960 AND DisAmt = 96 AND TotalValue = 864 AND OnId = 1")),
                 1);
        QCOMPARE(focusName(), QStringLiteral("mprodname"));
        // After OK the product box is emptied and the fields take their reset values: pieces, cost
        // and amounts read 0, weight and rate are empty. The stock box keeps the last product's
        // 100.
        QCOMPARE(screen.mprodname->currentIndex(), -1);
        const QStringList after{screen.mpcs->text(),     screen.mqty->text(),    screen.mrate->text(),
                                screen.mcost->text(),    screen.mDisPer->text(), screen.mDisAmt->text(),
                                screen.mtotvalue->text()};
        QCOMPARE(after, (QStringList{"0", "", "", "0", "0", "0", "0"}));
        QCOMPARE(screen.mstock->text(), QStringLiteral("100"));
        // Esc in the empty product box leaves the line fields for the bill's total.
        QTest::keyClick(screen.mprodname, Qt::Key_Escape);
        QCOMPARE(focusName(), QStringLiteral("mtotal"));
        // Esc elsewhere in the fields, or on Update, leaves the entry as it is.
        QTest::keyClick(screen.mtotal, Qt::Key_Escape);
        screen.btnadd->setFocus();
        QTest::keyClick(screen.btnadd, Qt::Key_Escape);
        QVERIFY(screen.isVisible());
        QVERIFY(screen.isEntering());
    }

    // Edit of a stored bill: a line deleted from the grid after "Confirm ?", another opened and
    // written back, an amount that is no number refused, then Update posts the bill again.
    void editLinesOfAStoredBill() {
        // Two lines of rice at 2: one piece weighing 50 (cost 100) and two pieces weighing 100
        // (cost 200).
        addPurchaseBill(
            {.seller = book_.seller, .comp = book_.comp, .taxId = book_.class4, .lines = {{book_.rice, 1, 50, 2}, {book_.rice, 2, 100, 2}}});
        frmpurentry screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.VRNOUpDown->setValue(1);
        // Edit puts a stored bill back into entry and places the focus in the voucher date.
        screen.btnedit->click();
        QVERIFY(screen.isEntering());
        QCOMPARE(focusName(), QStringLiteral("mvrdt"));
        QCOMPARE(screen.FlexPurchase->rowCount(), 2);
        QCOMPARE(screen.FlexPurchase->horizontalHeaderItem(2)->text(), QStringLiteral("Product"));
        QCOMPARE(cell(screen.FlexPurchase, 1, 5), QStringLiteral("2"));

        screen.FlexPurchase->setFocus();
        screen.FlexPurchase->setCurrentCell(0, 2);
        // No on "Confirm ?" keeps both rows. Yes then removes the first row, and the total falls
        // to the remaining 200.
        DialogScript::answer(MsgAnswer::No);
        QTest::keyClick(screen.FlexPurchase, Qt::Key_Delete);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Confirm ?"));
        QCOMPARE(screen.FlexPurchase->rowCount(), 2);
        DialogScript::answer(MsgAnswer::Yes);
        QTest::keyClick(screen.FlexPurchase, Qt::Key_Delete);
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        QCOMPARE(screen.mtotal->text(), QStringLiteral("200"));

        screen.FlexPurchase->setCurrentCell(0, 2);
        // Enter on a grid row opens that line in the fields, with 2 pieces and a weight of 100, so
        // it can be rewritten.
        QTest::keyClick(screen.FlexPurchase, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mprodname"));
        QCOMPARE(screen.mpcs->text(), QStringLiteral("2"));
        QCOMPARE(screen.mqty->text(), QStringLiteral("100"));
        // 3.1234 pieces weigh 156.17 and cost 312.34 at 2. The draft stores the quantity as 3.123,
        // and the line is rewritten in place, so one draft row remains.
        typeInto(screen.mpcs, QStringLiteral("3.1234"));
        QCOMPARE(screen.mcost->text(), QStringLiteral("312.34"));
        screen.btnok->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PurchasePartDraft WHERE Vrno = 1")), 1);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Quantity FROM PurchasePartDraft")).toDouble(), 3.123);
        QCOMPARE(screen.mtotal->text(), QStringLiteral("312.34"));

        DialogScript::clearShown();
        // A non-numeric other expense stops the Update with its message and leaves the focus in
        // its box. "1,000" is then accepted as 1000.
        typeInto(screen.txtOtherExp, QStringLiteral("abc"));
        screen.btnadd->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Other Exp."));
        QCOMPARE(focusName(), QStringLiteral("txtOtherExp"));
        QVERIFY(screen.isEntering());
        typeInto(screen.txtOtherExp, QStringLiteral("1,000"));
        DialogScript::clearShown();
        screen.btnadd->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        const PurchaseBill b = *loadPurchase(dataFile(), purchaseBillFamily(), 1);
        QCOMPARE(b.total, 312.34);
        QCOMPARE(b.otherExp, 1000.0);
        QCOMPARE(b.netAmt, 1324.83);  // 312.34 + tax 12.49 + 1000
        // Seller, purchases, tax and other expenses, balanced.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 4 AND VrNo = 1")), 4);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT ROUND(SUM(Amount), 2) FROM Ledger")).toDouble(), 0.0);
    }

    // Leaving the pieces or the rate with what is no plain number.
    void lineFieldLeft_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("keepsFocus");
        // On both families, unreadable pieces become 0 and the focus moves on. Letters in the rate
        // keep the focus there. A zero rate keeps the focus on the return but not on the bill. No
        // row shows a message box.
        QTest::newRow("pieces, letters") << false << "mpcs"
                                         << "abc"
                                         << "0" << false;
        QTest::newRow("pieces, grouped") << false << "mpcs"
                                         << "1,5"
                                         << "0" << false;
        QTest::newRow("pieces, a number") << false << "mpcs"
                                          << "2.5"
                                          << "2.5" << false;
        QTest::newRow("rate, letters") << false << "mrate"
                                       << "x2"
                                       << "0" << true;
        QTest::newRow("rate, zero on the bill") << false << "mrate"
                                                << "0"
                                                << "0" << false;
        QTest::newRow("return pieces, letters") << true << "mpcs"
                                                << "abc"
                                                << "0" << false;
        QTest::newRow("return rate, zero") << true << "mrate"
                                           << "0.00"
                                           << "0" << true;
        QTest::newRow("return rate, letters") << true << "mrate"
                                              << "abc"
                                              << "0" << true;
        QTest::newRow("return rate, a number") << true << "mrate"
                                               << "2.5"
                                               << "2.5" << false;
    }
    void lineFieldLeft() {
        QFETCH(bool, isReturn);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        startBill(*screen);
        auto* edit = screen->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setFocus();
        typeInto(edit, typed);
        // Tab-focusing the total makes the typed field lose its focus, which is when the screens
        // judge what it holds.
        screen->mtotal->setFocus(Qt::TabFocusReason);
        QFETCH(QString, left);
        QFETCH(bool, keepsFocus);
        // Checked once the focus has settled on the field it ends in.
        QVERIFY(postedEventsHandled());
        // The QTRY forms poll until the deadline instead of reading once, since the focus may move
        // back after the move to the total.
        QTRY_COMPARE_WITH_TIMEOUT(edit->text(), left, kEventDeadlineMs);
        QTRY_COMPARE_WITH_TIMEOUT(focusName() == field, keepsFocus, kEventDeadlineMs);
        QCOMPARE(DialogScript::shown().size(), 0);
    }

    // "...." shows the product master; on the bill the product list takes in its new products
    // once the focus leaves the button. The bill offers it only while a bill is entered.
    void productButton() {
        frmpurentry screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QCOMPARE(screen.cmdProduct->text(), QStringLiteral("...."));
        // While browsing the button is disabled; Add enables it.
        QVERIFY(!screen.cmdProduct->isEnabled());
        screen.btnadd->click();
        QVERIFY(screen.cmdProduct->isEnabled());
        screen.mseller->setFocus();
        QTest::keyClick(screen.mseller, Qt::Key_Return);
        choose(screen.mcompname, book_.comp);
        choose(screen.mprodname, book_.rice);
        // The hook rejects the master dialog, but onMaster_ adds wheat to the company while the
        // dialog is shown.
        onMaster_ = [this] { addWheat(); };
        screen.cmdProduct->setFocus();
        screen.cmdProduct->click();
        QCOMPARE(mastersShown_, 1);
        // Right after the dialog the list still holds only rice. It is refilled once the focus
        // reaches the pieces: the choice is cleared and wheat is listed as its name in capitals
        // with its unit.
        QCOMPARE(screen.mprodname->count(), 1);
        screen.mpcs->setFocus(Qt::TabFocusReason);
        QCOMPARE(screen.mprodname->count(), 2);
        QCOMPARE(screen.mprodname->currentIndex(), -1);
        QCOMPARE(screen.mprodname->itemText(1), QStringLiteral("WHEAT QTL"));

        // After Update the button is shut with the other fields.
        choose(screen.mprodname, book_.rice);
        typeInto(screen.mpcs, QStringLiteral("1"));
        screen.btnok->click();
        choose(screen.mTax, book_.class4);
        screen.mvrdt->setDate(QDate(2007, 5, 2));
        screen.btnadd->click();
        QCOMPARE(DialogScript::lastText(), QString());
        QCOMPARE(screen.btnadd->text(), QStringLiteral("&Add"));
        QVERIFY(!screen.cmdProduct->isEnabled());
    }

    void productButtonOnTheReturn() {
        frmpurchasereturnentry screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QVERIFY(screen.cmdProduct->isEnabled());  // also while browsing
        screen.btnadd->click();
        choose(screen.mcompname, book_.comp);
        // Wheat is added while the master is shown, as on the bill.
        onMaster_ = [this] { addWheat(); };
        screen.cmdProduct->setFocus();
        screen.cmdProduct->click();
        QCOMPARE(mastersShown_, 1);
        screen.mpcs->setFocus(Qt::TabFocusReason);
        QCOMPARE(screen.mprodname->count(), 1);  // the return's list is not filled again
    }

    // What the bill and return screens show in the cases that matter most.
    void screenCases_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("weight");  // the line's weight where the situation enters one
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("expected");
        // Field lists read by fieldTexts for each kind of row. The unstored list reads the voucher
        // number, remarks, bill number, seller and net.
        const QStringList net{"mnetamt", "mtotal", "mTaxAmt"};
        const QStringList tax{"mTax", "mTax enabled"};
        const QStringList rounded{"txtround", "mnetamt"};
        const QStringList unstored{"mVrno", "txtRemarks", "mbillno", "mseller", "mnetamt"};
        for (bool isReturn : {false, true}) {
            const char* screen = isReturn ? "return" : "bill";
            QTest::addRow("%s: a stored net as stored", screen)
                << isReturn << "stored" << QString() << net << QStringList{"1283.88", "1234.5", "49.38"};
            QTest::addRow("%s: a number not stored keeps the remarks", screen)
                << isReturn << "unstored" << QString() << unstored
                << QStringList{isReturn ? "0" : "2", "PAID", "", "", "0"};
            QTest::addRow("%s: a line whose product's class is found", screen)
                << isReturn << "rice line" << QString() << tax << QStringList{"VAT 4%", "no"};
            QTest::addRow("%s: a line whose product's class is not found", screen)
                << isReturn << "wheat line" << QString() << tax << QStringList{"", "yes"};
            QTest::addRow("%s: a letter drops the company list", screen)
                << isReturn << "letter" << QString() << QStringList{"mcompname list"} << QStringList{"open"};
        }
        // Rounded, 1283.88 is stored as 1284 with a round-off of -0.12.
        QTest::newRow("bill: a stored rounded net as stored")
            << false << "stored rounded" << QString() << QStringList{"mnetamt", "txtround"}
            << QStringList{"1284", "-0.12"};
        // Weight times the rate of 2: 50.25 gives 100.5, shown as 100.00 with 0.50 taken off, so a
        // half rounds down. 50 gives 100.00 with 0.00. 50.35 gives 100.7, rounded up to 101.00
        // with -0.3.
        QTest::newRow("bill: round-off of a half") << false << "round"
                                                   << "50.25" << rounded << QStringList{"0.50", "100.00"};
        QTest::newRow("bill: round-off of a whole net") << false << "round"
                                                        << "50" << rounded << QStringList{"0.00", "100.00"};
        QTest::newRow("bill: round-off upwards") << false << "round"
                                                 << "50.35" << rounded << QStringList{"-0.3", "101.00"};
    }
    void screenCases() {
        QFETCH(bool, isReturn);
        QFETCH(QString, situation);
        QFETCH(QString, weight);
        QFETCH(QStringList, fields);
        const auto add = isReturn ? addPurchaseReturn : addPurchaseBill;
        // A stored voucher 1 is needed only by the stored and unstored rows.
        if (situation.startsWith(QStringLiteral("stored")) || situation == QStringLiteral("unstored"))
            add({.seller = book_.seller,
                 .comp = book_.comp,
                 .taxId = book_.class4,
                 .roundNet = situation == QStringLiteral("stored rounded"),
                 .lines = {{book_.rice, 1, 617.25, 2}}});
        // Every stored row's Remarks becomes PAID; the unstored rows expect that text to stay on
        // screen after leaving the voucher.
        DataDb->run(QStringLiteral("UPDATE %1 SET Remarks = 'PAID'").arg(isReturn ? "PURCHASERETURN" : "Purchase"));
        // Wheat is added in every row, so the product list always holds two products.
        const int wheat = addWheat();
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get(), kEventDeadlineMs));
        // The bill loads voucher 1 through its spinner, while the return already shows it on
        // opening.
        if (!isReturn) screen->VRNOUpDown->setValue(1);
        if (situation == QStringLiteral("unstored")) {
            QCOMPARE(screen->txtRemarks->text(), QStringLiteral("PAID"));
            if (isReturn) {
                DialogScript::answer(MsgAnswer::Yes);
                // Yes answers the delete confirmation.
                screen->btndel->click();
            } else {
                screen->VRNOUpDown->setValue(2);
            }
        } else if (situation.endsWith(QStringLiteral("line")) || situation == QStringLiteral("round")) {
            startBill(*screen);
            // The class is chosen before the product, so the rice and wheat rows show what the
            // line does to a class already chosen.
            choose(screen->mTax, book_.class4);
            const bool rice = situation == QStringLiteral("rice line");
            pickProduct(*screen, rice ? book_.rice : wheat);
            typeInto(screen->mpcs, QStringLiteral("1"));
            if (situation == QStringLiteral("round")) {
                // Wheat's class is not found: no tax, the net is the line's amount.
                typeInto(screen->mrate, QStringLiteral("2"));
                typeInto(screen->mqty, weight);
            }
            screen->btnok->click();
            QCOMPARE(DialogScript::shown().size(), 0);
            if (situation == QStringLiteral("round")) {
                // Index 0 is YES; Enter applies it and moves on to the remarks.
                screen->cmbround->setCurrentIndex(0);  // "YES"
                screen->cmbround->setFocus();
                QTest::keyClick(screen->cmbround, Qt::Key_Return);
                QCOMPARE(focusName(), QStringLiteral("txtRemarks"));
            }
        } else if (situation == QStringLiteral("letter")) {
            screen->btnadd->click();
            screen->mcompname->setFocus();
            QTest::keyClick(screen->mcompname, Qt::Key_G);
        }
        QTEST(fieldTexts(*screen, fields), "expected");
        // The company list opened by the letter row is shut, so no popup outlives the screen.
        screen->mcompname->hidePopup();
    }

    // The weight follows quantity x packing key by key until the user types his own; the line
    // stored at OK keeps what the weight showed.
    void weightFollowsQuantity_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("typedWeight");  // typed before the quantity; empty: none
        QTest::addColumn<QStringList>("weights");  // after "1", "10", "105"
        QTest::addColumn<double>("stored");
        for (bool isReturn : {false, true}) {
            const char* screen = isReturn ? "return" : "bill";
            // At 50 a piece, typing "1", "10" and "105" gives 50, 500 and 5250. A weight typed
            // first stays at 480 through every key.
            QTest::addRow("%s, weight not typed", screen)
                << isReturn << QString() << QStringList{"50", "500", "5250"} << 5250.0;
            QTest::addRow("%s, weight typed", screen) << isReturn << "480" << QStringList{"480", "480", "480"} << 480.0;
        }
    }
    void weightFollowsQuantity() {
        QFETCH(bool, isReturn);
        QFETCH(QString, typedWeight);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        startBill(*screen);
        pickProduct(*screen, book_.rice);
        if (!typedWeight.isEmpty()) typeInto(screen->mqty, typedWeight);
        screen->mpcs->setFocus();
        // Selecting all makes the first key replace the 0 in the pieces.
        screen->mpcs->selectAll();
        QStringList weights;
        for (char key : {'1', '0', '5'}) {
            QTest::keyClick(screen->mpcs, key);
            weights << screen->mqty->text();
        }
        QTEST(weights, "weights");
        screen->btnok->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QTEST(
            DataDb
                ->scalar(
                    QStringLiteral("SELECT Weight FROM %1Draft").arg(isReturn ? "PURCHASERETURNPart" : "PurchasePart"))
                .toDouble(),
            "stored");
        // The next line follows its quantity again.
        pickProduct(*screen, book_.rice);
        // After OK, 2 pieces of rice follow the quantity again, to 100.
        typeInto(screen->mpcs, QStringLiteral("2"));
        QCOMPARE(screen->mqty->text(), QStringLiteral("100"));
    }

    // Numbers too long for their column, typed into a line of either family: the OK refuses
    // them with the field's message, stores nothing and the screen lives on.
    void typedLineNumbers_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Sixteen digits exceed the weight's column, and 99999 x 99999999999.99 makes a cost near
        // 10^16. The bill's cost row checks only that some message was shown and leaves the focus
        // unchecked.
        QTest::newRow("bill, 16-digit weight") << false << "1234567890123456"
                                               << "2"
                                               << "Invalid Entry"
                                               << "mqty";
        QTest::newRow("bill, cost beyond the currency") << false << "99999"
                                                        << "99999999999.99"
                                                        << ""
                                                        << "";
        QTest::newRow("return, 16-digit weight") << true << "1234567890123456"
                                                 << "2"
                                                 << "Invalid Quantity."
                                                 << "mqty";
        QTest::newRow("return, cost beyond the currency") << true << "99999"
                                                          << "99999999999.99"
                                                          << "Invalid Rate."
                                                          << "mrate";
    }
    void typedLineNumbers() {
        QFETCH(bool, isReturn);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        startBill(*screen);
        pickProduct(*screen, book_.rice);
        typeInto(screen->mpcs, QStringLiteral("1"));
        typeInto(screen->mqty, weight);
        typeInto(screen->mrate, rate);
        screen->btnok->click();
        // Every row must raise a message; where a row's message or focus is empty, that comparison
        // is skipped.
        QVERIFY(!DialogScript::lastText().isEmpty());
        if (!message.isEmpty()) QCOMPARE(DialogScript::lastText(), message);
        if (!focus.isEmpty()) QCOMPARE(focusName(), focus);
        // Nothing reaches the family's draft table.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM %1Draft").arg(isReturn ? "PURCHASERETURNPart" : "PurchasePart")),
            0);
        QVERIFY(screen->isVisible());
    }

    // At 1366 x 800 the line's product box shows a 30-character product with its unit and the
    // amount boxes a 10-digit amount, whole, on the bill and the return.
    void lineBoxesFitTheirContents() {
        // A box shows text whole when its width covers the text's advance in the box's font plus
        // room for frame and padding: 20 pixels for the product combo, 6 for the amount edits.
        const auto shows = [](QWidget* box, const QString& text, int chrome) {
            return box->width() >= box->fontMetrics().horizontalAdvance(text) + chrome;
        };
        for (bool isReturn : {false, true}) {
            std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
            screen->resize(1366, 800);
            screen->show();
            // The screen must not grow beyond the width it was given.
            QVERIFY(screen->width() <= 1366);
            QVERIFY(shows(screen->mprodname, QStringLiteral("SUPER BASMATI RICE GOLDEN 25KG PCS"), 20));
            for (QLineEdit* amount : {screen->mrate, screen->mtotvalue})
                QVERIFY2(shows(amount, QStringLiteral("9999999999.99"), 6), qPrintable(amount->objectName()));
            // The cost box is checked on the bill only.
            if (!isReturn) QVERIFY(shows(screen->mcost, QStringLiteral("9999999999.99"), 6));
        }
    }

    void returnScreenThroughDispatch() {
        QVERIFY(isScreenRegistered(QStringLiteral("frmpurchasereturnentry")));
        // With one stored return, the screen opens on voucher 1 with its single line in the grid.
        addPurchaseReturn({.seller = book_.seller, .taxId = book_.class4, .lines = {{book_.rice, 1, 50, 2}}});
        frmpurchasereturnentry screen;
        screen.show();
        QCOMPARE(screen.Label32->text(), QStringLiteral("PURCHASE RETURN  ENTRY"));
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        // The return shows a First button and hides the round-off box.
        QVERIFY(screen.btnfirst->isVisible());
        QVERIFY(!screen.cmbround->isVisible());
    }

    // The return has no cash or credit type: no "Type :" caption without its box; the bill has both.
    void typeCaptionOnTheBillOnly() {
        for (bool isReturn : {false, true}) {
            std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
            screen->show();
            int captions = 0;
            // Only visible labels are counted.
            for (const QLabel* label : screen->findChildren<QLabel*>())
                if (label->isVisible() && label->text() == QStringLiteral("Type :")) ++captions;
            QCOMPARE(captions, isReturn ? 0 : 1);
            QCOMPARE(screen->cmbType->isVisible(), !isReturn);
        }
    }

    // The tax list of the bill and of the return: by description, as stored, not in the order
    // the classes were made.
    void taxListByDescription() {
        // Two more classes are made after the book's 4% class. The list sorts by description as
        // text, so "VAT 12.5%" comes before "VAT 4%" because '1' sorts before '4'.
        addPurchaseTaxClass(QStringLiteral("VAT 12.5%"), 12.5, book_.purchaseHead, book_.vatHead);
        addPurchaseTaxClass(QStringLiteral("CST 2%"), 2, book_.purchaseHead, book_.vatHead);
        for (bool isReturn : {false, true}) {
            std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
            QStringList items;
            for (int i = 0; i < screen->mTax->count(); ++i) items << screen->mTax->itemText(i);
            QCOMPARE(items, (QStringList{"CST 2%", "VAT 12.5%", "VAT 4%"}));
            // The third entry still carries the book's class key.
            QCOMPARE(screen->mTax->itemData(2).toLongLong(), qint64(book_.class4));
        }
    }

    // A tax typed over the class's counts in the net at once, stays through a change of the
    // discount or other expenses, and is what the save stores and posts.
    void typedTaxStoredAndPosted_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::newRow("purchase bill") << false;
        QTest::newRow("purchase return") << true;
    }
    void typedTaxStoredAndPosted() {
        QFETCH(bool, isReturn);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        startBillOf4000(*screen);
        // The bill shows its net grouped and the return shows it plain, so each expected net goes
        // through the matching formatter.
        const auto net = [isReturn](double value) { return isReturn ? plainNumber(value) : groupedNumber(value); };
        // 4% of 4000 is 160, which makes the net 4160.
        QCOMPARE(screen->mTaxAmt->text(), QStringLiteral("160"));
        QCOMPARE(screen->mnetamt->text(), net(4160));

        // A typed tax of 100 makes the net 4100. With a discount of 50 and other expenses of 10 it
        // becomes 4000 - 50 + 100 + 10 = 4060, while the tax stays at 100.
        typeInto(screen->mTaxAmt, QStringLiteral("100"));
        QCOMPARE(screen->mnetamt->text(), net(4100));
        typeInto(screen->txtDisAmt, QStringLiteral("50"));
        typeInto(screen->txtOtherExp, QStringLiteral("10"));
        QCOMPARE(screen->mTaxAmt->text(), QStringLiteral("100"));
        QCOMPARE(screen->mtotal->text(), QStringLiteral("4000"));
        QCOMPARE(screen->mnetamt->text(), net(4060));

        screen->btnadd->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        const PurchaseBill b = *loadPurchase(dataFile(), isReturn ? purchaseReturnFamily() : purchaseBillFamily(), 1);
        QCOMPARE(b.total, 4000.0);
        QCOMPARE(b.taxAmt, 100.0);
        QCOMPARE(b.netAmt, 4060.0);
        QCOMPARE(screen->mTaxAmt->text(), QStringLiteral("100"));
        const int vrType = isReturn ? 7 : 4;
        // The tax head is posted +100 on the bill and -100 on the return, and the Ledger still
        // sums to zero.
        QCOMPARE(DataDb
                     ->scalar(QStringLiteral("SELECT Amount FROM Ledger WHERE VrType = ? AND HeadCode = ?"),
                              {vrType, book_.vatHead})
                     .toDouble(),
                 isReturn ? -100.0 : 100.0);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT ROUND(SUM(Amount), 2) FROM Ledger")).toDouble(), 0.0);
    }

    // What works a typed tax out afresh from the class (entering its box, a class chosen, a line
    // whose product's class is found) and what leaves it as typed.
    void typedTaxWorkedFromClass_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<double>("net");
        for (bool isReturn : {false, true}) {
            const char* screen = isReturn ? "return" : "bill";
            // Entering the tax box or choosing the class brings back 4% of 4000, which is 160.
            // Storing another rice line of 100 makes the total 4100, the tax 164 and the net 4264.
            QTest::addRow("%s: the tax box entered", screen) << isReturn << "enter box"
                                                             << "160" << 4160.0;
            QTest::addRow("%s: the class chosen", screen) << isReturn << "choose class"
                                                          << "160" << 4160.0;
            QTest::addRow("%s: a line of the class stored", screen) << isReturn << "store line"
                                                                    << "164" << 4264.0;
            // A discount of 50 keeps the typed 100, giving 4000 - 50 + 100 = 4050. Deleting the
            // only line leaves a net of just the typed 100.
            QTest::addRow("%s: the discount changed", screen) << isReturn << "discount"
                                                              << "100" << 4050.0;
            QTest::addRow("%s: a line deleted", screen) << isReturn << "delete line"
                                                        << "100" << 100.0;
            // Refocusing the box because the window became active again keeps what was typed.
            QTest::addRow("%s: back from a message box", screen) << isReturn << "window"
                                                                 << "100" << 4100.0;
        }
        QTest::newRow("bill: the net rounded") << false << "round"
                                               << "100" << 4100.0;
    }
    void typedTaxWorkedFromClass() {
        QFETCH(bool, isReturn);
        QFETCH(QString, action);
        QFETCH(double, net);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        startBillOf4000(*screen);
        typeInto(screen->mTaxAmt, QStringLiteral("100"));
        if (action == QStringLiteral("enter box")) {
            // The focus moves in from the other expenses box with a Tab reason, as when the user
            // tabs into the tax box.
            screen->txtOtherExp->setFocus();
            screen->mTaxAmt->setFocus(Qt::TabFocusReason);
        } else if (action == QStringLiteral("choose class")) {
            choose(screen->mTax, book_.class4);
        } else if (action == QStringLiteral("store line")) {
            pickProduct(*screen, book_.rice);
            typeInto(screen->mpcs, QStringLiteral("1"));  // 50 x 2 = 100 more
            screen->btnok->click();
            QCOMPARE(DialogScript::shown().size(), 0);
        } else if (action == QStringLiteral("discount")) {
            typeInto(screen->txtDisAmt, QStringLiteral("50"));
        } else if (action == QStringLiteral("delete line")) {
            screen->FlexPurchase->setFocus();
            screen->FlexPurchase->setCurrentCell(0, 2);
            DialogScript::answer(MsgAnswer::Yes);
            QTest::keyClick(screen->FlexPurchase, Qt::Key_Delete);
            QCOMPARE(screen->FlexPurchase->rowCount(), 0);
        } else if (action == QStringLiteral("window")) {
            screen->mTaxAmt->setFocus(Qt::TabFocusReason);
            typeInto(screen->mTaxAmt, QStringLiteral("100"));
            screen->mTaxAmt->clearFocus();
            // The ActiveWindow reason is what the box receives when the window becomes active
            // again, for example after a message box closes.
            screen->mTaxAmt->setFocus(Qt::ActiveWindowFocusReason);
        } else if (action == QStringLiteral("round")) {
            screen->cmbround->setCurrentIndex(1);  // "No"
            screen->cmbround->setFocus();
            QTest::keyClick(screen->cmbround, Qt::Key_Return);
        }
        QTEST(screen->mTaxAmt->text(), "tax");
        QCOMPARE(screen->mnetamt->text(), isReturn ? plainNumber(net) : groupedNumber(net));
    }

    // A figure refused on the purchase screens is told by its box's message: the one the line OK
    // gives it where it has one, else one naming the box; the focus goes to the box, which keeps
    // what was typed, and nothing is saved.
    void refusalMessages_data() {
        QTest::addColumn<bool>("isReturn");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("focused");  // the box takes the focus
        const QList<std::tuple<bool, const char*, const char*, const char*, bool>> rows{
            {false, "mpcs", "abc", "Invalid Pieces.", true},
            {false, "mrate", "1,250", "Invalid Rate.", true},
            {false, "mqty", "abc", "Invalid Entry", true},
            {false, "mDisPer", "x", "Invalid Discount %.", true},
            {false, "mDisAmt", "x", "Invalid Discount.", true},
            {false, "mtotvalue", "x", "Invalid Entry !...", false},
            {false, "txtDisAmt", "abc", "Invalid Discount.", true},
            {false, "txtOtherExp", "abc", "Invalid Other Exp.", true},
            {false, "mTaxAmt", "abc", "Invalid Tax Amount.", true},
            {false, "mTaxAmt", "100000000000", "Invalid Tax Amount.", true},
            {true, "mpcs", "abc", "Invalid Pieces.", true},
            {true, "mqty", "abc", "Invalid Quantity.", true},
            {true, "mrate", "1,250", "Invalid Rate.", true},
            {true, "mtotvalue", "x", "Invalid Amount.", true},
            {true, "txtDisPer", "x", "Invalid Discount %.", true},
            {true, "txtDisAmt", "abc", "Invalid Discount.", true},
            {true, "txtOtherExp", "abc", "Invalid Other Exp.", true},
            {true, "mTaxAmt", "100000000000", "Invalid Tax Amount.", true},
        };
        // Each tuple becomes one named row, such as "bill mpcs abc".
        for (const auto& [isReturn, box, typed, message, focused] : rows)
            QTest::addRow("%s %s %s", isReturn ? "return" : "bill", box, typed)
                << isReturn << box << typed << message << focused;
    }
    void refusalMessages() {
        QFETCH(bool, isReturn);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        std::unique_ptr<PurchaseLikeBillScreen> screen = purchaseScreen(isReturn);
        auto* field = screen->findChild<QLineEdit*>(box);
        QVERIFY(field);
        // Boxes whose names start with "txt", and the tax box, belong to the bill as a whole and
        // are refused by Update. Every other box is a line field, refused by the line OK.
        const bool lineField = !box.startsWith(QStringLiteral("txt")) && box != QStringLiteral("mTaxAmt");
        startBillOf4000(*screen);
        // A line field needs a product and one piece before the OK will check it.
        if (lineField) {
            pickProduct(*screen, book_.rice);
            typeInto(screen->mpcs, QStringLiteral("1"));
        }
        const QString netBefore = screen->mnetamt->text();
        typeInto(field, typed);
        if (!lineField) QCOMPARE(screen->mnetamt->text(), netBefore);  // nothing worked from it
        DialogScript::clearShown();
        (lineField ? screen->btnok : screen->btnadd)->click();
        QTEST(DialogScript::lastText(), "message");
        QFETCH(bool, focused);
        if (focused) QCOMPARE(focusName(), box);
        QCOMPARE(field->text(), typed);
        QVERIFY(screen->isEntering());
        // The grid still holds only the 4000 line, and no row was saved in the family's main
        // table.
        QCOMPARE(screen->FlexPurchase->rowCount(), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(isReturn ? "PURCHASERETURN" : "Purchase")), 0);
    }

private:
    // A new bill on screen with its seller and company chosen, the focus in the product box.
    void startBill(PurchaseLikeBillScreen& screen) {
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        // Add opens a new bill, and Enter on the seller then gets the book's seller from the hook.
        screen.btnadd->click();
        screen.mseller->setFocus();
        QTest::keyClick(screen.mseller, Qt::Key_Return);
        choose(screen.mcompname, book_.comp);
        screen.mprodname->setFocus();
    }
    // A new bill of one line of 4,000.00 (40 bags of rice, 2,000 at 2) dated in the year: the
    // line's product gives it the 4% class, and so a tax of 160.
    void startBillOf4000(PurchaseLikeBillScreen& screen) {
        startBill(screen);
        screen.mvrdt->setDate(QDate(2007, 5, 2));
        screen.mbilldt->setDate(QDate(2007, 5, 1));
        pickProduct(screen, book_.rice);
        typeInto(screen.mpcs, QStringLiteral("40"));
        screen.btnok->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(screen.mtotal->text(), QStringLiteral("4000"));
        // The class comes from the line's product, not from a choice in the tax box.
        QCOMPARE(comboKey(screen.mTax), qint64(book_.class4));
    }
    // Picks a product as Enter in the product box does (the return loads it only so).
    void pickProduct(PurchaseLikeBillScreen& screen, int product) {
        // selectByKey has to find the product in the list, or the helper fails here.
        QVERIFY(selectByKey(screen.mprodname, product));
        screen.mprodname->setFocus();
        QTest::keyClick(screen.mprodname, Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("mpcs"));
    }
    // A second product of the company, without a batch row: a line OK finds no tax class for it.
    int addWheat() {
        ProductRecord p;
        p.compid = book_.comp;
        p.ProductName = QStringLiteral("Wheat");
        p.Taxtype = book_.class4;
        // The unit QTL is what the product list appends to the name, as in "WHEAT QTL". The new
        // product's key comes back from addProductRecord.
        p.UnitType = addUnit(QStringLiteral("QTL"), 100);
        p.purrate = 9;
        return addProductRecord(p);
    }

    // Run by the modal hook each time the product master is shown; cleared in cleanup.
    std::function<void()> onMaster_;
    // Counts how many times the product master was shown; reset to 0 in cleanup.
    int mastersShown_ = 0;
    // Owned here so that cleanup can drop it after the hook and the dialog script.
    std::unique_ptr<ProgramFolder> folder_;
    // Keys of the book built in init, used as the choices and expected values throughout.
    PurchaseScreenBook book_;
};

// QTEST_MAIN makes the program's main, which creates the application and runs every test slot. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPurchaseScreen)
#include "test_purchasescreen.moc"
