#pragma once
// The keys a record screen moves through: the numbers (or dates) of one table's records within
// the screen's scope (such as one sale type). Browsing, Find, the number of a new record and the
// record conditions of the button modes all read them here.
//
// A screen builds one with its table, its key column and, where it has one, a scope condition
// with "?" parameters, e.g. RecordKeys("Sale", "Vrno", "saletype=?", {SaleType}). The table,
// column and condition are the program's own fixed text; values are always bound.

#include "platform/db.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace bahi {

class RecordKeys {
public:
    RecordKeys() = default;
    // db: the file to read; a null handle reads the run's data file (DataDb) at each call.
    RecordKeys(const QString& table, const QString& keyColumn, const QString& scope = {},
               const QVariantList& scopeParams = {}, DbPtr db = nullptr);

    bool isValid() const { return !table_.isEmpty(); }

    // Each gives an invalid QVariant when there is no such record.
    QVariant first() const;
    QVariant last() const;
    QVariant before(const QVariant& key) const;  // the largest key below
    QVariant after(const QVariant& key) const;   // the smallest key above
    bool exists(const QVariant& key) const;
    bool any() const;
    // The number of a new record: the largest key plus 1, and 1 when there is none (never below 1).
    qint64 nextNumber() const;

private:
    QVariant aggregate(const QString& function, const QString& extra = {}, const QVariant& key = {}) const;
    DbPtr database() const;
    QString where(const QString& extra) const;

    QString table_;
    QString keyColumn_;
    QString scope_;
    QVariantList scopeParams_;
    DbPtr db_;
};

// Reads a typed record number as Find does: nothing unless the text reads as a number; a whole
// number comes back as qint64, any other number as double (and then matches no record number).
std::optional<QVariant> typedRecordNumber(const QString& text);

}  // namespace bahi
