#pragma once
// The running copy of the program as the owner of the bill entries it has open. Bill entries
// (bills/billlines.h) are registered under their owner's token; the start-up asks here whether
// this copy may take entries at all.

#include "platform/filelock.h"

#include <QString>

#include <memory>

namespace bahi {

class Database;

// A running copy of the program, as the owner of its entries. It holds a lock file beside the
// data file ("entries/<token>.lock") for its whole life through the platform's FileLock, which
// the system lets go when the copy ends, however it ends: a copy whose lock is held is running.
// A lock that is not held proves nothing by itself, since its file may have been removed, or its
// folder, or another file put in its place (a folder restored from a copy), and the owner takes
// it again only at its next entry: the owner counts as ended only once its lock is not held and
// its process has ended too (the token carries the process id). So a running copy's entries are
// never taken from it, and a killed copy's are free at once; a process id the system has given
// to another program keeps them only while that program runs. An owner that ends removes its
// lock file. The program has one owner per data-file folder (forFile); tests make their own to
// stand for other copies.
class EntryOwner {
public:
    explicit EntryOwner(const QString& lockFolder);
    ~EntryOwner();
    EntryOwner(const EntryOwner&) = delete;
    EntryOwner& operator=(const EntryOwner&) = delete;

    QString token() const { return token_; }
    QString lockFolder() const { return folder_; }
    // Holds the lock, taking it again when its file or folder is gone or another file is in its
    // place (the new lock taken before the old goes, waiting a moment for a probe that holds it).
    // While the new one cannot be taken the old one is kept; false only when the owner holds none
    // and cannot take one (the folder cannot be made or written: "entries" is a file, say).
    bool holdLock();
    // Why no entry can start while the lock cannot be held.
    QString lockProblem() const;

    // The run's owner for the folder of the data file.
    static EntryOwner& forFile(Database& db);
    // The folder of the entry locks of a data file: "entries" beside it.
    static QString lockFolderOf(Database& db);
    // Lets go of the run's owners (a program folder that is about to go: the tests'). An entry
    // still open keeps its registration; nothing else changes.
    static void releaseRunOwners();
    // True while the copy with the token runs: it holds its lock, or its process still runs.
    static bool running(const QString& lockFolder, const QString& token);

private:
    QString folder_;
    QString token_;
    std::unique_ptr<FileLock> lock_;
};

// Empty when the run can hold its entry lock beside the data file; otherwise the message that
// says why no bill can be entered (for the start-up to show).
QString entryLockProblem(Database& db);

}  // namespace bahi
