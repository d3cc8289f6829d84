// The paginated text writer: its columns, exact amounts, page breaks and bytes.

#include "platform/numbers.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

#include <QTest>

using namespace bahi;
using namespace bahi::pagedtext;

class TestPagedText : public QObject {
    Q_OBJECT

private slots:
    void amounts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("lakh grouping") << "1234567.5"
                                       << "12,34,567.50";
        QTest::newRow("crore") << "100000000"
                               << "10,00,00,000.00";
        QTest::newRow("three digits") << "999.994"
                                      << "999.99";
        QTest::newRow("carry into a new group") << "99999.995"
                                                << "1,00,000.00";
        QTest::newRow("half away from zero") << "-2.345"
                                             << "-2.35";
        QTest::newRow("negative rounding to zero") << "-0.004"
                                                   << "0.00";
        QTest::newRow("below one") << "0.5"
                                   << "0.50";
        QTest::newRow("zero") << "0"
                              << "0.00";
    }
    void amounts() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(amountText(*Decimal::parse(value)), text);
    }

    // Money is printed as the decimal it is, the same as its double printed while that double
    // still holds every digit; beyond that the exact text keeps the digits the double loses.
    void moneyAgreesWithGroupedNumber() {
        const QList<Money> values{
            0,  1,  49,           50, 51, -50, 12345, 1005000, -1005000, 99999995, 123456789012345, -987654321098765,
            25, 75, 1234567891235};
        for (const Money m : values) QCOMPARE(amountText(m), groupedNumber(fromMoney(m), 2));
        const Money huge = 1'234'567'890'123'456'785;  // a double keeps .67 of it
        QCOMPARE(amountText(huge), QStringLiteral("12,34,56,78,90,12,345.68"));
    }

    void columns() {
        QCOMPARE(textLeft(QStringLiteral("RAM TRADERS"), 5), QStringLiteral("RAM T"));
        QCOMPARE(textRight(QStringLiteral("AB"), 4), QStringLiteral("  AB"));
        QCOMPARE(amountRight(Money(1234567 * kMoneyUnit), 6), QStringLiteral("12,34,567.00"));
        QCOMPARE(amountRight(*Decimal::parse(QStringLiteral("5")), 7), QStringLiteral("   5.00"));
        QCOMPARE(numberLeft(123456, 3), QStringLiteral("123456"));
        QCOMPARE(numberLeft(12, 4), QStringLiteral("12  "));
        QCOMPARE(fieldLeft(QStringLiteral("ABC"), 2), QStringLiteral("ABC"));
    }

    // Three counted lines a page: the third fills the page, the foot closes it and the heading
    // of the next page sees its number; the count restarts where the paging says.
    void pages() {
        PagedText out;
        out.setPaging({.linesPerPage = 3,
                       .restartAt = 1,
                       .foot = [](PagedText& t) { t.line(QStringLiteral("--")); },
                       .heading = [](PagedText& t) { t.line(QStringLiteral("PAGE ") + QString::number(t.page())); }});
        out.line(QStringLiteral("PAGE 1"));
        QStringList breaks;
        for (int row = 1; row <= 6; ++row) {
            out.line(QStringLiteral("row %1").arg(row));
            out.count();
            if (out.breakPageIfFull()) breaks << QString::number(row);
        }
        QCOMPARE(breaks, QStringList({QStringLiteral("3"), QStringLiteral("5")}));
        QCOMPARE(out.text(),
                 QStringLiteral("PAGE 1\r\nrow 1\r\nrow 2\r\nrow 3\r\n--\r\nPAGE 2\r\nrow 4\r\nrow 5\r\n"
                                "--\r\nPAGE 3\r\nrow 6\r\n"));
        QCOMPARE(out.page(), 3);
        QCOMPARE(out.counted(), 2);
    }

    // With a sink, each page arrives as it closes, foot included, and the pages together are
    // the bytes the same report gives without one.
    void pagesToSink() {
        const auto report = [](PagedText& out) {
            out.setPaging({.linesPerPage = 2,
                           .restartAt = 0,
                           .foot = [](PagedText& t) { t.line(QStringLiteral("--")); },
                           .heading = [](PagedText& t) { t.line(QStringLiteral("P") + QString::number(t.page())); }});
            for (int row = 1; row <= 5; ++row) {
                out.end();
                out.write(QStringLiteral("r%1").arg(row));
                out.count();
                out.breakPageIfFull();
            }
        };
        PagedText whole;
        report(whole);
        QList<QByteArray> pages;
        PagedText streamed;
        streamed.setPageSink([&](const QByteArray& page) { pages << page; });
        report(streamed);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0), QByteArray("\r\nr1\r\nr2--\r\n"));
        QCOMPARE(streamed.text(), QStringLiteral("P3\r\n\r\nr5"));
        streamed.flush();
        QCOMPARE(pages.size(), 3);
        QVERIFY(streamed.text().isEmpty());
        QCOMPARE(pages.join(), whole.bytes());
        streamed.flush();  // nothing left: no empty page
        QCOMPARE(pages.size(), 3);
    }

    void onePageWithoutPaging() {
        PagedText out;
        for (int i = 0; i < 1000; ++i) out.count();
        QVERIFY(!out.breakPageIfFull());
        QCOMPARE(out.page(), 1);
    }

    // Lines written as bytes give the same file as lines written as text, before and after the
    // text written around them, in pages and whole; text() reads the bytes back.
    void encodedLines() {
        const QList<QString> names{QStringLiteral("RAM LAL & SONS"), QStringLiteral("RÉSUMÉ € Ω"), QString(),
                                   QStringLiteral("A NAME LONGER THAN ITS COLUMN")};
        enum Lines { Text, Encoded, EncodedUtf8 };
        const auto report = [&names](PagedText& out, Lines lines) {
            out.setPaging(
                {.linesPerPage = 2, .restartAt = 0, .foot = ruleFoot(QStringLiteral("--"), 1), .heading = {}});
            out.line(control(kWideOn) + QStringLiteral("HEAD"));
            for (const QString& name : names) {
                out.end();
                char room[16];
                switch (lines) {
                case Text: out.write(textLeft(name, 12)); break;
                case Encoded: out.writeEncoded(QByteArrayView(room, putEncodedLeft(room, name, 12) - room)); break;
                case EncodedUtf8:
                    out.writeEncoded(
                        QByteArrayView(room, putEncodedLeft(room, QByteArrayView(name.toUtf8()), 12) - room));
                    break;
                }
                out.write(QStringLiteral("|"));
                out.count();
                out.breakPageIfFull();
            }
        };
        PagedText asText, asBytes, asUtf8;
        report(asText, Text);
        report(asBytes, Encoded);
        report(asUtf8, EncodedUtf8);
        QCOMPARE(asBytes.bytes(), asText.bytes());
        QCOMPARE(asUtf8.bytes(), asText.bytes());
        QCOMPARE(asBytes.text(), fromCp1252(asText.bytes()));
        QVERIFY(asBytes.text().contains(QStringLiteral("RÉSUMÉ € ?")));

        QList<QByteArray> pages;
        PagedText streamed;
        streamed.setPageSink([&](const QByteArray& page) { pages << page; });
        report(streamed, Encoded);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.join(), asText.bytes());
        QVERIFY(streamed.text().isEmpty());

        // UTF-8 that is not well formed is read as the text reads it.
        for (const QByteArray& utf8 :
             {QByteArray("\xC3("), QByteArray("AB\xFF\xFE"), QByteArray("\xF0\x9F\x98\x80 X")}) {
            char room[16];
            QCOMPARE(QByteArray(room, putEncodedLeft(room, QByteArrayView(utf8), 3) - room),
                     toCp1252(textLeft(QString::fromUtf8(utf8), 3)));
        }
    }

    // The bytes are single-byte Windows-1252 with CR LF, control characters as they are.
    void bytes() {
        PagedText out;
        out.write(control(kWideOn) + QStringLiteral("RÉSUMÉ €") + control(kCondensedOff));
        out.end();
        out.write(QStringLiteral("open"));
        QCOMPARE(out.bytes(), QByteArray("\x0eR\xc9SUM\xc9 \x80\x12\r\nopen"));
    }
};

QTEST_GUILESS_MAIN(TestPagedText)
#include "test_pagedtext.moc"
