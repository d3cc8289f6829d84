#pragma once
// The lines of a bill family: the saved lines of a bill, and the entry in progress with its
// draft lines.
//
// BillLineStore reads the saved lines of one bill (under its number and type in the family's
// line table); reports, prints and the browse of stored bills read these.
//
// BillEntry is the entry in progress on a bill screen. Its lines are a draft that belongs to the
// entry alone: they sit in the family's draft table (the line table's name + "Draft") under the
// entry's id, never in the line table, so no report, other screen or other copy of the program
// counts them. The save moves them into the bill in its one transaction (moveLinesIntoBill); an
// edit starts from a draft copy of the bill's lines and leaves the stored bill as it was until
// its save. Leaving the entry unsaved removes its draft only.
//
// Each entry is registered in BillEntries with the number it fixed at Add and the copy of the
// program that owns it (EntryOwner). Numbers are taken inside one write transaction, past the
// stored bills and every number a running entry holds, so two copies that press Add at once get
// different numbers. The drafts of a copy that no longer runs (killed, or gone without leaving
// its entry) are cleared by the next entry that starts; an owner that still runs keeps its own,
// and a copy that cannot hold its lock starts no entry. An entry whose lines are gone anyway
// says so at its next step (DbError, entryGoneMessage) rather than saving or refusing as if
// the user had typed nothing.
//
// An edit saves only over the bill it began from: the entry keeps the bill's revision
// (billRevision) from when the screen showed it (noteShown) or, failing that, from Edit, and
// its save is refused, nothing written, when the stored bill is no longer so (another copy
// saved or deleted it in between). The screen's delete passes shownRevision the same way.
//
//   BillEntry entry(saleBillFamily(), DataDb);
//   entry.noteShown(bill);                            // the screen shows a stored bill
//   entry.beginNew(SaleType, mVrno->text());          // Add: the number is fixed
//   entry.storeLine(saleLineValues(line));            // OK: insert, or write back the loaded line
//   entry.loadLine(key);                              // double-click: the next OK updates this line
//   entry.deleteLine(key);                            // Delete: a loaded line is forgotten too
//   entry.abandon();                                  // Cancel, Esc, closing, browsing away
//   ... the save calls entry.moveLinesIntoBill(db) inside its transaction, then entry.finish()

#include "bills/billfamily.h"
#include "common/entryowner.h"
#include "common/result.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace bahi {

// The values of one line: column of the family's line table, value. The number and type
// columns are written by the store; the key is given by the database.
using LineValues = QList<QPair<QString, QVariant>>;

// A line: its key and every column as stored (by column name as the table spells it).
struct StoredLine {
    qint64 key = 0;
    QVariantMap values;
    QVariant value(const QString& column) const;  // case-insensitive
};

// A set of lines as a table expression for a query that joins them to other tables:
// "(SELECT * FROM PurchasePart WHERE Vrno = ?)" and its values.
struct LineSource {
    QString table;
    QVariantList params;
};

// The saved lines of the bills of one family.
class BillLineStore {
public:
    BillLineStore(const BillFamily& family, Database& db);

    bool contains(const BillRef& bill, qint64 key) const;
    int count(const BillRef& bill) const;
    // The bill's lines in the order they were stored (by key).
    QList<StoredLine> lines(const BillRef& bill) const;
    std::optional<StoredLine> line(qint64 key) const;
    // The sums of the columns over the bill's lines, rounded half to even to two places (0 for
    // a bill without lines): sums(bill, {"Amount", "TaxAmount"}).
    QList<double> sums(const BillRef& bill, const QStringList& columns) const;
    LineSource source(const BillRef& bill) const;

    const BillFamily& family() const { return family_; }
    Database& db() const { return *db_; }

private:
    const BillFamily& family_;
    Database* db_;
};

// Removes the entries, with their draft lines (of every family), whose owners no longer run.
// Runs in the caller's transaction when one is open.
void clearOrphanedEntries(Database& db);

class BillEntry {
public:
    // The entry keeps its connection open for its whole life (a screen it opens may open the
    // data file again). owner: the running copy (nullptr: the run's own, EntryOwner::forFile).
    BillEntry(const BillFamily& family, DbPtr db, EntryOwner* owner = nullptr);

    // The screen shows a stored bill: what an edit or delete of it compares with.
    void noteShown(const BillRef& bill);
    // The revision noted for the bill, empty when another bill (or none) was noted.
    QByteArray shownRevision(const BillRef& bill) const;

    // Add: fixes the number (numberForNewBill, past the numbers other running entries hold) and
    // registers the entry, in one write transaction whose commit needs no sync of its own (the
    // bill's save syncs it). Throws DbError (owner's lockProblem) and starts nothing when the
    // copy cannot hold its lock.
    qint64 beginNew(int type, const QString& typedNumber);
    // Edit of a stored bill: refused without the edit right, when the bill is not stored, when
    // it changed since the screen showed it (noteShown), or when the copy cannot hold its
    // lock; the draft starts as a copy of the bill's lines.
    SaveResult<> beginEdit(const BillRef& bill);

    bool active() const { return active_; }
    bool isNew() const { return active_ && new_; }
    bool isEdit() const { return active_ && !new_; }
    BillRef bill() const { return bill_; }
    qint64 id() const { return id_; }

    // The OK of a line: updates the loaded line when one is loaded (and forgets it), otherwise
    // adds a new one. Returns the line's key; 0 when the loaded line no longer exists, in which
    // case nothing is written and no line stays loaded.
    qint64 storeLine(const LineValues& values);
    // Loads a line for editing; false when the key is not a line of this entry.
    bool loadLine(qint64 key);
    qint64 loadedLine() const { return loadedLine_; }
    void forgetLoadedLine() { loadedLine_ = 0; }
    // Deletes a line of the entry; a loaded line that is deleted is forgotten, so the next OK
    // adds a line. False when the key is not a line of this entry.
    bool deleteLine(qint64 key);

    // The entry's lines, as the entry's screen shows and sums them (by key).
    QList<StoredLine> lines() const;
    std::optional<StoredLine> line(qint64 key) const;
    bool contains(qint64 key) const;
    int count() const;
    QList<double> sums(const QStringList& columns) const;
    // The entry's lines as a table expression (LineSource).
    LineSource source() const;
    // What the entry changes of a product's quantity and weight against the stored lines: the
    // draft's sums, less the stored bill's for an edit. A stock check adds this with the
    // family's stock sign.
    QPair<double, double> pendingQuantities(qint64 productId) const;

    // The save's step, inside its transaction on db (the same data file): the bill's saved lines
    // become the draft's (a line loaded from a saved line keeps its key), the draft and the
    // entry's registration go. Refused, nothing moved, when the entry's lines are gone
    // (entryGoneMessage) or, for an edit, when the stored bill is no longer as the edit began
    // from (billChangedMessage).
    SaveResult<> moveLinesIntoBill(Database& db);

    // Leaves the entry unsaved: its draft and registration are removed; the stored bill is
    // untouched.
    void abandon();
    // The entry was saved (or is forgotten): nothing to undo.
    void finish();

    const BillFamily& family() const { return family_; }
    Database& db() const { return *db_; }

    // "The lines of bill No. 5 are gone ...": another copy cleared this entry.
    QString entryGoneMessage() const;

private:
    void registerEntry(Database& db, bool isEdit);
    void dropDraft(Database& db);
    bool registered(Database& db) const;
    // Throws DbError(entryGoneMessage()) when the entry is open but no longer registered.
    void requireRegistered() const;
    void requireLock() const;

    const BillFamily& family_;
    DbPtr db_;
    EntryOwner* owner_;
    BillRef bill_;
    qint64 id_ = 0;
    bool active_ = false;
    bool new_ = false;
    qint64 loadedLine_ = 0;
    QByteArray editRevision_;           // the stored bill as the edit began from it
    std::optional<BillRef> shownBill_;  // noteShown
    QByteArray shownRevision_;
};

}  // namespace bahi
