#include "yearend/yearendlock.h"

#include "common/runstate.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QLockFile>

namespace bahi {

HeldLock::HeldLock(const QString& file) : file_(file) {
    auto lock = std::make_unique<QLockFile>(file);
    lock->setStaleLockTime(0);  // stale only when the holder's process is gone
    if (lock->tryLock(0))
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
