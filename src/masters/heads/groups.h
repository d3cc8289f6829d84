#pragma once
// Account groups: each head belongs to one group, and each group to one section of the
// final accounts. Groups 1 to 26 come with the data file and are never deleted.

#include "common/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace bahi {

class Database;

// The highest code of the built-in groups; no group up to it can be deleted.
inline constexpr int kLastBuiltInGroup = 26;

struct GroupRecord {
    int code = 0;
    QString name;     // as stored
    int section = 0;  // GpCat: 1 trading, 2 profit and loss, 3 balance sheet; 0 for anything else
};

// The caption of a section: "Trading A/c", "Profit & Loss A/c", "Balance Sheet"; empty otherwise.
QString groupSectionCaption(int section);

std::optional<GroupRecord> readGroup(Database& db, int code);
// Every group in the order the table keeps them (by code).
QList<GroupRecord> allGroups(Database& db);
// Every group in order of name.
QList<GroupRecord> groupsByName(Database& db);
// The groups whose names begin with a find box's text (trimmed; compared as the find boxes
// compare, without ', [ and ], literally and without regard to case), in order of name.
QList<GroupRecord> groupsByName(Database& db, const QString& findText);

// Codes for browsing; 0 when there is no such group.
int firstGroupCode(Database& db);
int lastGroupCode(Database& db);
int previousGroupCode(Database& db, int code);  // the largest code below
int nextGroupCode(Database& db, int code);      // the smallest code above

enum class GroupField { None, Name, Section };

// A save of a group: its key is the saved group's code; refusals are titled "Warning ...".
using GroupSaveResult = SaveResult<GroupField>;

// Inserts a new group (code 0) or updates the group with the code. The name is stored
// exactly as typed. Messages: "Please fill Group name ", "Please fill Group Type ".
GroupSaveResult saveGroup(Database& db, int code, const QString& name, int section);
// Updates the group with the code, never inserts: "This group no longer exists." when no group
// has the code (0 included).
GroupSaveResult updateGroup(Database& db, int code, const QString& name, int section);

// Deletes the group with the code unless it is built in or holds heads ("This group cannot be
// delete.", critical, "Warning ..."). The key of a delete is the group to show afterwards: the
// largest code below, else the smallest left; 0 when no group is left.
SaveResult<> deleteGroup(Database& db, int code);

}  // namespace bahi
