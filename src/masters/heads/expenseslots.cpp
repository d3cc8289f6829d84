/*
 * Reads and sets the heads that the expense slots of ExpenSetup post to. expenseSlotHeads gives a
 * map from Expid to head for lookups. expenseSlotRows lays out slots 1 to kExpenseSlotCount with
 * captions and head names for the screen. setExpensePosting updates the head of one existing row
 * inside a transaction and refuses, without writing, when the input or the row is wrong.
 */
#include "masters/heads/expenseslots.h"

#include "common/runstate.h"
#include "data/builtin.h"
#include "platform/db.h"

namespace bahi {

QHash<int, qint64> expenseSlotHeads(Database& db) {
    QHash<int, qint64> heads;
    // Ordering by rowid together with the contains check keeps the first stored row of a
    // duplicated Expid; COALESCE turns a Null head into 0.
    Statement st = db.query(QStringLiteral("SELECT Expid, COALESCE(Expposting, 0) FROM ExpenSetup ORDER BY rowid"));
    while (st.next())
        if (!heads.contains(st.toInt(0))) heads.insert(st.toInt(0), st.toInt64(1));
    return heads;
}

qint64 expenseSlotHead(Database& db, int slot) { return expenseSlotHeads(db).value(slot, 0); }

QList<ExpenseSlotRow> expenseSlotRows(Database& db) {
    QList<ExpenseSlotRow> out;
    // Every slot gets a row first, so a slot absent from the file still appears, with stored false
    // and an invalid posting.
    for (int slot = 1; slot <= kExpenseSlotCount; ++slot) out.append({slot, expenseSlotCaption(slot), false, {}, {}});
    Statement st = db.query(QStringLiteral("SELECT Expid, Expposting FROM ExpenSetup"));
    while (st.next()) {
        const int expid = st.toInt(0);
        // An Expid outside 1 to kExpenseSlotCount is skipped, which also keeps out[expid - 1] in
        // range; for a duplicated Expid the row read later overwrites the earlier one.
        if (expid < 1 || expid > kExpenseSlotCount) continue;
        ExpenseSlotRow& row = out[expid - 1];
        row.stored = true;
        row.posting = st.value(1);
        // A Null head leaves headName empty and runs no lookup.
        if (row.posting.isNull() || !row.posting.isValid()) continue;
        Statement head =
            db.query(QStringLiteral("SELECT HeadName FROM AccountHeads WHERE HeadCode = ?"), {row.posting});
        // A code that no AccountHeads row has leaves headName empty.
        if (head.next()) row.headName = head.toText(0);
    }
    return out;
}

ListEntries expenseHeadEntries(Database& db) {
    ListEntries out;
    Statement st = db.query(QStringLiteral("SELECT * FROM AccountHeads"));
    while (st.next()) out.append({st.toText(QStringLiteral("HeadName")), st.toInt64(QStringLiteral("HeadCode"))});
    return out;
}

SaveResult<ExpenseField> setExpensePosting(Database& db, int expid, const QString& caption,
                                           std::optional<qint64> headCode) {
    using Result = SaveResult<ExpenseField>;
    auto refused = [](const QString& message, ExpenseField field, bool critical) {
        Result r = Result::refused(message, field);
        r.title = QStringLiteral("Ok..");
        r.critical = critical;
        return r;
    };
    // The head goes into the slot chosen at Add or Edit, the one the caption box names.
    if (caption.isEmpty() || expid == 0)
        return refused(QStringLiteral("Enter posting desc."), ExpenseField::Slot, false);
    if (!headCode) return refused(QStringLiteral("Please select posting."), ExpenseField::Head, true);
    const QString missing = QStringLiteral("This expense slot is missing from the data file.");
    // The range is checked before the UPDATE, so an out-of-range slot never reaches the table.
    if (expid < 1 || expid > kExpenseSlotCount) return refused(missing, ExpenseField::None, true);
    Transaction tx(db);
    // When no row is updated, the slot's row is missing, and the function returns before commit.
    if (db.run(QStringLiteral("UPDATE ExpenSetup SET Expposting = ? WHERE Expid = ?"), {*headCode, expid}) == 0)
        return refused(missing, ExpenseField::None, true);
    tx.commit();
    // On success the result carries the slot's Expid.
    return Result::done(expid);
}

}  // namespace bahi
