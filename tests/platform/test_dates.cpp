/*
 * Checks the program's date helpers: formatting a date by a pattern, day/month/year text both
 * ways, ISO text both ways, and the bounds of a financial year. Each _data slot fills a table of
 * rows, and its matching slot runs once per row, fetching the row's columns and comparing the
 * helper's result. A German default locale is set first, so output that comes out English shows
 * the helpers ignore the locale.
 */
#include "platform/dates.h"

#include <QLocale>
#include <QTest>

using namespace bahi;

class TestDates : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot. German abbreviates some months differently from English,
    // so a helper that followed the locale would fail the "mmm" rows.
    void initTestCase() {
        // Month names and digits must not follow the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Shows that "mm" and "MM" both mean month, "yyyy" and "YYYY" both mean a four-digit year, and
    // "mmm" gives the English three-letter month. An invalid date formats to empty text whatever
    // the pattern.
    void formatDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const QDate apr5(2007, 4, 5);
        const QDate mar31(2008, 3, 31);
        QTest::newRow("dd/mm/yyyy") << apr5 << "dd/mm/yyyy"
                                    << "05/04/2007";
        QTest::newRow("dd/mm/YYYY") << apr5 << "dd/mm/YYYY"
                                    << "05/04/2007";
        QTest::newRow("dd-mm-yyyy") << apr5 << "dd-mm-yyyy"
                                    << "05-04-2007";
        QTest::newRow("MM/dd/yyyy") << apr5 << "MM/dd/yyyy"
                                    << "04/05/2007";
        QTest::newRow("dd-mmm-yyyy") << apr5 << "dd-mmm-yyyy"
                                     << "05-Apr-2007";
        QTest::newRow("mmm-yyyy") << apr5 << "mmm-yyyy"
                                  << "Apr-2007";
        QTest::newRow("March is Mar in any locale") << mar31 << "dd-mmm-yyyy"
                                                    << "31-Mar-2008";
        QTest::newRow("December") << QDate(1999, 12, 31) << "dd-mmm-yyyy"
                                  << "31-Dec-1999";
        QTest::newRow("invalid date") << QDate() << "dd/mm/yyyy"
                                      << "";
    }
    void formatDate() {
        QFETCH(QDate, date);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(bahi::formatDate(date, pattern), expected);
    }

    // The text is always zero-padded, as in 05/04/2007. An invalid date gives a null string, not a
    // blank one.
    void dmyText() {
        QCOMPARE(bahi::dmyText(QDate(2007, 4, 5)), QStringLiteral("05/04/2007"));
        QCOMPARE(bahi::dmyText(QDate()), QString());
    }

    // Day and month may have one or two digits, blanks around the text are dropped, and the
    // separator can be "/", "-" or ".", but one kind throughout. Impossible dates, such as 29
    // February in 2007, two-digit years, trailing text and year-first order all give an invalid
    // date.
    void parseDmy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        const QDate apr5(2007, 4, 5);
        QTest::newRow("dd/mm/yyyy") << "05/04/2007" << apr5;
        QTest::newRow("d/m/yyyy") << "5/4/2007" << apr5;
        QTest::newRow("dashes") << "05-04-2007" << apr5;
        QTest::newRow("points") << "5.4.2007" << apr5;
        QTest::newRow("blanks around") << " 05/04/2007 " << apr5;
        QTest::newRow("leap day") << "29/02/2008" << QDate(2008, 2, 29);
        QTest::newRow("no leap day") << "29/02/2007" << QDate();
        QTest::newRow("31 February") << "31/02/2008" << QDate();
        QTest::newRow("31 April") << "31/04/2007" << QDate();
        QTest::newRow("day 0") << "00/04/2007" << QDate();
        QTest::newRow("month 13") << "05/13/2007" << QDate();
        QTest::newRow("two-digit year") << "05/04/07" << QDate();
        QTest::newRow("mixed separators") << "05/04-2007" << QDate();
        QTest::newRow("trailing text") << "05/04/2007x" << QDate();
        QTest::newRow("ISO order") << "2007-04-05" << QDate();
        QTest::newRow("words") << "abc" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void parseDmy() {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(bahi::parseDmy(text), expected);
    }

    void iso_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("date") << "2007-04-05" << QDate(2007, 4, 5);
        QTest::newRow("end of year") << "1999-12-31" << QDate(1999, 12, 31);
        QTest::newRow("unpadded") << "2007-4-5" << QDate();
        QTest::newRow("impossible") << "2007-02-30" << QDate();
        QTest::newRow("day-month-year") << "05/04/2007" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    // Only zero-padded year-month-day parses, so "2007-4-5" is refused.
    void iso() {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(bahi::fromIso(text), expected);
        // For each valid row, isoText must rebuild the exact input, so 2007-04-05 keeps its padded
        // month and day.
        if (expected.isValid()) QCOMPARE(bahi::isoText(expected), text);
    }

    void isoTextOfInvalidDate() { QCOMPARE(bahi::isoText(QDate()), QString()); }

    // The year passed is the one the financial year starts in: 2007 runs from 1 April 2007 to 31
    // March 2008.
    void financialYear() {
        QCOMPARE(bahi::finYearStart(2007), QDate(2007, 4, 1));
        QCOMPARE(bahi::finYearEnd(2007), QDate(2008, 3, 31));
    }
};

QTEST_APPLESS_MAIN(TestDates)
#include "test_dates.moc"
