#include "common/databasefiles.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "registers/journalregister.h"
#include "support/fixture.h"
#include "support/golden.h"
#include "support/registerbuilders.h"
#include "support/voucherbuilders.h"

#include <QTest>

#include <algorithm>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kYearStart(2007, 4, 1);
const QDate kYearEnd(2008, 3, 31);

// Two journal vouchers on two dates, each with debit and credit lines; the second has two
// identical credit lines of the party.
RegisterBook buildJournalBook() {
    RegisterBook b = buildRegisterBook();
    addJournalLine(b.discount, 1334.56, false, 1, QDate(2007, 6, 20), QStringLiteral("RATE DIFFERENCE"));
    addJournalLine(b.party, 1234.56, true, 1, QDate(2007, 6, 20), QStringLiteral("RATE DIFFERENCE"));
    addJournalLine(b.party, 100, true, 1, QDate(2007, 6, 20), QStringLiteral("RATE DIFFERENCE"));
    addJournalLine(b.cartage, 200, false, 1, QDate(2007, 6, 21), QStringLiteral("SHORTAGE"));
    addJournalLine(b.party, 100, true, 1, QDate(2007, 6, 21), QStringLiteral("SHORTAGE"));
    addJournalLine(b.party, 100, true, 1, QDate(2007, 6, 21), QStringLiteral("SHORTAGE"));
    return b;
}

}  // namespace

class TestJournalRegister : public QObject {
    Q_OBJECT

private slots:
    // The first date's day total stands before the second date; the last date has none; the
    // closing total counts every line, the identical ones included.
    void registerText() {
        ProgramFolder folder;
        buildJournalBook();
        const QList<JournalRegisterLine> lines = journalRegisterLines(dataFile(), kYearStart, kYearEnd);
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(1).station, QStringLiteral("KOTA"));
        const BookText text = journalRegisterText(CompanyName, kYearStart, kYearEnd, lines);
        QVERIFY(!text.endsOpen);
        BAHI_COMPARE_GOLDEN(bookTextBytes(text), "golden/journal.txt");
    }

    // One date: the page break follows the 17th line; a new page gets the next number.
    void pageBreakAndEmptyPeriod() {
        ProgramFolder folder;
        const int head = addHead(QStringLiteral("PARTY"), 7);
        QList<JournalRegisterLine> lines;
        for (int i = 0; i < 18; ++i) lines.append({1, QDate(2007, 5, 1), QStringLiteral("PARTY"), {}, QStringLiteral("P"), toMoney(10), {}});
        BookText text = journalRegisterText(QStringLiteral("FIRM"), kYearStart, kYearEnd, lines);
        const int page2 = int(text.lines.indexOf(QString(5, u' ') + QStringLiteral("PAGE NO :2")));
        QVERIFY(page2 > 0);
        const auto amountLines = [&](int from, int to) {
            return std::count_if(text.lines.begin() + from, text.lines.begin() + to,
                                 [](const QString& l) { return l.startsWith(QStringLiteral(" PARTY ")); });
        };
        QCOMPARE(amountLines(0, page2), 17);
        QCOMPARE(amountLines(page2, int(text.lines.size())), 1);
        QCOMPARE(text.lines.at(page2 - 16), QString(78, u'-'));
        QCOMPARE(text.lines.at(page2 - 17), QString(57, u' '));

        text = journalRegisterText(QStringLiteral("FIRM"), kYearStart, kYearEnd, journalRegisterLines(dataFile(), kYearStart, kYearEnd));
        QVERIFY(text.endsOpen);
        QCOMPARE(text.lines.constLast(), QString(5, u' ') + QStringLiteral("PAGE NO :1"));
        QCOMPARE(text.lines.at(1), QString(38, u' ') + QStringLiteral("FIRM"));
        Q_UNUSED(head);
    }

    void journalQuery() {
        ProgramFolder folder;
        buildJournalBook();
        recreateJournalQuery(dataFile(), QDate(2007, 6, 21), QDate(2007, 6, 21));
        QCOMPARE(dataFile().scalar(QStringLiteral("SELECT count(*) FROM Journal_Query")).toInt(), 3);
        QCOMPARE(dataFile().scalar(QStringLiteral("SELECT mstation FROM Journal_Query WHERE Amount < 0")).toString(),
                 QString());
        QCOMPARE(journalFormulas(QStringLiteral("A 'Q' Co")).at(0).value.toString(), QStringLiteral("A 'Q' Co"));
    }

    // Identical credit lines are listed and counted each; the total is rounded to rupees; debit
    // lines and other parties are left out; only parties with a station are offered.
    void creditDetails() {
        ProgramFolder folder;
        const RegisterBook b = buildJournalBook();
        const ListEntries parties = creditDetailParties(dataFile());
        QCOMPARE(parties.size(), 2);
        QCOMPARE(parties.at(0).text, QStringLiteral("RAM LAL & SONS , KOTA"));
        QCOMPARE(parties.at(0).key, qint64(b.party));
        const QList<JournalRegisterLine> lines = partyCreditLines(dataFile(), b.party, kYearStart, kYearEnd);
        QCOMPARE(lines.size(), 4);
        const BookText text = creditDetailText(CompanyName, true, lines);
        QVERIFY(text.endsOpen);
        BAHI_COMPARE_GOLDEN(bookTextBytes(text), "golden/creditdetail.txt");
        QCOMPARE(creditDetailText(CompanyName, false, {}).lines, (QStringList{QString(), QString(), QString()}));
    }
};

QTEST_GUILESS_MAIN(TestJournalRegister)
#include "test_journalregister.moc"
