#include "stock/interest.h"

#include "common/databasefiles.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/reportdata.h"
#include "common/money.h"

#include <cmath>

namespace bahi {

ListEntries interestHeadEntries() {
    ListEntries out;
    Statement st = dataFile().query(QStringLiteral("SELECT HeadCode, HeadName FROM AccountHeads ORDER BY HeadName"));
    while (st.next()) out.append({st.toText(1), st.toInt(0)});
    return out;
}

SaveResult<InterestField> checkInterest(const InterestRequest& r) {
    using R = SaveResult<InterestField>;
    R result;
    if (r.head == 0)
        result = R::refused(QStringLiteral("Account Head Not Selected"), InterestField::Head);
    else if (r.rate.isEmpty())
        result = R::refused(QStringLiteral("Rate Field Not Filled"), InterestField::Rate);
    else if (r.days.isEmpty())
        result = R::refused(QStringLiteral("Days Field Not Filled"), InterestField::Days);
    else if (!r.from.isValid())
        result = R::refused(QStringLiteral("Date Not Selected"), InterestField::From);
    else if (!r.to.isValid())
        result = R::refused(QStringLiteral("Date Not Selected"), InterestField::To);
    else if (!readsAsNumber(r.rate))
        result = R::refused(QStringLiteral("Invalid Interest Rate."), InterestField::Rate);
    else if (!readsAsNumber(r.days) || r.days.toDouble() <= 0)
        result = R::refused(QStringLiteral("Invalid Days."), InterestField::Days);
    if (!result.ok()) result.title = kInterestTitle;
    return result;
}

namespace {

QString periodText(const QDate& first, const QDate& last) {
    return first.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" - ")
        + last.toString(QStringLiteral("dd/MM/yy"));
}

// A signed figure as the statement words it: "12.5 Dr.", "3 Cr.", "0 Nil".
QString drCrText(double value) {
    if (value > 0) return plainNumber(value) + QStringLiteral(" Dr.");
    if (value < 0) return plainNumber(-value) + QStringLiteral(" Cr.");
    return QStringLiteral("0 Nil");
}

struct Movement {
    QDate date;
    qint64 amount = 0;  // ten-thousandths
};

}  // namespace

InterestResult calculateInterest(const InterestRequest& r) {
    const double rate = r.rate.trimmed().toDouble();
    const double basis = r.days.trimmed().toDouble();
    Database& db = dataFile();
    usePrivateWorkTable(db, QStringLiteral("TmpInterest"));
    usePrivateWorkTable(db, QStringLiteral("Interest"));
    QList<Movement> moves;
    {
        // A row's walk date is its due date when it has one.
        Statement st = db.query(QStringLiteral("SELECT COALESCE(NULLIF(DueDate, ''), VrDate), "
                                               "CAST(ROUND(COALESCE(Amount, 0) * 10000) AS INTEGER) FROM Ledger"
                                               " WHERE VrDate >= ? AND VrDate <= ? AND HeadCode = ?"
                                               " ORDER BY VrDate, TrNo, rowid"),
                                {isoText(r.from), isoText(r.to), r.head});
        while (st.next()) moves.append({st.toDate(0), st.toInt64(1)});
    }
    InterestResult result;
    Transaction tx(db, Transaction::Begin::Deferred);
    Statement tmp = db.prepare(QStringLiteral("INSERT INTO TmpInterest (vrdate, amount, flag) VALUES (?, ?, 1)"));
    Statement row =
        db.prepare(QStringLiteral("INSERT INTO Interest (vrdt, dbamt, cramt, dbbal, crbal, frto, days, intdb, intcr)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    qint64 balance = 0;
    for (int i = 0; i < moves.size(); ++i) {
        const Movement& m = moves.at(i);
        tmp.reset();
        tmp.bindAll({isoText(m.date), fromMoney(m.amount)});
        tmp.exec();
        const bool last = i + 1 == moves.size();
        const qint64 days = last ? m.date.daysTo(r.to) + 1 : m.date.daysTo(moves.at(i + 1).date);
        const QString period = last ? periodText(m.date, r.to) : periodText(m.date, moves.at(i + 1).date.addDays(-1));
        balance = toMoney(roundHalfEven(fromMoney(balance + m.amount), 2));
        const double bal = fromMoney(balance);
        const double interest = std::fabs(roundHalfEven(rate * bal / 100 * double(days) / basis, 2));
        if (m.amount == 0 || balance == 0) continue;
        const double amount = fromMoney(m.amount);
        const QVariant none;
        row.reset();
        row.bindAll({isoText(m.date), amount > 0 ? QVariant(amount) : none, amount < 0 ? QVariant(-amount) : none,
                     bal > 0 ? QVariant(bal) : none, bal < 0 ? QVariant(-bal) : none, period, days,
                     bal > 0 ? QVariant(interest) : none, bal < 0 ? QVariant(interest) : none});
        row.exec();
        ++result.periods;
    }
    Statement sums = db.query(QStringLiteral("SELECT ") + moneySumSql(QStringLiteral("intdb")) + QStringLiteral(", ")
                              + moneySumSql(QStringLiteral("intcr")) + QStringLiteral(" FROM Interest"));
    sums.next();
    result.netInterest = drCrText(fromMoney(sums.toInt64(0) - sums.toInt64(1)));
    result.closingBalance = drCrText(fromMoney(balance));
    tx.commit();
    return result;
}

ReportFormulas interestFormulas(const InterestRequest& r, const InterestResult& result, const QString& companyName) {
    const QString headName =
        dataFile().scalar(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {r.head}).toString();
    return {{QStringLiteral("frdt"), dmyText(r.from)},
            {QStringLiteral("todt"), dmyText(r.to)},
            {QStringLiteral("gracedays"), result.closingBalance},
            {QStringLiteral("interest"),
             QStringLiteral("Interest Calculated @ ") + plainNumber(r.rate.trimmed().toDouble()) + QStringLiteral(" % ")
                 + result.netInterest},
            {QStringLiteral("balance"), result.closingBalance},
            {QStringLiteral("mheadname"), headName},
            {QStringLiteral("compname"), companyName}};
}

}  // namespace bahi
