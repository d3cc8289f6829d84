/*
 * Reads a period's journal lines and prints them as a paged text register, makes the view that
 * journal.rpt reads, and lists one party's credit lines as a text page. journalRegisterText drives
 * JournalText, which wraps a PagedText whose paging calls back into it for the foot and both
 * headings. Only line ends made through JournalText::end count toward the page. partyCreditLines
 * feeds creditDetailText, which writes to its own PagedText.
 */
#include "registers/journalregister.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"
#include "print/reportdata.h"
#include "print/textreport.h"

namespace bahi {

namespace {

using pagedtext::amountRight;
using pagedtext::blanks;
using pagedtext::dashes;
using pagedtext::textLeft;

// Reads the six leading columns that both journal queries share. A Null particulars is left as
// nullopt, so that printing can show "0" for it.
JournalRegisterLine readLine(const Statement& q) {
    JournalRegisterLine line;
    line.vrNo = q.toInt64(0);
    line.date = q.toDate(1);
    line.headName = q.toText(2);
    line.station = q.toText(3);
    if (!q.isNull(4)) line.particulars = q.toText(4);
    line.amount = toMoney(q.toDouble(5));
    return line;
}

// (80 - length) / 2 blanks, halves to the even number; none for a name of 80 or more.
int centringBlanks(const QString& name) {
    // For example, a 13-character name leaves 67 and half gives 33; both the remainder and the
    // half are odd, so the result is 34. A 14-character name leaves 66, which gives 33.
    const int free = 80 - int(name.size());
    if (free <= 0) return 0;
    const int half = free / 2;
    return (free % 2 != 0 && half % 2 != 0) ? half + 1 : half;
}

QString totalLine(Money debit, Money credit) {
    // The credit sum is kept negative, so it is printed as its absolute value beside the debit.
    return QStringLiteral("     Total :                                 ") + amountRight(debit, 15) + u' '
        + amountRight(credit < 0 ? -credit : credit, 15);
}

// The text register under way: the day and period sums, and the text whose line ends after
// the first heading are counted, 55 to a page.
class JournalText {
public:
    JournalText(const QString& companyName, const QDate& from, const QDate& to)
        : company_(companyName), from_(from), to_(to) {
        // When the page is broken, the foot ends the line and writes a 78-dash rule and ten empty
        // lines, and then the heading and the table heading open the next page. As with restartAt
        // 1 elsewhere, a later page counts from 1.
        out_.setPaging({.linesPerPage = 55,
                        .restartAt = 1,
                        .foot =
                            [](PagedText& t) {
                                t.end();
                                t.line(dashes(78));
                                t.emptyLines(10);
                            },
                        .heading =
                            [this](PagedText&) {
                                heading();
                                tableHeading();
                            }});
    }
    JournalText(const JournalText&) = delete;  // its paging refers to it
    JournalText& operator=(const JournalText&) = delete;

    // The company, the period and the page number, uncounted.
    void heading() {
        out_.end();
        out_.line(blanks(centringBlanks(company_)) + company_);
        out_.line(blanks(35) + QStringLiteral("JOURNAL"));
        out_.line(blanks(20) + QStringLiteral("FROM :") + dmyText(from_) + QStringLiteral("   To ") + dmyText(to_));
        out_.end();
        // The page-number write is left open, and the first end() of the table heading closes it.
        out_.write(blanks(5) + QStringLiteral("PAGE NO :") + QString::number(out_.page()));
    }
    void tableHeading() {
        end();
        write(dashes(78));
        end();
        write(QStringLiteral(" Sr.No.            PARTY                                      AMOUNT "));
        end();
        write(QStringLiteral("                                                        DEBIT       CREDIT "));
    }
    void line(const JournalRegisterLine& l) {
        // A day's total is written, and its sums cleared, only when both its debit and credit sums
        // are non-zero; otherwise the sums keep running past the change of date.
        if (l.date != previous_ && dayDebit_ != 0 && dayCredit_ != 0) {
            end();
            write(dashes(78));
            end();
            write(totalLine(dayDebit_, dayCredit_));
            end();
            write(dashes(78));
            end();
            dayDebit_ = dayCredit_ = 0;
        }
        // started_ also opens the first block when that line's date is invalid and so equals the
        // empty previous_.
        if (l.date != previous_ || !started_) {
            end();
            write(dashes(78));
            end();
            write(blanks(25) + QStringLiteral("As On Date :") + textLeft(dmyText(l.date), 10));
            end();
        }
        started_ = true;
        previous_ = l.date;
        end();
        write(u' ' + textLeft(l.headName, 25) + u' ' + textLeft(l.station, 10));
        // A zero amount prints in neither column and adds to no sum. Credits are added as they
        // come, so the credit sums stay negative.
        if (l.amount > 0) {
            write(blanks(5) + amountRight(l.amount, 12));
            dayDebit_ += l.amount;
            debit_ += l.amount;
        } else if (l.amount < 0) {
            write(blanks(21) + amountRight(-l.amount, 12));
            dayCredit_ += l.amount;
            credit_ += l.amount;
        }
        end();
        // Missing particulars print as "0", and the line after them is 57 blanks of padding.
        write(blanks(7) + textLeft(l.particulars.value_or(QStringLiteral("0")), 50));
        end();
        write(blanks(7) + blanks(50));
        // This check runs after each entry's counted line ends, so a page break from here falls
        // between entries.
        out_.breakPageIfFull();
    }
    void closing() {
        end();
        write(dashes(78));
        end();
        write(totalLine(debit_, credit_));
        end();
        write(dashes(78));
        end();
    }
    BookText take() const { return bookTextOf(out_); }

private:
    void write(const QString& text) { out_.write(text); }
    // A counted line end.
    void end() {
        out_.end();
        out_.count();
    }

    QString company_;
    QDate from_, to_;
    PagedText out_;
    QDate previous_;
    bool started_ = false;
    Money dayDebit_ = 0, dayCredit_ = 0, debit_ = 0, credit_ = 0;
};

}  // namespace

QList<JournalRegisterLine> journalRegisterLines(Database& db, const QDate& from, const QDate& to) {
    // The inner join drops lines whose head is missing. The left joins keep the lines of heads
    // that have no party details or station, with a Null station. Trno orders the lines within one
    // voucher.
    Statement q = db.query(QStringLiteral("SELECT j.VrNo, j.VrDate, h.HeadName, s.Descr, j.Particulars, j.Amount "
                                          "FROM Journal j INNER JOIN AccountHeads h ON j.HeadCode = h.HeadCode "
                                          "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                          "LEFT JOIN MastStation s ON s.Id = p.StationId "
                                          "WHERE j.VrDate >= ? AND j.VrDate <= ? ORDER BY j.VrDate, j.VrNo, j.Trno"),
                           {isoText(from), isoText(to)});
    QList<JournalRegisterLine> lines;
    while (q.next()) lines.append(readLine(q));
    return lines;
}

BookText journalRegisterText(const QString& companyName, const QDate& from, const QDate& to,
                             const QList<JournalRegisterLine>& lines) {
    JournalText text(companyName, from, to);
    text.heading();
    if (lines.isEmpty()) return text.take();
    text.tableHeading();
    for (const JournalRegisterLine& line : lines) text.line(line);
    // Only the grand total follows the last entry; the last day's own total is not written.
    text.closing();
    return text.take();
}

void recreateJournalQuery(Database& db, const QDate& from, const QDate& to) {
    // mstation is read by a subquery on PartyDetails, and it is Null for a head without party
    // details.
    recreateView(db, QStringLiteral("Journal_Query"),
                 QStringLiteral("SELECT Journal.VrNo, Journal.VrDate, Journal.Amount, Journal.Particulars, "
                                "AccountHeads.HeadName, (SELECT Destination FROM PartyDetails "
                                "WHERE PartyCode = AccountHeads.HeadCode) AS mstation "
                                "FROM Journal INNER JOIN AccountHeads ON Journal.HeadCode = AccountHeads.HeadCode "
                                "WHERE Journal.VrDate >= ? AND Journal.VrDate <= ?"),
                 {isoText(from), isoText(to)});
}

ReportFormulas journalFormulas(const QString& companyName) { return {{QStringLiteral("CompName"), companyName}}; }

ListEntries creditDetailParties(Database& db) {
    // The inner joins keep only heads that have a group, party details and an existing station.
    // GROUP BY makes each head a single entry even when it has several party rows.
    Statement q = db.query(QStringLiteral("SELECT h.HeadName, s.Descr, h.HeadCode FROM AccountHeads h "
                                          "INNER JOIN AccountGps g ON g.GpCode = h.GpCode "
                                          "INNER JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                          "INNER JOIN MastStation s ON s.Id = p.StationId "
                                          "GROUP BY h.HeadName, s.Descr, h.HeadCode ORDER BY h.HeadName"));
    ListEntries parties;
    while (q.next()) parties.append({q.toText(0) + QStringLiteral(" , ") + q.toText(1), q.toInt64(2)});
    return parties;
}

QList<JournalRegisterLine> partyCreditLines(Database& db, qint64 headCode, const QDate& from, const QDate& to) {
    // Only the negative amounts of the one head are read. Column 6, EccCode, is read after the
    // shared columns as the tin.
    Statement q = db.query(QStringLiteral("SELECT j.VrNo, j.VrDate, h.HeadName, s.Descr, j.Particulars, j.Amount, "
                                          "p.EccCode FROM Journal j INNER JOIN AccountHeads h ON h.HeadCode = j.HeadCode "
                                          "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                          "LEFT JOIN MastStation s ON s.Id = p.StationId "
                                          "WHERE j.VrDate >= ? AND j.VrDate <= ? AND j.Amount < 0 AND h.HeadCode = ? "
                                          "ORDER BY j.VrDate, j.VrNo, j.Trno"),
                           {isoText(from), isoText(to), headCode});
    QList<JournalRegisterLine> lines;
    while (q.next()) {
        JournalRegisterLine line = readLine(q);
        line.tin = q.toText(6);
        lines.append(std::move(line));
    }
    return lines;
}

BookText creditDetailText(const QString& companyName, bool companyRowExists, const QList<JournalRegisterLine>& lines) {
    PagedText out;
    out.end();
    out.end();
    if (companyRowExists)
        out.line(blanks(20) + pagedtext::control(kWideOn) + companyName + pagedtext::control(kCondensedOff));
    out.end();
    if (lines.isEmpty()) return bookTextOf(out);

    const JournalRegisterLine& first = lines.constFirst();
    // The party heading comes from the first line, and partyCreditLines gives lines of one head
    // only.
    out.line(u' ' + QStringLiteral("Party   :- ") + textLeft(first.headName, 35) + QStringLiteral("   Tin :")
             + first.tin);
    out.line(dashes(79));
    out.line(QStringLiteral(" BillNo    PARTICULARS                        BILLDATE           AMOUNT  "));
    out.line(dashes(79));
    Money total = 0;
    for (const JournalRegisterLine& line : lines) {
        out.end();
        // Credit amounts arrive negative, and each is shown and totalled as its absolute value.
        const Money amount = line.amount < 0 ? -line.amount : line.amount;
        out.write(u' ' + pagedtext::numberLeft(line.vrNo, 5) + blanks(4)
                  + textLeft(line.particulars.value_or(QStringLiteral("0")), 30) + blanks(5)
                  + textLeft(dmyText(line.date), 10) + u' '
                  + pagedtext::fieldRight(plainNumber(fromMoney(amount)), 15));
        // The running total is rounded to whole paise after each addition, so each amount counts
        // as it is shown, with two decimals.
        total = toPaise(total + amount);
    }
    out.end();
    out.line(dashes(79));
    // The total is printed rounded to whole rupees, and the rule after it is written without a
    // closing line end.
    out.write(blanks(42) + QStringLiteral("Total Amount  :") + amountRight(roundedToRupees(total), 15));
    out.end();
    out.write(dashes(79));
    return bookTextOf(out);
}

}  // namespace bahi
