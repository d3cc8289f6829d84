#pragma once
// The small masters: salesmen (salesman), sub-categories of products under main categories
// (MastCategory, MastMainCategory), the product categories kept by number and name (the category
// rows: the number is category.Id, the key the products store, and the name category.Descr) and
// the districts (MastDisit). Every typed value reaches SQL as a bound parameter; each save and
// delete is one transaction.

#include "common/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

// A row of a small master: its key and its name (empty when Null).
struct NamedRow {
    qint32 key = 0;
    QString name;
};

// ---- salesmen ---------------------------------------------------------------------
// Every salesman in the table's order.
QList<NamedRow> allSalesmen(Database& db);
std::optional<NamedRow> loadSalesman(Database& db, qint32 salemanid);
inline constexpr char kSalesmanNotEntered[] = "Unit Not Entered...";
// Inserts (id 0) or renames the salesman; the name is stored as typed. Empty: "Unit Not
// Entered..." ("Warning ...").
SaveResult<int> saveSalesman(Database& db, const QString& name, qint32 salemanid);
SaveResult<int> deleteSalesman(Database& db, qint32 salemanid);

// ---- sub-categories -----------------------------------------------------------------
struct SubCategoryRow {
    qint32 Id = 0;
    QString Descr;
    QString mainCate;  // the main category's description (the full list only)
};
// Main categories by description: Descr in capitals, Id.
QList<NamedRow> mainCategories(Database& db);
// Every sub-category whose main category exists, by description, with that main category.
QList<SubCategoryRow> allSubCategories(Database& db);
// The sub-categories of one main category (grouped by description and Id).
QList<SubCategoryRow> subCategoriesOf(Database& db, qint32 mainCate);
// The sub-categories whose description begins with the prefix (literally), whatever their main
// category, grouped by Id.
QList<SubCategoryRow> subCategoriesByPrefix(Database& db, const QString& prefix);
std::optional<SubCategoryRow> loadSubCategory(Database& db, qint32 id);
enum class SubCategoryField { None, Descr, Main };
inline constexpr char kSubCategoryInvalid[] = "Invalid Entered...";
// Inserts (id 0) or changes the sub-category; refused with "Invalid Entered..." (critical,
// "Warning ...") for an empty description or no main category.
SaveResult<SubCategoryField> saveSubCategory(Database& db, const QString& descr, std::optional<qint32> mainCate,
                                             qint32 id);

// ---- categories by number and name -----------------------------------------------------
// Every category in the table's order (key: the number, name: the name).
QList<NamedRow> allNumberedCategories(Database& db);
// The categories whose names begin with the prefix (literally, ignoring case), in table order.
QList<NamedRow> numberedCategoriesByPrefix(Database& db, const QString& prefix);
std::optional<NamedRow> loadNumberedCategory(Database& db, qint32 cateno);
inline constexpr char kCategoryNotEntered[] = "Category Not Entered...";
inline constexpr char kCategoryInUse[] = "Record In Use !.....";
// Inserts (0) or renames the category, the name stored in capitals. Empty: "Category Not
// Entered..." ("Warning ...").
SaveResult<int> saveNumberedCategory(Database& db, const QString& name, qint32 cateno);
// Refused with "Record In Use !....." (critical, "Warning") while a product names the category.
SaveResult<int> deleteNumberedCategory(Database& db, qint32 cateno);

// ---- districts ----------------------------------------------------------------------------
// Every district in the table's order, the names in capitals.
QList<NamedRow> allDistricts(Database& db);
std::optional<NamedRow> loadDistrict(Database& db, qint32 idDist);
inline constexpr char kDistrictNotEntered[] = "Distt. Not Entered...";
inline constexpr char kDistrictInUse[] = "Cannot be deleted.";
// True when a station names the district (MastStation.DisttId).
bool districtInUse(Database& db, qint32 idDist);
SaveResult<int> saveDistrict(Database& db, const QString& name, qint32 idDist);
// Refused with "Cannot be deleted." (critical, "Warning ...") while a station names the district.
SaveResult<int> deleteDistrict(Database& db, qint32 idDist);

}  // namespace bahi
