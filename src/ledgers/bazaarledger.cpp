/*
 * Reads the market-area data for the ledger screen: bazaars by name, the party heads tied to a
 * bazaar through PartyDetails, and a party's period ledger whose lines are marked when their
 * number and book type name a Sale row. buildBazaarLedger builds the head ledger, checks each row
 * against Sale, then refills TmpTrail from that same ledger, so the prints that read TmpTrail see
 * the rows it returns. toggleSettledMark reaches Sale.Tag through a Ledger line's TrNo once the
 * edit right is granted.
 */
#include "ledgers/bazaarledger.h"

#include "common/findtext.h"
#include "common/rights.h"
#include "platform/db.h"

namespace bahi {

// The GROUP BY gives a bazaar one row even when MastBazaar repeats it; backslash is the pattern's
// escape character.
QList<Bazaar> findBazaars(Database& db, const QString& typed) {
    QList<Bazaar> out;
    Statement q = db.query(QStringLiteral("SELECT BazaarId, BazaarName FROM MastBazaar "
                                          "WHERE BazaarName LIKE ? ESCAPE '\\' "
                                          "GROUP BY BazaarId, BazaarName ORDER BY BazaarName"),
                           {findPattern(typed)});
    while (q.next()) out.append({q.toInt64(0), q.toText(1)});
    return out;
}

namespace {

// Columns are read by position, so both head queries must select HeadCode, GpCode, OpnBalance,
// HeadName and BazaarName in this order.
QList<BazaarParty> readParties(Statement& q) {
    QList<BazaarParty> out;
    while (q.next()) {
        BazaarParty p;
        p.headCode = q.toInt64(0);
        p.gpCode = q.toInt64(1);
        p.opnBalance = q.toDouble(2);
        p.headName = q.toText(3);
        p.bazaarName = q.toText(4);
        out.append(p);
    }
    return out;
}

}  // namespace

// The WHERE on b.BazaarId drops heads whose party details name no bazaar, so the last LEFT JOIN
// acts as an inner one; the GROUP BY folds a head's repeated party details rows into one.
QList<BazaarParty> bazaarParties(Database& db, qint64 bazaarId) {
    // Stations join on their real key; the join adds no column and no row.
    Statement q = db.query(QStringLiteral("SELECT h.HeadCode, h.GpCode, h.OpnBalance, h.HeadName, b.BazaarName "
                                          "FROM ((AccountHeads h LEFT JOIN PartyDetails p ON h.HeadCode = p.PartyCode) "
                                          "LEFT JOIN MastStation s ON p.StationId = s.Id) "
                                          "LEFT JOIN MastBazaar b ON p.Bazaar = b.BazaarId "
                                          "WHERE b.BazaarId = ? "
                                          "GROUP BY h.HeadCode, h.GpCode, h.OpnBalance, h.HeadName, b.BazaarName "
                                          "ORDER BY h.HeadName, h.HeadCode"),
                           {bazaarId});
    return readParties(q);
}

// The INNER JOIN with Ledger gives one row per ledger row; the GROUP BY folds them back to one per
// head and bazaar name.
QList<BazaarParty> allLedgerHeads(Database& db) {
    Statement q =
        db.query(QStringLiteral("SELECT h.HeadCode, h.GpCode, h.OpnBalance, h.HeadName, b.BazaarName "
                                "FROM ((AccountHeads h LEFT JOIN PartyDetails p ON h.HeadCode = p.PartyCode) "
                                "INNER JOIN Ledger l ON h.HeadCode = l.HeadCode) "
                                "LEFT JOIN MastBazaar b ON p.Bazaar = b.BazaarId "
                                "GROUP BY h.HeadCode, h.GpCode, h.OpnBalance, h.HeadName, b.BazaarName "
                                "ORDER BY h.HeadName, h.HeadCode"));
    return readParties(q);
}

bool saleBillExists(Database& db, qint64 vrNo, qint64 saleType) {
    Statement q = db.query(QStringLiteral("SELECT 1 FROM Sale WHERE Vrno = ? AND saletype = ?"), {vrNo, saleType});
    return q.next();
}

BazaarLedger buildBazaarLedger(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                               double opnBalance) {
    BazaarLedger out;
    {
        Statement q = db.query(QStringLiteral("SELECT CstCode FROM PartyDetails WHERE PartyCode = ?"), {headCode});
        // A head without a PartyDetails row leaves cst a null QString; a Null CstCode gives an
        // empty, non-null one.
        if (q.next()) out.cst = q.isNull(0) ? QStringLiteral("") : q.toText(0);
    }
    out.ledger = buildHeadLedger(db, gpCode, headCode, from, to, opnBalance);
    for (const HeadLedgerRow& row : out.ledger.rows) {
        // A row without a book type is looked up as book type 0; each ledger row costs one Sale
        // lookup.
        const bool bill = saleBillExists(db, row.vrNo, row.bookType.value_or(0));
        out.lines.append({row, bill ? QStringLiteral("*") : QStringLiteral(" ")});
    }
    // The whole work table is written or none of it.
    refillTmpTrail(db, tmpTrailLines(out.ledger, TrailParticulars::WithParticular3));
    return out;
}

SaveResult<> toggleSettledMark(Database& db, qint64 trNo, MarkResult* outcome) {
    MarkResult r;
    // The right is checked before anything is read, so a refused call leaves outcome untouched.
    if (SaveResult<> right = requireEditRight(); !right) return right;
    // A sale bill's own rows carry voucher type 5; other vouchers with the same number and
    // book type (a sale return, say) leave every bill alone.
    Statement line = db.query(QStringLiteral("SELECT VrNo, BookType FROM Ledger WHERE TrNo = ? AND Vrtype = 5 "
                                             "ORDER BY rowid LIMIT 1"),
                              {trNo});
    // A TrNo with no sale line still returns done, with changed false and an empty mark.
    if (!line.next()) {
        if (outcome) *outcome = r;
        return SaveResult<>::done();
    }
    const qint64 vrNo = line.toInt64(0);
    const qint64 bookType = line.toInt64(1);
    // Reading the pending state and writing the new tag share one transaction. Example: a matching
    // Sale row with Tag 0 makes every matching row Tag 1 and the mark "*"; the next call finds no
    // Tag 0 and writes 0 to all of them.
    Transaction tx(db);
    Statement pending =
        db.query(QStringLiteral("SELECT 1 FROM Sale WHERE Vrno = ? AND saletype = ? AND Tag = 0"), {vrNo, bookType});
    const bool wasPending = pending.next();
    const int n = db.run(QStringLiteral("UPDATE Sale SET Tag = ? WHERE Vrno = ? AND saletype = ?"),
                         {wasPending ? 1 : 0, vrNo, bookType});
    tx.commit();
    // With no matching Sale row n is 0, so changed is false and the mark stays empty.
    r.changed = n > 0;
    r.mark = wasPending ? QStringLiteral("*") : QString();
    if (outcome) *outcome = r;
    return SaveResult<>::done();
}

}  // namespace bahi
