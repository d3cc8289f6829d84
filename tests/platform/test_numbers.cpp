/*
 * Tests the number helpers: rounding to a number of places, plain, fixed and grouped text of
 * doubles, strict and leading reading of text, the checked decimal conversions and what a column
 * can store, and money's roundings. Each check except initTestCase, intFloor and checkedDecimals
 * is a pair: a _data slot adds named rows, and the slot of the same name fetches each row by
 * column and compares. Doubles are compared as 17-digit text through exact, so a result one bit
 * off fails. initTestCase sets a German default locale before any row runs, so every expected text
 * with a point and no locale grouping also checks that the helpers ignore the locale.
 */
#include "common/money.h"
#include "platform/checkednumbers.h"
#include "platform/numbers.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <limits>

using namespace bahi;

namespace {
// Doubles compared to the last bit: QCOMPARE on doubles is fuzzy and would hide 2.6799999.
QString exact(double v) { return QString::number(v, 'g', 17); }
}  // namespace

// Slots run in declaration order, each _data slot just before its test; the table it fills is read
// back only by column name, so the names in QFETCH and QTEST must match addColumn.
class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all other slots, so every row below is checked under this locale.
    void initTestCase() {
        // A locale with a decimal comma and point grouping must change nothing.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Ties are decided on the shortest decimal of the double: the double of 2.675 lies just below
    // 2.675, yet 2.68 is expected, and 1.005 counts as an exact tie going to the even 0, giving
    // 1.0.
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.675 is the decimal, not its binary neighbour") << 2.675 << 2 << 2.68;
        // 0.125 and 0.375 are exact in binary; the third digit 5 sends them to the even neighbour,
        // 2 down and 8 up.
        QTest::newRow("tie to even below") << 0.125 << 2 << 0.12;
        QTest::newRow("tie to even above") << 0.375 << 2 << 0.38;
        QTest::newRow("1.005 tie keeps even 0") << 1.005 << 2 << 1.0;
        QTest::newRow("past the tie rounds up") << 1.0051 << 2 << 1.01;
        QTest::newRow("2.5 to 2") << 2.5 << 0 << 2.0;
        QTest::newRow("3.5 to 4") << 3.5 << 0 << 4.0;
        QTest::newRow("0.5 to 0") << 0.5 << 0 << 0.0;
        QTest::newRow("negative symmetric") << -2.675 << 2 << -2.68;
        QTest::newRow("negative tie to even") << -2.5 << 0 << -2.0;
        // 9.995 is a tie at an odd 9, so it rounds up and the carry runs through both nines to
        // 10.00.
        QTest::newRow("carry through nines") << 9.995 << 2 << 10.0;
        QTest::newRow("below half a unit") << 0.004 << 2 << 0.0;
        QTest::newRow("already short enough") << 12.5 << 2 << 12.5;
        QTest::newRow("large value") << 123456789.125 << 2 << 123456789.12;
        QTest::newRow("sum of tenths") << (0.1 + 0.2) << 2 << 0.3;
        // Values too large for the decimal type come back unchanged; -2 places rounds to hundreds,
        // which leaves -1e300 as it is too.
        QTest::newRow("beyond the decimal type stays") << 1e300 << 2 << 1e300;
        QTest::newRow("beyond the decimal type, to hundreds") << -1e300 << -2 << -1e300;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, expected);
        QCOMPARE(exact(bahi::roundHalfEven(value, places)), exact(expected));
    }

    // Ties go away from zero in both signs; 1.005 and 2.675 are again taken as decimals, so both
    // round up although their doubles lie just below the tie.
    void roundHalfAway_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.5 to 3") << 2.5 << 0 << 3.0;
        QTest::newRow("-2.5 to -3") << -2.5 << 0 << -3.0;
        QTest::newRow("0.125 up") << 0.125 << 2 << 0.13;
        QTest::newRow("-0.125 away") << -0.125 << 2 << -0.13;
        QTest::newRow("1.005 is binary 1.00499...") << 1.005 << 2 << 1.01;
        QTest::newRow("2.675") << 2.675 << 2 << 2.68;
        QTest::newRow("below the tie") << 0.0049 << 2 << 0.0;
        // The carry adds a whole digit: 99.99 plus the rounded 5 gives 100.00.
        QTest::newRow("carry to a new digit") << 99.995 << 2 << 100.0;
        QTest::newRow("0.5 to 1") << 0.5 << 0 << 1.0;
    }
    void roundHalfAway() {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, expected);
        QCOMPARE(exact(bahi::roundHalfAway(value, places)), exact(expected));
    }

    // Floors toward minus infinity, not toward zero: -2.5 gives -3 where truncation would give -2.
    void intFloor() {
        QCOMPARE(bahi::intFloor(-2.5), -3.0);
        QCOMPARE(bahi::intFloor(2.5), 2.0);
        QCOMPARE(bahi::intFloor(-3.0), -3.0);
    }

    // Expected texts keep at most 15 significant digits, drop trailing zeros and a bare point,
    // never use an exponent, and write negative zero and infinity as 0; 123456789012345678 keeps
    // 123456789012346 and is padded with three zeros back to 18 digits.
    void plainNumber_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing zero dropped") << 4520.50 << "4520.5";
        QTest::newRow("whole") << 1500.0 << "1500";
        QTest::newRow("fraction") << 0.5 << "0.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -12.25 << "-12.25";
        QTest::newRow("binary noise gone") << (0.1 + 0.2) << "0.3";
        QTest::newRow("15 significant digits") << (1.0 / 3.0) << "0.333333333333333";
        QTest::newRow("15th digit rounded") << (2.0 / 3.0) << "0.666666666666667";
        QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
        QTest::newRow("large, rounded to 15 digits") << 123456789012345678.0 << "123456789012346000";
        // Small values are written out in full: 1.5e-7 gives 0.00000015.
        QTest::newRow("small, no exponent") << 1.5e-7 << "0.00000015";
        QTest::newRow("beyond the decimal type") << -1.5e40 << "-15000000000000000000000000000000000000000";
        QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << "0";
    }
    void plainNumber() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(bahi::plainNumber(value), expected);
    }

    // Accepted text is blanks, one sign, digits and at most one point, with at least one digit;
    // grouping, exponents and a decimal comma are refused whatever the default locale.
    void readsAsNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("digits") << "12" << true;
        QTest::newRow("blanks, sign, point") << " -3.5 " << true;
        QTest::newRow("plus sign") << "+7" << true;
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("trailing point") << "5." << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("sign only") << "-" << false;
        QTest::newRow("point only") << "." << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("grouping") << "1,000" << false;
        QTest::newRow("exponent") << "1e5" << false;
        QTest::newRow("trailing letters") << "12abc" << false;
        QTest::newRow("blank after sign") << "- 5" << false;
        QTest::newRow("decimal comma") << "3,5" << false;
        // Only what the books keep exactly: four places, eleven digits before the point.
        QTest::newRow("four places") << "12.3456" << true;
        QTest::newRow("five places") << "12.34567" << false;
        // 11 whole digits and 4 places, the most on both sides, so accepted.
        QTest::newRow("fifteen digits") << "12345678901.2345" << true;
        QTest::newRow("twelve whole digits") << "100000000000" << false;
        // Fifteen digits like the row above, but all of them whole, so refused for the whole part
        // alone.
        QTest::newRow("fifteen-digit value") << "123456789012345" << false;
        QTest::newRow("sixteen-digit rate") << "1234567890123456" << false;
        QTest::newRow("seventeen-digit rate") << "12345678901234567" << false;
        QTest::newRow("309 digits") << QString(309, u'9') << false;
    }
    void readsAsNumber() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(bahi::readsAsNumber(text), expected);
    }

    // The expected value is the longest number after leading blanks, ending at the first character
    // that cannot continue it; with no digit it is 0, so "-x" gives 0 and "1,500" gives 1.
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("digits then letters") << "12abc" << 12.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("blanks first") << " 3.5x" << 3.5;
        QTest::newRow("negative with unit") << "-4.25kg" << -4.25;
        QTest::newRow("plus sign") << "+8" << 8.0;
        QTest::newRow("stops at second point") << "1.2.3" << 1.2;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign only") << "-x" << 0.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "7." << 7.0;
        QTest::newRow("stops at comma") << "1,500" << 1.0;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(exact(bahi::leadingNumber(text)), exact(expected));
    }

    // Commas may group the whole digits in the lakh pattern; the flag tells whether the text was
    // read, and the value is 0 when it was not, so "1,2a" fails whole rather than giving 1.2.
    void readAmount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("lakh grouping") << "1,00,000.50" << true << 100000.5;
        QTest::newRow("negative") << "-2,500.00" << true << -2500.0;
        QTest::newRow("no grouping") << " 42 " << true << 42.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("commas only") << ",," << false << 0.0;
        QTest::newRow("trailing letter") << "1,2a" << false << 0.0;
        // Eleven whole digits, the most accepted; the next row, with twelve, fails.
        QTest::newRow("largest grouped") << "99,99,99,99,999.99" << true << 99999999999.99;
        QTest::newRow("beyond what the books keep") << "1,00,00,00,00,000" << false << 0.0;
        QTest::newRow("309 digits is no zero") << QString(309, u'9') << false << 0.0;
    }
    void readAmount() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        // Starts opposite to the expected flag, so a readAmount that left it unset fails the
        // comparison.
        bool readOk = !ok;
        QCOMPARE(exact(bahi::readAmount(text, &readOk)), exact(expected));
        QCOMPARE(readOk, ok);
    }

    // The grouped text puts the last three whole digits in one group and every two before them in
    // a group, as 123456789 gives 12,34,56,789.00; both texts round ties away from zero on the
    // decimal value, and a result that rounds to zero loses its minus sign.
    void fixedAndGrouped_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("whole") << 1500.0 << 2 << "1500.00"
                               << "1,500.00";
        QTest::newRow("one lakh") << 100000.0 << 2 << "100000.00"
                                  << "1,00,000.00";
        QTest::newRow("negative, half") << -1234567.5 << 2 << "-1234567.50"
                                        << "-12,34,567.50";
        QTest::newRow("crores") << 123456789.0 << 2 << "123456789.00"
                                << "12,34,56,789.00";
        QTest::newRow("hundred crore") << 1e9 << 2 << "1000000000.00"
                                       << "1,00,00,00,000.00";
        QTest::newRow("three digits") << 123.0 << 2 << "123.00"
                                      << "123.00";
        QTest::newRow("four digits") << 1234.0 << 2 << "1234.00"
                                     << "1,234.00";
        QTest::newRow("zero") << 0.0 << 2 << "0.00"
                              << "0.00";
        QTest::newRow("decimal tie away") << 2.675 << 2 << "2.68"
                                          << "2.68";
        QTest::newRow("binary 1.00499...") << 1.005 << 2 << "1.01"
                                           << "1.01";
        QTest::newRow("negative tie away") << -0.125 << 2 << "-0.13"
                                           << "-0.13";
        QTest::newRow("rounds to zero, no sign") << -0.001 << 2 << "0.00"
                                                 << "0.00";
        // 99999.995 rounds to 100000.00, so the carry gives the grouped text a new group:
        // 1,00,000.00.
        QTest::newRow("carry adds a group") << 99999.995 << 2 << "100000.00"
                                            << "1,00,000.00";
        QTest::newRow("no decimals") << 2.5 << 0 << "3"
                                     << "3";
        QTest::newRow("three decimals") << 1234567.891 << 3 << "1234567.891"
                                        << "12,34,567.891";
        // Four decimals of 0.000001 give 0.0000, with no exponent.
        QTest::newRow("tiny") << 0.000001 << 4 << "0.0000"
                              << "0.0000";
        // The digits of the double itself, none lost: 1e39 is 999999999999999939709166371603178586112.
        QTest::newRow("beyond the decimal type") << 1e39 << 2 << "999999999999999939709166371603178586112.00"
                                                 << "99,99,99,99,99,99,99,99,39,70,91,66,37,16,03,17,85,86,112.00";
    }
    void fixedAndGrouped() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, fixed);
        QFETCH(QString, grouped);
        QCOMPARE(bahi::fixedNumber(value, decimals), fixed);
        QCOMPARE(bahi::groupedNumber(value, decimals), grouped);
    }

    // The checked reading of a field valued by its leading number: a number a column cannot keep
    // gives nothing, for its caller to refuse; a text without a number is 0.
    void leadingDecimal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // "none": refused
        QTest::newRow("digits then letters") << "12abc"
                                             << "12";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("no number") << "abc"
                                   << "0";
        QTest::newRow("blanks, sign, unit") << " -3.5kg"
                                            << "-3.5";
        // Eleven whole digits are kept, and the unit after them is ignored.
        QTest::newRow("eleven digits") << "99999999999kg"
                                       << "99999999999";
        QTest::newRow("fifteen digits") << "123456789012345"
                                        << "none";
        QTest::newRow("seventeen digits") << "12345678901234567"
                                          << "none";
        QTest::newRow("forty digits") << QString(40, u'9') << "none";
        // Five places are refused unless the fifth is a trailing zero, as the last row shows
        // 1.23450 read as 1.2345.
        QTest::newRow("five places") << "1.23456"
                                     << "none";
        QTest::newRow("trailing zeros are no places") << "1.23450"
                                                      << "1.2345";
    }
    void leadingDecimal() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const std::optional<Decimal> d = bahi::leadingDecimal(text);
        // toText writes a kept value without trailing zeros, so 1.23450 compares as 1.2345.
        QCOMPARE(d ? d->toText() : QStringLiteral("none"), expected);
    }

    void checkedDecimals() {
        // NaN and values past the decimal type give an empty result; the double of 2.675 gives its
        // shortest decimal, 2.675.
        QVERIFY(!decimalFromDouble(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY(!decimalFromDouble(1e300));
        QCOMPARE(decimalFromDouble(2.675)->toText(), QStringLiteral("2.675"));
        // storable allows at most eleven whole digits and four places: 10000000000 times 10 has
        // twelve whole digits and is refused.
        QVERIFY(storable(*Decimal::parse(QStringLiteral("12345678901.2345"))));
        QVERIFY(!storable(*Decimal::parse(QStringLiteral("10000000000")) * 10));
        // A worked-out double: the double of a decimal the books keep, and no other.
        QVERIFY(storable(99999999999.9999));
        QVERIFY(storable(-0.0));
        QVERIFY(!storable(100000000000.0));
        QVERIFY(!storable(123456789012345.0));
        QVERIFY(!storable(0.00005));
        QVERIFY(!storable(0.1 + 0.2));
        QVERIFY(!storable(std::numeric_limits<double>::quiet_NaN()));
        // The product of 99999999999.99 and 99999 has sixteen whole digits; 1.2345 times 0.5 is
        // 0.61725, five places.
        QVERIFY(!storable(*Decimal::parse(QStringLiteral("99999999999.99")) * 99999));
        QVERIFY(!storable(*Decimal::parse(QStringLiteral("1.2345")) * *Decimal::parse(QStringLiteral("0.5"))));
        // isNumberText accepts forty nines that storable refuses, so it checks form only.
        QVERIFY(isNumberText(QString(40, u'9')));
        QVERIFY(!isNumberText(QStringLiteral("12abc")));
        QVERIFY(!isNumberText(QString()));
    }

    // Money's roundings are the decimal type's: ties on the decimal value, never on a binary one.
    void moneyRounding_data() {
        // money holds the amount in ten-thousandths (1500.25 gives 15002500); the expected paise
        // and rupees keep that scale, 1.235 giving 12400 (1.24) and 12.5 giving 120000 (12).
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("money");
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<qint64>("rupees");
        QTest::newRow("1500.25") << 1500.25 << qint64(15002500) << qint64(15002500) << qint64(15000000);
        QTest::newRow("half a paisa away") << 1.235 << qint64(12350) << qint64(12400) << qint64(10000);
        QTest::newRow("negative half a paisa away") << -1.235 << qint64(-12350) << qint64(-12400) << qint64(-10000);
        QTest::newRow("half a rupee to even, down") << 12.5 << qint64(125000) << qint64(125000) << qint64(120000);
        QTest::newRow("half a rupee to even, up") << 13.5 << qint64(135000) << qint64(135000) << qint64(140000);
        // 2.00005 is a tie at the fourth place, taken away from zero to 20001; the paisa rounding
        // then drops that 1, giving 20000.
        QTest::newRow("half a ten-thousandth away") << 2.00005 << qint64(20001) << qint64(20000) << qint64(20000);
        QTest::newRow("beyond 64 bits held")
            << 1e300 << std::numeric_limits<qint64>::max() << qint64(9223372036854775800) << qint64(0);
    }
    void moneyRounding() {
        QFETCH(double, amount);
        QFETCH(qint64, money);
        QCOMPARE(toMoney(amount), money);
        QTEST(toPaise(money), "paise");
        // A row whose money is the largest qint64 skips the rupee and back-conversion checks;
        // fromMoney must equal plain double division by 10000.
        if (money != std::numeric_limits<qint64>::max()) {
            QTEST(roundedToRupees(money), "rupees");
            QCOMPARE(exact(fromMoney(money)), exact(double(money) / 10000));
        }
    }

    // Amounts written without decimal arithmetic read exactly as the decimal type writes them.
    void shortRoadReadsAsTheDecimalRoad_data() {
        QTest::addColumn<double>("value");
        // The fixed values sit on both sides of the eleven-whole-digit and four-place limits, with
        // zeros of both signs, infinity and NaN.
        const double cases[] = {0.0, -0.0, 1, -1, 0.5, 0.05, 0.0001, -0.0001, 12.5, 100, 7500000, 25000.5, 123.4567,
                                99999999999.9999, 100000000000.0001, -123456789012.345,
                                // more than four places, or beyond fifteen digits: plainNumber's own
                                0.00005, 1.23456, 0.1 + 0.2, 1e15, 1e20, 1e40, 123456789012345.6,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
        for (double value : cases) QTest::addRow("%.17g", value) << value;
        // A fixed seed gives the same random rows on every run.
        QRandomGenerator random(11);
        for (int i = 0; i < 200; ++i) {
            // bounded gives [0, 2e15), so units fall in [-1e15, 1e15); odd rows divide by a power
            // of two from 1 to 2^14, and even rows by 10000 for values with four places.
            const qint64 units = qint64(random.bounded(Q_INT64_C(2000000000000000))) - Q_INT64_C(1000000000000000);
            const double value = double(units) / double(qint64(1) << random.bounded(15));
            QTest::addRow("random %d", i) << (i % 2 ? value : double(units) / 10000);
        }
    }
    void shortRoadReadsAsTheDecimalRoad() {
        QFETCH(double, value);
        // For every row the direct text must equal the text made through the decimal type,
        // character for character.
        QCOMPARE(bahi::plainNumber(value), plainNumberByDecimal(value));
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "test_numbers.moc"
