#pragma once
// Units in which products are counted (UnitInstall), each with its multi factor, which the sale
// lines read as the product's packing. A unit that a product names is never deleted. Every typed
// value reaches SQL as a bound parameter; each save and delete is one transaction.

#include "common/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

struct UnitRow {
    qint32 unitid = 0;
    QString unitname;  // empty when Null
    QString mf;        // the factor as the list shows it: plain number, empty when Null
};

// The units whose names begin with the prefix (matched literally, ignoring case; an empty
// prefix gives every unit), in the table's order.
QList<UnitRow> unitsByPrefix(Database& db, const QString& prefix);
// The unit with the id; its factor reads "0" when Null. Nothing when there is none.
std::optional<UnitRow> loadUnit(Database& db, qint32 unitid);
// The multi factor of a unit (0 when the unit or its factor is missing).
double unitFactor(Database& db, qint32 unitid);

enum class UnitField { None, Name, Factor };

inline constexpr char kUnitNotEntered[] = "Unit Not Entered...";
inline constexpr char kUnitNotNumeric[] = "Unit Not Entered In Numeric...";
inline constexpr char kUnitInUse[] = "Cannot be deleted?";

// Inserts a unit (unitid 0) or updates the unit with the id. The name is stored as typed (only
// an empty name is refused); the factor must read as a plain number and is stored as that number.
// Refused with "Unit Not Entered..." (name or factor empty) or "Unit Not Entered In Numeric...".
SaveResult<UnitField> saveUnit(Database& db, const QString& unitname, const QString& factor, qint32 unitid);
// Deletes the unit; refused with "Cannot be deleted?" while a product names it.
SaveResult<UnitField> deleteUnit(Database& db, qint32 unitid);

}  // namespace bahi
