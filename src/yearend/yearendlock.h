#pragma once
// The locks that keep copies of the program from running the same year-end work at once, and
// a backup from copying a company's files while a year-end step changes them.
//
// Each step of each company has its lock file in the program folder (".newyear-1.lock" for
// the new year of company 1), held through the platform's FileLock: the system lets it go when
// its holder ends, however it ends, so a lock file left by a killed copy, or by an older
// release, blocks nothing. The files stay in the folder. A step holds its lock exclusively; a
// backup holds every step's lock of the companies it copies shared, so that backups run
// together but never beside a step.

#include "common/result.h"
#include "platform/filelock.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace bahi {

// The year-end steps of a company that run one at a time.
enum class YearEndStep { NewYear, BalanceCarryForward, StockCarryForward, Reposting };
inline constexpr YearEndStep kYearEndSteps[] = {YearEndStep::NewYear, YearEndStep::BalanceCarryForward,
                                                YearEndStep::StockCarryForward, YearEndStep::Reposting};

// What a copy is told while another copy runs the step for the company: "Another copy of the
// program is creating the next financial year for this company now. ..."
QString stepBusyMessage(YearEndStep step);
// What a copy is told when a step cannot start while a backup copies the company's books.
inline const QString kBackupRunningMessage =
    QStringLiteral("A backup of the books is being taken now. Nothing was done here; try again when it has finished.");

// The lock file of one step of a company in the program folder.
QString stepLockFile(YearEndStep step, int companyId);

// The lock of one step of a company (the run's company unless given), tried at once.
class YearEndLock {
public:
    explicit YearEndLock(YearEndStep step);
    YearEndLock(YearEndStep step, int companyId);
    bool held() const { return lock_.held(); }
    // Why the step cannot start here, with the title given: another copy is doing it now, a
    // backup is copying the books now, or the lock file could not be made or is not a plain file
    // (named). Only when not held.
    SaveResult<> refusal(const QString& title) const;

private:
    YearEndStep step_;
    FileLock lock_;
};

// Every step lock of the companies held shared, all together or none; while a step holds one,
// all are let go and tried again a few times a moment apart (`waiting` is called meanwhile).
// Held until the object ends or release().
class YearEndLocks {
public:
    explicit YearEndLocks(const QList<int>& companies, const std::function<void()>& waiting = {});
    bool held() const { return problem_.isEmpty(); }
    // Why they are not held: "another copy of the program is creating the next financial year
    // for company 1 now", or that a lock file (named) could not be made or is not a plain file.
    // Empty when held.
    QString cause() const { return problem_; }
    // Not held because a step holds one of them.
    bool busy() const { return busy_; }
    void release() { locks_.clear(); }

private:
    std::vector<std::unique_ptr<FileLock>> locks_;
    QString problem_;
    bool busy_ = false;
};

}  // namespace bahi
