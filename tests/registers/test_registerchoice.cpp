// The choice of the sale and purchase registers: a run without a kind or without the selection
// its kind needs is refused with the register's own words, and the file then gets the heading
// alone; a full choice runs the register.

#include "common/databasefiles.h"
#include "common/runstate.h"
#include "registers/purchaseregister.h"
#include "registers/registerchoice.h"
#include "registers/saleregister.h"
#include "support/fixture.h"
#include "support/registerbuilders.h"

#include <QTest>

using namespace bahi;
using namespace bahi::test;

// Registers TradeRegister with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(bahi::TradeRegister)

class TestRegisterChoice : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a register, a kind number and the refusal expected. The kinds 0 and 9 are
    // outside the known kinds; every other row is a kind that needs a selection, which the choice
    // leaves empty.
    void refusals_data() {
        QTest::addColumn<TradeRegister>("book");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("refusal");
        const TradeRegister sale = TradeRegister::Sale, purchase = TradeRegister::Purchase;
        // Kind 0 is refused with the same words in the sale register as 9 is in the purchase
        // register.
        QTest::newRow("sale: no kind") << sale << 0 << "Invalid Report Type.";
        QTest::newRow("sale: party") << sale << int(SaleRegisterKind::Party) << "Invalid Party Name.";
        QTest::newRow("sale: tax") << sale << int(SaleRegisterKind::Tax) << "Invalid Type.";
        QTest::newRow("sale: company") << sale << int(SaleRegisterKind::Company) << "Invalid Company Name.";
        QTest::newRow("purchase: unknown kind") << purchase << 9 << "Invalid Report Type.";
        QTest::newRow("purchase: party") << purchase << int(PurchaseRegisterKind::Party) << "Invalid Party Name.";
        QTest::newRow("purchase: company") << purchase << int(PurchaseRegisterKind::Company) << "Invalid Company Name.";
        // The purchase register's tax kind has its own words, unlike the sale register's "Invalid
        // Type.".
        QTest::newRow("purchase: tax") << purchase << int(PurchaseRegisterKind::Tax) << "Invalid Tax Name.";
    }
    void refusals() {
        QFETCH(TradeRegister, book);
        QFETCH(int, kind);
        QFETCH(QString, refusal);
        ProgramFolder folder;
        // A whole-year choice with no selection (std::nullopt) and no selection text, so only the
        // kind decides the outcome.
        const RegisterChoice choice{kind, QDate(2007, 4, 1), QDate(2008, 3, 31), std::nullopt, {}};
        // registerPrint returns the refusal text and, unless the kind itself is unknown, the print
        // text.
        const RegisterPrint print = registerPrint(dataFile(), registerFile(), book, choice, Company_id, CompanyName);
        QCOMPARE(print.refusal, refusal);
        // Without a kind the file is left alone; a missing selection leaves the heading alone.
        QCOMPARE(print.text.has_value(), registerKind(book, kind).has_value());
        if (!print.text) return;
        const std::optional<FirmProfile> firm = firmProfile(registerFile(), Company_id);
        // The expected heading comes from each register's own heading function, so a refused print
        // must equal that heading line for line.
        const BookText heading = book == TradeRegister::Sale
            ? saleRegisterHeading(firm, CompanyName, choice.from, choice.to)
            : purchaseRegisterHeader(firm, CompanyName, choice.from, choice.to);
        QCOMPARE(print.text->lines, heading.lines);
    }

    // A date-wise run needs no selection; a chosen selection runs the kind's register.
    void runs() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const RegisterTrade t = addRegisterTrade(b);
        // The date-wise kind needs no selection, so nullopt here still runs the register.
        const RegisterChoice byDate{
            int(SaleRegisterKind::Date), QDate(2007, 4, 1), QDate(2008, 3, 31), std::nullopt, {}};
        const RegisterPrint dated =
            registerPrint(dataFile(), registerFile(), TradeRegister::Sale, byDate, Company_id, CompanyName);
        QVERIFY(dated.refusal.isEmpty());
        // The print covers the year's last days: the fixture's bill of 29 February 2008 is listed.
        QVERIFY(dated.text->lines.join(u'\n').contains(QStringLiteral("29/02/2008")));

        RegisterChoice byTax = byDate;
        byTax.kind = int(SaleRegisterKind::Tax);
        byTax.selection = t.vat125;
        byTax.selectionText = QStringLiteral("VAT 12.5%");
        // The same tax run, asked of saleRegister directly, gives the expected lines.
        const SaleRegisterRequest request{SaleRegisterKind::Tax, byTax.from, byTax.to, t.vat125, byTax.selectionText};
        const RegisterPrint taxed =
            registerPrint(dataFile(), registerFile(), TradeRegister::Sale, byTax, Company_id, CompanyName);
        QCOMPARE(taxed.text->lines,
                 saleRegister(dataFile(), firmProfile(registerFile(), Company_id), CompanyName, request).text.lines);
        // Two tax classes are offered for a sale tax run; a date-wise purchase run offers nothing.
        QCOMPARE(registerSelection(dataFile(), TradeRegister::Sale, int(SaleRegisterKind::Tax)).size(), 2);
        QVERIFY(registerSelection(dataFile(), TradeRegister::Purchase, int(PurchaseRegisterKind::Date)).isEmpty());
    }
};

// QTEST_MAIN, unlike the other register tests' GUILESS main, gives the run a full application
// object.
QTEST_MAIN(TestRegisterChoice)
#include "test_registerchoice.moc"
