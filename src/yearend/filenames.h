#pragma once
// Names in the year-end writers' folders: whether a name is taken, and naming a file where
// nothing has the name yet.

#include <QString>

namespace bahi {

// Anything has the name: a file, a folder, a link (one that leads nowhere too).
bool nameTaken(const QString& path);
// Gives the file at `from` the name `to` where nothing has that name yet; 0, or the system's
// error number (EEXIST when the name is taken).
int renameNoReplace(const QString& from, const QString& to);

}  // namespace bahi
