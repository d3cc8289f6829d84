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

// A row of a small master: its key and its name (empty when Null).
struct NamedRow {
    qint32 key = 0;
    QString name;
};

// ---- salesmen ---------------------------------------------------------------------
// Every salesman in the table's order.
QList<NamedRow> allSalesmen();
std::optional<NamedRow> loadSalesman(qint32 salemanid);
inline constexpr char kSalesmanNotEntered[] = "Unit Not Entered...";
// Inserts (id 0) or renames the salesman; the name is stored as typed. Empty: "Unit Not
// Entered..." ("Warning ...").
SaveResult<int> saveSalesman(const QString& name, qint32 salemanid);
SaveResult<int> deleteSalesman(qint32 salemanid);

// ---- sub-categories -----------------------------------------------------------------
struct SubCategoryRow {
    qint32 Id = 0;
    QString Descr;
    QString mainCate;  // the main category's description (the full list only)
};
// Main categories by description: Descr in capitals, Id.
QList<NamedRow> mainCategories();
// Every sub-category whose main category exists, by description, with that main category.
QList<SubCategoryRow> allSubCategories();
// The sub-categories of one main category (grouped by description and Id).
QList<SubCategoryRow> subCategoriesOf(qint32 mainCate);
// The sub-categories whose description begins with the prefix (literally), whatever their main
// category, grouped by Id.
QList<SubCategoryRow> subCategoriesByPrefix(const QString& prefix);
std::optional<SubCategoryRow> loadSubCategory(qint32 id);
enum class SubCategoryField { None, Descr, Main };
inline constexpr char kSubCategoryInvalid[] = "Invalid Entered...";
// Inserts (id 0) or changes the sub-category; refused with "Invalid Entered..." (critical,
// "Warning ...") for an empty description or no main category.
SaveResult<SubCategoryField> saveSubCategory(const QString& descr, std::optional<qint32> mainCate, qint32 id);

// ---- categories by number and name -----------------------------------------------------
// Every category in the table's order (key: the number, name: the name).
QList<NamedRow> allNumberedCategories();
// The categories whose names begin with the prefix (literally, ignoring case), in table order.
QList<NamedRow> numberedCategoriesByPrefix(const QString& prefix);
std::optional<NamedRow> loadNumberedCategory(qint32 cateno);
inline constexpr char kCategoryNotEntered[] = "Category Not Entered...";
inline constexpr char kCategoryInUse[] = "Record In Use !.....";
// Inserts (0) or renames the category, the name stored in capitals. Empty: "Category Not
// Entered..." ("Warning ...").
SaveResult<int> saveNumberedCategory(const QString& name, qint32 cateno);
// Refused with "Record In Use !....." (critical, "Warning") while a product names the category.
SaveResult<int> deleteNumberedCategory(qint32 cateno);

// ---- districts ----------------------------------------------------------------------------
// Every district in the table's order, the names in capitals.
QList<NamedRow> allDistricts();
std::optional<NamedRow> loadDistrict(qint32 idDist);
inline constexpr char kDistrictNotEntered[] = "Distt. Not Entered...";
inline constexpr char kDistrictInUse[] = "Cannot be deleted.";
// True when a station names the district (MastStation.DisttId).
bool districtInUse(qint32 idDist);
SaveResult<int> saveDistrict(const QString& name, qint32 idDist);
// Refused with "Cannot be deleted." (critical, "Warning ...") while a station names the district.
SaveResult<int> deleteDistrict(qint32 idDist);

}  // namespace bahi
