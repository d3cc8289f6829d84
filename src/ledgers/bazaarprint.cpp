#include "ledgers/bazaarprint.h"

#include "common/lookups.h"
#include "common/runstate.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/textlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "platform/numbers.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

namespace bahi {

using namespace textprint;

namespace {

const QString kBlank = QStringLiteral(" ");

// An empty line, then the page number at the right.
void pageHeader(TextLines& out, int pageNo) {
    out.end();
    out.write(blanks(65) + QStringLiteral("Page No :") + QString::number(pageNo));
    out.end();
}

QString dateText(const QDate& d) { return d.isValid() ? dmyText(d) : QString(); }

}  // namespace

// ---- the party ledger ----------------------------------------------------------------------

QStringList bazaarLedgerTextLines(const BazaarPrintHeader& header, const QList<TmpTrailLine>& trail) {
    TextLines out;
    int pageNo = 1;
    auto writeHeader = [&](bool first) {
        pageHeader(out, pageNo);
        out.write(blanks(15) + QStringLiteral("LEDGER From :") + dmyText(header.from) + QStringLiteral(" To :")
                  + dmyText(header.to));
        out.end();
        out.write(QStringLiteral("  Account Head : ") + (first ? blanks(5) : QString()) + header.account.toUpper()
                  + QStringLiteral(" -  ") + (first ? QStringLiteral("Bazaar") : header.station));
        out.end();
        out.write(rule(80));
        out.end();
        out.write(
            QStringLiteral("Type   Vr.No  Date      Particulars           Debit      Credit     Balance").toUpper());
        out.end();
        out.write(rule(80));
        out.end();
    };
    const QString total = QStringLiteral("  Total :") + blanks(25);

    writeHeader(true);
    int onPage = 0;
    Decimal pageDebit, pageCredit;
    for (const TmpTrailLine& line : trail) {
        out.end();
        pageDebit += Decimal::fromDouble(line.debit);
        pageCredit += Decimal::fromDouble(line.credit);
        out.write(blanks(2) + pagedtext::textLeft(line.vrtype, 2) + kBlank
                  + pagedtext::textLeft(line.vrno ? QString::number(*line.vrno) : QString(), 4) + kBlank
                  + pagedtext::textLeft(dateText(line.vrdate), 10) + kBlank
                  + pagedtext::textLeft(trimBlanks(line.particulars), 15) + kBlank + amountField(line.debit, 12)
                  + kBlank + amountField(line.credit, 12) + kBlank + amountField(line.balance, 13) + kBlank
                  + (line.balance > 0 ? QStringLiteral("DR.") : QStringLiteral("CR.")));
        if (onPage >= 40) {
            out.totalBetweenRules(rule(80), total + amountField(pageDebit.toDouble(), 14) + kBlank + amountField(pageCredit.toDouble(), 13));
            for (int i = 0; i < 8; ++i) out.end();
            ++pageNo;
            writeHeader(false);
            onPage = 0;
            pageDebit = pageCredit = Decimal();
        } else {
            ++onPage;
        }
    }
    out.totalBetweenRules(rule(80), total + amountField(pageDebit.toDouble(), 15) + amountField(pageCredit.toDouble(), 13));
    return out.take();
}

// ---- the summary of pending bills ----------------------------------------------------------

QStringList bazaarSummaryLines(Database& db, qint64 bazaarId, const QString& bazaarText, const QDate& from,
                               const QDate& to) {
    struct Candidate {
        qint64 head;
        QString name;
    };
    QList<Candidate> candidates;
    {
        Statement q = db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName FROM (AccountHeads h INNER JOIN "
                                              "PartyDetails p ON p.PartyCode = h.HeadCode) "
                                              "INNER JOIN Ledger l ON l.HeadCode = h.HeadCode "
                                              "WHERE p.Bazaar = ? AND l.Vrtype = 5 AND COALESCE(l.Tag, 0) = 0 "
                                              "GROUP BY h.HeadCode, h.HeadName ORDER BY h.HeadName, h.HeadCode"),
                               {bazaarId});
        while (q.next()) candidates.append({q.toInt64(0), q.toText(1)});
    }

    TextLines out;
    out.end();
    out.end();
    pageHeader(out, 1);
    out.end();
    out.write(QStringLiteral(" BAZAAR WISE SUMMARY FROM :") + dmyText(from) + QStringLiteral("  TO : ") + dmyText(to));
    out.end();
    out.write(QStringLiteral(" BAZAAR : ") + bazaarText);
    out.end();
    out.write(rule(78));
    out.end();
    out.write(QStringLiteral("      PARTY NAME   / Pending Bill No                           BALANCE     "));
    out.end();
    out.write(rule(78));
    out.end();

    // A party's own pending bills, each with the party's Ledger rows of that bill.
    Statement bills =
        db.prepare(QStringLiteral("SELECT l.VrDate, l.VrNo, ") + exactSum(QStringLiteral("l.Amount")) + QStringLiteral(" FROM Sale s INNER JOIN Ledger l "
                                  "ON l.VrNo = s.Vrno AND l.BookType = s.saletype AND l.HeadCode = s.AccountOf "
                                  "WHERE l.Vrtype = 5 AND s.AccountOf = ? AND s.Tag = 0 "
                                  "GROUP BY l.VrDate, l.VrNo, s.saletype ORDER BY l.VrDate, l.VrNo, s.saletype"));
    Decimal total;
    for (const Candidate& c : candidates) {
        bills.reset();
        bills.bind(1, c.head);
        QString pairs;
        bool any = false;
        while (bills.next()) {
            any = true;
            pairs +=
                dateText(bills.toDate(0)) + QStringLiteral("-") + plainNumber(bills.toDouble(2)) + QStringLiteral(" ,");
        }
        out.end();
        if (!any) continue;
        const double balance = GetHeadBalance(db, c.head);
        total += Decimal::fromDouble(balance);
        out.write(kBlank + pagedtext::textLeft(c.name, 45) + blanks(17)
                  + rightField(plainNumber(roundHalfEven(balance, 2)), 12));
        out.end();
        out.write(QString(QChar(kCondensedOn)) + kBlank + QStringLiteral("      (") + pairs + QStringLiteral(")")
                  + QString(QChar(kCondensedOff)));
    }
    out.totalBetweenRules(rule(78), blanks(25) + QStringLiteral("Total :") + groupedNumber(total.rounded(0).toDouble(), 2));
    return out.take();
}

// ---- the continuous ledger of a group ------------------------------------------------------

QStringList contiLedgerLines(Database& db, qint64 gpCode, const QDate& from, const QDate& to,
                             const QString& companyName) {
    struct Head {
        qint64 head, gp;
        QString name, station, tin;
        double opening;
    };
    QList<Head> heads;
    {
        Statement q =
            db.query(QStringLiteral("SELECT h.HeadCode, h.HeadName, s.Descr, p.EccCode, h.OpnBalance, h.GpCode "
                                    "FROM (AccountHeads h INNER JOIN PartyDetails p ON h.HeadCode = p.PartyCode) "
                                    "LEFT JOIN MastStation s ON p.StationId = s.Id WHERE h.GpCode = ? "
                                    "GROUP BY h.HeadCode, h.HeadName, s.Descr, p.EccCode, h.OpnBalance, h.GpCode "
                                    "ORDER BY h.HeadName, h.HeadCode"),
                     {gpCode});
        while (q.next())
            heads.append({q.toInt64(0), q.toInt64(5), q.toText(1), q.toText(2), q.toText(3), q.toDouble(4)});
    }
    if (heads.isEmpty()) return {};

    const QString heading = ledgerColumnHeads();
    TextLines out;
    int pageNo = 1;
    int count = 1;
    bool first = true;
    // Under the account line of a page: the TIN, the page number and the column heads.
    const auto pageTop = [&](const Head& h) {
        for (const QString& text :
             {QStringLiteral("  TIN     : ") + h.tin, ledgerPageNoLine(pageNo), rule(79), heading, rule(79)}) {
            out.end();
            out.write(text), ++count;
        }
    };
    for (const Head& h : heads) {
        const HeadLedger ledger = buildHeadLedger(db, h.gp, h.head, from, to, h.opening);
        QList<TmpTrailLine> trail = tmpTrailLines(ledger, TrailParticulars::Joined);
        // The ledger rows carry "VAT" (sale type 1) or "RET"; a row of no sale type repeats the
        // previous row's value.
        QString comp;
        for (qsizetype i = 1; i < trail.size(); ++i) {
            const std::optional<int> bt = trail[i].booktype;
            if (bt && *bt == 1)
                comp = QStringLiteral("VAT");
            else if (bt && *bt != 0)
                comp = QStringLiteral("RET");
            trail[i].comp = comp;
        }
        refillTmpTrail(db, trail);

        out.end(), ++count;
        if (first) {
            out.end(), ++count;
            out.write(ledgerCompanyLine(companyName));
            out.end();
            out.write(blanks(33) + QStringLiteral("[ LEDGER ]")), ++count;
            first = false;
        }
        out.end();
        out.write(blanks(25) + QStringLiteral("From ") + dmyText(from) + QStringLiteral(" to ") + dmyText(to)), ++count;
        out.end();
        out.write(QStringLiteral("  Account : ") + h.name + kBlank + h.station), ++count;
        pageTop(h);

        Decimal headDebit, headCredit;
        for (const TmpTrailLine& line : readTmpTrail(db)) {
            out.end();
            headDebit += Decimal::fromDouble(line.debit);
            headCredit += Decimal::fromDouble(line.credit);
            // A two-digit year: the eight-character column holds the whole date.
            out.write(kBlank
                      + pagedtext::textLeft(
                          line.vrdate.isValid() ? formatDate(line.vrdate, QStringLiteral("dd/mm/yy")) : QString(), 8)
                      + QString(QChar(kCondensedOn)) + kBlank + pagedtext::textLeft(trimBlanks(line.particulars), 42)
                      + QString(QChar(kCondensedOff)) + kBlank + amountField(line.debit, 13) + kBlank
                      + amountField(line.credit, 13) + amountField(qAbs(line.balance), 13) + kBlank
                      + (line.balance > 0 ? QStringLiteral("DR.") : QStringLiteral("CR.")));
            ++count;
            if (count >= 60) {
                out.end();
                out.write(rule(79)), ++count;
                out.end(), ++count;
                for (int i = 0; i < 8; ++i) out.end(), ++count;
                count = 0;
                ++pageNo;
                out.end();
                out.write(QStringLiteral("  Account  :: ") + h.name), ++count;
                pageTop(h);
            }
        }
        out.totalBetweenRules(
            rule(80),
            QStringLiteral("  Total :") + blanks(26) + amountField(headDebit.toDouble(), 14) + amountField(headCredit.toDouble(), 14));
        count += 3;
    }
    return out.take();
}

QList<GroupEntry> contiGroups(Database& db) {
    QList<GroupEntry> out;
    Statement q = db.query(QStringLiteral("SELECT GpName, GpCode FROM AccountGps ORDER BY GpName"));
    while (q.next()) out.append({q.toText(0), q.toInt64(1)});
    return out;
}

}  // namespace bahi
