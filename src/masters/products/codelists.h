#pragma once
// The code-and-description lists kept on one screen: the product categories (category) and the
// stations of the parties (MastStation), both an Id and a Descr. The caller names the list in
// MasterTable; only these two names are taken (in any case), anything else names no list and the
// screen opens nothing. Every typed value reaches SQL as a bound parameter; each save is one
// transaction. No list row is deleted here.

#include "common/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

enum class CodeList { Category, Station };

// The list that MasterTable names: "category" or "MastStation", compared ignoring case.
std::optional<CodeList> codeListNamed(const QString& masterTable);
// The table's name as the data file spells it.
QString codeListTable(CodeList list);
// The screen's title: "CATEGORY INSTALL" for exactly "category", "STATION INSTALL" for exactly
// "MastStation", the design text "XXXXXXXXXXXXXXXXXX" for any other spelling.
QString codeListTitle(const QString& masterTable);
// Why the screen opens nothing for this MasterTable (empty when it names a list).
QString codeListRefusal(const QString& masterTable);

struct CodeRow {
    qint32 Id = 0;
    QString Descr;  // empty when Null
};

// Every row by description (rows of one description in Id order).
QList<CodeRow> codeRows(Database& db, CodeList list);
// The rows whose description begins with the prefix (matched literally, ignoring case), by Id.
QList<CodeRow> codeRowsByPrefix(Database& db, CodeList list, const QString& prefix);
std::optional<CodeRow> loadCodeRow(Database& db, CodeList list, qint32 id);

inline constexpr char kCodeInvalidEntry[] = "Invalid Entry ...";

// Inserts a row (id 0) or changes the description of the row with the id; the description is
// stored as typed. An empty description is refused with "Invalid Entry ..." (critical,
// "Warning ...").
SaveResult<int> saveCodeRow(Database& db, CodeList list, const QString& descr, qint32 id);

}  // namespace bahi
