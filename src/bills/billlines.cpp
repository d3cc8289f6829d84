#include "bills/billlines.h"

#include "common/rights.h"
#include "common/runstate.h"
#include "platform/numbers.h"

namespace bahi {

namespace {

StoredLine readLine(const Statement& st, const QString& keyColumn) {
    StoredLine line;
    for (int c = 0; c < st.columnCount(); ++c) line.values.insert(st.columnName(c), st.value(c));
    line.key = st.toInt64(keyColumn);
    return line;
}

}  // namespace

QVariant StoredLine::value(const QString& column) const {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

BillLineStore::BillLineStore(const BillFamily& family, Database& db) : family_(family), db_(&db) {}

qint64 BillLineStore::insert(const BillRef& bill, const LineValues& values) {
    QStringList columns{family_.numberColumn};
    QVariantList params{bill.number};
    if (family_.hasType()) {
        columns << family_.typeColumn;
        params << bill.type;
    }
    for (const auto& [column, value] : values) {
        columns << column;
        params << value;
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    Statement st =
        db().prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(family_.lineTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    st.bindAll(params);
    st.exec();
    return db().lastInsertId();
}

bool BillLineStore::update(const BillRef& bill, qint64 key, const LineValues& values) {
    if (values.isEmpty()) return contains(bill, key);
    QStringList sets;
    QVariantList params;
    for (const auto& [column, value] : values) {
        sets << column + QStringLiteral(" = ?");
        params << value;
    }
    params << key;
    params += billParams(family_, bill);
    Statement st = db().prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4")
            .arg(family_.lineTable, sets.join(QStringLiteral(", ")), family_.lineKey, billWhere(family_).mid(7)));
    st.bindAll(params);
    return st.exec() > 0;
}

bool BillLineStore::remove(const BillRef& bill, qint64 key) {
    QVariantList params{key};
    params += billParams(family_, bill);
    Statement st = db().prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3")
                                    .arg(family_.lineTable, family_.lineKey, billWhere(family_).mid(7)));
    st.bindAll(params);
    return st.exec() > 0;
}

void BillLineStore::removeAll(const BillRef& bill) {
    Statement st = db().prepare(QStringLiteral("DELETE FROM %1%2").arg(family_.lineTable, billWhere(family_)));
    st.bindAll(billParams(family_, bill));
    st.exec();
}

bool BillLineStore::contains(const BillRef& bill, qint64 key) const {
    QVariantList params{key};
    params += billParams(family_, bill);
    Statement st = db().prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3")
                                    .arg(family_.lineTable, family_.lineKey, billWhere(family_).mid(7)));
    st.bindAll(params);
    return st.next();
}

int BillLineStore::count(const BillRef& bill) const {
    Statement st = db().prepare(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(family_.lineTable, billWhere(family_)));
    st.bindAll(billParams(family_, bill));
    st.next();
    return st.toInt(0);
}

QList<StoredLine> BillLineStore::lines(const BillRef& bill) const {
    Statement st = db().prepare(
        QStringLiteral("SELECT * FROM %1%2 ORDER BY %3").arg(family_.lineTable, billWhere(family_), family_.lineKey));
    st.bindAll(billParams(family_, bill));
    QList<StoredLine> out;
    while (st.next()) out << readLine(st, family_.lineKey);
    return out;
}

std::optional<StoredLine> BillLineStore::line(qint64 key) const {
    Statement st =
        db().prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(family_.lineTable, family_.lineKey));
    st.bind(1, key);
    if (!st.next()) return std::nullopt;
    return readLine(st, family_.lineKey);
}

QList<double> BillLineStore::sums(const BillRef& bill, const QStringList& columns) const {
    QStringList parts;
    for (const QString& c : columns) parts << QStringLiteral("COALESCE(SUM(%1), 0)").arg(c);
    Statement st = db().prepare(QStringLiteral("SELECT %1 FROM %2%3")
                                    .arg(parts.join(QStringLiteral(", ")), family_.lineTable, billWhere(family_)));
    st.bindAll(billParams(family_, bill));
    st.next();
    QList<double> out;
    for (int i = 0; i < columns.size(); ++i) out << roundHalfEven(st.toDouble(i), 2);
    return out;
}

void BillLineStore::restore(const BillRef& bill, const QList<StoredLine>& copy) {
    Transaction tx(db());
    removeAll(bill);
    for (const StoredLine& line : copy) {
        QStringList columns;
        QStringList marks;
        QVariantList params;
        for (auto it = line.values.cbegin(); it != line.values.cend(); ++it) {
            columns << it.key();
            marks << QStringLiteral("?");
            params << it.value();
        }
        Statement st = db().prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(family_.lineTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        st.bindAll(params);
        st.exec();
    }
    tx.commit();
}

// ---- BillEntry ---------------------------------------------------------------------------------

BillEntry::BillEntry(const BillFamily& family, DbPtr db) : db_(std::move(db)), store_(family, *db_) {}

qint64 BillEntry::beginNew(int type, const QString& typedNumber) {
    Database& db = store_.db();
    const BillFamily& family = store_.family();
    bill_ = {numberForNewBill(db, family, type, typedNumber), family.hasType() ? type : 0};
    if (!billStored(db, family, bill_)) {
        ProvisionalWrites provisional(db);
        store_.removeAll(bill_);
    }
    active_ = true;
    new_ = true;
    loadedLine_ = 0;
    before_.clear();
    return bill_.number;
}

SaveResult<> BillEntry::beginEdit(const BillRef& bill) {
    if (SaveResult<> right = requireEditRight(); !right) return right;
    if (!billStored(store_.db(), store_.family(), bill))
        return SaveResult<>::refused(QStringLiteral(" Record Not found ..."));
    bill_ = bill;
    active_ = true;
    new_ = false;
    loadedLine_ = 0;
    before_ = store_.lines(bill);
    return SaveResult<>::done(bill.number);
}

// The lines written at each OK of a line are made lasting by the bill's save (ProvisionalWrites).
qint64 BillEntry::storeLine(const LineValues& values) {
    ProvisionalWrites provisional(store_.db());
    if (loadedLine_ != 0) {
        const qint64 key = loadedLine_;
        loadedLine_ = 0;
        return store_.update(bill_, key, values) ? key : 0;
    }
    return store_.insert(bill_, values);
}

bool BillEntry::loadLine(qint64 key) {
    if (!store_.contains(bill_, key)) return false;
    loadedLine_ = key;
    return true;
}

bool BillEntry::deleteLine(qint64 key) {
    if (key == loadedLine_) loadedLine_ = 0;
    ProvisionalWrites provisional(store_.db());
    return store_.remove(bill_, key);
}

void BillEntry::abandon() {
    if (!active_) return;
    if (new_) {
        ProvisionalWrites provisional(store_.db());
        if (!billStored(store_.db(), store_.family(), bill_)) store_.removeAll(bill_);
    } else {
        store_.restore(bill_, before_);
    }
    finish();
}

void BillEntry::finish() {
    active_ = false;
    new_ = false;
    loadedLine_ = 0;
    before_.clear();
}

}  // namespace bahi
