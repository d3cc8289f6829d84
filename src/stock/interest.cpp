/*
 * Works out the interest statement for one account head. It lists the heads, checks the screen's
 * request, computes the interest of each period and fills the work tables, then supplies the
 * formulas of the report. calculateInterest reads the head's Ledger rows for the period and walks
 * them with a running balance kept to two places. For each movement that leaves a nonzero balance
 * it writes one Interest row, filling either the debit or the credit columns, while TmpInterest
 * receives every movement. checkInterest has to pass first, because calculateInterest reads an
 * unreadable rate or basis as zero. interestFormulas then uses the InterestResult of that run.
 */
#include "stock/interest.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/numbers.h"
#include "print/reportdata.h"

namespace bahi {

ListEntries interestHeadEntries(Database& db) {
    ListEntries out;
    Statement st = db.query(QStringLiteral("SELECT HeadCode, HeadName FROM AccountHeads ORDER BY HeadName"));
    while (st.next()) out.append({st.toText(1), st.toInt64(0)});
    return out;
}

SaveResult<InterestField> checkInterest(const InterestRequest& r) {
    using R = SaveResult<InterestField>;
    R result;
    // The presence checks come before the number checks, so an empty rate is reported as not
    // filled rather than as invalid.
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
    else if (!readsAsNumber(r.days) || Decimal::parse(r.days)->sign() <= 0)
        result = R::refused(QStringLiteral("Invalid Days."), InterestField::Days);
    // Only a refusal gets the warning title; an ok result keeps its default.
    if (!result.ok()) result.title = kInterestTitle;
    return result;
}

namespace {

QString periodText(const QDate& first, const QDate& last) {
    return first.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" - ")
        + last.toString(QStringLiteral("dd/MM/yy"));
}

// A signed figure as the statement words it: "12.5 Dr.", "3 Cr.", "0 Nil".
QString drCrText(const Decimal& value) {
    if (value.sign() > 0) return value.toText() + QStringLiteral(" Dr.");
    if (value.sign() < 0) return (-value).toText() + QStringLiteral(" Cr.");
    return QStringLiteral("0 Nil");
}

struct Movement {
    QDate date;
    Decimal amount;
};

// A checked rate or day basis (checkInterest): the typed text as an exact decimal.
Decimal typedFigure(const QString& text) { return Decimal::parse(text).value_or(Decimal()); }

}  // namespace

Decimal interestFor(const Decimal& balance, const Decimal& rate, qint64 days, const Decimal& basis) {
    // rate x balance / 100 x days / basis, exactly, then to the paisa with a half to the even digit.
    const Decimal interest = (rate * balance * Decimal::fromInt(days)).divided(Decimal(100) * basis, 2);
    // The sign is dropped here; the caller decides debit or credit from the sign of the balance.
    return interest.sign() < 0 ? -interest : interest;
}

InterestResult calculateInterest(Database& db, const InterestRequest& r) {
    const Decimal rate = typedFigure(r.rate);
    const Decimal basis = typedFigure(r.days);
    usePrivateWorkTable(db, QStringLiteral("TmpInterest"));
    usePrivateWorkTable(db, QStringLiteral("Interest"));
    QList<Movement> moves;
    {
        // A row's walk date is its due date when it has one.
        Statement st = db.query(QStringLiteral("SELECT COALESCE(NULLIF(DueDate, ''), VrDate), COALESCE(Amount, 0)"
                                               " FROM Ledger WHERE VrDate >= ? AND VrDate <= ? AND HeadCode = ?"
                                               " ORDER BY VrDate, TrNo, rowid"),
                                {isoText(r.from), isoText(r.to), r.head});
        while (st.next()) moves.append({st.toDate(0), Decimal::fromDouble(st.toDouble(1))});
    }
    InterestResult result;
    // Both work tables are filled inside one transaction and committed together.
    Transaction tx(db, Transaction::Begin::Deferred);
    Statement tmp = db.prepare(QStringLiteral("INSERT INTO TmpInterest (vrdate, amount, flag) VALUES (?, ?, 1)"));
    Statement row =
        db.prepare(QStringLiteral("INSERT INTO Interest (vrdt, dbamt, cramt, dbbal, crbal, frto, days, intdb, intcr)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Decimal balance, debitInterest, creditInterest;
    for (int i = 0; i < moves.size(); ++i) {
        const Movement& m = moves.at(i);
        // reset clears the previous execution before the new values are bound, so one prepared
        // statement serves every row.
        tmp.reset();
        tmp.bindAll({isoText(m.date), m.amount.toDouble()});
        tmp.exec();
        const bool last = i + 1 == moves.size();
        // For example, a row on day 1 followed by one on day 5 earns 4 days, with a period from
        // day 1 to day 4. A last row on day 28 with a to date on day 30 earns 3 days, the to date
        // included.
        const qint64 days = last ? m.date.daysTo(r.to) + 1 : m.date.daysTo(moves.at(i + 1).date);
        const QString period = last ? periodText(m.date, r.to) : periodText(m.date, moves.at(i + 1).date.addDays(-1));
        // Rounding after every step keeps the balance to the paisa, even though each amount
        // arrives by way of a double.
        balance = (balance + m.amount).rounded(2);
        // A zero movement, or a balance back at zero, writes no Interest row and earns nothing.
        // The movement has still gone into TmpInterest and into the balance.
        if (m.amount.isZero() || balance.isZero()) continue;
        const Decimal interest = interestFor(balance, rate, days, basis);
        (balance.sign() > 0 ? debitInterest : creditInterest) += interest;
        const QVariant none;
        // Amounts and balances are stored without sign. Which of each pair of columns is filled
        // shows the side, and the other column stays NULL.
        const QVariant amount = (m.amount.sign() < 0 ? -m.amount : m.amount).toDouble();
        const QVariant bal = (balance.sign() < 0 ? -balance : balance).toDouble();
        const bool debitBalance = balance.sign() > 0;
        row.reset();
        row.bindAll({isoText(m.date), m.amount.sign() > 0 ? amount : none, m.amount.sign() < 0 ? amount : none,
                     debitBalance ? bal : none, debitBalance ? none : bal, period, days,
                     debitBalance ? QVariant(interest.toDouble()) : none,
                     debitBalance ? none : QVariant(interest.toDouble())});
        row.exec();
        ++result.periods;
    }
    // The net is debit interest minus credit interest. For example, 10.00 of debit and 2.50 of
    // credit give 7.50 on the Dr. side.
    result.netInterest = drCrText(debitInterest - creditInterest);
    result.closingBalance = drCrText(balance);
    tx.commit();
    return result;
}

ReportFormulas interestFormulas(Database& db, const InterestRequest& r, const InterestResult& result,
                                const QString& companyName) {
    // An unknown head gives an empty name rather than an error.
    const QString headName =
        db.scalar(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {r.head}).toString();
    return {{QStringLiteral("frdt"), dmyText(r.from)},
            {QStringLiteral("todt"), dmyText(r.to)},
            {QStringLiteral("gracedays"), result.closingBalance},
            {QStringLiteral("interest"),
             QStringLiteral("Interest Calculated @ ") + typedFigure(r.rate).toText() + QStringLiteral(" % ")
                 + result.netInterest},
            {QStringLiteral("balance"), result.closingBalance},
            {QStringLiteral("mheadname"), headName},
            {QStringLiteral("compname"), companyName}};
}

}  // namespace bahi
