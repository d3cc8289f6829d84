/*
 * Tests the Decimal type: typed text read within the limits the books keep, exact products and
 * quotients rounded to a chosen number of places by one of several rules, the round trip through a
 * stored double, and exact sums and order. Each data function fills a table whose rows QFETCH
 * hands to the slot of the same name, one run per row. The helper dec reads a literal that must be
 * valid. No state is shared between slots.
 */
#include "platform/decimal.h"

#include <QTest>

using namespace bahi;
using Rounding = Decimal::Rounding;

// Registers Rounding as a metatype so it can be a column type in the data tables and be fetched
// back by QFETCH.
Q_DECLARE_METATYPE(Decimal::Rounding)

namespace {
// Reads a literal the test relies on; a refused one stops the run with qFatal, naming the text,
// instead of reaching the empty result.
Decimal dec(const char* text) {
    const auto d = Decimal::parse(QString::fromLatin1(text));
    if (!d) qFatal("not a decimal: %s", text);
    return *d;
}
}  // namespace

class TestDecimal : public QObject {
    Q_OBJECT

private slots:
    // A line's value: rate times quantity, rounded to the paisa on the exact product.
    void lineProducts_data() {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("halfEven");
        QTest::addColumn<QString>("halfAway");
        // Worked: 18.37 x 2.5 is exactly 45.925, a tie at the paisa; half-even keeps the even 2
        // and gives 45.92, while half-away gives 45.93.
        QTest::newRow("18.37 x 2.5") << "18.37" << "2.5" << "45.925" << "45.92" << "45.93";
        QTest::newRow("45.13 x 32.5") << "45.13" << "32.5" << "1466.725" << "1466.72" << "1466.73";
        // Here the tie sits on an odd 7, so half-even also rounds up, to 328.48, and the two rules
        // agree.
        QTest::newRow("18.77 x 17.5") << "18.77" << "17.5" << "328.475" << "328.48" << "328.48";
        QTest::newRow("14.97 x 2.5") << "14.97" << "2.5" << "37.425" << "37.42" << "37.43";
        QTest::newRow("no tie") << "12.345" << "3" << "37.035" << "37.04" << "37.04";
        // The product has eight places and is below half a paisa, so both rules give zero, written
        // "0" because toText drops trailing zeros.
        QTest::newRow("four places each") << "1.0001" << "0.0005" << "0.00050005" << "0" << "0";
        QTest::newRow("negative quantity") << "18.37" << "-2.5" << "-45.925" << "-45.92" << "-45.93";
        // The product has twelve whole digits, more than parse accepts, yet multiplication keeps
        // it exactly.
        QTest::newRow("large") << "99999999.99" << "9999.999" << "999999899900.00001" << "999999899900"
                               << "999999899900";
    }
    void lineProducts() {
        QFETCH(QString, rate);
        QFETCH(QString, quantity);
        QFETCH(QString, product);
        QFETCH(QString, halfEven);
        QFETCH(QString, halfAway);
        // Every rate and quantity in the table must be text that parse accepts, since the results
        // are dereferenced unchecked.
        const Decimal p = *Decimal::parse(rate) * *Decimal::parse(quantity);
        QCOMPARE(p.toText(), product);
        QCOMPARE(p.rounded(2).toText(), halfEven);
        QCOMPARE(p.rounded(2, Rounding::HalfAwayFromZero).toText(), halfAway);
    }

    // Rounding on the decimal value: a stored double stands for its shortest decimal text.
    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<Decimal::Rounding>("rounding");
        QTest::addColumn<QString>("expected");
        // The double nearest 2.675 lies just below it, but fromDouble takes the shortest text
        // "2.675", a tie on an odd 7, so half-even rounds up to 2.68.
        QTest::newRow("2.675 is the decimal") << 2.675 << 2 << Rounding::HalfEven << "2.68";
        QTest::newRow("tie to even below") << 0.125 << 2 << Rounding::HalfEven << "0.12";
        QTest::newRow("tie to even above") << 0.375 << 2 << Rounding::HalfEven << "0.38";
        QTest::newRow("1.005 keeps even") << 1.005 << 2 << Rounding::HalfEven << "1";
        QTest::newRow("2.5 to 2") << 2.5 << 0 << Rounding::HalfEven << "2";
        QTest::newRow("3.5 to 4") << 3.5 << 0 << Rounding::HalfEven << "4";
        QTest::newRow("-2.5 to -2") << -2.5 << 0 << Rounding::HalfEven << "-2";
        // 9.995 is a tie on an odd 9; rounding up carries through both nines to 10.00, shown as
        // "10".
        QTest::newRow("carry through nines") << 9.995 << 2 << Rounding::HalfEven << "10";
        QTest::newRow("sum of tenths") << (0.1 + 0.2) << 2 << Rounding::HalfEven << "0.3";
        QTest::newRow("away 2.5") << 2.5 << 0 << Rounding::HalfAwayFromZero << "3";
        QTest::newRow("away -2.5") << -2.5 << 0 << Rounding::HalfAwayFromZero << "-3";
        QTest::newRow("away 1.005") << 1.005 << 2 << Rounding::HalfAwayFromZero << "1.01";
        QTest::newRow("away below half") << 0.0049 << 2 << Rounding::HalfAwayFromZero << "0";
        // Floor goes toward minus infinity, so negatives move away from zero: -2.5 to -3, and
        // -0.001 to -0.01.
        QTest::newRow("floor -2.5") << -2.5 << 0 << Rounding::Floor << "-3";
        QTest::newRow("floor 2.99") << 2.99 << 0 << Rounding::Floor << "2";
        QTest::newRow("floor -0.001 to places") << -0.001 << 2 << Rounding::Floor << "-0.01";
        // Negative places round left of the point: 1250 lies halfway between 1200 and 1300, and
        // half-even picks 1200, whose hundreds digit 2 is even.
        QTest::newRow("to hundreds") << 1250.0 << -2 << Rounding::HalfEven << "1200";
        QTest::newRow("already short") << 12.5 << 2 << Rounding::HalfEven << "12.5";
        QTest::newRow("tiny value") << 1e-30 << 2 << Rounding::HalfEven << "0";
    }
    void rounding() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(Decimal::Rounding, rounding);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::fromDouble(value).rounded(places, rounding).toText(), expected);
    }

    void division_data() {
        QTest::addColumn<QString>("dividend");
        QTest::addColumn<QString>("divisor");
        QTest::addColumn<int>("places");
        QTest::addColumn<Decimal::Rounding>("rounding");
        QTest::addColumn<QString>("expected");
        // VAT out of a tax-inclusive value: value x p / (p + 100).
        QTest::newRow("vat 12.5 of 112.5") << "1406.25" << "112.5" << 2 << Rounding::HalfEven << "12.5";
        QTest::newRow("a third") << "1" << "3" << 4 << Rounding::HalfEven << "0.3333";
        QTest::newRow("two thirds") << "2" << "3" << 2 << Rounding::HalfEven << "0.67";
        QTest::newRow("tie to even") << "0.125" << "1" << 2 << Rounding::HalfEven << "0.12";
        QTest::newRow("tie away") << "0.125" << "1" << 2 << Rounding::HalfAwayFromZero << "0.13";
        QTest::newRow("negative tie even") << "-4.5" << "2" << 0 << Rounding::HalfEven << "-2";
        // -1/3 is -0.333...; floor moves toward minus infinity, giving -0.34, not -0.33.
        QTest::newRow("negative floor") << "-1" << "3" << 2 << Rounding::Floor << "-0.34";
        // 10 / -4 is -2.5, a tie; away from zero gives -3.
        QTest::newRow("negative divisor") << "10" << "-4" << 0 << Rounding::HalfAwayFromZero << "-3";
        QTest::newRow("small divisor") << "1" << "0.0001" << 0 << Rounding::HalfEven << "10000";
    }
    void division() {
        QFETCH(QString, dividend);
        QFETCH(QString, divisor);
        QFETCH(int, places);
        QFETCH(Decimal::Rounding, rounding);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::parse(dividend)->divided(*Decimal::parse(divisor), places, rounding).toText(), expected);
    }

    // A default Decimal is zero, as the starting sum in sumsAndOrder shows; dividing by it throws
    // std::domain_error.
    void divisionByZeroThrows() { QVERIFY_THROWS_EXCEPTION(std::domain_error, dec("1").divided(Decimal(), 2)); }

    // A typed text reads only when the books keep it exactly: four places, eleven digits before
    // the point.
    void parse_data() {
        QTest::addColumn<QString>("text");
        // An empty expected text stands for a refusal: parse gives nothing, which the slot turns
        // into an empty QString to compare.
        QTest::addColumn<QString>("expected");  // empty: refused
        QTest::newRow("plain") << "45.925" << "45.925";
        QTest::newRow("blanks and sign") << "  -12.50 " << "-12.5";
        QTest::newRow("plus sign") << "+3" << "3";
        QTest::newRow("leading point") << ".5" << "0.5";
        QTest::newRow("trailing point") << "5." << "5";
        QTest::newRow("minus zero") << "-0.00" << "0";
        // Eighteen digits are typed, but leading zeros are not counted, so only 1.5 is kept.
        QTest::newRow("leading zeros do not count") << "000000000000000001.5" << "1.5";
        QTest::newRow("trailing zeros do not count") << "1.23450000" << "1.2345";
        QTest::newRow("four places") << "0.0001" << "0.0001";
        // Five places are refused outright rather than rounded to four.
        QTest::newRow("five places") << "1.23456" << "";
        QTest::newRow("fifteen digits") << "12345678901.2345" << "12345678901.2345";
        QTest::newRow("largest") << "-99999999999.9999"
                                 << "-99999999999.9999";
        QTest::newRow("sixteen digits") << "123456789012.3456" << "";
        QTest::newRow("twelve whole digits") << "100000000000"
                                             << "";
        QTest::newRow("fifteen whole digits") << "123456789012345"
                                              << "";
        QTest::newRow("seventeen-digit rate") << "12345678901234567" << "";
        QTest::newRow("309 digits") << QString(309, u'9') << "";
        QTest::newRow("grouping") << "1,000" << "";
        QTest::newRow("exponent") << "1e5" << "";
        QTest::newRow("two points") << "1.2.3" << "";
        QTest::newRow("no digits") << "." << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("sign only") << "-" << "";
        QTest::newRow("letters") << "12abc" << "";
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto d = Decimal::parse(text);
        QCOMPARE(d ? d->toText() : QString(), expected);
    }

    void doubles() {
        // What a column stores and gives back is the same decimal.
        for (const char* text : {"0.1", "45.92", "-1466.72", "99999999999.9999", "0.0001", "12345678901.2345"}) {
            const Decimal d = dec(text);
            QCOMPARE(Decimal::fromDouble(d.toDouble()), d);
        }
        // fromDouble is not held to parse's limits: fifteen and twenty-one whole digits read
        // exactly, while 1e300 and infinity throw std::overflow_error.
        QCOMPARE(Decimal::fromDouble(922337203685477.0).toText(), QStringLiteral("922337203685477"));
        QCOMPARE(dec("45.925").toDouble(), 45.925);
        QCOMPARE(Decimal::fromDouble(1e20).toText(), QStringLiteral("100000000000000000000"));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal::fromDouble(1e300));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal::fromDouble(qInf()));
    }

    void sumsAndOrder() {
        // Ten thousand paise amounts whose doubles leave a residue add up to exactly zero.
        Decimal sum;
        double binary = 0;
        // Each pass adds and then takes away a, a net zero, and adds 0.1; after 10000 passes the
        // decimal sum is exactly 1000, while the double sum of 0.1 drifts from it.
        for (int i = 0; i < 10000; ++i) {
            const Decimal a = Decimal::fromDouble(0.1 * (i % 7 + 1) + 0.01);
            sum += a;
            sum -= a;
            sum += dec("0.1");
            binary += 0.1;
        }
        QCOMPARE(sum.toText(), QStringLiteral("1000"));
        QVERIFY(binary != 1000.0);
        QVERIFY(dec("0.1") + dec("0.2") == dec("0.3"));
        QVERIFY(dec("-1") < dec("0.0001"));
        QVERIFY(dec("45.925") > dec("45.92"));
        QVERIFY(dec("-45.925") < dec("-45.92"));
        // Trailing zeros are not counted as places: 1.50 has one.
        QCOMPARE(dec("1.50").places(), 1);
        // A difference that is exactly zero has sign 0, not a negative or positive sign.
        QCOMPARE((dec("2.5") - dec("2.5")).sign(), 0);
        QCOMPARE(Decimal::fromInt(-7).toText(), QStringLiteral("-7"));
    }
};

// Runs without a QApplication, since only Decimal values are exercised.
QTEST_APPLESS_MAIN(TestDecimal)
#include "test_decimal.moc"
