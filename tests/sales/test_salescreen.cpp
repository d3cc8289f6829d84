// The sale bill screen driven through its controls: the main road of a credit VAT bill, an
// abandoned bill, the ledger drill-down with and without the edit right, and the printed-bill
// password.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "sales/salebills.h"
#include "sales/screens/frmprintrange.h"
#include "sales/screens/frmsaleentry.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/salebuilders.h"
#include "support/salescreens.h"
#include "support/screentest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// RICE chosen with Enter in the product box, as the user picks it.
void chooseRice(frmsaleentry& screen, int rice) {
    // Setting the index alone does not fill the line; the Enter in the box is what loads the
    // product's stock, tax and rate, as mainRoad checks.
    screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(rice));
    screen.CboProduct->setFocus();
    QTest::keyClick(screen.CboProduct, Qt::Key_Return);
}

}  // namespace

// A QTest suite that drives the screens through their widgets; each slot gets fresh books from
// init, and message boxes are answered through DialogScript.
class TestSaleScreen : public QObject {
    Q_OBJECT
private slots:
    // The product's sale rate 2.24 and stock 100 come back in mainRoad as the values the screen
    // shows.
    void init() { books_ = std::make_unique<SaleScreenBooks>(2.24, 100, 1000); }
    void cleanup() { books_.reset(); }

    void chooserOpensTheScreenOfItsType() {
        QVERIFY(isScreenRegistered(QStringLiteral("PopSaleEntry")));
        QString heading;
        // The hook reads the screen's heading and rejects it at once, so the modal screen returns
        // without waiting for a user.
        setModalHook([&heading](QDialog& dialog) {
            if (auto* s = qobject_cast<frmsaleentry*>(&dialog)) heading = s->Label55->text();
            return int(QDialog::Rejected);
        });
        PopSaleEntry chooser;
        chooser.CmdRetail->click();
        // The retail button sets the run-wide SaleType before opening the screen.
        QCOMPARE(SaleType, 2);
        QCOMPARE(heading, QStringLiteral("RETAIL SALE ENTRY"));
        chooser.CmdVat->click();
        QCOMPARE(heading, QStringLiteral("V.A.T. SALE ENTRY"));
    }

    // One credit VAT bill from ADD to UPDATE, through the controls.
    void mainRoad() {
        frmsaleentry screen;
        screen.show();
        QCOMPARE(screen.Label55->text(), QStringLiteral("V.A.T. SALE ENTRY"));
        // With no bills stored, the screen offers number 1.
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QVERIFY(screen.btnadd->isEnabled());
        QVERIFY(!screen.btnedit->isEnabled());

        screen.btnadd->click();
        QCOMPARE(screen.btnadd->text(), QStringLiteral("UPDATE"));
        QCOMPARE(screen.mpaymode->currentText(), QStringLiteral("Credit"));
        QVERIFY(screen.mVrno->isReadOnly());

        screen.maccountof->setFocus();
        // Enter in the empty party box picks the party, RAM TRADERS here; its balance is 0 because
        // no ledger rows exist yet.
        QTest::keyClick(screen.maccountof, Qt::Key_Return);
        QCOMPARE(screen.maccountof->currentData().toInt(), books_->party);
        QVERIFY(screen.maccountof->currentText().startsWith(QStringLiteral("RAM TRADERS")));
        QCOMPARE(screen.mbalance->text(), QStringLiteral("0"));

        screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
        screen.CboProduct->setFocus();
        QTest::keyClick(screen.CboProduct, Qt::Key_Return);
        // Stock, tax rate and sale rate are filled by the Enter in the product box.
        QCOMPARE(screen.mstock->text(), QStringLiteral("100"));
        QCOMPARE(screen.mtaxper->text(), QStringLiteral("4"));
        QCOMPARE(screen.msalerate->text(), QStringLiteral("2.24"));  // the product's sale rate
        typeInto(screen.mno, QStringLiteral("10"));
        typeInto(screen.mqty, QStringLiteral("500"));
        typeInto(screen.msalerate, QStringLiteral("2.24"));
        // The rate includes tax: 500 x 2.24 = 1120, and 1120 / 1.04 = 1076.92, leaving 43.08 tax.
        QCOMPARE(screen.mTaxAmt->text(), QStringLiteral("43.08"));
        QCOMPARE(screen.mcost->text(), QStringLiteral("1076.92"));
        // OK moves the line into the grid, adds its cost and tax to the bill and clears the line
        // boxes for the next line.
        screen.btnok->click();
        QCOMPARE(screen.FlexPurchase->rowCount(), 1);
        QCOMPARE(screen.txtCost->text(), QStringLiteral("1076.92"));
        QCOMPARE(screen.mtotal->text(), QStringLiteral("1120"));
        QVERIFY(screen.mno->text().isEmpty());
        QCOMPARE(screen.CboProduct->currentIndex(), -1);

        // Freight makes the bill 1125.50; the net shows 1125 and the round-off box the 0.50
        // dropped.
        typeInto(screen.txtFrieght, QStringLiteral("5.5"));
        QCOMPARE(screen.mtotal->text(), QStringLiteral("1125"));
        QCOMPARE(screen.txtround->text(), QStringLiteral("0.50"));

        // The second click is UPDATE: it stores the bill without any message and returns the
        // screen to ADD.
        screen.btnadd->click();
        QCOMPARE(DialogScript::shown().size(), 0);
        QCOMPARE(screen.btnadd->text(), QStringLiteral("&ADD"));
        QVERIFY(!screen.mvrdt->isEnabled());
        const Sale s = *loadSale(dataFile(), {1, 1});
        QCOMPARE(s.netAmt, 1125.0);
        QCOMPARE(s.accountOf, qint64(books_->party));
        // One stored bill posts five ledger rows under one transaction number, and they balance:
        // the amounts sum to zero.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrType = 5 AND BookType = 1")), 5);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT TrNo) FROM Ledger")), 1);
        // Rounded to two places so floating leftovers of the sum do not fail the compare.
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT ROUND(SUM(Amount), 2) FROM Ledger")).toDouble(), 0.0);
    }

    // The line's weight follows quantity x packing key by key until a weight is typed; the line
    // is billed and stored for what was typed.
    void lineWeightFollowsQuantity_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("typedWeight");  // empty: none typed
        QTest::addColumn<QString>("weight");
        QTest::newRow("10") << "10"
                            << ""
                            << "10";
        QTest::newRow("105") << "105"
                             << ""
                             << "105";
        QTest::newRow("weight typed after") << "10"
                                            << "7"
                                            << "7";
        QTest::newRow("weight typed before") << ""
                                             << "7"
                                             << "7";
    }
    // Quantity and weight are typed in the order the row asks for; the rate 2 prices the weight,
    // so the stored total is twice the weight.
    void lineWeightFollowsQuantity() {
        QFETCH(QString, quantity);
        QFETCH(QString, typedWeight);
        QFETCH(QString, weight);
        frmsaleentry screen;
        screen.show();
        screen.btnadd->click();
        screen.setParty(books_->party);
        screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
        screen.CboProduct->setFocus();
        QTest::keyClick(screen.CboProduct, Qt::Key_Return);
        // The "weight typed before" row still needs a quantity; 10 is typed after the weight to
        // show it does not overwrite a typed weight.
        const QString typedQuantity = quantity.isEmpty() ? QStringLiteral("10") : quantity;
        if (quantity.isEmpty()) typeInto(screen.mqty, typedWeight);
        typeInto(screen.mno, typedQuantity);
        if (!quantity.isEmpty() && !typedWeight.isEmpty()) typeInto(screen.mqty, typedWeight);
        // RICE's packing is 1 here, so a weight worked out equals the quantity: 105 gives 105.
        QCOMPARE(screen.mqty->text(), weight);
        typeInto(screen.msalerate, QStringLiteral("2"));
        screen.btnok->click();
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Weight FROM SalePartDraft")).toString(), weight);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Total FROM SalePartDraft")).toDouble(), 2 * weight.toDouble());
        screen.close();
    }

    // After a line's OK the weight shows "0", the other line boxes are empty and no product is
    // chosen, on either sale type, whether the weight was worked out or typed; the packing and the
    // rate basis stay, and the next quantity works its weight out again.
    void lineOkLeavesTheWeightZero_data() {
        QTest::addColumn<int>("saleType");
        QTest::addColumn<QString>("typedWeight");  // empty: worked out from the quantity
        QTest::newRow("VAT, weight worked out") << 1 << "";
        QTest::newRow("VAT, weight typed") << 1 << "7";
        QTest::newRow("retail, weight worked out") << 2 << "";
        QTest::newRow("retail, weight typed") << 2 << "7";
    }
    // SaleType is set before the screen is built, since the screen reads it when it opens.
    void lineOkLeavesTheWeightZero() {
        QFETCH(int, saleType);
        QFETCH(QString, typedWeight);
        SaleType = saleType;
        frmsaleentry screen;
        screen.show();
        screen.btnadd->click();
        screen.setParty(books_->party);
        chooseRice(screen, books_->rice);
        typeInto(screen.mno, QStringLiteral("10"));
        if (!typedWeight.isEmpty()) typeInto(screen.mqty, typedWeight);
        typeInto(screen.msalerate, QStringLiteral("2"));
        // Read before OK, which must leave the packing as it was.
        const QString packing = screen.txtpack->text();
        screen.btnok->click();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePartDraft WHERE saletype = ?"), {saleType}), 1);
        QCOMPARE(shownTexts(&screen, {"mqty", "mno", "msalerate", "mtaxper", "mTaxAmt", "mcost", "txtTotal"}),
                 (QStringList{"0", "", "", "", "", "", ""}));
        QCOMPARE(screen.CboProduct->currentIndex(), -1);
        QCOMPARE(screen.txtpack->text(), packing);
        QCOMPARE(screen.cboRateType->currentIndex(), 0);
        chooseRice(screen, books_->rice);
        typeInto(screen.mno, QStringLiteral("5"));
        // After a typed weight the next line follows its quantity again: 5 gives weight 5.
        QCOMPARE(screen.mqty->text(), QStringLiteral("5"));
    }

    // Enter in the discount box: a number moves on to the labour; no number (an empty box too)
    // becomes "0" and keeps the focus, the net worked out without a discount; a number the books
    // do not keep is refused with its message and stays as typed. Either sale type.
    void discountEnter_data() {
        // The line below makes a bill of 20 (10 x 2); net is that 20 less the accepted discount,
        // rounded to a whole amount.
        QTest::addColumn<int>("saleType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("message");
        for (const int type : {1, 2}) {
            const char* kind = type == 1 ? "VAT" : "retail";
            QTest::addRow("%s, empty", kind) << type << ""
                                             << "0"
                                             << "txtDisAmt"
                                             << "20"
                                             << "";
            // Letters count as no number: the box becomes 0 and keeps the focus.
            QTest::addRow("%s, letters", kind) << type << "abc"
                                               << "0"
                                               << "txtDisAmt"
                                               << "20"
                                               << "";
            // 20 - 10.25 = 9.75, shown as 10.
            QTest::addRow("%s, a number", kind) << type << "10.25"
                                                << "10.25"
                                                << "txtLabour"
                                                << "10"
                                                << "";
            // The group separator is accepted: 20 - 1000 = -980.
            QTest::addRow("%s, grouped", kind) << type << "1,000"
                                               << "1,000"
                                               << "txtLabour"
                                               << "-980"
                                               << "";
            // Sixteen digits are more than the books keep, so the discount is refused and the text
            // left as typed.
            QTest::addRow("%s, past the books", kind) << type << "1234567890123456"
                                                      << "1234567890123456"
                                                      << "txtDisAmt"
                                                      << "20"
                                                      << "Invalid Discount.";
        }
    }
    void discountEnter() {
        QFETCH(int, saleType);
        QFETCH(QString, typed);
        SaleType = saleType;
        frmsaleentry screen;
        screen.show();
        // Waits for the window to be active, since the checks read which widget holds the focus.
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.btnadd->click();
        screen.setParty(books_->party);
        chooseRice(screen, books_->rice);
        typeInto(screen.mno, QStringLiteral("10"));
        typeInto(screen.msalerate, QStringLiteral("2"));
        screen.btnok->click();
        QCOMPARE(screen.mtotal->text(), QStringLiteral("20"));
        screen.txtDisAmt->setFocus();
        screen.txtDisAmt->clear();
        QTest::keyClicks(screen.txtDisAmt, typed);
        // Cleared so lastText shows only what the Enter raised, or empty when nothing was shown.
        DialogScript::clearShown();
        QTest::keyClick(screen.txtDisAmt, Qt::Key_Return);
        QTEST(screen.txtDisAmt->text(), "shown");
        QTEST(focusName(), "focus");
        QTEST(screen.mtotal->text(), "net");
        QTEST(DialogScript::lastText(), "message");
    }

    // Long, odd and out-of-range numbers typed into a line (rate basis "Quantity" prices the
    // weight): the OK refuses them with the field's message, stores nothing and the screen lives
    // on; a number a column keeps is stored as typed.
    void typedLineNumbers_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("refused");  // the field the focus goes to; "-" none; empty: stored
        QTest::addColumn<QString>("message");
        // Every refusal carries this text, except the rate's, which has a space before the "!".
        const QString invalid = QStringLiteral("Invalid Entry!...");
        QTest::newRow("40-digit quantity") << QString(40, u'9') << "5"
                                           << "2"
                                           << "mno" << invalid;
        QTest::newRow("17-digit quantity") << "10000000000000000"
                                           << "5"
                                           << "2"
                                           << "mno" << invalid;
        QTest::newRow("30-digit quantity") << "1" + QString(29, u'0') << "5"
                                           << "2"
                                           << "mno" << invalid;
        QTest::newRow("five places in the quantity") << "1.23456"
                                                     << "5"
                                                     << "2"
                                                     << "mno" << invalid;
        QTest::newRow("16-digit weight") << "1"
                                         << "1234567890123456"
                                         << "2"
                                         << "mqty" << invalid;
        QTest::newRow("16-digit rate") << "1"
                                       << "5"
                                       << "1234567890123456"
                                       << "msalerate"
                                       << "Invalid Entry !...";
        // 99999 x 99999999999.99 is about 1e16, beyond what the currency holds; the message comes
        // with no field taking the focus.
        QTest::newRow("value beyond the currency") << "1"
                                                   << "99999"
                                                   << "99999999999.99"
                                                   << "-" << invalid;
        QTest::newRow("fifteen-digit quantity") << "123456789012345"
                                                << "1"
                                                << "2"
                                                << "mno" << invalid;
        // Eleven digits at rate 0.5 fit, so the line is stored with the quantity as typed.
        QTest::newRow("eleven digits kept") << "99999999999"
                                            << "1"
                                            << "0.5"
                                            << ""
                                            << "";
    }
    // Each row types quantity, weight and rate in that order, then OK either stores the line or
    // refuses it.
    void typedLineNumbers() {
        QFETCH(QString, quantity);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, refused);
        frmsaleentry screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.btnadd->click();
        screen.setParty(books_->party);
        screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
        screen.CboProduct->setFocus();
        QTest::keyClick(screen.CboProduct, Qt::Key_Return);
        typeInto(screen.mno, quantity);
        typeInto(screen.mqty, weight);
        typeInto(screen.msalerate, rate);
        QCOMPARE(screen.mqty->text(), weight);   // never cut nor turned into 0
        QCOMPARE(screen.mno->text(), quantity);  // left for another box, the quantity stays as typed
        screen.btnok->click();
        // An empty refused column means success: no message, and the draft holds the typed
        // quantity.
        if (refused.isEmpty()) {
            QCOMPARE(DialogScript::shown().size(), 0);
            QCOMPARE(DataDb->scalar(QStringLiteral("SELECT Quantity FROM SalePartDraft")).toDouble(),
                     quantity.toDouble());
            return;
        }
        // On refusal nothing reaches the draft, the named box takes the focus and the screen stays
        // open.
        QTEST(DialogScript::lastText(), "message");
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePartDraft")), 0);
        if (refused != QLatin1String("-")) QCOMPARE(focusName(), refused);
        QVERIFY(screen.isVisible());
    }

    // The line OK's checks in order: the product, the party, then an empty other-expenses box,
    // which takes the focus without a message, before the quantity.
    void lineCheckOrder_data() {
        QTest::addColumn<bool>("product");
        QTest::addColumn<bool>("party");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("messages");
        QTest::newRow("no product first") << false << true << "0"
                                          << "CboProduct" << 1;
        QTest::newRow("no party second") << true << false << "0"
                                         << "maccountof" << 1;
        // Quantity 0 with product and party present: the empty other-expenses box stops the OK
        // before the quantity is checked.
        QTest::newRow("other expenses before the quantity") << true << true << "0"
                                                            << "txtOtherExp" << 0;
        // Even a line with a good quantity stops at the empty box, with no message.
        QTest::newRow("other expenses holds a good line") << true << true << "10"
                                                          << "txtOtherExp" << 0;
    }
    void lineCheckOrder() {
        QFETCH(bool, product);
        QFETCH(bool, party);
        QFETCH(QString, quantity);
        frmsaleentry screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.btnadd->click();
        if (party) screen.setParty(books_->party);
        if (product) {
            screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
            screen.CboProduct->setFocus();
            QTest::keyClick(screen.CboProduct, Qt::Key_Return);
        }
        typeInto(screen.mno, quantity);
        typeInto(screen.msalerate, QStringLiteral("2"));
        {
            // The blocker stops the box's signals while it is cleared, so the empty text stays and
            // is what OK finds.
            const QSignalBlocker block(screen.txtOtherExp);
            screen.txtOtherExp->clear();
        }
        screen.btnok->click();
        QTEST(focusName(), "focus");
        QTEST(int(DialogScript::shown().size()), "messages");
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePartDraft")), 0);
    }

    // Typing over a box that holds "0" replaces it: the quantity, weight and rate select their
    // text when they get the focus.
    void lineBoxesSelectOnFocus() {
        frmsaleentry screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.btnadd->click();
        // The remarks box is tried too, along with the three number boxes.
        for (QLineEdit* box : {screen.mno, screen.mqty, screen.msalerate, screen.txtRemarks}) {
            box->setText(QStringLiteral("0"));
            // Focus moves away first so the box gets a new focus-in, which selects its 0 for the
            // typing to replace.
            screen.CboProduct->setFocus();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("10"));
            QCOMPARE(box->text(), QStringLiteral("10"));
        }
    }

    // Leaving a new bill by closing the screen removes its stored lines.
    void abandonedBillLeavesNoLines() {
        frmsaleentry screen;
        screen.show();
        screen.btnadd->click();
        screen.setParty(books_->party);
        // Here the product is set without the Enter, yet with a quantity and rate the OK still
        // stores a draft line.
        screen.CboProduct->setCurrentIndex(screen.CboProduct->findData(books_->rice));
        typeInto(screen.mno, QStringLiteral("1"));
        typeInto(screen.msalerate, QStringLiteral("10"));
        screen.btnok->click();
        // The line sits in SalePartDraft until UPDATE; SalePart is still empty.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePartDraft")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePart")), 0);
        // Closing an unsaved new bill clears its draft lines and leaves no Sale or BillEntries
        // row.
        screen.close();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePartDraft")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM BillEntries")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 0);
    }

    void updateRefusesABillWithoutLines() {
        frmsaleentry screen;
        screen.show();
        screen.btnadd->click();
        screen.setParty(books_->party);
        // The second click is UPDATE; with no lines it is refused and the screen stays in add mode
        // with nothing stored.
        screen.btnadd->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Sale."));
        QCOMPARE(screen.btnadd->text(), QStringLiteral("UPDATE"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 0);
    }

    void ledgerDrillDown_data() {
        QTest::addColumn<bool>("editRight");
        QTest::newRow("with the edit right") << true;
        QTest::newRow("without") << false;
    }
    void ledgerDrillDown() {
        QFETCH(bool, editRight);
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        // The pedit flag of profile row 1 is the edit right this test switches.
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfilePart SET pedit = ? WHERE id = 1"), {editRight ? 1 : 0});
        // These run-wide values make the screen open straight on bill 1, as from the ledger.
        FromLedger = true;
        LedgerVrNo = 1;
        frmsaleentry screen;
        screen.show();
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        QCOMPARE(screen.maccountof->currentData().toInt(), books_->party);
        QVERIFY(!screen.btnedit->isEnabled());
        QCOMPARE(screen.mvrdt->isEnabled(), editRight);
        // With the right the bill opens ready to save (UPDATE shown); without it the screen only
        // shows it.
        QCOMPARE(screen.btnadd->text(), editRight ? QStringLiteral("UPDATE") : QStringLiteral("&ADD"));
        if (!editRight) return;
        QVERIFY(!screen.btnfind->isEnabled());
        // Saving a bill opened from the ledger clears FromLedger and closes the screen, keeping
        // the one bill.
        screen.btnadd->click();
        QVERIFY(!FromLedger);
        QVERIFY(!screen.isVisible());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 1);
    }

    // A printed bill asks for the password on every way it is shown; no password closes the screen.
    void printedBillAsksThePassword() {
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        markSalePrinted(dataFile(), {1, 1});
        frmsaleentry screen;
        screen.show();
        // Bill 2 is not printed, so showing it asks for nothing; bill 1 asks once.
        screen.VRNOUpDown->setValue(2);
        QCOMPARE(books_->passwordAsked, 0);
        screen.VRNOUpDown->setValue(1);
        QCOMPARE(books_->passwordAsked, 1);
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
        // The next ask is refused: finding bill 1 by number asks again, and the refusal closes the
        // screen.
        books_->passwordGiven = false;
        DialogScript::answerInput(QStringLiteral("1"));
        screen.btnfind->click();
        QCOMPARE(books_->passwordAsked, 2);
        // Polled, because the close is only checked after the event loop has had time to run.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isVisible(), kEventDeadlineMs);
    }

    // PRINT writes the invoice, shows it, and marks the bill printed when the window closes.
    void printMarksTheBill() {
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        frmsaleentry screen;
        screen.show();
        screen.VRNOUpDown->setValue(1);
        QVERIFY(screen.btnprn->isEnabled());
        // The invoice goes to DosPt.txt in the folder, DosPrintFile is set to that path, and the
        // bill is marked printed.
        screen.btnprn->click();
        QVERIFY(salePrinted(dataFile(), {1, 1}));
        QVERIFY(QFile::exists(books_->folder->file(QStringLiteral("DosPt.txt"))));
        QCOMPARE(DosPrintFile, books_->folder->file(QStringLiteral("DosPt.txt")));
    }

    // CANCEL after an edit puts the stored lines back and closes the screen.
    void cancelAfterEditRestoresLines() {
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}, {books_->rice, 2, 2, 104}}});
        frmsaleentry screen;
        screen.show();
        screen.VRNOUpDown->setValue(1);
        screen.btnedit->click();
        QCOMPARE(screen.btnedit->text(), QStringLiteral("CANCEL"));
        // The current cell picks the row the Delete key removes; the Yes answer confirms it.
        screen.FlexPurchase->setCurrentCell(0, 2);
        DialogScript::answer(MsgAnswer::Yes);
        QTest::keyClick(screen.FlexPurchase, Qt::Key_Delete);
        // Deleting in edit mode changes only the draft copy: one draft line left, the stored bill
        // still has both lines.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePartDraft")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePart")), 2);  // the stored bill is untouched
        // The button now reads CANCEL; clicking it closes the screen and the stored lines stay as
        // they were.
        screen.btnedit->click();
        QVERIFY(!screen.isVisible());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SalePart")), 2);
    }

    void deleteShowsTheBillBelow() {
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        frmsaleentry screen;
        screen.show();
        screen.VRNOUpDown->setValue(2);
        DialogScript::answer(MsgAnswer::Yes);
        // The Yes answered above confirms the delete; the bill's ledger rows go with it and the
        // screen moves to bill 1.
        screen.btndel->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Confirm ?"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Sale")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE VrNo = 2")), 0);
        QCOMPARE(screen.mVrno->text(), QStringLiteral("1"));
    }

    // What the screen shows after a step, one case a row: the controls named and their texts.
    void screenCases_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        // 104 at 4% holds 4 tax, so cost 100.00; the net is whole, so the round-off is 0.00.
        QTest::newRow("stored bill: plain net, round-off rounded down in two places")
            << "show" << QStringList{"mtotal", "txtround", "txtCost"} << QStringList{"104", "0.00", "100.00"};
        // 104 - 10.25 = 93.75, shown as 94 with a round-off of -0.25.
        QTest::newRow("stored bill: net rounded up, plain round-off")
            << "show discounted" << QStringList{"mtotal", "txtround", "txtDisAmt"}
            << QStringList{"94", "-0.25", "10.25"};
        QTest::newRow("after ADD the net is empty and the line boxes 0")
            << "add" << QStringList{"mtotal", "mno", "mqty", "msalerate", "mcost", "mtaxper", "mTaxAmt", "txtTotal"}
            << QStringList{"", "0", "0", "0", "0", "0", "0", "0"};
        // With no bill left the screen still shows number 1 and a net of 0.
        QTest::newRow("deleting the only bill keeps its number")
            << "delete" << QStringList{"mVrno", "btnadd", "mtotal"} << QStringList{"1", "&ADD", "0"};
        QTest::newRow("stored Null texts")
            << "null texts"
            << QStringList{"txtVehNo", "txtDelivery", "txtRemarks", "mthrou", "txtBillNo", "mgrno", "txtround"}
            << QStringList{"0", "0", "0", "", "0", "0", "0.00"};
        QTest::newRow("no GR date after a bill with one") << "no GR date" << QStringList{"grdt"} << QStringList{""};
    }
    void screenCases() {
        QFETCH(QString, step);
        QFETCH(QStringList, fields);
        // Every step but "add" first stores one bill, discounted 10.25 only for "show discounted".
        if (step != QLatin1String("add"))
            addSaleBill({.party = books_->party,
                         .discAmt = step == QLatin1String("show discounted") ? 10.25 : 0,
                         .lines = {{books_->rice, 1, 1, 104}}});
        if (step == QLatin1String("no GR date")) {
            addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
            // CASE with no ELSE sets bill 1's GR date to NULL while bill 2 keeps its date.
            DataDb->run(QStringLiteral("UPDATE Sale SET GRdate = CASE Vrno WHEN 2 THEN '2007-04-20' END"));
        }
        if (step == QLatin1String("null texts"))
            DataDb->run(
                QStringLiteral("UPDATE Sale SET VehNo = NULL, DeleiveryAt = NULL, Remarks = NULL, "
                               "Through = NULL, BillNo = NULL, GRNo = NULL, roundoff = NULL"));
        frmsaleentry screen;
        screen.show();
        runScreenStep(screen, step);
        // After "delete" the only bill is gone from Sale before the texts are checked.
        if (step == QLatin1String("delete")) QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg("Sale")), 0);
        QTEST(shownTexts(&screen, fields), "texts");
    }

    void rangePrintThroughItsControls() {
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        addSaleBill({.party = books_->party, .lines = {{books_->rice, 1, 1, 104}}});
        frmPrintRange screen;
        screen.show();
        // The book box opens on Retail Sale; index 0 switches it to the VAT book, so SaleType is 1
        // afterwards.
        QCOMPARE(screen.CboSaleBook->currentText(), QStringLiteral("Retail Sale"));
        screen.CboSaleBook->setCurrentIndex(0);
        typeInto(screen.txtStartVrno, QStringLiteral("1"));
        typeInto(screen.txtEndVrno, QStringLiteral("3"));
        // An end past the last VAT bill gets the same message checkSaleRange gives, and the screen
        // stays open.
        screen.CmdPrint->click();
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Vrno.:3"));
        QVERIFY(screen.isVisible());
        typeInto(screen.txtEndVrno, QStringLiteral("2"));
        screen.CmdPrint->click();
        QVERIFY(!screen.isVisible());
        QCOMPARE(SaleType, 1);
        QFile log(books_->folder->file(QStringLiteral("ledger.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The ledger log gets one "Auth Signatory" per printed bill: two for bills 1 and 2.
        QCOMPARE(log.readAll().count("Auth Signatory"), 2);
        // Printing a range leaves the bills unmarked as printed.
        QVERIFY(!salePrinted(dataFile(), {1, 1}));
    }

private:
    std::unique_ptr<SaleScreenBooks> books_;
};

QTEST_MAIN(TestSaleScreen)
#include "test_salescreen.moc"
