/*
 * Keeps the bill-number series and the whole-bill reads and deletes that every bill family shares,
 * building each statement from the family's table and column names and binding the bill's values.
 * billWhere and billParams must stay in step: one placeholder per value, the number first and then
 * the type. A new bill's number is taken past both the stored headers and the numbers that
 * BillEntries rows of running new entries hold. billRevision digests the header (less PrintTag and
 * Tag) and the ordered lines, so an edit or delete can tell when another copy changed the bill.
 */
#include "bills/billfamily.h"

#include "common/posting.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "platform/numbers.h"

#include <cmath>

namespace bahi {

// The leading space lets callers append the result straight after a table name; savedRows strips
// the seven characters " WHERE " to get the bare condition.
QString billWhere(const BillFamily& family) {
    QString where = QStringLiteral(" WHERE %1 = ?").arg(family.numberColumn);
    if (family.hasType()) where += QStringLiteral(" AND %1 = ?").arg(family.typeColumn);
    return where;
}

QVariantList billParams(const BillFamily& family, const BillRef& bill) {
    QVariantList params{bill.number};
    if (family.hasType()) params << bill.type;
    return params;
}

// A family without types gets no filter and no values; otherwise the keys are limited to
// typeColumn = type.
RecordKeys billKeys(const BillFamily& family, int type, DbPtr db) {
    if (!family.hasType()) return RecordKeys(family.headerTable, family.numberColumn, {}, {}, std::move(db));
    return RecordKeys(family.headerTable, family.numberColumn, family.typeColumn + QStringLiteral(" = ?"), {type},
                      std::move(db));
}

qint64 highestBillNumber(Database& db, const BillFamily& family, int type) {
    // COALESCE turns the NULL that MAX gives over no rows into 0, so an empty series starts at 1
    // in nextBillNumber.
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(family.numberColumn, family.headerTable);
    if (family.hasType()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(family.typeColumn);
        return db.scalar(sql, {type}).toLongLong();
    }
    return db.scalar(sql).toLongLong();
}

// The highest number a running new entry of the type holds, 0 when none.
qint64 highestHeldNumber(Database& db, const BillFamily& family, int type) {
    // BillType is 0 for a family without types, which is what beginNew stores there. IsEdit = 0
    // keeps out edit entries, whose numbers belong to bills that are already stored.
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(Number), 0) FROM BillEntries "
                               "WHERE Family = ? AND BillType = ? AND IsEdit = 0"),
                {family.headerTable, family.hasType() ? type : 0})
        .toLongLong();
}

bool numberHeld(Database& db, const BillFamily& family, const BillRef& bill) {
    return db
        .scalar(QStringLiteral("SELECT 1 FROM BillEntries WHERE Family = ? AND BillType = ? AND Number = ? "
                               "AND IsEdit = 0"),
                {family.headerTable, family.hasType() ? bill.type : 0, bill.number})
        .isValid();
}

qint64 nextBillNumber(Database& db, const BillFamily& family, int type) {
    // The larger of the stored and held highs, plus one. Example: stored bills up to 7 and a
    // running entry holding 9 give 10; nothing stored or held gives 1.
    return std::max<qint64>({highestBillNumber(db, family, type), highestHeldNumber(db, family, type), 0}) + 1;
}

bool billStored(Database& db, const BillFamily& family, const BillRef& bill) {
    Statement st = db.prepare(QStringLiteral("SELECT 1 FROM %1%2").arg(family.headerTable, billWhere(family)));
    st.bindAll(billParams(family, bill));
    // True as soon as one header row matches the number (and type).
    return st.next();
}

// Example with the highest stored number 10: a typed "4" that is neither stored nor held gives 4;
// "12" is taken only when keepsTypedNumberAbove is set; "10" and "4.5" fall through to Max + 1
// over stored and held numbers, here 11.
qint64 numberForNewBill(Database& db, const BillFamily& family, int type, const QString& typedNumber) {
    const QString text = typedNumber.trimmed();
    if (readsAsNumber(text)) {
        const double value = leadingNumber(text);
        const double highest = double(highestBillNumber(db, family, type));
        if (value >= 1 && value == std::floor(value)
            && (value < highest || (family.keepsTypedNumberAbove && value > highest))
            && !billStored(db, family, {qint64(value), type}) && !numberHeld(db, family, {qint64(value), type}))
            return qint64(value);
    }
    return nextBillNumber(db, family, type);
}

qint64 billTrNo(Database& db, const BillFamily& family, const BillRef& bill) {
    // Only a family whose type is its book type narrows the voucher lookup by the type; any other
    // family passes a null QVariant there.
    return findVoucherTrNo(db, family.vrType, bill.number, family.typeIsBookType ? QVariant(bill.type) : QVariant());
}

QByteArray billRevision(Database& db, const BillFamily& family, const BillRef& bill) {
    // An empty result marks a missing bill.
    if (!billStored(db, family, bill)) return {};
    // The header's columns but the marks that printing and the bazaar ledger set.
    QStringList columns;
    {
        // WHERE 0 yields no rows but still gives the table's column names.
        Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(family.headerTable));
        for (int c = 0; c < st.columnCount(); ++c) {
            const QString name = st.columnName(c);
            if (name.compare(QLatin1String("PrintTag"), Qt::CaseInsensitive) != 0
                && name.compare(QLatin1String("Tag"), Qt::CaseInsensitive) != 0)
                columns << name;
        }
    }
    const QVariantList params = billParams(family, bill);
    const QByteArray header =
        rowsDigest(db,
                   QStringLiteral("SELECT %1 FROM %2%3")
                       .arg(columns.join(QStringLiteral(", ")), family.headerTable, billWhere(family)),
                   params);
    // The lines are ordered by their key, so the digest does not depend on the order in which the
    // rows come back.
    const QByteArray lines = rowsDigest(
        db, QStringLiteral("SELECT * FROM %1%2 ORDER BY %3").arg(family.lineTable, billWhere(family), family.lineKey),
        params);
    return header + lines;
}

QString billChangedMessage(qint64 number, const QString& done) {
    return QStringLiteral(
               "Bill No. %1 was changed by another copy of the program since it was opened. Nothing was %2; "
               "open the bill again to see it as it is now.")
        .arg(number)
        .arg(done);
}

void deleteBillRows(Database& db, const BillFamily& family, const BillRef& bill) {
    Transaction tx(db);
    const qint64 trNo = billTrNo(db, family, bill);
    // The lines go before the header, both under the same number and type condition, and then the
    // Ledger rows under the TrNo read before them.
    for (const QString& table : {family.lineTable, family.headerTable}) {
        Statement st = db.prepare(QStringLiteral("DELETE FROM %1%2").arg(table, billWhere(family)));
        st.bindAll(billParams(family, bill));
        st.exec();
    }
    deleteLedgerTransaction(db, trNo);
    tx.commit();
}

SaveResult<> deleteBillChecked(Database& db, const BillFamily& family, const BillRef& bill,
                               const QByteArray& shownRevision) {
    // The right is checked before any transaction is opened; without it nothing is read.
    if (SaveResult<> right = requireDeleteRight(); !right) return right;
    Transaction tx(db);
    if (!billStored(db, family, bill)) return SaveResult<>::refused(QStringLiteral(" Record Not found ..."));
    // An empty shownRevision skips the comparison, so callers that noted no revision delete
    // whatever is stored.
    if (!shownRevision.isEmpty() && billRevision(db, family, bill) != shownRevision)
        return SaveResult<>::refused(billChangedMessage(bill.number, QStringLiteral("deleted")));
    deleteBillRows(db, family, bill);
    tx.commit();
    return SaveResult<>::done(bill.number);
}

}  // namespace bahi
