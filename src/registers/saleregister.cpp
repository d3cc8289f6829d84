#include "registers/saleregister.h"

#include "ledgers/textlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "print/textreport.h"

#include <QVariant>

namespace bahi {

namespace {

using textprint::blanks;
using textprint::rule;

const QString kBlank = QStringLiteral(" ");

QString L(const QString& text, int width) { return PadRight(text, qint16(width), kBlank); }
// A bill number: left-aligned, never cut.
QString number(qint64 vrNo, int width) { return QString::number(vrNo).leftJustified(width, u' ', false); }
// An amount: two decimals with grouping, right-aligned, never cut.
QString amount(Money value, int width) { return moneyField(value, width); }

const QString kPeriod = QStringLiteral("s.VrDt >= ? AND s.VrDt <= ?");
const QString kStation = QStringLiteral("LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                        "LEFT JOIN MastStation st ON st.Id = p.StationId ");

// The lines of one run with its page counter.
class RegisterText {
public:
    textprint::TextLines out;
    int counter = 0;
    int page = 1;

    void footPage() {
        out.end();
        out.write(rule(78));
        out.end();
        for (int i = 0; i < 9; ++i) out.end();
        out.write(blanks(60) + QStringLiteral("Page No :") + QString::number(page));
        out.end();
        out.write(rule(78));
        out.end();
    }
    // After a bill of Party, Tax and Company Wise.
    void pageCheck(int limit) {
        if (counter >= limit) {
            counter = 1;
            ++page;
            footPage();
        } else {
            ++counter;
        }
    }
    // After a bill of Date Wise.
    void datePageCheck() {
        ++counter;
        if (counter >= 50) {
            counter = 0;
            ++page;
            footPage();
        } else {
            ++counter;
        }
    }
    void closingRule() {
        out.end();
        out.write(rule(79));
    }
};

void writeHeading(RegisterText& t, const std::optional<FirmProfile>& firm, const QString& companyName,
                  const QDate& from, const QDate& to) {
    t.out.end();
    if (firm) {
        t.out.write(blanks(10) + QChar(kWideOn) + companyName + QChar(kCondensedOff));
        t.out.end();
        t.out.write(blanks(25) + L(firm->address, 25));
        t.out.end();
        t.out.write(blanks(31) + L(firm->city, 10));
        t.out.end();
        t.out.write(u' ' + QStringLiteral("TIN :") + blanks(5) + L(firm->tin, 25));
        t.out.end();
    }
    t.out.write(QStringLiteral(" Sale Register From :") + dmyText(from) + QStringLiteral(" To :") + dmyText(to) +
                blanks(15) + QStringLiteral("Page No : 1"));
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
}

void dateWise(Database& db, RegisterText& t, SaleRegisterRun& run, const SaleRegisterRequest& r) {
    Money cash = 0, credit = 0;
    t.out.write(QStringLiteral("Bill TYPE CS/CR   DATE     PARTY            COST          TAX          AMOUNT"));
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
    Statement q = db.query(QStringLiteral("SELECT s.Vrno, s.saletype, s.Paymode, s.VrDt, h.HeadName, s.Cost, "
                                          "s.Taxamount, s.NetAmt FROM Sale s "
                                          "LEFT JOIN AccountHeads h ON h.HeadCode = s.AccountOf "
                                          "WHERE %1 ORDER BY s.VrDt, s.Vrno, h.HeadName, s.rowid")
                               .arg(kPeriod),
                           {isoText(r.from), isoText(r.to)});
    // Bills come by date: a date is read and written once for the bills of its day.
    QString dateText, dayText;
    while (q.next()) {
        t.out.end();
        const Money net = toMoney(q.toDouble(7)), tax = toMoney(q.toDouble(6)), cost = toMoney(q.toDouble(5));
        const bool cashBill = q.toInt(2) == 1;
        run.amount = toPaise(run.amount + net);
        if (cashBill)
            cash = toPaise(cash + net);
        else
            credit = toPaise(credit + net);
        run.tax += tax;
        run.cost += cost;
        ++run.bills;
        if (const QString text = q.toText(3); text != dateText || text.isNull() != dateText.isNull()) {
            dateText = text;
            dayText = dmyText(q.toDate(3));
        }
        // The line in one string: number, type, cash or credit, date, party, the amounts.
        QString& line = t.out.openLine();
        line.reserve(line.size() + 96);
        line += u' ';
        line += QString::number(q.toInt64(0)).leftJustified(3, u' ', false);
        line += q.toInt(1) == 1 ? QLatin1String("   V ") : QLatin1String("   R ");
        line += cashBill ? QLatin1String("  CS ") : QLatin1String("  CR ");
        textprint::appendPadRight(line, dayText, 10);
        line += u' ';
        textprint::appendPadRight(line, q.toText(4), 14);
        line += u' ';
        appendMoneyField(line, cost, 10);
        line += u' ';
        appendMoneyField(line, tax, 12);
        line += QLatin1String("  ");
        appendMoneyField(line, net, 12);
        t.out.end();
        t.datePageCheck();
    }
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
    t.out.write(blanks(30) + QStringLiteral("Total   : ") + amount(toPaise(run.cost), 10) + blanks(4) +
                amount(toPaise(run.tax), 10) + blanks(4) + amount(roundedToRupees(run.amount), 10));
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
    t.out.write(blanks(10) + QStringLiteral("Cash   :  ") + amount(cash, 10) + blanks(10) + QStringLiteral("Credit :  ") +
                amount(credit, 10));
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
}

// The three totals of Party and Tax Wise.
void billTotals(RegisterText& t, const SaleRegisterRun& run, const QString& costCaption) {
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
    t.out.write(blanks(5) + costCaption + amount(toPaise(run.cost), 15));
    t.out.end();
    t.out.write(blanks(5) + QStringLiteral("Total Tax     :") + amount(toPaise(run.tax), 15));
    t.out.end();
    t.out.write(blanks(5) + QStringLiteral("Total Amount  :") + amount(roundedToRupees(run.amount), 15));
    t.closingRule();
}

void partyWise(Database& db, RegisterText& t, SaleRegisterRun& run, const SaleRegisterRequest& r) {
    t.out.write(u' ' + QStringLiteral("Party  :   ") + r.itemText);
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
    t.out.write(QStringLiteral("BillNo  TYPE PAYMODE   DATE              COST              TAXAMT       AMOUNT"));
    t.out.end();
    t.out.write(rule(79));
    // A bill is listed when some sale line carries its number, whatever the line's sale type.
    Statement q = db.query(QStringLiteral("SELECT s.Vrno, s.saletype, s.Paymode, s.VrDt, s.Cost, s.Taxamount, s.NetAmt "
                                          "FROM Sale s INNER JOIN AccountHeads h ON h.HeadCode = s.AccountOf "
                                          "WHERE %1 AND h.HeadCode = ? "
                                          "AND EXISTS (SELECT 1 FROM SalePart sp WHERE sp.Vrno = s.Vrno) "
                                          "ORDER BY s.Vrno, s.rowid")
                               .arg(kPeriod),
                           {isoText(r.from), isoText(r.to), r.key});
    while (q.next()) {
        t.out.end();
        const Money net = toMoney(q.toDouble(6)), tax = toMoney(q.toDouble(5)), cost = toMoney(q.toDouble(4));
        run.amount = toPaise(run.amount + net);
        run.tax += tax;
        run.cost += cost;
        ++run.bills;
        t.out.write(u' ' + number(q.toInt64(0), 5) + blanks(3) +
                    L(q.toInt(1) == 1 ? QStringLiteral("V") : QStringLiteral("R"), 3) + u' ' +
                    L(q.toInt(2) == 1 ? QStringLiteral("Ch") : QStringLiteral("Cr"), 8) + u' ' +
                    L(dmyText(q.toDate(3)), 10) + u' ' + amount(cost, 12) + blanks(9) + amount(tax, 12) + u' ' +
                    amount(net, 12));
        t.out.end();
        t.pageCheck(50);
    }
    if (run.bills > 0) billTotals(t, run, QStringLiteral("Total cost     :"));
}

void taxWise(Database& db, RegisterText& t, SaleRegisterRun& run, const SaleRegisterRequest& r) {
    t.out.write(u' ' + QStringLiteral("Tax  :   ") + r.itemText);
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
    t.out.write(QStringLiteral("BillNo     DATE          Party Name                  COST     TAXAMT    AMOUNT"));
    t.out.end();
    t.out.write(rule(79));
    Statement q = db.query(
        QStringLiteral("SELECT s.Vrno, s.saletype, s.VrDt, h.HeadName, st.Descr, s.Cost, s.Taxamount, s.NetAmt, "
                       "p.EccCode FROM Sale s INNER JOIN AccountHeads h ON h.HeadCode = s.AccountOf %1"
                       "WHERE %2 AND EXISTS (SELECT 1 FROM SalePart sp INNER JOIN MastProduct m ON m.Prodid = sp.ProductId "
                       "WHERE sp.Vrno = s.Vrno AND sp.saletype = s.saletype AND m.Taxtype = ?) "
                       "ORDER BY s.Vrno, s.rowid")
            .arg(kStation, kPeriod),
        {isoText(r.from), isoText(r.to), r.key});
    while (q.next()) {
        t.out.end();
        const Money net = toMoney(q.toDouble(7)), tax = toMoney(q.toDouble(6)), cost = toMoney(q.toDouble(5));
        run.amount = toPaise(run.amount + net);
        run.tax += tax;
        run.cost += cost;
        ++run.bills;
        t.out.write(u' ' + number(q.toInt64(0), 3) + u' ' + L(q.toInt(1) == 1 ? QStringLiteral("V") : QStringLiteral("R"), 1) +
                    u' ' + L(dmyText(q.toDate(2)), 10) + u' ' + L(q.toText(3), 20) + u' ' + L(q.toText(4), 10) + u' ' +
                    amount(cost, 9) + u' ' + amount(tax, 9) + u' ' + amount(net, 9));
        t.out.end();
        t.out.write(blanks(17) + L(q.toText(8), 10));
        t.pageCheck(45);
    }
    billTotals(t, run, QStringLiteral("Total COST     :"));
}

void companyWise(Database& db, RegisterText& t, SaleRegisterRun& run, const SaleRegisterRequest& r) {
    // A bill gives one row for each distinct line tax and line total among its lines of the
    // company's products.
    Statement q = db.query(
        QStringLiteral("SELECT s.Vrno, s.VrDt, h.HeadName, st.Descr, %1, %2, %3 FROM SalePart sp "
                       "INNER JOIN Sale s ON s.Vrno = sp.Vrno AND s.saletype = sp.saletype "
                       "INNER JOIN AccountHeads h ON h.HeadCode = s.AccountOf "
                       "INNER JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                       "LEFT JOIN MastStation st ON st.Id = p.StationId "
                       "INNER JOIN MastProduct m ON m.Prodid = sp.ProductId "
                       "WHERE %4 AND m.compid = ? "
                       "GROUP BY s.Vrno, s.VrDt, h.HeadName, st.Descr, s.Paymode, s.saletype, sp.TaxAmount, sp.Total "
                       "ORDER BY s.Vrno, s.VrDt, h.HeadName")
            .arg(moneySumSql(QStringLiteral("sp.Amount")), moneySumSql(QStringLiteral("sp.TaxAmount")),
                 moneySumSql(QStringLiteral("sp.Total")), kPeriod),
        {isoText(r.from), isoText(r.to), r.key});
    bool first = true;
    while (q.next()) {
        if (first) {
            t.out.write(u' ' + QStringLiteral("Company  :   ") + L(r.itemText, 30));
            t.out.end();
            t.out.write(rule(79));
            t.out.end();
            t.out.write(QStringLiteral("BillNo     Date    Party               Station       COST         TAX    TOTAL   "));
            t.out.end();
            t.counter = 0;
            t.out.write(rule(79));
            first = false;
        }
        t.out.end();
        const Money lineAmount = q.toInt64(4), lineTax = q.toInt64(5), lineTotal = q.toInt64(6);
        run.amount += lineAmount;
        run.tax += lineTax;
        run.cost += lineTotal;
        ++run.bills;
        t.out.write(u' ' + number(q.toInt64(0), 3) + u' ' + L(dmyText(q.toDate(1)), 10) + u' ' + L(q.toText(2), 20) + u' ' +
                    PadLeft(q.toText(3), 10, kBlank) + u' ' + amount(lineAmount, 10) + u' ' + amount(lineTax, 10) + u' ' +
                    amount(lineTotal, 10));
        t.out.end();
        t.pageCheck(50);
    }
    t.out.end();
    t.out.write(rule(79));
    t.out.end();
    t.out.write(blanks(5) + QStringLiteral("Total Amount  :") + blanks(22) + amount(run.amount, 15) + u' ' +
                amount(run.tax, 12) + u' ' + amount(run.cost, 10));
    t.closingRule();
}

ListEntries choices(Database& db, const QString& sql, bool upperCase) {
    Statement q = db.query(sql);
    ListEntries list;
    while (q.next()) list.append({upperCase ? q.toText(1).toUpper() : q.toText(1), q.toInt64(0)});
    return list;
}

}  // namespace

std::optional<FirmProfile> firmProfile(Database& registerDb, int companyId) {
    Statement q = registerDb.query(
        QStringLiteral("SELECT Address, City, vrntrn FROM CompanyProfile WHERE Company_id = ?"), {companyId});
    if (!q.next()) return std::nullopt;
    return FirmProfile{q.toText(0), q.toText(1), q.toText(2)};
}

BookText saleRegisterHeading(const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
                             const QDate& to) {
    RegisterText t;
    writeHeading(t, firm, companyName, from, to);
    return {t.out.take(), false};
}

SaleRegisterRun saleRegister(Database& db, const std::optional<FirmProfile>& firm, const QString& companyName,
                             const SaleRegisterRequest& request) {
    RegisterText t;
    SaleRegisterRun run;
    writeHeading(t, firm, companyName, request.from, request.to);
    bool endsOpen = true;
    switch (request.kind) {
    case SaleRegisterKind::Date:
        dateWise(db, t, run, request);
        endsOpen = false;
        break;
    case SaleRegisterKind::Party: partyWise(db, t, run, request); break;
    case SaleRegisterKind::Tax: taxWise(db, t, run, request); break;
    case SaleRegisterKind::Company: companyWise(db, t, run, request); break;
    }
    run.text = {t.out.take(), endsOpen};
    return run;
}

ListEntries saleRegisterParties(Database& db) {
    Statement q = db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName, st.Descr FROM AccountHeads h "
                                          "INNER JOIN Sale s ON s.AccountOf = h.HeadCode %1"
                                          "GROUP BY h.HeadName, h.HeadCode, st.Descr ORDER BY h.HeadName")
                               .arg(kStation));
    ListEntries list;
    while (q.next()) list.append({q.toText(1) + QStringLiteral(" - ") + q.toText(2), q.toInt64(0)});
    return list;
}

ListEntries taxClassChoices(Database& db) {
    return choices(db, QStringLiteral("SELECT TaxId, TaxDesc FROM TaxSetUp ORDER BY TaxDesc"), false);
}

ListEntries productCompanyChoices(Database& db) {
    return choices(db,
                   QStringLiteral("SELECT COALESCE(CompNo, 0), CompName FROM CompanyInstall "
                                  "GROUP BY CompName, CompAlias, CompNo ORDER BY CompName"),
                   true);
}

}  // namespace bahi
