#pragma once
// The market-area (bazaar) ledger: the bazaars found by the start of their name, the parties of
// a bazaar, a party's ledger with the sale-bill marks, and the settled mark of a sale bill.
//
//   QList<Bazaar> bazaars = findBazaars(db, typedText);
//   QList<BazaarParty> parties = bazaarParties(db, bazaars.first().id);
//   BazaarLedger ledger = buildBazaarLedger(db, parties.first(), from, to);   // also refills TmpTrail
//   MarkResult r = toggleSettledMark(db, trNo);

#include "common/result.h"
#include "ledgers/tmptrail.h"

#include <QList>
#include <QString>

namespace bahi {

class Database;

struct Bazaar {
    qint64 id = 0;
    QString name;
};

// Bazaars whose name starts with the typed text (the characters ' [ ] taken out, the rest
// matched literally, case ignored), each once, in name order. Empty text lists every bazaar.
QList<Bazaar> findBazaars(Database& db, const QString& typed);

struct BazaarParty {
    qint64 headCode = 0;
    qint64 gpCode = 0;
    double opnBalance = 0;
    QString headName;
    QString bazaarName;
    // The list text: head name, " , ", bazaar name.
    QString listText() const { return headName + QStringLiteral(" , ") + bazaarName; }
};

// The heads whose party details name the bazaar, once each, in name order.
QList<BazaarParty> bazaarParties(Database& db, qint64 bazaarId);
// Every head that has at least one Ledger row, with its bazaar's name (empty when none).
QList<BazaarParty> allLedgerHeads(Database& db);

// True when a sale bill with this number and sale type exists (settled or pending).
bool saleBillExists(Database& db, qint64 vrNo, qint64 saleType);

struct BazaarLedgerLine {
    HeadLedgerRow row;
    QString mark;  // "*" when the line's number and book type name a stored sale bill, else " "
};

struct BazaarLedger {
    HeadLedger ledger;
    QString cst;                    // the party's CstCode; null when it has no party details
    QList<BazaarLedgerLine> lines;  // one per ledger row, in ledger order
};

// The party's ledger for the period with its marks; TmpTrail is refilled with its lines
// (particulars and Particular3 joined), all or none. Throws DbError.
BazaarLedger buildBazaarLedger(Database& db, qint64 gpCode, qint64 headCode, const QDate& from, const QDate& to,
                               double opnBalance);

// The switch of a sale bill's settled mark from a ledger line (its TrNo). Only a sale line
// (voucher type 5) switches its bill: a pending bill (Tag 0) becomes settled (1), any other
// becomes pending (0). Needs the edit right.
struct MarkResult {
    bool changed = false;  // a sale bill's mark was written
    QString mark;          // the line's new mark text: "*" settled, empty pending
};
SaveResult<> toggleSettledMark(Database& db, qint64 trNo, MarkResult* outcome);

}  // namespace bahi
