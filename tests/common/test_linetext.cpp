// Columns appended onto a line are what their pagedtext:: namesakes write, at every width and
// at the ends of the money type.
#include "common/linetext.h"
#include "print/pagedtext.h"

#include <QTest>

#include <limits>

using namespace bahi;

class TestLineText : public QObject {
    Q_OBJECT

private slots:
    void columnsAreTheirNamesakes() {
        const QString before = QStringLiteral("| ");
        for (const Money m :
             {Money(0), Money(49), Money(50), Money(-49), Money(-50), Money(12345678905000), Money(1) << 62,
              -(Money(1) << 62), std::numeric_limits<Money>::max(), std::numeric_limits<Money>::min()}) {
            QString line = before;
            appendAmountText(line, m);
            QCOMPARE(line, before + pagedtext::amountText(pagedtext::decimalOf(m)));
            for (const int width : {0, 4, 12, 40}) {
                line = before;
                appendAmountRight(line, m, width);
                QCOMPARE(line, before + pagedtext::amountRight(pagedtext::decimalOf(m), width));
            }
        }
        for (const QString& text : {QString(), QStringLiteral("RAM"), QStringLiteral("RAM LAL & SONS, KOTA")})
            for (const int width : {-1, 0, 3, 14}) {
                QString line = before;
                appendTextLeft(line, text, width);
                QCOMPARE(line, before + pagedtext::textLeft(text, width));
            }
        for (const qint64 n : {qint64(0), qint64(7), qint64(-12), qint64(123456), std::numeric_limits<qint64>::min()}) {
            QString line = before;
            appendNumberLeft(line, n, 3);
            QCOMPARE(line, before + pagedtext::numberLeft(n, 3));
        }
    }
};

QTEST_APPLESS_MAIN(TestLineText)
#include "test_linetext.moc"
