#include "common/databasefiles.h"
#include "common/money.h"
#include "common/runstate.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"
#include "registers/daybook.h"
#include "print/booktext.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/registerbuilders.h"

#include <QMap>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

QList<DayBookRow> builtDayBook(const QDate& from, const QDate& to) {
    fillTmpDayBook(dataFile(), from, to);
    return readTmpDayBook(dataFile());
}

// The Ledger's own debit and credit of a day, the cash vouchers and rows without a head left out.
std::pair<Money, Money> ledgerDay(const QDate& day) {
    Statement q = dataFile().query(
        QStringLiteral("SELECT %1, %2 FROM Ledger l JOIN AccountHeads h ON h.HeadCode = l.HeadCode "
                       "WHERE l.VrDate = ? AND l.VrType <> 1")
            .arg(moneySumSql(QStringLiteral("CASE WHEN l.Amount > 0 THEN l.Amount ELSE 0 END")),
                 moneySumSql(QStringLiteral("CASE WHEN l.Amount > 0 THEN 0 ELSE l.Amount END"))),
        {isoText(day)});
    q.next();
    return {q.toInt64(0), q.toInt64(1)};
}

}  // namespace

class TestDayBook : public QObject {
    Q_OBJECT

private slots:
    // Each day's lines add up to that day's Ledger rows, every row counted: the journal's two
    // identical cartage rows are two lines.
    void daysAgreeWithTheLedger() {
        ProgramFolder folder;
        const RegisterBook b = buildRegisterBook();
        const QList<DayBookRow> rows = builtDayBook(kYearStart, kYearEnd);
        QMap<QDate, std::pair<Money, Money>> days;
        for (const DayBookRow& row : rows) {
            QVERIFY(row.bookCode != QStringLiteral("CB"));
            days[row.date].first += row.debit;
            days[row.date].second += row.credit;
        }
        QCOMPARE(days.size(), 5);  // the cash vouchers' days are not in it
        for (auto it = days.cbegin(); it != days.cend(); ++it) QCOMPARE(it.value(), ledgerDay(it.key()));
        int cartage = 0;
        for (const DayBookRow& row : rows)
            if (row.partyName == QStringLiteral("MAIN CASH,CARTAGE")) {
                ++cartage;
                QCOMPARE(row.credit, -100 * kMoneyUnit);
            }
        QCOMPARE(cartage, 2);
        QCOMPARE(days.value(QDate(2007, 7, 2)), std::make_pair(200 * kMoneyUnit, -200 * kMoneyUnit));
        QCOMPARE(days.value(QDate(2008, 2, 29)).first, 560 * kMoneyUnit);
    }

    void textOfTheYear() {
        ProgramFolder folder;
        buildRegisterBook();
        const QStringList lines = dayBookTextLines(CompanyName, kYearStart, kYearEnd, builtDayBook(kYearStart, kYearEnd));
        BAHI_COMPARE_GOLDEN(reportBytes(lines), "golden/daybook.txt");
    }

    // Apostrophes are removed from the name; a zero amount is a credit; "Arh" prints as "Ar";
    // a name is cut at 50 in print but kept whole in the work table; an amount wider than its
    // column makes the line longer.
    void rowDetails() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("O'BRIEN BROTHERS AND COMPANY OF THE GRAIN MARKET"), 7);
        postVoucher(10, 4, QDate(2007, 4, 2), {{head, 0, QStringLiteral("ARHAT'S NOTE")}});
        postVoucher(3, 5, QDate(2007, 4, 2), {{head, 123456789012.5, QStringLiteral("BIG")}});
        const QList<DayBookRow> rows = builtDayBook(kYearStart, kYearEnd);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).bookCode, QStringLiteral("Arh"));
        QCOMPARE(rows.at(1).partyName, QStringLiteral("OBRIEN BROTHERS AND COMPANY OF THE GRAIN MARKET,ARHATS NOTE"));
        QCOMPARE(rows.at(1).debit, 0);
        QCOMPARE(rows.at(1).credit, 0);
        const QStringList lines = dayBookTextLines(QStringLiteral("Firm"), kYearStart, kYearEnd, rows);
        const QString arh = lines.at(7);
        QVERIFY2(arh.startsWith(QStringLiteral(" Ar  02/04/2007\x0f OBRIEN BROTHERS AND COMPANY OF THE GRAIN MARKET,AR\x12")),
                 qPrintable(arh));
        QVERIFY(arh.endsWith(QStringLiteral("           0.00            0.00")));
        QVERIFY(lines.at(6).contains(QStringLiteral(" 1,23,45,67,89,012.50            0.00")));
    }

    // Page 1 holds 40 rows and later pages 39; with 40 rows the totals come under page 2's header.
    void pageBreaks() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("PARTY"), 7);
        for (int i = 1; i <= 80; ++i) postVoucher(3, i, QDate(2007, 4, 2), {{head, 1, QStringLiteral("X")}});
        QStringList lines = dayBookTextLines(QStringLiteral("Firm"), kYearStart, kYearEnd,
                                             builtDayBook(kYearStart, kYearEnd).mid(0, 40));
        QCOMPARE(lines.at(46), QString(79, u'-'));
        QCOMPARE(lines.at(52), QString(25, u' ') + QStringLiteral("FIRM"));
        QCOMPARE(lines.at(55), QString(60, u' ') + QStringLiteral("PAGE NO.: 2"));
        QCOMPARE(lines.at(56), QString());
        QCOMPARE(lines.at(59), QStringLiteral("Days Total") + QString(32, u' ') + QStringLiteral("          40.00            0.00"));

        lines = dayBookTextLines(QStringLiteral("Firm"), kYearStart, kYearEnd, builtDayBook(kYearStart, kYearEnd));
        QCOMPARE(lines.count(QString(60, u' ') + QStringLiteral("PAGE NO.: 3")), 1);
        QCOMPARE(lines.indexOf(QString(60, u' ') + QStringLiteral("PAGE NO.: 3")) -
                     lines.indexOf(QString(60, u' ') + QStringLiteral("PAGE NO.: 2")),
                 1 + 39 + 1 + 5 + 3 + 1);
    }

    // The books' amounts are written from whole ten-thousandths, and read as the number module
    // writes the same amount: half a paisa away from zero, lakh grouping, no "-0.00".
    void amountTexts_data() {
        QTest::addColumn<qint64>("amount");
        for (const qint64 m :
             {0LL, 1LL, 49LL, 50LL, -50LL, -49LL, 12345LL, 999950LL, 9999950LL, 10000000LL, 123456789012345LL,
              -123456789012345LL, 1234567890123450LL, (1LL << 52) + 5, -(1LL << 53)})
            QTest::addRow("%lld", m) << m;
    }
    void amountTexts() {
        QFETCH(qint64, amount);
        QCOMPARE(moneyText(amount), groupedNumber(fromMoney(amount), 2));
        QCOMPARE(plainMoneyText(amount), fixedNumber(fromMoney(amount), 2));
    }

    // Written line by line from the work table, the text is the same as from the list of its
    // rows, page breaks and an empty period included, and the totals are the rows'.
    void streamedTextIsTheSame() {
        ProgramFolder folder;
        buildRegisterBook();
        const int head = addHead(QStringLiteral("PARTY"), 7);
        for (int i = 1; i <= 45; ++i) postVoucher(3, i, QDate(2007, 4, 2), {{head, double(i % 3 - 1), QStringLiteral("X")}});
        for (const auto& [from, to] :
             {std::pair{kYearStart, kYearEnd}, std::pair{QDate(2007, 4, 3), QDate(2007, 4, 4)}}) {
            const QList<DayBookRow> rows = builtDayBook(from, to);
            QStringList streamed;
            const DayBookTotals totals = writeDayBookText(dataFile(), QStringLiteral("Firm"), from, to,
                                                          [&](const QString& l) { streamed << l; });
            QCOMPARE(streamed, dayBookTextLines(QStringLiteral("Firm"), from, to, rows));
            Money debit = 0, credit = 0;
            for (const DayBookRow& r : rows) {
                debit += r.debit;
                credit += r.credit;
            }
            QCOMPARE(totals.rows, rows.size());
            QCOMPARE(totals.debit, debit);
            QCOMPARE(totals.credit, credit);
        }
    }

    // Through a page sink the pages come one at a time, each later one opening with the header,
    // and together they are the bytes of the whole text.
    void pagesThroughTheSinkAreTheWholeText() {
        ProgramFolder folder;
        buildRegisterBook();
        const int head = addHead(QStringLiteral("PARTY"), 7);
        for (int i = 1; i <= 85; ++i) postVoucher(3, i, QDate(2007, 4, 2), {{head, double(i % 3 - 1), QStringLiteral("X")}});
        const QList<DayBookRow> rows = builtDayBook(kYearStart, kYearEnd);
        PagedText out;
        QList<QByteArray> pages;
        out.setPageSink([&](const QByteArray& page) { pages << page; });
        const DayBookTotals totals = writeDayBookText(out, dataFile(), QStringLiteral("Firm"), kYearStart, kYearEnd);
        out.flush();
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(2).startsWith(QByteArray(25, ' ') + "FIRM\r\n"));
        QCOMPARE(pages.join(), reportBytes(dayBookTextLines(QStringLiteral("Firm"), kYearStart, kYearEnd, rows)));
        QCOMPARE(totals.rows, rows.size());
    }

    void emptyPeriodIsTheHeaderAlone() {
        ProgramFolder folder;
        buildRegisterBook();
        const QStringList lines = dayBookTextLines(QStringLiteral("Firm"), QDate(2007, 4, 3), QDate(2007, 4, 4),
                                                   builtDayBook(QDate(2007, 4, 3), QDate(2007, 4, 4)));
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(2), QString(12, u' ') + QStringLiteral("FROM :03/04/2007 TO :04/04/2007"));
    }
};

QTEST_GUILESS_MAIN(TestDayBook)
#include "test_daybook.moc"
