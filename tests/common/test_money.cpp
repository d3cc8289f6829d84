// The short roads of the money conversions give what the decimal road gives, for every input,
// each by its own tie rule: the decimal road is kept here as the reference, written with the
// decimal type alone.
#include "common/money.h"
#include "platform/checkednumbers.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace bahi;

namespace {

// These are the ends of Money; the reference saturates to them when a value does not fit.
constexpr Money kMax = std::numeric_limits<Money>::max();
constexpr Money kMin = std::numeric_limits<Money>::min();

// The reference conversion takes the decimal to whole ten-thousandths, rounding halves away from
// zero, so 0.00005 gives 1 unit and -0.00005 gives -1. When unitsOf finds no qint64 for the value,
// the result saturates by the sign.
Money referenceMoney(const Decimal& d) {
    if (const std::optional<qint64> units = unitsOf(d, 4, Decimal::Rounding::HalfAwayFromZero)) return *units;
    return d.sign() < 0 ? kMin : kMax;
}
Money referenceToMoney(double amount) {
    // A double the decimal type cannot hold saturates by its sign, except NaN, which gives 0.
    if (const std::optional<Decimal> d = decimalFromDouble(amount)) return referenceMoney(*d);
    return std::isnan(amount) ? 0 : amount < 0 ? kMin : kMax;
}
// The reference back to double reads the units as a four-place decimal and converts that decimal
// once.
double referenceFromMoney(Money amount) { return decimalOfUnits(amount, 4).toDouble(); }
Money referenceToPaise(Money amount) {
    // The units are rounded to whole paise, halves away from zero, and kept as four-place units:
    // 50 units (0.005) become 0.01, which is 100 units.
    return referenceMoney(decimalOfUnits(amount, 4).rounded(2, Decimal::Rounding::HalfAwayFromZero));
}
// These use rounded() with its default rounding, the same call referenceCurrency makes: 5000 units
// are half a rupee, a tie for whole rupees.
Money referenceRupees(Money amount) { return referenceMoney(decimalOfUnits(amount, 4).rounded(0)); }
Money referenceEvenPaise(Money amount) { return referenceMoney(decimalOfUnits(amount, 4).rounded(2)); }
// Four places, half to even; a value beyond the decimal type stays as it is; never -0.
double referenceCurrency(double value) {
    const std::optional<Decimal> d = decimalFromDouble(value);
    // When decimalFromDouble gives nothing, as for infinities and NaN, the value passes through
    // unchanged.
    const double rounded = d ? d->rounded(4).toDouble() : value;
    // -0.0 also compares equal to 0, so a negative zero comes back as +0.0.
    return rounded == 0 ? 0.0 : rounded;
}

// Seventeen significant digits tell any two doubles apart, and the sign marker separates -0 from 0
// and -NaN from NaN.
QString bits(double v) { return QString::number(v, 'g', 17) + (std::signbit(v) ? QStringLiteral(" (-)") : QString()); }

// The double and its two binary neighbours, each with both signs.
QList<double> around(double v) {
    QList<double> out;
    // This gives six values for each input.
    for (const double x : {std::nextafter(v, -INFINITY), v, std::nextafter(v, INFINITY)}) out << x << -x;
    return out;
}

}  // namespace

// Each check runs a conversion from common/money.h and its reference on the same input and counts
// any difference.
class TestMoney : public QObject {
    Q_OBJECT

    static bool sameAmount(double amount) {
        // The currency values must match both in value and in sign bit, so 0 against -0 counts as
        // a difference, and NaN matches NaN whatever its sign.
        const Money got = toMoney(amount), want = referenceToMoney(amount);
        const double currency = currencyValue(amount), currencyWant = referenceCurrency(amount);
        const bool sameCurrency = (currency == currencyWant && std::signbit(currency) == std::signbit(currencyWant))
            || (std::isnan(currency) && std::isnan(currencyWant));
        if (got == want && sameCurrency) return true;
        // The inputs and both results are logged, so every mismatch can be read after the run; the
        // caller only counts them.
        qWarning().noquote() << "toMoney" << bits(amount) << got << "decimal road" << want << "currencyValue"
                             << bits(currency) << bits(currencyWant);
        return false;
    }
    static bool sameMoney(Money amount) {
        // One Money amount is checked through fromMoney, toPaise, evenPaise and roundedToRupees
        // together; a single failing road fails the amount.
        const double from = fromMoney(amount), fromWant = referenceFromMoney(amount);
        const bool same = (from == fromWant || (std::isnan(from) && std::isnan(fromWant)))
            && std::signbit(from) == std::signbit(fromWant) && toPaise(amount) == referenceToPaise(amount)
            && evenPaise(amount) == referenceEvenPaise(amount) && roundedToRupees(amount) == referenceRupees(amount);
        if (!same)
            qWarning().noquote() << "money" << amount << bits(from) << bits(fromWant) << toPaise(amount)
                                 << referenceToPaise(amount) << evenPaise(amount) << referenceEvenPaise(amount)
                                 << roundedToRupees(amount) << referenceRupees(amount);
        return same;
    }

private slots:
    // The edges: ties at half a ten-thousandth, their binary neighbours, the ends of each short
    // road, zero of either sign, the values no decimal holds, and the ends of the type.
    void edgesAgreeWithTheDecimalRoad() {
        QList<double> amounts;
        for (const double v : {0.0,
                               0.00005,
                               0.00015,
                               1.00005,
                               2.00005,
                               1.23455,
                               0.01,
                               0.01005,
                               0.03125,
                               0.009999,
                               2.675,
                               1234567.89125,
                               99999999999.99995,
                               99999999999.9999,
                               1e11,
                               1e11 + 0.0001,
                               0x1p35,
                               0x1p35 + 0.5,
                               34359738367.99995,
                               1e15,
                               0x1p52,
                               0x1p53,
                               9.2233720368547758e14,
                               9.2233720368547758e18,
                               1e20,
                               1e300,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity()})
            amounts << around(v);
        // NaN of both signs is added once, outside around(), since nextafter of NaN is NaN.
        amounts << std::numeric_limits<double>::quiet_NaN() << -std::numeric_limits<double>::quiet_NaN();
        int differing = 0;
        // Differences are counted over the whole list instead of stopping at the first one, so all
        // of them are logged.
        for (const double a : amounts) differing += sameAmount(a) ? 0 : 1;
        QCOMPARE(differing, 0);

        QList<Money> monies;
        // There are ties in paise and in rupees (50, 150, 5000, 25000 units), 2^53 and the integer
        // beyond it where doubles stop holding every integer, and a rupee tie and a paise tie near
        // kMax. Each is added with both signs.
        for (const Money m : {Money(0), Money(1), Money(49), Money(50), Money(51), Money(150), Money(250), Money(4999),
                              Money(5000), Money(5001), Money(15000), Money(25000), Money(35000), Money(1) << 53,
                              (Money(1) << 53) + 1, kMax / 10000 * 10000 + 5000, kMax / 100 * 100 - 50})
            monies << m << -m;
        // These ends are added without negation, because -kMin overflows.
        for (const Money m : {kMax, kMax - 1, kMax - 5807, kMin, kMin + 1, kMin + 5808}) monies << m;
        for (const Money m : monies) differing += sameMoney(m) ? 0 : 1;
        QCOMPARE(differing, 0);
    }

    // Pseudo-random values of every kind a column may hold, with a fixed seed: amounts of four
    // places, half-way points and their neighbours, amounts of more places, and raw doubles.
    void randomValuesAgreeWithTheDecimalRoad() {
        // The seed is fixed so that every run draws the same values and a failure can be repeated.
        std::mt19937_64 random(20261213);
        // This gives 0 to n-1 by modulo, so n must be positive.
        auto below = [&](qint64 n) { return qint64(random() % quint64(n)); };
        int differing = 0;
        // The loop stops after ten differences, which keeps the log short once something is wrong.
        for (int i = 0; i < 200000 && differing < 10; ++i) {
            // scale is 10^0 to 10^15 and count is 1 to scale, so the amounts range from one unit
            // up to sixteen digits.
            const qint64 scale = qint64(std::pow(10.0, double(below(16))));
            const qint64 count = below(scale) + 1;
            const double sign = random() & 1 ? -1.0 : 1.0;
            QList<double> amounts;
            amounts << sign * double(count) / 10000.0;                               // four places
            // (2·count + 1) / 20000 is an odd number of half ten-thousandths, a tie at four
            // places: count 2 gives 5/20000 = 0.00025.
            amounts << around(double(2 * count + 1) / 20000.0);                      // half-way and beside it
            amounts << sign * double(count) / std::pow(10.0, double(5 + below(6)));  // more places
            quint64 raw = random();
            double any;
            // The random bits reinterpreted as a double reach NaNs, infinities, subnormals and
            // huge values.
            std::memcpy(&any, &raw, sizeof any);
            // The mantissa lies in [1, 2) with 52 random bits, scaled by 2^-20 to 2^49.
            amounts << any << std::ldexp(sign * (1.0 + double(random() >> 12) * 0x1p-52), int(below(70)) - 20);
            for (const double a : amounts) differing += sameAmount(a) ? 0 : 1;

            // Shifting right by 1 to 63 bits gives non-negative values of every magnitude that
            // always fit in qint64.
            const Money m = Money(random() >> (below(63) + 1));
            for (const Money x : {m, -m, Money(count), -Money(count) * 50}) differing += sameMoney(x) ? 0 : 1;
        }
        QCOMPARE(differing, 0);
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "test_money.moc"
