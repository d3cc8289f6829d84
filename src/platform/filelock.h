#pragma once
// Locks that the system lets go with their holder.
//
// A FileLock is an advisory lock (flock) held on a lock file while the object lives. The
// operating system lets it go when the holder's process ends, however it ends, so a lock is
// never stale and never taken over: a lock file that nobody holds, whatever it holds (empty,
// a process id, any date), blocks nothing. The lock belongs to one open of the file, so two
// holders in one process keep each other out as two processes do.
//
// A lock file of a name that many take in turn is never removed: removing it would let a new
// taker lock a new file of that name while the old holder still holds the removed one. A file
// of a name only one holder ever takes (a run's own token) may be removed by its holder while
// it holds it (removeFileWhileHeld); a taker only counts as holding when the name still
// names the file it locked, so nobody can hold a file that is gone.
//
//   FileLock lock(folder.filePath(".newyear-1.lock"));
//   if (!lock.held()) return lock.heldElsewhere() ? busy : cannotMake;
//
// A lock file is opened without waiting on it, and without following a symbolic link at its name.
// A name that gives no plain file (a named pipe, a socket, a device, a folder or a symbolic link
// of any kind) is a lock that cannot be used: not held, and held by no one (notPlainFile), and
// no file is made for it; a probe finds it Unreadable.
//
// The folder of a lock file must be on this machine: copies of the program on other machines
// sharing the folder over a network are not kept apart.

#include <QString>

namespace bahi {

class FileLock {
public:
    // Exclusive: one holder at a time. Shared: any number of shared holders at once, while no
    // one holds it exclusively.
    enum class Kind { Exclusive, Shared };

    // Tries once, without waiting; the lock file is made when missing.
    explicit FileLock(const QString& path, Kind kind = Kind::Exclusive);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Not held because someone holds it now (false when held, or when the file could not be
    // made or opened: see problem()).
    bool heldElsewhere() const { return heldElsewhere_; }
    // Not held exclusively because others hold it shared (and nobody exclusively).
    bool heldElsewhereShared() const { return heldElsewhereShared_; }
    // Why the lock file could not be made or opened; empty otherwise.
    QString problem() const { return problem_; }
    // The system's error number behind problem(); 0 when there is none (or the name gives no
    // plain file).
    int error() const { return error_; }
    // Not held because the name gives no plain file (problem() says so).
    bool notPlainFile() const { return notPlainFile_; }
    QString path() const { return path_; }
    // While held: whether the path still names the file held (it was not removed or replaced).
    bool namesHeldFile() const;
    // Removes the lock file, then lets the lock go. Only for a lock file no one else ever takes
    // as its holder; nothing when not held.
    void removeFileWhileHeld();
    // Lets the lock go now, also while a program started a moment before still shares the open
    // of the file; nothing when not held.
    void release();

    enum class Probe { Free, Held, Missing, Unreadable };
    // Whether anyone holds the lock file exclusively now: taken shared and let go at once, the
    // file never made.
    static Probe probe(const QString& path);

private:
    QString path_;
    QString problem_;
    int error_ = 0;
    int fd_ = -1;
    bool heldElsewhere_ = false;
    bool heldElsewhereShared_ = false;
    bool notPlainFile_ = false;
};

}  // namespace bahi
