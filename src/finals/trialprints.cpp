#include "finals/trialprints.h"

#include "common/databasefiles.h"
#include "finals/trialdata.h"
#include "platform/dates.h"
#include "platform/decimal.h"
#include "platform/numbers.h"
#include "print/textreport.h"

#include <cmath>

namespace bahi {

namespace {

const QString kBlank = QStringLiteral(" ");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
QString dashes(int n) { return QString(n, QLatin1Char('-')); }

// An amount right-aligned in its field; a longer amount keeps every digit.
QString amountLeft(const QString& text, int width) {
    return text.size() >= width ? text : PadLeft(text, qint16(width), kBlank);
}
// An amount left-aligned in its field, likewise.
QString amountRight(const QString& text, int width) {
    return text.size() >= width ? text : PadRight(text, qint16(width), kBlank);
}

double amountOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; }

// Two decimals with grouping; blank when missing.
QString groupedOrBlank(const QVariant& v) {
    return v.isValid() && !v.isNull() ? groupedNumber(v.toDouble(), 2) : QString();
}

}  // namespace

QString patternAmount(double value) {
    QString text = groupedNumber(value, 2);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

void writeGroupTrialText(TextReportFile& out, const QString& companyName, const QDate& asOn) {
    out.writeLine(QString(QChar(kWideOn)) + QChar(kCondensedOn) + blanks(35) + companyName);
    out.writeLine(QString(QChar(kCondensedOff)));
    const QList<TrialRow> rows = trialRowsAsWritten(dataFile());
    if (rows.isEmpty()) return;
    out.writeLine(QStringLiteral("Trail Balance As On ") + dmyText(asOn));
    out.writeLine(dashes(76));
    out.writeLine(QStringLiteral(" Head Name ") + blanks(36) + QStringLiteral(" Debit ") + blanks(15)
                  + QStringLiteral("Credit"));
    out.writeLine(dashes(76));
    for (const TrialRow& r : rows) {
        out.writeLine(QStringLiteral("|") + PadLeft(r.gName, 30, kBlank) + QStringLiteral("| ")
                      + amountLeft(groupedNumber(amountOf(r.debit), 2), 20) + QStringLiteral("| ")
                      + amountLeft(groupedNumber(amountOf(r.credit), 2), 20) + QStringLiteral("|"));
    }
    out.writeLine(dashes(76));
    const TrialSums sums = trialSums(dataFile());
    out.writeLine(blanks(10) + QStringLiteral("Total") + blanks(18) + amountLeft(plainNumber(sums.debit), 20)
                  + blanks(2) + amountLeft(plainNumber(sums.credit), 20));
    out.write(dashes(76));
}

void writePrintedTrialText(TextReportFile& out, bool groupOrder, const QString& companyName, const QDate& asOn) {
    out.writeLine();
    out.writeLine();
    out.writeLine(blanks(38) + companyName);
    out.writeLine();
    out.writeLine(blanks(50) + QStringLiteral("Trial Balance"));
    out.writeLine(blanks(13));
    out.writeLine();
    out.writeLine(QStringLiteral("  Groupwise Balance As On : ") + PadRight(dmyText(asOn), 10, kBlank));
    out.writeLine();
    out.writeLine(dashes(96));
    out.writeLine(QStringLiteral("  SrNo.        Group Name                          Debit          Credit"));
    out.writeLine();
    out.writeLine(dashes(96));
    const QList<TrialRow> rows = trialRowsAsWritten(dataFile());
    if (rows.isEmpty()) return;
    Decimal debit, credit;  // exact sums of the rows
    for (const TrialRow& r : rows) {
        const double d = amountOf(r.debit);
        const double c = std::fabs(amountOf(r.credit));
        debit += Decimal::fromDouble(d);
        credit += Decimal::fromDouble(c);
        const QString serial = r.gCode.isNull() ? QString() : QString::number(r.gCode.toLongLong());
        out.writeLine(blanks(2) + serial + blanks(4) + blanks(6) + PadRight(groupOrder ? r.gName : r.hName, 35, kBlank)
                      + blanks(4) + amountRight(plainNumber(d), 20) + blanks(2) + amountRight(plainNumber(c), 20));
    }
    out.writeLine(dashes(96));
    out.writeLine(blanks(5) + QStringLiteral("Total") + blanks(36)
                  + amountLeft(patternAmount(moneyValue(debit.toDouble())), 10) + blanks(5)
                  + amountLeft(patternAmount(moneyValue(credit.toDouble())), 10));
    out.writeLine(dashes(96));
}

namespace {

class DetailedTrialWriter {
public:
    DetailedTrialWriter(TextReportFile& out, const QString& companyName, const QDate& asOn)
        : out_(out), company_(companyName), asOn_(asOn) {}

    void run() {
        header();
        const QList<TrialRow> rows = trialRowsByGroupCode(dataFile());
        if (rows.isEmpty()) return;
        int counter = 1;
        Decimal groupDebit, groupCredit, debitSum, creditSum;  // exact sums of the rows
        QString lastName;
        bool printed = false;
        for (const TrialRow& r : rows) {
            ++counter;
            if (!printed || r.gName != lastName) {
                end();
                ++counter;
                if (printed) {
                    out_.writeLine(ruleLine());
                    ++counter;
                    out_.writeLine(groupTotalLine(groupDebit.toDouble(), groupCredit.toDouble()));
                    ++counter;
                    out_.write(ruleLine());
                }
                groupDebit = groupCredit = Decimal();
                end();
                end();
                counter += 2;
                out_.writeLine(blanks(2) + PadRight(r.gName.toUpper(), 35, kBlank));
                ++counter;
                lastName = r.gName;
            }
            out_.write(blanks(20) + PadRight(r.hName.toUpper(), 25, kBlank) + kBlank
                       + amountLeft(groupedOrBlank(r.debit), 15) + kBlank + amountLeft(groupedOrBlank(r.credit), 15));
            printed = true;
            groupDebit += Decimal::fromDouble(amountOf(r.debit));
            groupCredit += Decimal::fromDouble(amountOf(r.credit));
            debitSum += Decimal::fromDouble(amountOf(r.debit));
            creditSum += Decimal::fromDouble(amountOf(r.credit));
            if (counter >= 55) {
                counter = 1;
                end();
                out_.writeLine(dashes(79));
                for (int i = 0; i < 5; ++i) end();
                ++page_;
                header();
                end();
            }
            end();
        }
        const double debit = moneyValue(debitSum.toDouble());
        const double credit = moneyValue(creditSum.toDouble());
        const double d = moneyValue((debitSum - creditSum).toDouble());
        out_.writeLine(ruleLine());
        out_.writeLine(groupTotalLine(groupDebit.toDouble(), groupCredit.toDouble()));
        out_.writeLine(ruleLine());
        end();
        end();
        out_.writeLine(ruleLine());
        out_.writeLine(totalLine(debit, credit));
        out_.writeLine(ruleLine());
        if (d > 0)
            out_.writeLine(blanks(22) + QStringLiteral("DIFFERENCE :") + amountLeft(groupedNumber(d, 2), 27));
        else
            out_.writeLine(blanks(22) + QStringLiteral("DIFFERENCE :") + blanks(13)
                           + amountLeft(groupedNumber(std::fabs(d), 2), 30));
        out_.writeLine(ruleLine());
        // The larger side less the difference: both columns show the smaller total.
        out_.writeLine(d > 0 ? totalLine(debit - d, credit) : totalLine(debit, credit + d));
        out_.write(ruleLine());
    }

private:
    void end() { out_.writeLine(); }

    void header() {
        end();
        out_.writeLine(blanks(30) + company_.toUpper());
        out_.writeLine(blanks(35) + QStringLiteral("TRAIL BALANCE") + blanks(8));
        out_.writeLine(blanks(33) + QStringLiteral("AS ON :") + dmyText(asOn_));
        out_.writeLine(blanks(60) + QStringLiteral("Page No :") + QString::number(page_));
        out_.writeLine(dashes(79));
        out_.writeLine(kBlank + QStringLiteral("ACCOUNT HEAD    ") + blanks(45) + QStringLiteral(" AMOUNT    "));
        out_.writeLine(blanks(55) + QStringLiteral(" DEBIT        CREDIT "));
        out_.write(dashes(79));
    }

    static QString ruleLine() { return blanks(40) + dashes(40); }

    static QString amounts(double debit, double credit) {
        return amountLeft(groupedNumber(moneyValue(debit), 2), 15) + kBlank
            + amountLeft(groupedNumber(moneyValue(credit), 2), 15);
    }
    static QString groupTotalLine(double debit, double credit) {
        return blanks(20) + QStringLiteral("GROUP Total :-  ") + blanks(10) + amounts(debit, credit);
    }
    static QString totalLine(double debit, double credit) {
        return blanks(26) + QStringLiteral("TOTAL :-  ") + blanks(10) + amounts(debit, credit);
    }

    TextReportFile& out_;
    QString company_;
    QDate asOn_;
    int page_ = 1;
};

}  // namespace

void writeDetailedTrialText(TextReportFile& out, const QString& companyName, const QDate& asOn) {
    DetailedTrialWriter(out, companyName, asOn).run();
}

}  // namespace bahi
