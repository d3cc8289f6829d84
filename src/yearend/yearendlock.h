#pragma once
// The locks that keep copies of the program from running the same year-end work at once.
//
// A lock is a lock file held open while its holder works (QLockFile). A lock left by a copy
// that was killed is stale, its process being gone, and the next taker takes it over; a lock
// is never stale by age, since a year-end step may run long.

#include "common/result.h"

#include <QString>

#include <memory>

class QLockFile;

namespace bahi {

// A lock file taken at once when it is free or stale, held until the object ends, its file
// then removed. What a copy killed while taking over the stale lock left beside it (the lock's
// ".rmlock") is taken over and removed first.
class HeldLock {
public:
    explicit HeldLock(const QString& file);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool held() const { return lock_ != nullptr; }
    // Not held because another running copy holds it (false also when held, or when the file
    // could not be made at all).
    bool heldElsewhere() const { return heldElsewhere_; }
    QString file() const { return file_; }

private:
    QString file_;
    std::unique_ptr<QLockFile> lock_;
    bool heldElsewhere_ = false;
};

// The year-end steps of a company that run one at a time.
enum class YearEndStep { NewYear, BalanceCarryForward, StockCarryForward, Reposting };

// What a copy is told while another copy runs the step for the company: "Another copy of the
// program is creating the next financial year for this company now. ..."
QString stepBusyMessage(YearEndStep step);

// The lock of one step of the run's company, a hidden file in the program folder
// (".newyear-1.lock" for company 1), tried at once.
class YearEndLock {
public:
    explicit YearEndLock(YearEndStep step);
    bool held() const { return lock_.held(); }
    // Why the step cannot start here, with the title given: another copy is doing it now, or
    // the lock file could not be made. Only when not held.
    SaveResult<> refusal(const QString& title) const;

private:
    YearEndStep step_;
    HeldLock lock_;
};

}  // namespace bahi
