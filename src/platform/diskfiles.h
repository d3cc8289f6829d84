#pragma once
// Names in the program's folders: whether a name is taken, naming a file where nothing has the
// name yet, and putting what was written, names too, on the disk.

#include <QString>

#include <functional>

namespace bahi {

// Anything has the name: a file, a folder, a link (one that leads nowhere too).
bool nameTaken(const QString& path);
// Gives the file at `from` the name `to` where nothing has that name yet; 0, or the system's
// error number (EEXIST when the name is taken).
int renameNoReplace(const QString& from, const QString& to);

// Gives the file at `from` the name `to` and puts the name on the disk, its folder synced, so
// that a power cut never leaves what is later saved in the file under `from`. A file at `to` is
// replaced only with replace. Where the folder cannot be synced, the file goes back under `from`
// (and stays at `to` where that fails too); 0, or the system's error number of the naming or the
// sync.
int nameOnDisk(const QString& from, const QString& to, bool replace = false);

// Puts what was written to the file or folder open at fd on the disk; 0, or the system's error
// number.
int syncToDisk(int fd);
// Puts what was written to the file at the path on the disk; 0, or the system's error number.
int syncFile(const QString& path);
// Puts the folder's names on the disk (a file just named in it); 0, or the system's error
// number. A folder that cannot be opened to sync it, or a file system that does not sync
// folders, leaves it to the system, as the engine does for its journals.
int syncFolder(const QString& folder);

// For tests: what the program calls to put a file or folder on the disk, given the open
// descriptor and giving 0 or the system's error number (fsync until replaced); an empty function
// puts fsync back.
void replaceDiskSyncForTests(std::function<int(int fd)> sync);

}  // namespace bahi
