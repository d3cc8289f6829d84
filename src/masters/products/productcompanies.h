#pragma once
// Product companies (CompanyInstall): the makers under which the firm buys and sells products,
// each with a number (Max + 1, taken inside the save), a name and an alias of at most seven
// characters. A company that has products is never deleted. Every typed value reaches SQL as a
// bound parameter; each save and delete is one transaction.

#include "common/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

struct ProductCompanyRow {
    qint32 CompNo = 0;
    QString CompName;   // empty when Null
    QString CompAlias;  // empty when Null
    QString CompDis;    // as the list shows it; empty when Null
};

inline constexpr int kCompanyAliasLength = 7;

// Every product company in name order.
QList<ProductCompanyRow> allProductCompanies(Database& db);
// The company with the number; nothing when there is none.
std::optional<ProductCompanyRow> loadProductCompany(Database& db, qint32 compNo);

enum class CompanyField { None, Name, Alias };

inline constexpr char kCompanyNotEntered[] = "Company not entered";
inline constexpr char kAliasNotEntered[] = "Alias not entered";
inline constexpr char kCompanyInUse[] = "Record In Use !........";

// Inserts a company under the next number (compNo 0) or updates the company with the number.
// Name and alias are stored as typed; blanks alone are refused: "Company not entered" (critical,
// "Warning !...") for the name, "Alias not entered" (the program's title) for the alias.
SaveResult<CompanyField> saveProductCompany(Database& db, const QString& name, const QString& alias, qint32 compNo);
// Deletes the company; refused with "Record In Use !........" (critical, "Warning ....") while a
// product belongs to it.
SaveResult<CompanyField> deleteProductCompany(Database& db, qint32 compNo);

}  // namespace bahi
