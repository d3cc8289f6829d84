// Columns appended onto a line are what their pagedtext:: namesakes write, at every width and
// at the ends of the money type.
#include "common/linetext.h"
#include "platform/dates.h"
#include "print/pagedtext.h"

#include <QTest>

#include <limits>

using namespace bahi;

class TestLineText : public QObject {
    Q_OBJECT

private slots:
    // Each append call starts from a line already holding "| ", so the result must be that text
    // followed by exactly the namesake's output.
    void columnsAreTheirNamesakes() {
        const QString before = QStringLiteral("| ");
        // The amounts cover zero, small values of both signs, a large value, plus and minus 1 <<
        // 62, and both limits of Money.
        for (const Money m :
             {Money(0), Money(49), Money(50), Money(-49), Money(-50), Money(12345678905000), Money(1) << 62,
              -(Money(1) << 62), std::numeric_limits<Money>::max(), std::numeric_limits<Money>::min()}) {
            QString line = before;
            appendAmountText(line, m);
            QCOMPARE(line, before + pagedtext::amountText(pagedtext::decimalOf(m)));
            for (const int width : {0, 4, 12, 40}) {
                const QString expected = pagedtext::amountRight(pagedtext::decimalOf(m), width);
                line = before;
                appendAmountRight(line, m, width);
                QCOMPARE(line, before + expected);
                // putAmountRight writes into a plain char buffer and returns the count of chars
                // written, which is used as the view's length.
                char room[64];
                QCOMPARE(QLatin1StringView(room, putAmountRight(room, m, width)), expected);
            }
        }
        // Texts include a null QString and one longer than every width, and widths include -1 and
        // 0.
        for (const QString& text : {QString(), QStringLiteral("RAM"), QStringLiteral("RAM LAL & SONS, KOTA")})
            for (const int width : {-1, 0, 3, 14}) {
                QString line = before;
                appendTextLeft(line, text, width);
                QCOMPARE(line, before + pagedtext::textLeft(text, width));
            }
        // The smallest qint64, whose negation does not fit in qint64, is checked alongside
        // ordinary values.
        for (const qint64 n : {qint64(0), qint64(7), qint64(-12), qint64(123456), std::numeric_limits<qint64>::min()}) {
            QString line = before;
            appendNumberLeft(line, n, 3);
            QCOMPARE(line, before + pagedtext::numberLeft(n, 3));
            char room[32];
            QCOMPARE(QLatin1StringView(room, putNumberLeft(room, n, 3)), pagedtext::numberLeft(n, 3));
        }
        // Dates of four-digit years, and those that are not: no date, years of three and five digits.
        for (const QDate& date :
             {QDate(2007, 4, 1), QDate(2008, 12, 31), QDate(), QDate(999, 1, 2), QDate(12345, 6, 7)})
            for (const int width : {0, 8, 10, 12}) {
                char room[32];
                QCOMPARE(QLatin1StringView(room, putDateLeft(room, date, width)),
                         pagedtext::textLeft(dmyText(date), width));
            }
    }
};

// QTEST_APPLESS_MAIN suffices, since only text is built and no application object is needed.
QTEST_APPLESS_MAIN(TestLineText)
#include "test_linetext.moc"
