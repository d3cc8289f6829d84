#pragma once
// The words for a failure to write in a folder of the books (a backup's folder, the program
// folder of a new year, of a book opened or carried into): one table of the system's errors that
// say the disk is full or the folder cannot be written, shared by every writer of the books, so
// that a full disk is told as full whichever call met it.

#include <QString>

class QFileDevice;

namespace bahi {

class DbError;

// "the disk is full" or "the folder cannot be written" for a system error number that says so;
// empty for any other.
QString folderCause(int error);
// The cause of a failed write, in words: folderCause, or the system's text for any other error.
QString writeCause(int error);
// The cause of the engine's failure to write a file in the folder: the system's error behind it
// where the engine kept one, else the engine's own code (the disk asked when that code may hide
// a full disk), else its message.
QString writeCause(const DbError& e, const QString& folder);
// Whether the engine failed to write a file in the folder for want of room (writeCause says the
// disk is full).
bool failedForRoom(const DbError& e, const QString& folder);
// The cause of a file's failed write: a write refused for want of room is the disk full.
QString writeCause(const QFileDevice& file);

}  // namespace bahi
