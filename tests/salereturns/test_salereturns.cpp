// The sale return logic: the VrType 6 rows of every kind of return, the refusals of the save,
// stock, the line checks and the entry in progress, and the printed return against its golden
// files (BAHI_UPDATE_GOLDEN=1 writes them anew).

#include "bills/billlines.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "print/textreport.h"
#include "salereturns/salereturns.h"
#include "stock/productstocks.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/salebuilders.h"
#include "support/salereturnbuilders.h"

#include <QTest>

#include <stdexcept>

using namespace bahi;
using namespace bahi::test;

namespace {

// One Ledger row of a return, its fields in the order of the SELECT in returnRows.
struct Row {
    qint64 trNo, headCode, gpCode;
    double amount;
    int revEntry, vrType, bookType;
    QString particulars;
};

// Reads the Ledger rows that return vrNo posted as VrType 6 in book saleType. They come in rowid
// order, so the order in which the save wrote them can be compared.
QList<Row> returnRows(qint64 vrNo, int saleType) {
    Statement st = DataDb->query(QStringLiteral("SELECT TrNo, HeadCode, GpCode, Amount, RevEntry, VrType, BookType, "
                                                "Particulars FROM Ledger WHERE VrNo = ? AND VrType = 6 AND "
                                                "BookType = ? ORDER BY rowid"),
                                 {vrNo, saleType});
    QList<Row> rows;
    while (st.next())
        rows << Row{st.toInt64(0), st.toInt64(1), st.toInt64(2), st.toDouble(3),
                    st.toInt(4),   st.toInt(5),   st.toInt(6),   st.toText(7)};
    return rows;
}

// Renders rows as head/group:amount:revEntry joined by spaces, the form of the expected strings in
// ledgerRows_data.
QString rowsText(const QList<Row>& rows) {
    QStringList parts;
    for (const Row& r : rows)
        parts << QStringLiteral("%1/%2:%3:%4").arg(r.headCode).arg(r.gpCode).arg(r.amount).arg(r.revEntry);
    return parts.join(QLatin1Char(' '));
}

// The sale books; the heads of expense slots 2 and 3 are built in (3 "CASH DISCOUNT", 4 "OTHER
// EXPENSES").
using Books = SaleBooks;

// The loaded optional is dereferenced without a check, so this is only called for returns saved
// earlier in the same case.
SaleReturn returnOf(qint64 vrno, int type) { return *loadSaleReturn(dataFile(), {vrno, type}); }

}  // namespace

class TestSaleReturns : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every case. A fresh folder makes numbering start again, which is why
    // ledgerRows can expect return number 1.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        grantRights();
    }
    // Destroys the case's folder and everything written in it before the next init.
    void cleanup() { folder_.reset(); }

    // Lines in two tax classes that post to two sales heads: every line and every Ledger row is
    // below the bound, but the cost the header would store is not (117,692,307,692.31). The save
    // refuses it and stores nothing; the entry keeps its lines.
    void headerFigurePastTheBoundRefused() {
        Books b;
        // A second sales head and a 0% class, so that salt and rice post to two different sales
        // heads.
        const int exemptSales = addHead(QStringLiteral("SALES EXEMPT"), 18);
        const int salt =
            addSaleProduct(QStringLiteral("SALT"), addTaxClass(QStringLiteral("EXEMPT"), 0, exemptSales, b.vatHead));
        BillEntry entry(saleReturnFamily(), DataDb);
        entry.beginNew(1, QString());
        // Each product gets one line of quantity 1 and weight 1 at rate 6e10, taxed at the
        // product's own percent, or 0 if it has none.
        for (const int product : {salt, b.rice})
            entry.storeLine(saleLineValues(computeSaleReturnLine(dataFile(), product, 1, 1, 6e10,
                                                                 productTaxPercent(dataFile(), product).value_or(0))));
        SaleReturn ret;
        ret.vrDt = QDate(2007, 6, 5);
        ret.paymode = ReturnCredit;
        ret.accountOf = b.vatParty;
        ret.discAmt = 3e10;
        const SaveResult<SaleReturnField> r = saveSaleReturn(dataFile(), ret, entry);
        QCOMPARE(r.message,
                 QStringLiteral("The amount of the cost is more than the books keep (at most "
                                "99,999,999,999.99). Nothing was saved."));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturn")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPart")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), 0);
        // The refused save leaves the entry's two draft lines in place for correcting. abandon
        // then clears them, so no draft outlives the case.
        QCOMPARE(entry.count(), 2);
        entry.abandon();
    }

    // Rice 10 kg at 10.50 with 4% VAT: 105 = 100.96 + 4.04. Oil 2 kg at 52.50 with 12.5%: 105 =
    // 93.33 + 11.67. The rows in order: party or cash, VAT heads, discount, other expenses, sales.
    void ledgerRows_data() {
        QTest::addColumn<int>("saleType");
        QTest::addColumn<int>("payMode");
        QTest::addColumn<bool>("twoClasses");
        QTest::addColumn<QString>("expected");  // filled by the test from the heads
        // P, V4, V12, S4 and S12 stand for head codes known only once the books exist, and
        // ledgerRows swaps them in. Negative rows (party or cash, discount) carry RevEntry -1. The
        // two-class total is 105 + 105 - 5 discount + 10 expenses = 215.
        QTest::newRow("VAT credit") << 1 << 2 << false << "P/7:-105:-1 V4/5:4.04:0 S4/18:100.96:0";
        // A cash return posts its total to head 6 in group 3 instead of the party.
        QTest::newRow("VAT cash") << 1 << 1 << false << "6/3:-105:-1 V4/5:4.04:0 S4/18:100.96:0";
        QTest::newRow("retail credit, two classes, charges")
            << 2 << 2 << true
            << "P/7:-215:-1 V4/5:4.04:0 V12/5:11.67:0 3/17:-5:-1 4/17:10:0 S4/18:100.96:0 S12/18:93.33:0";
        QTest::newRow("retail cash, two classes, charges")
            << 2 << 1 << true
            << "6/3:-215:-1 V4/5:4.04:0 V12/5:11.67:0 3/17:-5:-1 4/17:10:0 S4/18:100.96:0 S12/18:93.33:0";
    }
    void ledgerRows() {
        QFETCH(int, saleType);
        QFETCH(int, payMode);
        QFETCH(bool, twoClasses);
        QFETCH(QString, expected);
        Books b;
        // Sale type 1 uses the VAT party and type 2 the retail party.
        const int party = saleType == 1 ? b.vatParty : b.retailParty;
        // The bill number is typed as 12A, while the particulars checked below show it as 12.
        SaleReturnInput input{
            .saleType = saleType, .party = party, .payMode = payMode, .billNo = QStringLiteral("12A"), .lines = {}};
        // The fields are product, quantity, weight and rate.
        input.lines << SaleReturnItemInput{b.rice, 1, 10, 10.5};
        if (twoClasses) {
            input.lines << SaleReturnItemInput{b.oil, 1, 2, 52.5};
            input.discAmt = 5;
            input.otherExp = 10;
        }
        const qint64 no = addSaleReturn(input);
        // The first return in a fresh folder takes number 1.
        QCOMPARE(no, 1);
        // QString::replace returns the string itself, so the swaps chain on expected.
        expected.replace(QStringLiteral("P/"), QString::number(party) + QLatin1Char('/'))
            .replace(QStringLiteral("V4/"), QString::number(b.vatHead) + QLatin1Char('/'))
            .replace(QStringLiteral("V12/"), QString::number(b.vat12) + QLatin1Char('/'))
            .replace(QStringLiteral("S4/"), QString::number(b.salesHead) + QLatin1Char('/'))
            .replace(QStringLiteral("S12/"), QString::number(b.sales12) + QLatin1Char('/'));
        const QList<Row> rows = returnRows(no, saleType);
        QCOMPARE(rowsText(rows), expected);
        double sum = 0;
        // All rows share one TrNo and the return's book type.
        for (const Row& r : rows) {
            sum += r.amount;
            QCOMPARE(r.trNo, rows.first().trNo);
            QCOMPARE(r.bookType, saleType);
            QCOMPARE(r.particulars, QStringLiteral("B.No. :12   Date : 05/06/07"));
        }
        // The amounts balance to zero; comparing in hundredths through qRound64 keeps floating
        // error in the doubles from failing the check.
        QCOMPARE(qRound64(sum * 100), 0);
        const SaleReturn ret = returnOf(no, saleType);
        QCOMPARE(ret.netAmt, twoClasses ? 215.0 : 105.0);
        // The two-class tax is the sum of the two VAT rows: 4.04 + 11.67 = 15.71.
        QCOMPARE(ret.taxAmount, twoClasses ? 15.71 : 4.04);
        // In the two-class rows rice and oil each total 105, and the header still takes the rice
        // line's class.
        QCOMPARE(ret.taxId, qint64(b.class4));
        // The other sale type keeps its own series and rows.
        QCOMPARE(returnRows(no, 3 - saleType).size(), 0);
    }

    void taxClassOfTheLargestValue() {
        Books b;
        // Rice totals 10 × 10.50 = 105 and oil 4 × 52.50 = 210, so the header takes oil's 12.5%
        // class.
        const qint64 no = addSaleReturn({.party = b.vatParty, .lines = {{b.rice, 1, 10, 10.5}, {b.oil, 1, 4, 52.5}}});
        QCOMPARE(returnOf(no, 1).taxId, qint64(b.class12));
    }

    // The class's values are summed exactly: 0.10 + 0.20 in one class tie with 0.30 in another,
    // and the tie goes to the lower class (a binary sum makes the first 0.30000000000000004).
    void taxClassAtAnExactTie() {
        Books b;
        // Both classes are 0% on the same heads, so only the line values can decide; lower is
        // added first.
        const int lower = addTaxClass(QStringLiteral("NIL A"), 0, b.salesHead, b.vatHead);
        const int higher = addTaxClass(QStringLiteral("NIL B"), 0, b.salesHead, b.vatHead);
        const int chalk = addSaleProduct(QStringLiteral("CHALK"), lower);
        const int gum = addSaleProduct(QStringLiteral("GUM"), higher);
        const qint64 no =
            addSaleReturn({.party = b.vatParty, .lines = {{gum, 1, 1, 0.1}, {gum, 1, 1, 0.2}, {chalk, 1, 1, 0.3}}});
        QCOMPARE(returnOf(no, 1).taxId, qint64(lower));
        // The cost is the three line values together: 0.1 + 0.2 + 0.3.
        QCOMPARE(returnOf(no, 1).cost, 0.6);
    }

    void savedAgainUnchangedKeepsEverything() {
        Books b;
        const qint64 no = addSaleReturn(
            {.party = b.vatParty, .discAmt = 2.5, .otherExp = 1, .lines = {{b.rice, 1, 10, 10.5}, {b.oil, 1, 2, 52.5}}});
        const QString before = rowsText(returnRows(no, 1));
        SaleReturn ret = returnOf(no, 1);
        // Keeps the figures as loaded, to compare with what is reloaded after the second save.
        const SaleReturn stored = ret;
        // The form of the save without a BillEntry, used here and in refusals for a return that is
        // already stored.
        QVERIFY(saveSaleReturn(dataFile(), ret));
        const SaleReturn again = returnOf(no, 1);
        QCOMPARE(again.netAmt, stored.netAmt);
        QCOMPARE(again.cost, stored.cost);
        QCOMPARE(again.taxAmount, stored.taxAmount);
        QCOMPARE(again.discAmt, stored.discAmt);
        QCOMPARE(*again.discPer, *stored.discPer);
        QCOMPARE(rowsText(returnRows(no, 1)), before);
        // One distinct TrNo shows that the save rewrote the return's rows under its own
        // transaction, not beside them as a second set.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(DISTINCT TrNo) FROM Ledger WHERE VrType = 6")), 1);
    }

    void refusals_data() {
        // change names what refusals alters before saving, message is a part the refusal must
        // contain, and focus is the SaleReturnField it points at, 0 for head and right refusals.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("no date") << "date" << "Invalid Date." << int(SaleReturnField::Date);
        QTest::newRow("outside the year") << "year" << "Invalid Date." << int(SaleReturnField::Date);
        QTest::newRow("no pay mode") << "paymode" << "Invalid Pay Mode." << int(SaleReturnField::PayMode);
        // With neither a discount percent nor lines, the percent is reported, so it is checked
        // before the lines.
        QTest::newRow("discount % first") << "discper nolines" << "Invalid Discount %."
                                          << int(SaleReturnField::DiscountPercent);
        QTest::newRow("no lines") << "nolines" << "Invalid SaleReturn." << int(SaleReturnField::Lines);
        QTest::newRow("party 0") << "party0" << "Invalid Account of." << int(SaleReturnField::Party);
        QTest::newRow("party gone") << "party gone" << "Invalid Account of." << int(SaleReturnField::Party);
        QTest::newRow("no discount head") << "slot2" << "cash discount (expense slot 2)" << 0;
        QTest::newRow("no sales head") << "saleshead" << "the sales of tax class VAT 4%" << 0;
        QTest::newRow("cash head 6 gone") << "head6" << "cash (head 6)" << 0;
        QTest::newRow("header gone on update") << "gone" << "no longer stored" << int(SaleReturnField::Number);
        QTest::newRow("edit without the right") << "noright" << "no right to edit" << 0;
    }
    void refusals() {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(int, focus);
        Books b;
        // A stored return gives the counts a baseline and gives the gone and noright cases a
        // header to work on.
        const qint64 stored = addSaleReturn({.party = b.vatParty, .lines = {{b.rice, 1, 10, 10.5}}});
        const int ledgerBefore = count(QStringLiteral("SELECT COUNT(*) FROM Ledger"));
        BillEntry entry(saleReturnFamily(), DataDb);
        entry.beginNew(1, QString());
        // A single rice line, except in the cases about missing lines.
        if (!change.contains(QLatin1String("nolines")))
            entry.storeLine(saleLineValues(computeSaleReturnLine(dataFile(), b.rice, 1, 10, 10.5, 4), false));
        SaleReturn ret;
        ret.vrno = entry.bill().number;
        ret.vrDt = QDate(2007, 6, 5);
        // Only a cash return posts to head 6 (see ledgerRows), so head6 needs one to reach the
        // missing head.
        ret.paymode = change == QLatin1String("head6") ? ReturnCash : ReturnCredit;
        ret.accountOf = b.vatParty;
        // A discount of 1 makes the save need the discount head that the slot2 case takes away.
        ret.discAmt = 1;
        bool isNew = true;
        if (change == QLatin1String("date")) ret.vrDt = QDate();
        if (change == QLatin1String("year")) ret.vrDt = QDate(2008, 4, 1);
        if (change == QLatin1String("paymode")) ret.paymode = 0;
        if (change.contains(QLatin1String("discper"))) ret.discPer.reset();
        if (change == QLatin1String("party0")) ret.accountOf = 0;
        if (change == QLatin1String("party gone")) ret.accountOf = 999;
        // Leaves expense slot 2, the cash discount, with no head to post to.
        if (change == QLatin1String("slot2")) DataDb->run(QStringLiteral("UPDATE ExpenSetup SET Expposting = 0 WHERE Expid = 2"));
        if (change == QLatin1String("saleshead"))
            DataDb->run(QStringLiteral("DELETE FROM AccountHeads WHERE HeadCode = ?"), {b.salesHead});
        if (change == QLatin1String("head6")) DataDb->run(QStringLiteral("DELETE FROM AccountHeads WHERE HeadCode = 6"));
        // edit becomes active only in the gone case, which sends the save at 640 through it.
        BillEntry edit(saleReturnFamily(), DataDb);
        if (change == QLatin1String("gone")) {
            // An edit whose header another copy deleted meanwhile.
            QVERIFY(edit.beginEdit({stored, 1}));
            ret.vrno = stored;
            DataDb->run(QStringLiteral("DELETE FROM SaleReturn WHERE Vrno = ?"), {stored});
        }
        if (change == QLatin1String("noright")) {
            ret = returnOf(stored, 1);
            EditRight = 0;
            isNew = false;
        }
        // Saves without an entry for noright, through the edit entry for gone, and through the new
        // entry otherwise.
        const SaveResult<SaleReturnField> r = !isNew ? saveSaleReturn(dataFile(), ret)
            : edit.active()                         ? saveSaleReturn(dataFile(), ret, edit)
                                                    : saveSaleReturn(dataFile(), ret, entry);
        QVERIFY(!r);
        QVERIFY2(r.message.contains(message), qPrintable(r.message));
        QCOMPARE(int(r.focus), focus);
        // Only the case with no lines is a critical refusal.
        QCOMPARE(r.critical, change == QLatin1String("nolines"));
        // No refusal writes a Ledger row. The one stored return stays, except where the gone case
        // deleted it itself.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Ledger")), ledgerBefore);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturn")), change == QLatin1String("gone") ? 0 : 1);
    }

    void deleteRemovesEverything() {
        Books b;
        const qint64 one = addSaleReturn({.party = b.vatParty, .lines = {{b.rice, 1, 10, 10.5}}});
        const qint64 two = addSaleReturn({.party = b.vatParty, .lines = {{b.oil, 1, 2, 52.5}}});
        // Without the right the delete fails, and the next call shows that return one was still
        // there to delete.
        DeleteRight = false;
        QVERIFY(!deleteSaleReturn(dataFile(), {one, 1}));
        DeleteRight = true;
        QVERIFY(deleteSaleReturn(dataFile(), {one, 1}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPart WHERE Vrno = ?"), {one}), 0);
        QCOMPARE(returnRows(one, 1).size(), 0);
        // The other return keeps its three rows (party, VAT and sales); with no discount or
        // expenses it has no other rows.
        QCOMPARE(returnRows(two, 1).size(), 3);
    }

    // A return puts the goods back: stock = opening - sold + returned.
    void stockAfterAReturn() {
        Books b;
        // Salt opens with quantity 100 and weight 500.
        const int salt = addSaleProduct(QStringLiteral("SALT"), b.class4, 100, 500);
        addSaleBill({.party = b.vatParty, .lines = {{salt, 20, 40, 10}}});
        addSaleReturn({.party = b.vatParty, .lines = {{salt, 5, 12.5, 10}}});
        RateBasis = 1;
        // Traced: quantity 100 - 20 + 5 = 85, and weight 500 - 40 + 12.5 = 472.5.
        QCOMPARE(GetProductStock(*DataDb, salt, RateBasis).quantity, 85.0);
        QCOMPARE(GetProductStock(*DataDb, salt, RateBasis).weight, 472.5);
    }

    // The line is priced by its product's basis: 1 rate per quantity, 2 (and unset) per weight.
    void lineByProductBasis() {
        Books b;
        // Rice priced by quantity: 10 × 10.50 = 105 including tax, so 105 / 1.04 = 100.96 and 4.04
        // is tax. The weight 3 plays no part.
        DataDb->run(QStringLiteral("UPDATE MastProduct SET CalcOn = 1 WHERE Prodid = ?"), {b.rice});
        const SaleReturnLine byQty = computeSaleReturnLine(dataFile(), b.rice, 10, 3, 10.5, 4);
        QCOMPARE(byQty.amount, 100.96);
        QCOMPARE(byQty.taxAmount, 4.04);
        QCOMPARE(byQty.total, 105.0);
        // Oil left on its own basis, by weight: 2.5 × 40 = 100 including tax, so 100 / 1.125 =
        // 88.89 and 11.11 is tax.
        const SaleReturnLine byWeight = computeSaleReturnLine(dataFile(), b.oil, 1, 2.5, 40, 12.5);
        QCOMPARE(byWeight.amount, 88.89);
        QCOMPARE(byWeight.taxAmount, 11.11);
        QCOMPARE(byWeight.total, 100.0);
    }

    void lineChecks_data() {
        QTest::addColumn<qint64>("party");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        // Party 0 is refused before anything else; every other row uses party 9.
        QTest::newRow("no party") << qint64(0) << "1" << "1" << "5" << "Invalid Account of.";
        QTest::newRow("quantity 0") << qint64(9) << "0" << "1" << "5" << "Invalid Qunitity.";
        QTest::newRow("quantity empty") << qint64(9) << "" << "1" << "5" << "Invalid Qunitity.";
        QTest::newRow("quantity text") << qint64(9) << "2x" << "1" << "5" << "Invalid Qunitity.";
        // An empty message means the line is accepted.
        QTest::newRow("quantity 0.0 passes") << qint64(9) << "0.0" << "1" << "5" << "";
        QTest::newRow("weight empty") << qint64(9) << "1" << "" << "5" << "Invalid Weight.";
        QTest::newRow("weight 0 passes") << qint64(9) << "1" << "0" << "5" << "";
        QTest::newRow("rate 0") << qint64(9) << "1" << "1" << "0" << "Invalid Rate.";
        // Grouped digits and text that is not a number are refused as a rate, as is 0.
        QTest::newRow("rate grouped") << qint64(9) << "1" << "1" << "1,250" << "Invalid Rate.";
        QTest::newRow("rate text") << qint64(9) << "1" << "1" << "1 or 1=1" << "Invalid Rate.";
    }
    void lineChecks() {
        QFETCH(qint64, party);
        QFETCH(QString, quantity);
        QFETCH(QString, weight);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        Books b;
        SaleReturnLine line;
        const auto r =
            checkSaleReturnLine(dataFile(), {party, b.rice, quantity, weight, rate, QStringLiteral("4")}, line);
        QCOMPARE(r.message, message);
        // The line is filled only when the check passes, so the product id is read only then.
        if (r) QCOMPARE(line.productId, qint64(b.rice));
    }

    void grNoReading_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("grNo");  // -1: refused
        QTest::newRow("whole") << "12" << qint64(12);
        // Blank text reads as 0 and is accepted; letters and fractions are refused with the same
        // message.
        QTest::newRow("empty") << " " << qint64(0);
        QTest::newRow("letters") << "12a" << qint64(-1);
        QTest::newRow("fraction") << "1.5" << qint64(-1);
    }
    void grNoReading() {
        QFETCH(QString, typed);
        QFETCH(qint64, grNo);
        qint64 read = -1;
        const auto r = readSaleReturnGrNo(typed, read);
        QCOMPARE(r.ok(), grNo >= 0);
        if (r) QCOMPARE(read, grNo);
        else QCOMPARE(r.message, QStringLiteral("Invalid Gr. No."));
    }

    // An edited line is written back to the line loaded, rounded to three places; leaving a new
    // return unsaved leaves no line behind.
    void lineEditAndAbandonedEntry() {
        Books b;
        BillEntry entry(saleReturnFamily(), DataDb);
        entry.beginNew(1, QString());
        // storeLine returns the key of the line it wrote, which line and loadLine use later.
        const qint64 first =
            entry.storeLine(saleLineValues(computeSaleReturnLine(dataFile(), b.rice, 1, 10, 10.5, 4), false));
        const qint64 second =
            entry.storeLine(saleLineValues(computeSaleReturnLine(dataFile(), b.oil, 1.23456, 2, 52.5, 12.5), false));
        auto column = [&entry](qint64 key, const char* name) {
            return entry.line(key)->value(QString::fromLatin1(name)).toDouble();
        };
        // A new line keeps the quantity as given, without rounding.
        QCOMPARE(column(second, "Quantity"), 1.23456);
        QVERIFY(entry.loadLine(first));
        // After loadLine, storeLine with true writes over the loaded line and returns its key,
        // first, rather than adding a third line.
        QCOMPARE(entry.storeLine(saleLineValues(computeSaleReturnLine(dataFile(), b.rice, 2.34567, 20, 10.5, 4), true)),
                 first);
        // 2.34567 rounded to three places.
        QCOMPARE(column(first, "Quantity"), 2.346);
        // The second line is untouched: 2 × 52.50 = 105 at 12.5% still has an amount of 93.33.
        QCOMPARE(column(second, "Amount"), 93.33);
        QCOMPARE(entry.count(), 2);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPart")), 0);  // a draft until the save
        entry.abandon();
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM SaleReturnPartDraft")), 0);
    }

    // The number a new return takes at Add: a typed number above the highest is kept, as is a
    // number freed by a delete; a stored number, one another copy's entry holds, or text that is
    // no number gives the next one.
    void numberAtAdd_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("heldByAnotherCopy");
        QTest::addColumn<qint64>("number");
        // The case stores type-1 returns 1, 2 and 3 and one of type 2, then deletes 2. So 3 is the
        // highest, 4 is next and 2 is free.
        QTest::newRow("above the highest") << "7" << false << qint64(7);
        QTest::newRow("the next one") << "4" << false << qint64(4);
        QTest::newRow("stored") << "3" << false << qint64(4);
        QTest::newRow("freed by a delete") << "2" << false << qint64(2);
        QTest::newRow("not a number") << "7x" << false << qint64(4);
        // Another copy's entry holding 7 moves the typed 7 on to 8.
        QTest::newRow("above, held by another copy") << "7" << true << qint64(8);
    }
    void numberAtAdd() {
        QFETCH(QString, typed);
        QFETCH(bool, heldByAnotherCopy);
        QFETCH(qint64, number);
        Books b;
        // The type-2 return has its own numbering and does not raise the type-1 numbers.
        for (int i = 0; i < 3; ++i) addSaleReturn({.party = b.vatParty, .lines = {{b.rice, 1, 10, 10.5}}});
        addSaleReturn({.saleType = 2, .party = b.retailParty, .lines = {{b.rice, 1, 10, 10.5}}});
        QVERIFY(deleteSaleReturn(dataFile(), {2, 1}));
        // A second connection to the same data file, with its own EntryOwner, stands for another
        // running copy of the program.
        DbPtr other = Database::open(DataDb->path());
        EntryOwner otherCopy(EntryOwner::lockFolderOf(*other));
        BillEntry theirs(saleReturnFamily(), other, &otherCopy);
        if (heldByAnotherCopy) QCOMPARE(theirs.beginNew(1, typed), qint64(7));
        BillEntry mine(saleReturnFamily(), DataDb);
        QCOMPARE(mine.beginNew(1, typed), number);
        // The kept number is the return's number when it is saved.
        mine.storeLine(saleLineValues(computeSaleReturnLine(dataFile(), b.rice, 1, 10, 10.5, 4), false));
        SaleReturn ret;
        ret.vrno = number;
        ret.saleType = 1;
        ret.vrDt = QDate(2007, 6, 5);
        ret.paymode = ReturnCredit;
        ret.accountOf = b.vatParty;
        // The save takes the number that beginNew gave, and the return is then found under it.
        QVERIFY(saveSaleReturn(dataFile(), ret, mine));
        QVERIFY(loadSaleReturn(dataFile(), {number, 1}));
    }

    // ---- the printed return ----

    void printedReturn_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("vatType");
        QTest::addColumn<QString>("golden");
        QTest::newRow("VAT party, two lines") << 2 << 1 << "return_vat.txt";
        QTest::newRow("retail party, fifteen lines") << 15 << 2 << "return_fifteen.txt";
        QTest::newRow("seventeen lines go on a next page") << 17 << 2 << "return_next_page.txt";
    }
    void printedReturn() {
        QFETCH(int, lines);
        QFETCH(int, vatType);
        QFETCH(QString, golden);
        Books b;
        // The company's TIN, printed in the heading.
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfile SET vrntrn = 'V-111'"));
        // The party's last argument is the vat type of the row, so the VAT and retail prints each
        // get a matching party.
        const int party = addHead(QStringLiteral("GUPTA BROTHERS"), 7, 0, vatType);
        addParty(party, addStation(QStringLiteral("AMBALA")), QStringLiteral("RAILWAY ROAD"));
        DataDb->run(QStringLiteral("UPDATE PartyDetails SET EccCode = 'TIN-42' WHERE PartyCode = ?"), {party});
        SaleReturnInput input{.saleType = vatType, .party = party, .lines = {}};
        // Lines alternate rice and oil with quantities 1, 2, 3 and so on; the second line's rate
        // of 1250 gives a wide amount.
        for (int i = 0; i < lines; ++i)
            input.lines << SaleReturnItemInput{i % 2 ? b.oil : b.rice, double(i + 1), 2.5, i == 1 ? 1250 : 12.5};
        const qint64 no = addSaleReturn(input);
        // Written to the print file and read back as bytes, so the golden files hold the line ends
        // exactly as written.
        TextReportFile file(kSaleReturnPrintFile);
        file.write(saleReturnBillText(dataFile(), {no, vatType}, party));
        QVERIFY(file.close());
        const QByteArray text = readFile(file.path());
        // Fifteen lines or fewer fit one page of 35 CRLF-ended lines; seventeen go on to a next
        // page.
        if (lines <= 15) QCOMPARE(text.count("\r\n"), 35);
        BAHI_COMPARE_GOLDEN(text, QStringLiteral("golden/") + golden);
    }

    // No party chosen prints nothing; a company without a TIN prints "0", without its row 11
    // blanks; a party without its details or its station has no party block; a return without
    // lines has neither party block nor remark.
    void printedReturnEdges() {
        Books b;
        // A party of 0 prints nothing, even before any return exists.
        QVERIFY(saleReturnBillText(dataFile(), {1, 1}, 0).isEmpty());
        const qint64 no = addSaleReturn({.party = b.vatParty, .lines = {{b.rice, 1, 10, 10.5}}});
        CompInfoDb->run(QStringLiteral("UPDATE CompanyProfile SET vrntrn = NULL"));
        QString text = saleReturnBillText(dataFile(), {no, 1}, b.vatParty);
        QVERIFY2(text.startsWith(QString(45, QLatin1Char(' ')) + QChar(14) + QChar(15) + QString(11, QLatin1Char(' '))
                                 + QStringLiteral(" TIN:0          ") + QChar(18) + QStringLiteral("\r\n\r\n")),
                 qPrintable(text.left(80)));
        // Company_id 99 matches no company, and the TIN after the label is blank.
        Company_id = 99;
        text = saleReturnBillText(dataFile(), {no, 1}, b.vatParty);
        QVERIFY(text.contains(QStringLiteral("TIN:           ") + QChar(18)));
        // Without the party's details, and with details but no station, the items follow the
        // heading after one empty line; with its station the block is printed.
        const auto partyBlockPrinted = [&] {
            return saleReturnBillText(dataFile(), {no, 1}, b.vatParty)
                .contains(QString(47, QLatin1Char(' ')) + QStringLiteral("TIN :0"));
        };
        QVERIFY(!partyBlockPrinted());
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.at(5), QString());
        QVERIFY(lines.at(6).startsWith(QStringLiteral("RICE")));
        addParty(b.vatParty, 0, QStringLiteral("MALL ROAD"));
        QVERIFY(!partyBlockPrinted());
        DataDb->run(QStringLiteral("UPDATE PartyDetails SET StationId = ? WHERE PartyCode = ?"),
                    {addStation(QStringLiteral("AGRA")), b.vatParty});
        QVERIFY(partyBlockPrinted());
        // Deleting every line of the return leaves 14 CRLF-ended lines, with no remark and no
        // party block.
        DataDb->run(QStringLiteral("DELETE FROM SaleReturnPart"));
        text = saleReturnBillText(dataFile(), {no, 1}, b.vatParty);
        QVERIFY(!text.contains(QStringLiteral("No Replacement")));
        QVERIFY(!text.contains(QStringLiteral("RAM TRADERS")));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 14);
    }

private:
    // Made in init and reset in cleanup, so each case has its own folder for exactly as long as it
    // runs.
    std::unique_ptr<ProgramFolder> folder_;
};

// No case shows a widget, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestSaleReturns)
#include "test_salereturns.moc"
