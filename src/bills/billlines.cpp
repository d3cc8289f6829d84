/*
 * Reads a bill's saved lines and runs the entry in progress over three tables: the family's line
 * table, its draft table and the BillEntries registry. LineRows pairs one table with one
 * condition, so saved lines and an entry's draft share the same select, count, sum and source
 * queries. BillEntry goes through beginNew or beginEdit, then storeLine, loadLine and deleteLine
 * on the draft, then either moveLinesIntoBill followed by finish, or abandon. Another copy's
 * clearOrphanedEntries can remove a registration, so write steps first check that the entry is
 * still registered to its owner. Draft rows carry SourceKey, the key of the saved line they were
 * copied from, which the save writes back as the line's key.
 */
#include "bills/billlines.h"

#include "common/money.h"
#include "common/rights.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

// Every column is kept under the name the statement reports, and the key is read by its column
// name.
StoredLine readLine(const Statement& st, const QString& keyColumn) {
    StoredLine line;
    for (int c = 0; c < st.columnCount(); ++c) line.values.insert(st.columnName(c), st.value(c));
    line.key = st.toInt64(keyColumn);
    return line;
}

// Columns that only the draft table has: EntryId ties a draft row to its BillEntries registration,
// and SourceKey holds the key of the saved line it was copied from.
const QString kEntryColumn = QStringLiteral("EntryId");
const QString kSourceColumn = QStringLiteral("SourceKey");

// The rows of one table that one condition selects: a bill's saved lines, or an entry's draft.
struct LineRows {
    Database& db;
    QString table;
    QString keyColumn;
    // The condition comes without the WHERE keyword; select adds it and appends extra after it,
    // such as " AND key = ?" or " ORDER BY key".
    QString where;  // "a = ? AND b = ?"
    QVariantList params;

    Statement select(const QString& what, const QString& extra = {}, const QVariantList& more = {}) const {
        Statement st = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3%4").arg(what, table, where, extra));
        // params go before more, matching the placeholders of where and then those of extra.
        st.bindAll(params + more);
        return st;
    }
    bool contains(qint64 key) const {
        return select(QStringLiteral("1"), QStringLiteral(" AND %1 = ?").arg(keyColumn), {key}).next();
    }
    int count() const {
        Statement st = select(QStringLiteral("COUNT(*)"));
        st.next();
        return st.toInt(0);
    }
    QList<StoredLine> lines() const {
        Statement st = select(QStringLiteral("*"), QStringLiteral(" ORDER BY %1").arg(keyColumn));
        QList<StoredLine> out;
        while (st.next()) out << readLine(st, keyColumn);
        return out;
    }
    std::optional<StoredLine> line(qint64 key) const {
        Statement st = select(QStringLiteral("*"), QStringLiteral(" AND %1 = ?").arg(keyColumn), {key});
        if (!st.next()) return std::nullopt;
        return readLine(st, keyColumn);
    }
    QList<double> sums(const QStringList& columns) const {
        QStringList parts;
        for (const QString& c : columns) parts << moneySumSql(c);
        // An aggregate select yields one row even over no lines, so a single next() is enough.
        // Each sum is rounded half to even to paise before it becomes a double.
        Statement st = select(parts.join(QStringLiteral(", ")));
        st.next();
        QList<double> out;
        for (int i = 0; i < columns.size(); ++i) out << fromMoney(evenPaise(st.toInt64(i)));
        return out;
    }
    // The subquery keeps its placeholders, so callers must bind params at that position in their
    // own statement.
    LineSource source() const { return {QStringLiteral("(SELECT * FROM %1 WHERE %2)").arg(table, where), params}; }
};

LineRows savedRows(Database& db, const BillFamily& family, const BillRef& bill) {
    // mid(7) drops " WHERE " from billWhere, leaving for example "Vrno = ? AND Type = ?".
    return {db, family.lineTable, family.lineKey, billWhere(family).mid(7), billParams(family, bill)};
}

LineRows draftRows(Database& db, const BillFamily& family, qint64 entryId) {
    // Draft rows are selected by the entry's id alone; the number and type stored with them are
    // not part of the condition.
    return {db, draftTable(family), family.lineKey, kEntryColumn + QStringLiteral(" = ?"), {entryId}};
}

// The columns of the family's line table other than its key, number and type: what a line
// carries from the draft into the bill.
QStringList lineColumns(Database& db, const BillFamily& family) {
    Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(family.lineTable));
    QStringList out;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString name = st.columnName(c);
        bool own = false;
        for (const QString& skip : {family.lineKey, family.numberColumn, family.typeColumn})
            if (!skip.isEmpty() && name.compare(skip, Qt::CaseInsensitive) == 0) own = true;
        if (!own) out << name;
    }
    return out;
}

// Example: marks(3) gives "?, ?, ?".
QString marks(int n) {
    QStringList m;
    for (int i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

}  // namespace

// A linear scan, because QVariantMap keys are case-sensitive while column names are not.
QVariant StoredLine::value(const QString& column) const {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// ---- BillLineStore ------------------------------------------------------------------------------

BillLineStore::BillLineStore(const BillFamily& family, Database& db) : family_(family), db_(&db) {}

bool BillLineStore::contains(const BillRef& bill, qint64 key) const {
    return savedRows(*db_, family_, bill).contains(key);
}
int BillLineStore::count(const BillRef& bill) const { return savedRows(*db_, family_, bill).count(); }
QList<StoredLine> BillLineStore::lines(const BillRef& bill) const { return savedRows(*db_, family_, bill).lines(); }

// Unlike the other members, this one finds the line by key alone, in any bill of the family.
std::optional<StoredLine> BillLineStore::line(qint64 key) const {
    Statement st =
        db_->prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(family_.lineTable, family_.lineKey));
    st.bind(1, key);
    if (!st.next()) return std::nullopt;
    return readLine(st, family_.lineKey);
}

QList<double> BillLineStore::sums(const BillRef& bill, const QStringList& columns) const {
    return savedRows(*db_, family_, bill).sums(columns);
}
LineSource BillLineStore::source(const BillRef& bill) const { return savedRows(*db_, family_, bill).source(); }

void clearOrphanedEntries(Database& db) {
    const QString folder = EntryOwner::lockFolderOf(db);
    QStringList gone;
    {
        // The read is scoped so that its statement is finished before the deletes and the
        // transaction begin.
        Statement st = db.query(QStringLiteral("SELECT DISTINCT Owner FROM BillEntries"));
        while (st.next())
            if (!EntryOwner::running(folder, st.toText(0))) gone << st.toText(0);
    }
    if (gone.isEmpty()) return;
    Transaction tx(db);
    for (const QString& owner : gone) {
        // Draft rows of every family are removed before the registrations that the subquery reads
        // them by.
        for (const BillFamily& family : billFamilies())
            db.run(QStringLiteral("DELETE FROM %1 WHERE EntryId IN (SELECT EntryId FROM BillEntries WHERE Owner = ?)")
                       .arg(draftTable(family)),
                   {owner});
        db.run(QStringLiteral("DELETE FROM BillEntries WHERE Owner = ?"), {owner});
    }
    tx.commit();
}

// ---- BillEntry ----------------------------------------------------------------------------------

BillEntry::BillEntry(const BillFamily& family, DbPtr db, EntryOwner* owner)
    : family_(family), db_(std::move(db)), owner_(owner ? owner : &EntryOwner::forFile(*db_)) {}

void BillEntry::registerEntry(Database& db, bool isEdit) {
    // The owner's token ties the row to this copy, and registered() later checks it together with
    // the id.
    db.run(QStringLiteral("INSERT INTO BillEntries (Family, BillType, Number, IsEdit, Owner) VALUES (?, ?, ?, ?, ?)"),
           {family_.headerTable, bill_.type, bill_.number, isEdit ? 1 : 0, owner_->token()});
    id_ = db.lastInsertId();
}

void BillEntry::dropDraft(Database& db) {
    // An id of 0 means the entry never registered, so there is nothing to delete.
    if (id_ == 0) return;
    db.run(QStringLiteral("DELETE FROM %1 WHERE EntryId = ?").arg(draftTable(family_)), {id_});
    db.run(QStringLiteral("DELETE FROM BillEntries WHERE EntryId = ?"), {id_});
}

QString BillEntry::entryGoneMessage() const {
    return QStringLiteral(
               "The lines of bill No. %1 entered here are gone: another copy of the program cleared them. "
               "Nothing was saved; please enter the bill again.")
        .arg(bill_.number);
}

bool BillEntry::registered(Database& db) const {
    return db
        .scalar(QStringLiteral("SELECT 1 FROM BillEntries WHERE EntryId = ? AND Owner = ?"), {id_, owner_->token()})
        .isValid();
}

void BillEntry::requireRegistered() const {
    if (active_ && !registered(*db_)) throw DbError(entryGoneMessage());
}

void BillEntry::requireLock() const {
    if (!owner_->holdLock()) throw DbError(owner_->lockProblem());
}

void BillEntry::noteShown(const BillRef& bill) {
    shownBill_ = bill;
    shownRevision_ = billRevision(*db_, family_, bill);
}

QByteArray BillEntry::shownRevision(const BillRef& bill) const {
    // A revision is returned only for the bill that was noted; any other bill gets an empty one,
    // which deleteBillChecked treats as "do not compare".
    return shownBill_ && *shownBill_ == bill ? shownRevision_ : QByteArray();
}

// The registration, like the draft's lines, is made lasting by the bill's save
// (ProvisionalWrites): a save syncs the disk once.
qint64 BillEntry::beginNew(int type, const QString& typedNumber) {
    // A previous entry is abandoned first, so its draft and registration never linger.
    if (active_) abandon();
    requireLock();
    Database& db = *db_;
    ProvisionalWrites provisional(db);
    Transaction tx(db);
    // Orphans are cleared inside the numbering transaction, so numbers that dead copies held
    // become free before numberForNewBill reads BillEntries.
    clearOrphanedEntries(db);
    // The type is stored as 0 for a family without types, the value that highestHeldNumber and
    // numberHeld look it up by.
    bill_ = {numberForNewBill(db, family_, type, typedNumber), family_.hasType() ? type : 0};
    registerEntry(db, false);
    tx.commit();
    active_ = true;
    new_ = true;
    loadedLine_ = 0;
    return bill_.number;
}

SaveResult<> BillEntry::beginEdit(const BillRef& bill) {
    if (SaveResult<> right = requireEditRight(); !right) return right;
    Database& db = *db_;
    if (active_) abandon();
    // Unlike beginNew, a failed lock comes back as a refusal rather than a DbError.
    if (!owner_->holdLock()) return SaveResult<>::refused(owner_->lockProblem());
    ProvisionalWrites provisional(db);
    Transaction tx(db);
    if (!billStored(db, family_, bill)) return SaveResult<>::refused(QStringLiteral(" Record Not found ..."));
    const QByteArray revision = billRevision(db, family_, bill);
    // The comparison applies only when the screen noted this same bill. Otherwise the edit starts
    // from whatever is stored now.
    if (shownBill_ && *shownBill_ == bill && shownRevision_ != revision)
        return SaveResult<>::refused(
            QStringLiteral("Bill No. %1 was changed by another copy of the program since it was shown. Open the "
                           "bill again to see it as it is now, then edit it.")
                .arg(bill.number));
    // Kept for moveLinesIntoBill, which refuses the save if the stored bill no longer digests to
    // this.
    editRevision_ = revision;
    clearOrphanedEntries(db);
    bill_ = bill;
    registerEntry(db, true);
    const QStringList columns = lineColumns(db, family_);
    QStringList own{family_.numberColumn};
    if (family_.hasType()) own << family_.typeColumn;
    const QString list = (columns + own).join(QStringLiteral(", "));
    // Copies each line with its number and type, sets EntryId to the bound id and puts the line's
    // key into SourceKey. The id's placeholder sits in the select list, so it is bound before the
    // number and type of the WHERE.
    Statement copy =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2, EntryId, SourceKey) SELECT %2, ?, %3 FROM %4%5 "
                                  "ORDER BY %3")
                       .arg(draftTable(family_), list, family_.lineKey, family_.lineTable, billWhere(family_)));
    copy.bindAll(QVariantList{id_} + billParams(family_, bill));
    copy.exec();
    tx.commit();
    active_ = true;
    new_ = false;
    loadedLine_ = 0;
    return SaveResult<>::done(bill.number);
}

// A draft line is written at each OK of a line; the bill's save makes it lasting
// (ProvisionalWrites).
qint64 BillEntry::storeLine(const LineValues& values) {
    // An inactive entry writes nothing and returns 0.
    if (!active_) return 0;
    requireRegistered();
    Database& db = *db_;
    ProvisionalWrites provisional(db);
    if (loadedLine_ != 0) {
        const qint64 key = loadedLine_;
        // The loaded line is forgotten before the update, so a failed update leaves no line loaded
        // and the next OK inserts.
        loadedLine_ = 0;
        // With no values nothing is written; the key is returned only if the line still exists in
        // the draft.
        if (values.isEmpty()) return contains(key) ? key : 0;
        QStringList sets;
        QVariantList params;
        for (const auto& [column, value] : values) {
            sets << column + QStringLiteral(" = ?");
            params << value;
        }
        params << key << id_;
        Statement st = db.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND EntryId = ?")
                                      .arg(draftTable(family_), sets.join(QStringLiteral(", ")), family_.lineKey));
        st.bindAll(params);
        // No row updated means the line was deleted meanwhile, so the result is 0.
        return st.exec() > 0 ? key : 0;
    }
    // Example for a family with types and two values: EntryId, number, type and the two columns
    // give five placeholders.
    QStringList columns{kEntryColumn, family_.numberColumn};
    QVariantList params{id_, bill_.number};
    if (family_.hasType()) {
        columns << family_.typeColumn;
        params << bill_.type;
    }
    for (const auto& [column, value] : values) {
        columns << column;
        params << value;
    }
    Statement st =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(draftTable(family_), columns.join(QStringLiteral(", ")), marks(int(columns.size()))));
    st.bindAll(params);
    st.exec();
    // The new line's key is the key the draft table gave it.
    return db.lastInsertId();
}

bool BillEntry::loadLine(qint64 key) {
    if (!active_ || !contains(key)) return false;
    loadedLine_ = key;
    return true;
}

bool BillEntry::deleteLine(qint64 key) {
    // The loaded line is forgotten even when the entry is inactive or the delete finds nothing.
    if (key == loadedLine_) loadedLine_ = 0;
    if (!active_) return false;
    ProvisionalWrites provisional(*db_);
    return db_->run(
               QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND EntryId = ?").arg(draftTable(family_), family_.lineKey),
               {key, id_})
        > 0;
}

QList<StoredLine> BillEntry::lines() const { return draftRows(*db_, family_, id_).lines(); }
std::optional<StoredLine> BillEntry::line(qint64 key) const { return draftRows(*db_, family_, id_).line(key); }
bool BillEntry::contains(qint64 key) const { return draftRows(*db_, family_, id_).contains(key); }
int BillEntry::count() const {
    if (!active_) return 0;
    requireRegistered();
    return draftRows(*db_, family_, id_).count();
}
QList<double> BillEntry::sums(const QStringList& columns) const { return draftRows(*db_, family_, id_).sums(columns); }
LineSource BillEntry::source() const { return draftRows(*db_, family_, id_).source(); }

QPair<double, double> BillEntry::pendingQuantities(qint64 productId) const {
    if (!active_) return {0, 0};
    const QStringList columns{QStringLiteral("Quantity"), QStringLiteral("Weight")};
    LineRows draft = draftRows(*db_, family_, id_);
    // Both sums are narrowed to the one product by adding to the condition and its values.
    draft.where += QStringLiteral(" AND ProductId = ?");
    draft.params << productId;
    QList<double> change = draft.sums(columns);
    if (!new_) {
        LineRows saved = savedRows(*db_, family_, bill_);
        saved.where += QStringLiteral(" AND ProductId = ?");
        saved.params << productId;
        const QList<double> before = saved.sums(columns);
        // Example for an edit: a draft quantity of 12 against 10 stored gives 2; a removed line
        // gives a negative change. A new entry returns the draft's sums as they are.
        for (int i = 0; i < 2; ++i) change[i] = roundHalfEven(change[i] - before[i], 2);
    }
    return {change.value(0), change.value(1)};
}

SaveResult<> BillEntry::moveLinesIntoBill(Database& db) {
    if (!active_) return SaveResult<>::refused(entryGoneMessage());
    Transaction tx(db);
    // Both checks run inside the save's transaction, on the connection the save writes with.
    if (!registered(db)) return SaveResult<>::refused(entryGoneMessage());
    if (!new_ && billRevision(db, family_, bill_) != editRevision_)
        return SaveResult<>::refused(billChangedMessage(bill_.number, QStringLiteral("saved")));
    // The bill's old lines are deleted first; every draft line, copied or new, is then inserted.
    Statement old = db.prepare(QStringLiteral("DELETE FROM %1%2").arg(family_.lineTable, billWhere(family_)));
    old.bindAll(billParams(family_, bill_));
    old.exec();
    const QString columns = lineColumns(db, family_).join(QStringLiteral(", "));
    QString own = family_.numberColumn;
    QString ownMarks = QStringLiteral("?");
    if (family_.hasType()) {
        own += QStringLiteral(", ") + family_.typeColumn;
        ownMarks += QStringLiteral(", ?");
    }
    // SourceKey becomes the line's key, followed by the columns and then the number and type bound
    // from billParams. EntryId's placeholder comes last, after the select list.
    Statement move =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT SourceKey, %3, %5 FROM %6 "
                                  "WHERE EntryId = ? ORDER BY %2")
                       .arg(family_.lineTable, family_.lineKey, columns, own, ownMarks, draftTable(family_)));
    move.bindAll(billParams(family_, bill_) + QVariantList{id_});
    move.exec();
    // The draft and the registration go in the same transaction as the move, so a failure keeps
    // both the old lines and the draft.
    dropDraft(db);
    tx.commit();
    return SaveResult<>::done(bill_.number);
}

void BillEntry::abandon() {
    // Only an active entry has a draft to drop; finish runs either way.
    if (active_) {
        ProvisionalWrites provisional(*db_);
        Transaction tx(*db_);
        dropDraft(*db_);
        tx.commit();
    }
    finish();
}

void BillEntry::finish() {
    // The bill the screen shows is now as this copy left it.
    const bool shownChanged = active_ && shownBill_ && *shownBill_ == bill_;
    // When this copy changed or left the shown bill, its revision is taken again, so a later edit
    // or delete of it is not refused over this copy's own save.
    if (shownChanged) shownRevision_ = billRevision(*db_, family_, bill_);
    active_ = false;
    new_ = false;
    loadedLine_ = 0;
    // Resetting the id makes a later dropDraft do nothing.
    id_ = 0;
}

}  // namespace bahi
