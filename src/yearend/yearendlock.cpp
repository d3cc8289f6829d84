/*
 * Implements the year-end locks. Each step and company maps to a lock file in the program folder.
 * YearEndLock tries one step's FileLock once and, when the lock is not held, builds the refusal
 * message. YearEndLocks takes every step's lock of a list of companies shared, retrying while a
 * step holds one. All messages name the step through stepDoing, so the busy text, the refusal and
 * the backup's cause use the same wording.
 */
#include "yearend/yearendlock.h"

#include "common/runstate.h"
#include "common/writecause.h"
#include "platform/programfolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace bahi {

namespace {

// The %1 is filled with the company id by stepLockFile; the final empty return is reached only by
// a value outside the enum.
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

// For example, Reposting for company 3 gives ".reposting-3.lock" inside the program folder.
QString stepLockFile(YearEndStep step, int companyId) { return programFile(stepFileName(step).arg(companyId)); }

// Company_id is the run's own company.
YearEndLock::YearEndLock(YearEndStep step) : YearEndLock(step, Company_id) {}

YearEndLock::YearEndLock(YearEndStep step, int companyId) : step_(step), lock_(stepLockFile(step, companyId)) {}

SaveResult<> YearEndLock::refusal(const QString& title) const {
    QString message;
    // A backup's shared hold is checked first, so it is reported as a backup rather than as
    // another copy running the step. The last branch prefers the system error's cause when error()
    // is nonzero, and otherwise uses the lock's own problem text.
    if (lock_.heldElsewhereShared())
        message = kBackupRunningMessage;
    else if (lock_.heldElsewhere())
        message = stepBusyMessage(step_);
    else if (lock_.notPlainFile())
        message = QStringLiteral(
                      "The lock file %1 in the program folder is not a plain file, so %2 was not started. "
                      "Move it out of the folder, then try again.")
                      .arg(QDir::toNativeSeparators(lock_.path()), stepDoing(step_));
    else
        message = QStringLiteral(
                      "The lock file %1 could not be made in the program folder (%2), so %3 was not "
                      "started. See that the folder can be written, then try again.")
                      .arg(QDir::toNativeSeparators(lock_.path()),
                           lock_.error() != 0 ? writeCause(lock_.error()) : lock_.problem(), stepDoing(step_));
    SaveResult<> r = SaveResult<>::refused(message);
    r.title = title;
    return r;
}

YearEndLocks::YearEndLocks(const QList<int>& companies, const std::function<void()>& waiting) {
    // Ten tries with 300 ms pauses between them give about 2.7 s of waiting over nine pauses
    // before giving up.
    constexpr int kTries = 10;
    constexpr int kPauseMs = 300;
    for (int attempt = 1;; ++attempt) {
        // Cleared on each attempt, so held() and cause() reflect only the last attempt.
        problem_.clear();
        for (int company : companies) {
            for (YearEndStep step : kYearEndSteps) {
                // Locks are taken company by company, each company's steps in kYearEndSteps order;
                // the first failure stops the whole attempt.
                auto lock = std::make_unique<FileLock>(stepLockFile(step, company), FileLock::Kind::Shared);
                if (!lock->held()) {
                    // busy_ comes from the lock that failed; only that case is retried.
                    busy_ = lock->heldElsewhere();
                    const QString file = QDir::toNativeSeparators(lock->path());
                    if (busy_)
                        problem_ = QStringLiteral("another copy of the program is %1 for company %2 now")
                                       .arg(stepDoing(step))
                                       .arg(company);
                    else if (lock->notPlainFile())
                        problem_ =
                            QStringLiteral("the lock file %1 in the program folder is not a plain file").arg(file);
                    else
                        problem_ = QStringLiteral("the lock file %1 could not be made in the program folder (%2)")
                                       .arg(file, lock->problem());
                    break;
                }
                locks_.push_back(std::move(lock));
            }
            if (!problem_.isEmpty()) break;
        }
        if (problem_.isEmpty()) return;
        locks_.clear();  // none is held while waiting, so that the step is not held up
        // A file that cannot be made or is not a plain file will not change by waiting, so the
        // constructor gives up at once. After the last try, problem_ and busy_ stay set for
        // cause() and busy().
        if (!busy_ || attempt == kTries) return;
        const QDeadlineTimer pause(kPauseMs);
        // During the pause, waiting is called about every 20 ms, so the caller can act while no
        // lock is held.
        while (!pause.hasExpired()) {
            if (waiting) waiting();
            QThread::msleep(20);
        }
    }
}

}  // namespace bahi
