#include "registers/purchaseregister.h"

#include "ledgers/textlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "print/textreport.h"
#include "registers/saleregister.h"

#include <functional>

#include <QVariant>

namespace bahi {

namespace {

using textprint::blanks;
using textprint::rule;

const QString kBlank = QStringLiteral(" ");

QString L(const QString& text, int width) { return PadRight(text, qint16(width), kBlank); }
// A bill number, left- or right-aligned, never cut.
QString numberLeft(const QString& text, int width) { return text.leftJustified(width, u' ', false); }
QString amount(Money value, int width) { return moneyField(value, width); }
QString orZero(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

const QString kContinuationHeads =
    QStringLiteral("VRNO    BILL NO    DATE     PARTY NAME             TAX AMOUNT        AMOUNT ");

struct PurchaseRow {
    qint64 vrNo = 0;
    QDate date;
    QString party;
    Money tax = 0;
    Money net = 0;
    QString billNo;
    QString station;
    QString company;
    QString tin;
    QString taxDesc;
};

// One row per bill of the period that has lines of products with a product company and a tax
// class that exists, by bill number.
QList<PurchaseRow> purchaseRows(Database& db, const PurchaseRegisterRequest& r) {
    QString condition;
    QVariantList values{isoText(r.from), isoText(r.to)};
    if (r.kind == PurchaseRegisterKind::Party) condition = QStringLiteral(" AND h.HeadCode = ?");
    if (r.kind == PurchaseRegisterKind::Tax) condition = QStringLiteral(" AND t.TaxId = ?");
    if (r.kind == PurchaseRegisterKind::Company) condition = QStringLiteral(" AND c.CompNo = ?");
    if (!condition.isEmpty()) values.append(r.key);
    Statement q = db.prepare(
        QStringLiteral("SELECT p.Vrno, p.VrDt, h.HeadName, p.TaxAmt, p.NetAmt, p.BillNo, st.Descr, MIN(c.CompName), "
                       "pd.EccCode, t.TaxDesc FROM Purchase p "
                       "INNER JOIN AccountHeads h ON h.HeadCode = p.Seller "
                       "INNER JOIN TaxSetUp t ON t.TaxId = p.TaxPer "
                       "LEFT JOIN PartyDetails pd ON pd.PartyCode = h.HeadCode "
                       "LEFT JOIN MastStation st ON st.Id = pd.StationId "
                       "INNER JOIN PurchasePart pp ON pp.Vrno = p.Vrno "
                       "INNER JOIN MastProduct m ON m.Prodid = pp.ProductId "
                       "INNER JOIN CompanyInstall c ON c.CompNo = m.compid "
                       "WHERE p.VrDt >= ? AND p.VrDt <= ?%1 "
                       "GROUP BY p.Vrno, p.VrDt, h.HeadName, p.TaxAmt, p.NetAmt, p.BillNo, st.Descr, pd.EccCode, "
                       "t.TaxDesc ORDER BY p.Vrno, p.VrDt, h.HeadName")
            .arg(condition));
    q.bindAll(values);
    QList<PurchaseRow> rows;
    while (q.next())
        rows.append({q.toInt64(0), q.toDate(1), q.toText(2), toMoney(q.toDouble(3)), toMoney(q.toDouble(4)),
                     q.isNull(5) ? QStringLiteral("0") : q.toText(5), q.toText(6), q.toText(7), q.toText(8),
                     q.toText(9)});
    return rows;
}

QString periodText(const QDate& from, const QDate& to) {
    return QStringLiteral("PURCHASE REPORT   FROM ") + dmyText(from) + QStringLiteral("  TO ") + dmyText(to);
}

void header(textprint::TextLines& out, const std::optional<FirmProfile>& firm, const QString& companyName,
            const QDate& from, const QDate& to) {
    out.end();
    if (firm) {
        out.end();
        out.write(QStringLiteral("TIN  : ") + firm->tin);
        out.end();
    }
    out.write(blanks(25) + companyName);
    out.end();
    out.end();
    out.write(blanks(15) + u' ' + periodText(from, to));
    out.end();
}

void line(textprint::TextLines& out, const QString& text) {
    out.write(text);
    out.end();
}

// After each bill of Date and Party Wise: a new page after 17 bills, then after every 16.
void pageCheck(int& counter, const std::function<void()>& continuation) {
    if (counter > 15) {
        continuation();
        counter = 1;
    } else {
        ++counter;
    }
}

}  // namespace

BookText purchaseRegisterHeader(const std::optional<FirmProfile>& firm, const QString& companyName, const QDate& from,
                                const QDate& to) {
    textprint::TextLines out;
    header(out, firm, companyName, from, to);
    return {out.take(), false};
}

PurchaseRegisterRun purchaseRegister(Database& db, const std::optional<FirmProfile>& firm, const QString& companyName,
                                     const PurchaseRegisterRequest& r) {
    textprint::TextLines out;
    PurchaseRegisterRun run;
    header(out, firm, companyName, r.from, r.to);
    const QList<PurchaseRow> rows = purchaseRows(db, r);
    for (const PurchaseRow& row : rows) {
        run.tax += row.tax;
        run.amount += row.net;
    }
    run.bills = int(rows.size());
    int counter = 0;
    switch (r.kind) {
    case PurchaseRegisterKind::Date: {
        line(out, rule(78));
        line(out, QStringLiteral("VRNO/DATE  BILLNo    PARTY NAME                    ---- TAX----      AMOUNT "));
        line(out, rule(78));
        if (rows.isEmpty()) break;
        const auto continuation = [&] {
            for (int i = 0; i < 8; ++i) out.end();
            line(out, blanks(20) + companyName);
            out.end();
            line(out, blanks(15) + periodText(r.from, r.to));
            line(out, rule(78));
            line(out, kContinuationHeads);
            line(out, rule(78));
            out.end();
        };
        for (const PurchaseRow& row : rows) {
            out.end();
            line(out, u' ' + numberLeft(QString::number(row.vrNo), 4) + blanks(5) + numberLeft(row.billNo, 4) + u' ' +
                          L(row.party, 23) + u' ' + L(row.station, 10) + u' ' + L(row.taxDesc, 8) + u' ' +
                          amount(row.tax, 7) + u' ' + amount(row.net, 9));
            line(out, u' ' + L(formatDate(row.date.isValid() ? row.date : QDate::currentDate(), QStringLiteral("dd/mm/yy")), 8) +
                          blanks(6) + QStringLiteral("TIN : ") + L(row.tin, 11));
            pageCheck(counter, continuation);
        }
        out.end();
        line(out, rule(78));
        line(out, blanks(10) + QStringLiteral("Tax   AMOUNT :") + amount(run.tax, 12));
        line(out, blanks(10) + QStringLiteral("TOTAL AMOUNT :") + amount(run.amount, 12));
        line(out, rule(78));
        break;
    }
    case PurchaseRegisterKind::Party: {
        if (rows.isEmpty()) break;
        line(out, u' ' + QStringLiteral(" Party: ") + L(rows.constFirst().party, 28) + L(rows.constFirst().station, 10));
        line(out, rule(78));
        line(out, QStringLiteral("VRNO    DATE   BILLNo  COMPANY                  -----TAX-----        AMOUNT "));
        line(out, rule(78));
        const auto continuation = [&] {
            for (int i = 0; i < 9; ++i) out.end();
            line(out, blanks(38) + companyName);
            out.end();
            line(out, blanks(22) + periodText(r.from, r.to));
            out.end();
            line(out, rule(78));
            line(out, kContinuationHeads);
            line(out, rule(78));
            out.end();
        };
        for (const PurchaseRow& row : rows) {
            out.end();
            line(out, u' ' + QString::number(row.vrNo).rightJustified(4, u' ', false) + u' ' +
                          L(dmyText(row.date.isValid() ? row.date : QDate::currentDate()), 10) + u' ' +
                          numberLeft(row.billNo, 5) + u' ' + L(row.company, 25) + u' ' + L(row.taxDesc, 8) + u' ' +
                          amount(row.tax, 8) + u' ' + amount(row.net, 10));
            pageCheck(counter, continuation);
        }
        out.end();
        line(out, rule(78));
        line(out, blanks(10) + QStringLiteral("TAX    AMOUNT :") + amount(run.tax, 12));
        line(out, blanks(10) + QStringLiteral("TOTAL AMOUNT :") + amount(run.amount, 12));
        line(out, rule(78));
        break;
    }
    case PurchaseRegisterKind::Tax:
    case PurchaseRegisterKind::Company: {
        const bool tax = r.kind == PurchaseRegisterKind::Tax;
        out.end();
        line(out, tax ? QStringLiteral("TAXWISE FOR:") + r.itemText
                      : blanks(5) + QStringLiteral("COMPANYWISE FOR :- ") + r.itemText.toUpper());
        line(out, rule(79));
        line(out, tax ? QStringLiteral("VRNO  DATE     BILL NO.   PARTY NAME                          TAX        AMOUNT  ")
                      : QStringLiteral("VRNO  DATE  BILL NO.   PARTY NAME                           TAX      AMOUNT  "));
        line(out, rule(79));
        out.end();
        for (const PurchaseRow& row : rows) {
            const QString date = row.date.isValid() ? dmyText(row.date) : QStringLiteral("0");
            if (tax)
                line(out, u' ' + numberLeft(QString::number(row.vrNo), 5) + u' ' + L(date, 8) + u' ' +
                              numberLeft(row.billNo, 4) + u' ' + L(orZero(row.party), 25) + u' ' +
                              L(orZero(row.station), 10) + u' ' + amount(row.tax, 10) + u' ' + amount(row.net, 10));
            else
                line(out, u' ' + numberLeft(QString::number(row.vrNo), 4) + u' ' + L(date, 10) + u' ' +
                              numberLeft(row.billNo, 5) + u' ' + L(orZero(row.party), 23) + u' ' +
                              PadLeft(row.station, 10, kBlank) + u' ' + amount(row.tax, 8) + u' ' + amount(row.net, 10));
        }
        line(out, rule(78));
        line(out, QStringLiteral("   TOTAL VAT : ") + blanks(2) + moneyText(run.tax));
        out.write(QStringLiteral("   TOTAL VALUE   : ") + blanks(2) + moneyText(run.amount));
        if (tax) {
            out.end();
            out.write(rule(78));
        }
        run.text = {out.take(), true};
        return run;
    }
    }
    run.text = {out.take(), false};
    return run;
}

ListEntries purchaseRegisterParties(Database& db) {
    Statement q = db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName, st.Descr FROM AccountHeads h "
                                          "LEFT JOIN PartyDetails p ON p.PartyCode = h.HeadCode "
                                          "LEFT JOIN MastStation st ON st.Id = p.StationId "
                                          "WHERE h.GpCode = 3 OR h.GpCode = 4 "
                                          "GROUP BY h.HeadName, h.HeadCode, st.Descr ORDER BY h.HeadName"));
    ListEntries list;
    while (q.next()) list.append({q.toText(1) + u' ' + q.toText(2), q.toInt64(0)});
    return list;
}

ListEntries purchaseCompanyChoices(Database& db) {
    Statement q = db.query(QStringLiteral("SELECT CompNo, CompName FROM CompanyInstall "
                                          "GROUP BY CompName, CompAlias, CompNo ORDER BY CompName"));
    ListEntries list;
    while (q.next()) list.append({q.toText(1), q.toInt64(0)});
    return list;
}

}  // namespace bahi
