#include "ledgers/ledgertext.h"

#include "common/lookups.h"
#include "ledgers/ledgerlines.h"
#include "ledgers/textlines.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "print/pagedtext.h"
#include "print/textreport.h"

#include <cmath>
#include <functional>

namespace bahi {

using namespace textprint;

namespace {

const QString kRule = rule(79);
const QString kColumnHeader = ledgerColumnHeads();

struct Party {
    QString name;
    QString station;
};

// The party of a purchase or sale bill of that number, with its station (a party without
// party details or without a station is not found).
std::optional<Party> billParty(Database& db, const TmpTrailLine& line) {
    if (!line.vrno) return std::nullopt;
    Statement st = [&] {
        if (line.vrtype == QLatin1String("PB"))
            return db.query(QStringLiteral("SELECT AccountHeads.HeadName, MastStation.Descr FROM ((Purchase "
                                           "INNER JOIN AccountHeads ON Purchase.Seller = AccountHeads.HeadCode) "
                                           "INNER JOIN PartyDetails ON PartyDetails.PartyCode = AccountHeads.HeadCode) "
                                           "INNER JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                                           "WHERE Purchase.Vrno = ? GROUP BY AccountHeads.HeadName, MastStation.Descr "
                                           "ORDER BY AccountHeads.HeadName, MastStation.Descr"),
                            {*line.vrno});
        return db.query(QStringLiteral("SELECT AccountHeads.HeadName, MastStation.Descr FROM ((Sale "
                                       "INNER JOIN AccountHeads ON Sale.AccountOf = AccountHeads.HeadCode) "
                                       "INNER JOIN PartyDetails ON PartyDetails.PartyCode = AccountHeads.HeadCode) "
                                       "INNER JOIN MastStation ON PartyDetails.StationId = MastStation.Id "
                                       "WHERE Sale.Vrno = ? AND Sale.saletype = ? "
                                       "GROUP BY AccountHeads.HeadName, MastStation.Descr "
                                       "ORDER BY AccountHeads.HeadName, MastStation.Descr"),
                        {*line.vrno, line.booktype.value_or(1)});
    }();
    if (!st.next()) return std::nullopt;
    return Party{st.toText(0), st.toText(1)};
}

using NextLine = std::function<bool(TmpTrailLine&)>;

void writeLedger(TextLines& out, Database& db, const LedgerTextHeader& header, const NextLine& next) {
    int counter = 1;
    int page = 1;
    int entries = 0;
    Decimal debitTotal;  // exact sums of the lines' amounts
    Decimal creditTotal;

    // First page header.
    out.end();
    ++counter;
    out.write(ledgerCompanyLine(header.companyName));
    out.end();
    ++counter;
    out.write(blanks(20) + QStringLiteral(" LEDGER ") + QStringLiteral("From ") + dmyText(header.from)
              + QStringLiteral(" to ") + dmyText(header.to));
    out.end();
    ++counter;
    out.write(ledgerPageNoLine(1));
    out.end();
    ++counter;
    out.write(QStringLiteral("  Account : ") + header.account + u' ' + header.station);
    out.end();
    ++counter;
    out.write(kRule);
    out.end();
    ++counter;
    out.write(kColumnHeader);
    out.end();
    ++counter;
    out.write(kRule);
    out.end();
    ++counter;

    TmpTrailLine line;
    while (next(line)) {
        out.end();
        ++counter;
        out.end();
        ++counter;
        debitTotal += Decimal::fromDouble(line.debit);
        creditTotal += Decimal::fromDouble(line.credit);

        out.write(blanks(2) + pagedtext::textLeft(line.vrtype, 2) + blanks(2)
                  + pagedtext::textLeft(line.vrno ? QString::number(*line.vrno) : QString(), 3) + blanks(1)
                  + pagedtext::textLeft(line.vrdate.isValid() ? dmyText(line.vrdate) : QString(), 10) + blanks(12)
                  + amountField(line.debit, 13) + blanks(2) + amountField(line.credit, 13) + blanks(2)
                  + amountField(std::fabs(line.balance), 13) + blanks(1)
                  + pagedtext::textRight(line.balance > 0 ? QStringLiteral("DR.") : QStringLiteral("CR."), 3));
        out.end();
        ++counter;
        out.write(blanks(2) + u'[' + pagedtext::textLeft(trimBlanks(line.particulars), 65));

        if (line.vrtype == QLatin1String("PB") || line.vrtype == QLatin1String("SB")) {
            const std::optional<Party> party = billParty(db, line);
            if (party && trimBlanks(party->name) != header.account) {
                out.end();
                ++counter;
                out.write(blanks(2) + u'[' + trimBlanks(party->name) + blanks(2) + trimBlanks(party->station));
            }
        }

        if (counter >= 78) {
            out.end();
            out.write(kRule);
            ++counter;
            out.end();
            ++counter;
            for (int i = 0; i < 8; ++i) {
                out.end();
                ++counter;
            }
            out.end();
            out.write(QStringLiteral("  Account  : ") + header.account);
            ++counter;
            out.end();
            ++counter;
            out.end();
            ++page;
            out.write(ledgerPageNoLine(page));
            ++counter;
            out.end();
            out.write(kRule);
            ++counter;
            out.end();
            out.write(kColumnHeader);
            ++counter;
            out.end();
            out.write(kRule);
            counter = 0;
        } else {
            ++counter;
            ++entries;
        }
    }

    out.totalBetweenRules(kRule,
                          blanks(2) + QStringLiteral("Total :") + blanks(22) + amountField(debitTotal.toDouble(), 14)
                              + blanks(1) + amountField(creditTotal.toDouble(), 14));
    for (int i = 0; i < entries - 38; ++i) out.end();
}

}  // namespace

QStringList ledgerTextLines(Database& db, const LedgerTextHeader& header, const QList<TmpTrailLine>& trail) {
    TextLines out;
    writeLedger(out, db, header, rowsOf(trail));
    return out.take();
}

void writeLedgerText(Database& db, const LedgerTextHeader& header, const std::function<void(const QString&)>& sink) {
    TextLines out(sink);
    createTmpTrail(db);
    Statement lines = db.query(tmpTrailLinesSql());
    writeLedger(out, db, header, [&](TmpTrailLine& line) {
        if (!lines.next()) return false;
        line = tmpTrailLine(lines);
        return true;
    });
    out.finish();
}

void fillLedgerReportRows(Database& db, const HeadLedger& ledger) {
    db.execScript(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS Ledger_Query (LineNo INTEGER, HeadCode INTEGER, GpCode INTEGER, "
        "VrNo INTEGER, VrDate TEXT, Amount REAL, Particulars TEXT, Vrtype INTEGER, Book TEXT, "
        "HeadName TEXT COLLATE NOCASE, Debit REAL, Credit REAL, Balance REAL, DrCr TEXT)"));
    const bool own = !db.inTransaction();
    if (own) db.execScript(QStringLiteral("BEGIN"));
    try {
        db.run(QStringLiteral("DELETE FROM temp.Ledger_Query"));
        const QString headName =
            db.scalar(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {ledger.headCode})
                .toString();
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO temp.Ledger_Query (LineNo, HeadCode, GpCode, VrNo, VrDate, Amount, Particulars, Vrtype, "
            "Book, HeadName, Debit, Credit, Balance, DrCr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto side = [](double balance) { return balance > 0 ? QStringLiteral("Dr.") : QStringLiteral("Cr."); };
        const double o = ledger.opening();
        insert.bindAll({0, ledger.headCode, ledger.gpCode, QVariant(), QVariant(), o, QStringLiteral("Opening Balance"),
                        QVariant(), QString(), headName, o > 0 ? o : 0.0, o > 0 ? 0.0 : -o + 0.0, std::fabs(o),
                        side(o)});
        insert.exec();
        qint64 lineNo = 0;
        for (const HeadLedgerRow& row : ledger.rows) {
            insert.reset();
            insert.bindAll({++lineNo, ledger.headCode, ledger.gpCode, row.vrNo, row.vrDate, row.amount, row.particulars,
                            row.vrType, GetBookPrefix(row.vrType), headName, row.debit(), row.credit(),
                            std::fabs(row.balance), row.balance == 0 ? QString() : side(row.balance)});
            insert.exec();
        }
        if (own) db.execScript(QStringLiteral("COMMIT"));
    } catch (...) {
        if (own) {
            try {
                db.execScript(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {}
        }
        throw;
    }
}

ReportFormulas ledgerReportFormulas(const QDate& from, const QDate& to, const QString& account,
                                    const QString& companyName, const QString& address, const QString& station) {
    return {{QStringLiteral("Dtfro"), dmyText(from)},
            {QStringLiteral("dtto"), dmyText(to)},
            {QStringLiteral("pname"), account},
            {QStringLiteral("CompName"), companyName},
            {QStringLiteral("vill"), address},
            {QStringLiteral("station"), station},
            {QStringLiteral("cst"), QString(QStringLiteral(""))}};
}

}  // namespace bahi
