/*
 * Holds AmountInWords to a table of amounts and the exact text each gives, blank for blank. The
 * integer part is said in lakh and crore groups and each fraction digit is said alone after
 * "point"; an amount with no fraction still ends in "point  Zero". words_data adds one row per
 * amount, and words fetches that row's pair and compares the whole string, so any change in the
 * wording or the spacing fails a row.
 */
#include "common/amountwords.h"

#include <QTest>

using namespace bahi;

class TestAmountWords : public QObject {
    Q_OBJECT

private slots:
    // Every blank counts: empty word slots show as extra blanks.
    void words_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");

        // The integer words and the fraction part are joined by "point" with two blanks on each
        // side, and "Only" closes every string.
        QTest::newRow("250") << "250"
                             << "Two Hundred Fifty   point  Zero Only";
        QTest::newRow("14567") << "14567"
                               << " Fourteen Thousand Five Hundred Sixty Seven  point  Zero Only";
        QTest::newRow("1005.50") << "1005.50"
                                 << "One Thousand    Five  point  Five Zero Only";
        QTest::newRow("245678.90") << "245678.90"
                                   << "Two Lakh Forty Five Thousand Six Hundred Seventy Eight  point  Nine Zero Only";
        QTest::newRow("9876543.21")
            << "9876543.21"
            << "Ninety Eight Lakh Seventy Six Thousand Five Hundred Forty Three  point  Two One Only";
        QTest::newRow("110") << "110"
                             << "One Hundred  Ten  point  Zero Only";
        QTest::newRow("0") << "0"
                           << "Zero  point  Zero Only";
        // A trailing point with no digits after it drops the whole "point" part, leaving the
        // integer words and "Only".
        QTest::newRow("25.") << "25."
                             << "Twenty Five  Only";
        QTest::newRow("5.25") << "5.25"
                              << "Five  point  Two Five Only";
        QTest::newRow("0.50") << "0.50"
                              << "Zero  point  Five Zero Only";
        QTest::newRow("12") << "12"
                            << " Twelve  point  Zero Only";
        QTest::newRow("20") << "20"
                            << "Twenty   point  Zero Only";
        QTest::newRow("15011") << "15011"
                               << " Fifteen Thousand    Eleven  point  Zero Only";
        QTest::newRow("1119011") << "1119011"
                                 << " Eleven Lakh  Nineteen Thousand    Eleven  point  Zero Only";
        // 105000 is One Lakh, Five Thousand and then empty hundreds and tens slots, which show as
        // the run of blanks before "point".
        QTest::newRow("105000") << "105000"
                                << "One Lakh  Five Thousand      point  Zero Only";
        // The twelve blanks are built with QString(12, ...) so that the count stays readable; they
        // stand for the empty lakh, thousand, hundred and tens slots after "Ten Crore".
        QTest::newRow("100000000") << "100000000"
                                   << QStringLiteral(" Ten Crore") + QString(12, QLatin1Char(' '))
                + QStringLiteral("point  Zero Only");
        // With no integer digits, the integer words are empty, and only their blanks come before
        // "point".
        QTest::newRow(".75") << ".75"
                             << "  point  Seven Five Only";
        QTest::newRow("25.3") << "25.3"
                              << "Twenty Five  point  Three Only";
        QTest::newRow("25.05") << "25.05"
                               << "Twenty Five  point  Zero Five Only";
        QTest::newRow("letters count as zeros") << "abc"
                                                << "     point  Zero Only";
        // Nine digits put two digits in the crore place, so the crore group is said as a two-digit
        // number like any other group.
        QTest::newRow("crore digit") << "123456789"
                                     << " Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine"
                                        "  point  Zero Only";
        QTest::newRow("single crore digit") << "50000001"
                                            << "Five Crore" + QString(10, QLatin1Char(' ')) + "One  point  Zero Only";
        QTest::newRow("1000") << "1000"
                              << "One Thousand      point  Zero Only";

        // Decimals beyond two are rounded on the third digit.
        QTest::newRow("third digit below 5") << "2.124"
                                             << "Two  point  One Two Only";
        // In 2.125 the third digit 5 lifts the hundredths digit from 2 to 3.
        QTest::newRow("third digit 5 rounds up") << "2.125"
                                                 << "Two  point  One Three Only";
        QTest::newRow("rounding carries into the integer") << "9.996"
                                                           << " Ten  point  Zero Zero Only";
        // 99.999 rounds to 100.00: the carry runs through both integer digits and adds a third, so
        // the words become "One Hundred".
        QTest::newRow("carry makes a new digit") << "99.999"
                                                 << "One Hundred    point  Zero Zero Only";
        // .995 carries into an integer part that was empty, so "One" appears where no integer
        // words stood before.
        QTest::newRow("carry with no integer text") << ".995"
                                                    << "One  point  Zero Zero Only";
        // Ten digits and more give no integer words.
        QTest::newRow("hundred crore") << "1000000000"
                                       << "  point  Zero Only";
        // A minus sign is read as the digit 0.
        QTest::newRow("minus sign") << "-5"
                                    << " Five  point  Zero Only";
    }
    void words() {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        // The comparison is exact, so a single blank more or less fails the row.
        QCOMPARE(AmountInWords(amount), expected);
    }
};

// Runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestAmountWords)
#include "test_amountwords.moc"
