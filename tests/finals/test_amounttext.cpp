// The amount texts written without decimal arithmetic read exactly as plainNumber writes them.
#include "finals/amounttext.h"
#include "platform/numbers.h"

#include <QRandomGenerator>
#include <QTest>

#include <limits>

using namespace bahi;

class TestAmountText : public QObject {
    Q_OBJECT
private slots:
    void asPlainNumber_data() {
        QTest::addColumn<double>("value");
        const double cases[] = {0.0, -0.0, 1, -1, 0.5, 0.05, 0.0001, -0.0001, 12.5, 100, 7500000, 25000.5, 123.4567,
                                99999999999.9999, 100000000000.0001, -123456789012.345,
                                // more than four places, or beyond fifteen digits: plainNumber's own
                                0.00005, 1.23456, 0.1 + 0.2, 1e15, 1e20, 1e40, 123456789012345.6,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
        for (double value : cases) QTest::addRow("%.17g", value) << value;
        QRandomGenerator random(11);
        for (int i = 0; i < 200; ++i) {
            // Units fall in [-10^15, 10^15), because bounded(2·10^15) returns [0, 2·10^15) and
            // 10^15 is then subtracted.
            const qint64 units = qint64(random.bounded(Q_INT64_C(2000000000000000))) - Q_INT64_C(1000000000000000);
            // Dividing by a power of two from 2^0 to 2^14 is exact in binary; for example, 3 units
            // shifted by 2 give 0.75.
            const double value = double(units) / double(qint64(1) << random.bounded(15));
            // Even rows use units/10000, which is four decimal places, so 12345 gives 1.2345; odd
            // rows use the binary fraction.
            QTest::addRow("random %d", i) << (i % 2 ? value : double(units) / 10000);
        }
    }
    void asPlainNumber() {
        QFETCH(double, value);
        // Compares the text exactly, so any difference in digits, sign or zero form fails the row.
        QCOMPARE(plainAmountText(value), plainNumber(value));
    }
};

QTEST_MAIN(TestAmountText)
#include "test_amounttext.moc"
