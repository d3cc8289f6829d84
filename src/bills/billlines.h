#pragma once
// The line store of a bill family and the entry in progress.
//
// BillLineStore reads and writes one family's lines: a line is stored the moment its OK is
// pressed, under the bill's number and type, before the header exists; an edited line is
// written back to the row it was loaded from (by its key, and only when that row belongs to
// the bill); the lines of a bill can be summed, copied and put back.
//
// BillEntry is the entry in progress on a bill screen: the number fixed at Add (never retyped
// during the entry), new or edit, the line loaded for editing, and what leaving the entry
// unsaved does: a new bill's lines are removed, an edit's lines are put back as they were
// stored when the edit began. A family's screen keeps one BillEntry; its logic passes the
// family's column values as LineValues:
//
//   BillEntry entry(saleBillFamily());
//   entry.beginNew(SaleType, mVrno->text());          // Add: the number is fixed
//   entry.storeLine(saleLineValues(line));            // OK: insert, or write back the loaded line
//   entry.loadLine(key);                              // double-click: the next OK updates this row
//   entry.deleteLine(key);                            // Delete: a loaded line is forgotten too
//   entry.abandon();                                  // Cancel, Esc, closing, browsing away
//   entry.finish();                                   // after a successful save
//
// Every read and write runs on the data file given.

#include "bills/billfamily.h"
#include "common/result.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace bahi {

// The values of one line: column of the family's line table, value. The number and type
// columns are written by the store; the key is given by the database.
using LineValues = QList<QPair<QString, QVariant>>;

// A stored line: its key and every column as stored (by column name as the table spells it).
struct StoredLine {
    qint64 key = 0;
    QVariantMap values;
    QVariant value(const QString& column) const;  // case-insensitive
};

class BillLineStore {
public:
    BillLineStore(const BillFamily& family, Database& db);

    qint64 insert(const BillRef& bill, const LineValues& values);  // the new line's key
    // Writes the values back to the line with this key; false (nothing written) when the key
    // is not a line of the bill.
    bool update(const BillRef& bill, qint64 key, const LineValues& values);
    bool remove(const BillRef& bill, qint64 key);  // false when not a line of the bill
    void removeAll(const BillRef& bill);

    bool contains(const BillRef& bill, qint64 key) const;
    int count(const BillRef& bill) const;
    // The bill's lines in the order they were stored (by key).
    QList<StoredLine> lines(const BillRef& bill) const;
    std::optional<StoredLine> line(qint64 key) const;
    // The sums of the columns over the bill's lines, rounded half to even to two places (0 for
    // a bill without lines): sums(bill, {"Amount", "TaxAmount"}).
    QList<double> sums(const BillRef& bill, const QStringList& columns) const;

    // Puts the bill's lines back as they were in the copy (same keys, every column), in one
    // unit of work: lines added since are removed, changed ones restored, removed ones returned.
    void restore(const BillRef& bill, const QList<StoredLine>& copy);

    const BillFamily& family() const { return family_; }
    Database& db() const { return *db_; }

private:
    const BillFamily& family_;
    Database* db_;
};

class BillEntry {
public:
    // The entry keeps its connection open for its whole life (a screen it opens may open the
    // data file again).
    BillEntry(const BillFamily& family, DbPtr db);

    // Add: fixes the number (numberForNewBill) and begins a new bill. Lines left under that
    // number by an entry that never reached its save belong to no bill and are removed.
    qint64 beginNew(int type, const QString& typedNumber);
    // Edit of a stored bill: refused without the edit right or when the bill is not stored;
    // keeps a copy of its lines for Cancel.
    SaveResult<> beginEdit(const BillRef& bill);

    bool active() const { return active_; }
    bool isNew() const { return active_ && new_; }
    bool isEdit() const { return active_ && !new_; }
    BillRef bill() const { return bill_; }

    // The OK of a line: updates the loaded line when one is loaded (and forgets it), otherwise
    // inserts a new one. Returns the line's key; 0 when the loaded line no longer exists (it
    // was removed meanwhile), in which case nothing is written and no line stays loaded.
    qint64 storeLine(const LineValues& values);
    // Loads a line for editing; false when the key is not a line of this bill.
    bool loadLine(qint64 key);
    qint64 loadedLine() const { return loadedLine_; }
    void forgetLoadedLine() { loadedLine_ = 0; }
    // Deletes a line of the bill; a loaded line that is deleted is forgotten, so the next OK
    // adds a line. False when the key is not a line of this bill.
    bool deleteLine(qint64 key);

    // Leaves the entry unsaved: a new bill's lines are removed (unless another copy of the
    // program has meanwhile stored a bill under the number), an edit's lines are put back.
    void abandon();
    // The entry was saved: nothing to undo.
    void finish();

    BillLineStore& store() { return store_; }

private:
    DbPtr db_;
    BillLineStore store_;
    BillRef bill_;
    bool active_ = false;
    bool new_ = false;
    qint64 loadedLine_ = 0;
    QList<StoredLine> before_;
};

}  // namespace bahi
