/*
 * Writes three plain-text trial balances from rows already built in TmpTrialBal: the group-wise
 * one, the printed one (group or alphabetical order) and the detailed one. The caller builds the
 * table first through the trialdata functions. Each writer then reads the rows back in the order
 * it needs. Totals are added as exact Money sums, not as doubles. The detailed writer lays its
 * lines out through a PagedText, whose paging reprints the heading with the page number on each
 * new page.
 */
#include "finals/trialprints.h"

#include "common/money.h"
#include "finals/trialdata.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

#include <cmath>

namespace bahi {

namespace {

using pagedtext::blanks;
using pagedtext::dashes;
using pagedtext::fieldLeft;
using pagedtext::fieldRight;
using pagedtext::ruleFoot;
using pagedtext::textLeft;
using pagedtext::textRight;

const QString kBlank = QStringLiteral(" ");

// A column the row kind does not write reads as Null; taking it as 0 lets one-sided rows add into
// both totals.
double amountOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; }
Money moneyOf(const QVariant& v) { return toMoney(amountOf(v)); }

// Two decimals with grouping; blank when missing.
QString groupedOrBlank(const QVariant& v) {
    return v.isValid() && !v.isNull() ? groupedNumber(v.toDouble(), 2) : QString();
}

}  // namespace

// Drops the zero before the decimal point of a value under one: 0.5 gives "0.50" from
// groupedNumber, then ".50"; -0.5 gives "-.50". Other values keep the grouped text unchanged.
QString patternAmount(double value) {
    QString text = groupedNumber(value, 2);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

// The company line starts with the wide and condensed control characters; the next line turns
// condensed print off again.
void writeGroupTrialText(Database& db, TextReportFile& out, const QString& companyName, const QDate& asOn) {
    out.writeLine(QString(QChar(kWideOn)) + QChar(kCondensedOn) + blanks(35) + companyName);
    out.writeLine(QString(QChar(kCondensedOff)));
    const QList<TrialRow> rows = trialRowsAsWritten(db);
    // With no rows only the company heading is written, with no table or total.
    if (rows.isEmpty()) return;
    out.writeLine(QStringLiteral("Trail Balance As On ") + dmyText(asOn));
    out.writeLine(dashes(76));
    out.writeLine(QStringLiteral(" Head Name ") + blanks(36) + QStringLiteral(" Debit ") + blanks(15)
                  + QStringLiteral("Credit"));
    out.writeLine(dashes(76));
    for (const TrialRow& r : rows) {
        out.writeLine(QStringLiteral("|") + textRight(r.gName, 30) + QStringLiteral("| ")
                      + fieldRight(groupedNumber(amountOf(r.debit), 2), 20) + QStringLiteral("| ")
                      + fieldRight(groupedNumber(amountOf(r.credit), 2), 20) + QStringLiteral("|"));
    }
    out.writeLine(dashes(76));
    // The total comes from trialSums, the exact sums of the Debit and Credit columns over the
    // whole table, including the difference row.
    const TrialSums sums = trialSums(db);
    out.writeLine(blanks(10) + QStringLiteral("Total") + blanks(18) + fieldRight(plainNumber(sums.debit), 20)
                  + blanks(2) + fieldRight(plainNumber(sums.credit), 20));
    out.write(dashes(76));
}

void writePrintedTrialText(Database& db, TextReportFile& out, bool groupOrder, const QString& companyName, const QDate& asOn) {
    out.writeLine();
    out.writeLine();
    out.writeLine(blanks(38) + companyName);
    out.writeLine();
    out.writeLine(blanks(50) + QStringLiteral("Trial Balance"));
    out.writeLine(blanks(13));
    out.writeLine();
    out.writeLine(QStringLiteral("  Groupwise Balance As On : ") + textLeft(dmyText(asOn), 10));
    out.writeLine();
    out.writeLine(dashes(96));
    out.writeLine(QStringLiteral("  SrNo.        Group Name                          Debit          Credit"));
    out.writeLine();
    out.writeLine(dashes(96));
    const QList<TrialRow> rows = trialRowsAsWritten(db);
    if (rows.isEmpty()) return;
    // The printed totals are added here rather than read from trialSums, so they match the amounts
    // shown on each line.
    Money debit = 0, credit = 0;  // exact sums of the rows
    for (const TrialRow& r : rows) {
        const double d = amountOf(r.debit);
        const double c = std::fabs(amountOf(r.credit));
        addToSum(debit, toMoney(d));
        addToSum(credit, toMoney(c));
        // buildPrintedTrial puts the serial number 1, 2, 3, ... in gCode for group order.
        // Alphabetical and difference rows write no gCode, so their serial is blank.
        const QString serial = r.gCode.isNull() ? QString() : QString::number(r.gCode.toLongLong());
        // The name column follows the column the build wrote: gName in group order, hName in
        // alphabetical order. The difference row carries its text in the same column.
        out.writeLine(blanks(2) + serial + blanks(4) + blanks(6) + textLeft(groupOrder ? r.gName : r.hName, 35)
                      + blanks(4) + fieldLeft(plainNumber(d), 20) + blanks(2) + fieldLeft(plainNumber(c), 20));
    }
    out.writeLine(dashes(96));
    out.writeLine(blanks(5) + QStringLiteral("Total") + blanks(36) + fieldRight(patternAmount(fromMoney(debit)), 10)
                  + blanks(5) + fieldRight(patternAmount(fromMoney(credit)), 10));
    out.writeLine(dashes(96));
}

namespace {

// Builds the detailed trial balance into a PagedText of 55 lines a page. The heading callback
// calls header and ends its line whenever the paging starts a page. The callback captures this, so
// the writer must neither be copied nor outlive its run.
class DetailedTrialWriter {
public:
    DetailedTrialWriter(Database& db, const QString& companyName, const QDate& asOn)
        : db_(db), company_(companyName), asOn_(asOn) {
        out_.setPaging({.linesPerPage = 55,
                        .restartAt = 1,
                        .foot = ruleFoot(dashes(79), 5),
                        .heading =
                            [this](PagedText& t) {
                                header();
                                t.end();
                            }});
    }
    DetailedTrialWriter(const DetailedTrialWriter&) = delete;  // its paging refers to it
    DetailedTrialWriter& operator=(const DetailedTrialWriter&) = delete;

    // The rows come by gCode, so each group's heads are contiguous. A change of gName closes the
    // previous group with its rule and GROUP Total, then opens the new group with its name in
    // capitals.
    const PagedText& run() {
        header();
        const QList<TrialRow> rows = trialRowsByGroupCode(db_);
        if (rows.isEmpty()) return out_;
        out_.count();
        Money groupDebit = 0, groupCredit = 0, debit = 0, credit = 0;  // exact sums of the rows
        QString lastName;
        bool printed = false;
        for (const TrialRow& r : rows) {
            out_.count();
            // printed is false only on the first row, which opens its group without a total for a
            // group before it.
            if (!printed || r.gName != lastName) {
                countedEnd();
                if (printed) {
                    countedLine(ruleLine());
                    countedLine(groupTotalLine(groupDebit, groupCredit));
                    out_.write(ruleLine());
                }
                groupDebit = groupCredit = 0;
                countedEnd();
                countedEnd();
                countedLine(blanks(2) + textLeft(r.gName.toUpper(), 35));
                lastName = r.gName;
            }
            out_.write(blanks(20) + textLeft(r.hName.toUpper(), 25) + kBlank + fieldRight(groupedOrBlank(r.debit), 15)
                       + kBlank + fieldRight(groupedOrBlank(r.credit), 15));
            printed = true;
            addToSum(groupDebit, moneyOf(r.debit));
            addToSum(groupCredit, moneyOf(r.credit));
            addToSum(debit, moneyOf(r.debit));
            addToSum(credit, moneyOf(r.credit));
            // Each head line may break the page once it is ended, so a group can run on over
            // pages.
            out_.breakPageIfFull();
            out_.end();
        }
        // The difference is the debit total less the credit total. For example, debits of 1000 and
        // credits of 900 give 100.
        const Money d = moneyDifference(debit, credit);
        out_.line(ruleLine());
        // The last group is closed here, after the loop, because no change of name follows it.
        out_.line(groupTotalLine(groupDebit, groupCredit));
        out_.line(ruleLine());
        out_.end();
        out_.end();
        out_.line(ruleLine());
        out_.line(totalLine(debit, credit));
        out_.line(ruleLine());
        // A positive difference stands under the debit column. Zero or a negative one falls in the
        // credit column, shown as its absolute value, so a zero difference prints 0.00 there.
        if (d > 0)
            out_.line(blanks(22) + QStringLiteral("DIFFERENCE :") + fieldRight(groupedNumber(fromMoney(d), 2), 27));
        else
            out_.line(blanks(22) + QStringLiteral("DIFFERENCE :") + blanks(13)
                      + fieldRight(groupedNumber(fromMoney(-d), 2), 30));
        out_.line(ruleLine());
        // The larger side less the difference: both columns show the smaller total.
        out_.line(d > 0 ? totalLine(debit - d, credit) : totalLine(debit, credit + d));
        out_.write(ruleLine());
        return out_;
    }

private:
    void countedEnd() {
        out_.end();
        out_.count();
    }
    void countedLine(const QString& text) {
        out_.write(text);
        countedEnd();
    }

    // Called once at the start of run and again by the paging for each new page; the page number
    // is read from out_ at that moment.
    void header() {
        out_.end();
        out_.line(blanks(30) + company_.toUpper());
        out_.line(blanks(35) + QStringLiteral("TRAIL BALANCE") + blanks(8));
        out_.line(blanks(33) + QStringLiteral("AS ON :") + dmyText(asOn_));
        out_.line(blanks(60) + QStringLiteral("Page No :") + QString::number(out_.page()));
        out_.line(dashes(79));
        out_.line(kBlank + QStringLiteral("ACCOUNT HEAD    ") + blanks(45) + QStringLiteral(" AMOUNT    "));
        out_.line(blanks(55) + QStringLiteral(" DEBIT        CREDIT "));
        out_.write(dashes(79));
    }

    // A rule under the two amount columns only, 40 blanks then 40 dashes.
    static QString ruleLine() { return blanks(40) + dashes(40); }

    static QString amounts(Money debit, Money credit) {
        return fieldRight(groupedNumber(fromMoney(debit), 2), 15) + kBlank
            + fieldRight(groupedNumber(fromMoney(credit), 2), 15);
    }
    static QString groupTotalLine(Money debit, Money credit) {
        return blanks(20) + QStringLiteral("GROUP Total :-  ") + blanks(10) + amounts(debit, credit);
    }
    static QString totalLine(Money debit, Money credit) {
        return blanks(26) + QStringLiteral("TOTAL :-  ") + blanks(10) + amounts(debit, credit);
    }

    PagedText out_;
    Database& db_;
    QString company_;
    QDate asOn_;
};

}  // namespace

// The writer stays in scope until its whole text has been written out, since its paging refers
// back to it.
void writeDetailedTrialText(Database& db, TextReportFile& out, const QString& companyName, const QDate& asOn) {
    DetailedTrialWriter writer(db, companyName, asOn);
    out.write(writer.run().text());
}

}  // namespace bahi
