#include "yearend/yearendlock.h"

#include "common/runstate.h"
#include "platform/programfolder.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <algorithm>

namespace bahi {

namespace {

// A lock file that names no holder a second after it was made: a copy killed between making the
// file and writing its process id into it, which nobody would ever take away. A live holder
// writes its id at once, so the wait is for one that is writing it now. True also when the file
// went away meanwhile (its holder let it go).
bool heldByNobody(QLockFile& lock, const QString& file) {
    const QDeadlineTimer deadline(1500);
    for (;;) {
        qint64 pid = 0;
        QString host, app;
        if (lock.getLockInfo(&pid, &host, &app)) return false;
        const QFileInfo info(file);
        if (!info.exists() || info.lastModified().msecsTo(QDateTime::currentDateTime()) >= 1000) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
}

}  // namespace

HeldLock::HeldLock(const QString& file) : file_(file) {
    // A copy killed while it took over a stale lock leaves that lock's ".rmlock" (QLockFile's
    // lock on the taking over) beside it, or the ".rmlock" of an ".rmlock"; with its id still
    // unwritten it would keep the stale lock from being taken over for half a minute, and it
    // would stay there for good. Each is a lock like this one: taken over at once when its
    // holder is gone, then removed; the longest name first. One held now is left to its holder.
    const QFileInfo lockInfo(file);
    QStringList takingOver =
        lockInfo.dir().entryList({lockInfo.fileName() + QStringLiteral(".rmlock*")}, QDir::Files | QDir::Hidden);
    std::sort(takingOver.begin(), takingOver.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : takingOver) {
        const HeldLock cleared(lockInfo.dir().filePath(name));
    }
    auto lock = std::make_unique<QLockFile>(file);
    lock->setStaleLockTime(0);  // stale only when the holder's process is gone
    bool taken = lock->tryLock(0);
    if (!taken && lock->error() == QLockFile::LockFailedError && heldByNobody(*lock, file)) {
        lock->removeStaleLockFile();
        taken = lock->tryLock(0);
    }
    if (taken)
        lock_ = std::move(lock);
    else
        heldElsewhere_ = lock->error() == QLockFile::LockFailedError;
}

HeldLock::~HeldLock() = default;  // QLockFile unlocks and removes its file

namespace {

QString stepFileName(YearEndStep step) {
    switch (step) {
    case YearEndStep::NewYear: return QStringLiteral(".newyear-%1.lock");
    case YearEndStep::BalanceCarryForward: return QStringLiteral(".balances-%1.lock");
    case YearEndStep::StockCarryForward: return QStringLiteral(".stock-%1.lock");
    case YearEndStep::Reposting: return QStringLiteral(".reposting-%1.lock");
    }
    return {};
}

// What the step does, as the messages name it.
QString stepDoing(YearEndStep step) {
    switch (step) {
    case YearEndStep::NewYear: return QStringLiteral("creating the next financial year");
    case YearEndStep::BalanceCarryForward: return QStringLiteral("carrying the balances forward");
    case YearEndStep::StockCarryForward: return QStringLiteral("carrying the stock forward");
    case YearEndStep::Reposting: return QStringLiteral("reposting the books");
    }
    return {};
}

}  // namespace

QString stepBusyMessage(YearEndStep step) {
    return QStringLiteral(
               "Another copy of the program is %1 for this company now. Nothing was done here; try "
               "again when it has finished.")
        .arg(stepDoing(step));
}

YearEndLock::YearEndLock(YearEndStep step) : step_(step), lock_(programFile(stepFileName(step).arg(Company_id))) {}

SaveResult<> YearEndLock::refusal(const QString& title) const {
    SaveResult<> r = SaveResult<>::refused(
        lock_.heldElsewhere()
            ? stepBusyMessage(step_)
            : QStringLiteral("The lock file %1 could not be made in the program folder, so %2 was not started. "
                             "See that the folder can be written, then try again.")
                  .arg(QDir::toNativeSeparators(lock_.file()), stepDoing(step_)));
    r.title = title;
    return r;
}

}  // namespace bahi
