#include "common/entryowner.h"

#include "platform/db.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace bahi {

namespace {

// The owners of this process that have not ended. Never destroyed: the run's owners end with
// the other statics, in no order.
QSet<QString>& liveTokens() {
    static auto* tokens = new QSet<QString>;
    return *tokens;
}

QString lockFileOf(const QString& folder, const QString& token) {
    return QDir(folder).filePath(token + QStringLiteral(".lock"));
}

// The process id a token carries after its last "-" (0 for a token without one).
qint64 processOf(const QString& token) {
    const qsizetype dash = token.lastIndexOf(u'-');
    bool ok = false;
    const qint64 pid = dash < 0 ? 0 : token.mid(dash + 1).toLongLong(&ok);
    return ok ? pid : 0;
}

// How long an owner's take of its lock waits for a probe that holds it for a moment.
constexpr int kProbeWaitMs = 200;

// Whether the owner of a token whose lock is not held still runs: an owner of this process
// while it lives, an owner of another while that process runs.
bool ownerProcessRuns(const QString& token) {
    const qint64 pid = processOf(token);
    if (pid <= 0) return false;
    if (pid == qint64(::getpid())) return liveTokens().contains(token);
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

EntryOwner::EntryOwner(const QString& lockFolder)
    : folder_(lockFolder),
      token_(QUuid::createUuid().toString(QUuid::Id128) + u'-' + QString::number(qint64(::getpid()))) {
    liveTokens().insert(token_);
    holdLock();
}

EntryOwner::~EntryOwner() {
    // No other copy ever takes this token's lock, so its file goes with it.
    if (lock_) lock_->removeFileWhileHeld();
    liveTokens().remove(token_);
}

bool EntryOwner::holdLock() {
    if (lock_ && lock_->namesHeldFile()) return true;
    // Never taken, or its file or folder is gone (or another file put in its place): the file the
    // name gives now is taken before the old lock goes, so the owner is never without one.
    if (QDir().mkpath(folder_)) {
        const QString path = lockFileOf(folder_, token_);
        auto lock = std::make_unique<FileLock>(path);
        // Nobody else takes this token's lock: what keeps it out is another copy's probe, which
        // holds it for a moment only.
        QElapsedTimer waited;
        waited.start();
        while (!lock->held() && lock->heldElsewhere() && waited.elapsed() < kProbeWaitMs) {
            QThread::usleep(500);
            lock = std::make_unique<FileLock>(path);
        }
        if (lock->held()) {
            lock_ = std::move(lock);
            return true;
        }
    }
    // The new one cannot be taken now: the old, while held, goes on keeping the owner's entries
    // (it is taken again at the next entry). Only an owner that holds none fails.
    return lock_ && lock_->held();
}

QString EntryOwner::lockProblem() const {
    return QStringLiteral(
               "This copy of the program cannot hold its lock in the folder %1, which keeps apart the bills "
               "that copies of the program enter at once, so no entry was started. See that the folder can "
               "be made and written beside the data file, then try again.")
        .arg(QDir::toNativeSeparators(folder_));
}

namespace {

QHash<QString, std::shared_ptr<EntryOwner>>& runOwners() {
    static QHash<QString, std::shared_ptr<EntryOwner>> owners;
    return owners;
}

}  // namespace

QString EntryOwner::lockFolderOf(Database& db) {
    const QString path = db.path();
    const QString folder = path.isEmpty() || path.startsWith(u':') ? QDir::tempPath() : QFileInfo(path).absolutePath();
    return QDir(folder).filePath(QStringLiteral("entries"));
}

EntryOwner& EntryOwner::forFile(Database& db) {
    const QString folder = lockFolderOf(db);
    std::shared_ptr<EntryOwner>& owner = runOwners()[folder];
    if (!owner) owner = std::make_shared<EntryOwner>(folder);
    return *owner;
}

void EntryOwner::releaseRunOwners() { runOwners().clear(); }

bool EntryOwner::running(const QString& lockFolder, const QString& token) {
    if (token.isEmpty() || token.contains(u'/') || token.contains(u'\\') || token.startsWith(u'.')) return false;
    switch (FileLock::probe(lockFileOf(lockFolder, token))) {
    case FileLock::Probe::Held: return true;
    // A lock file nobody holds, or none (removed, or its folder, or no folder to hold one), is
    // no proof that its owner is gone: its file may have been removed and another put in its
    // place (a folder restored from a copy) that the owner takes only at its next entry. The
    // owner has ended once its process has too.
    case FileLock::Probe::Free:
    case FileLock::Probe::Missing: return ownerProcessRuns(token);
    case FileLock::Probe::Unreadable: return true;  // no proof either way: its entries are kept
    }
    return true;
}

QString entryLockProblem(Database& db) {
    EntryOwner& owner = EntryOwner::forFile(db);
    return owner.holdLock() ? QString() : owner.lockProblem();
}

}  // namespace bahi
