#include "yearend/newyear.h"

#include "common/databasefiles.h"
#include "common/money.h"
#include "common/rights.h"
#include "common/runstate.h"
#include "common/writecause.h"
#include "data/billtables.h"
#include "data/filecheck.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "platform/diskfiles.h"
#include "yearend/yearendlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <variant>
#include <unistd.h>
#include <vector>

namespace bahi {

namespace {

// The group whose heads start every year at 0.
constexpr int kUncarriedGroup = 20;

// The tables a new year starts empty besides every bill family's header, lines and draft lines:
// the bill entries in progress, the vouchers, the Ledger, the closing-stock lines and valuation of
// the year (the trading account's closing stock; the rates remembered per item name stay) and the
// work tables of the annexure, the cash-book summary and the closing-stock processing.
const char* const kEmptiedTables[] = {"BillEntries",     "Journal",  "Ledger",       "Annexture",      "Cash_Vouchers",
                                      "CashBookSummary", "Receipts", "ClosingStock", "StockValuation", "tmpProcess"};

QString yearFile(int year) { return programFile(dataFileNameFor(Company_id, QString::number(year))); }

// An attempt makes the year's file whole under a working name beside its place,
// ".acctsC108.mdb.new", and names it only once the year is registered. What stopped attempts
// left matches ".acctsC108.mdb*.new" (an older release named each attempt's file
// ".acctsC108.mdb-<attempt>.new"), with the engine's journal files beside it. All of it is
// touched only under the company's new-year lock: no other attempt runs then. Only plain files
// are ours: anything else at those names (a folder, a named pipe, a link) is left as it is, and
// at the names an attempt uses it refuses the attempt, naming it.
QString workingFile(const QString& target) {
    return QDir(programFolder()).filePath(QStringLiteral(".%1.new").arg(QFileInfo(target).fileName()));
}

// What is at a name: nothing, a plain file, or something else (a folder, a named pipe, a link).
enum class AtName { Nothing, PlainFile, Other };
AtName atName(const QString& path) {
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return AtName::Nothing;
    return S_ISREG(st.st_mode) ? AtName::PlainFile : AtName::Other;
}

// The names an attempt uses: the working file and the engine's files beside it.
QStringList workingNames(const QString& target) {
    const QString working = workingFile(target);
    return {working, working + QStringLiteral("-journal"), working + QStringLiteral("-wal"),
            working + QStringLiteral("-shm")};
}

// The first of the names an attempt uses at which something other than a plain file is; empty
// when there is none.
QString notPlainWorkingName(const QString& target) {
    for (const QString& name : workingNames(target))
        if (atName(name) == AtName::Other) return name;
    return {};
}

// Whether a file the engine met is at one of the names an attempt uses (the engine may name it
// beside the folder's real place).
bool isWorkingName(const QString& target, const QString& file) {
    const QString name = QFileInfo(file).fileName();
    const QStringList names = workingNames(target);
    return std::any_of(names.begin(), names.end(),
                       [&name](const QString& working) { return QFileInfo(working).fileName() == name; });
}

// The plain files a stopped attempt left, the newest first. Each is looked at once, and they are
// ordered by what that look saw: the toolkit's own ordering by time looks again as it compares,
// and a file that comes or goes meanwhile (another program's, at one of these names) leaves it
// no consistent order to sort by, which it does not survive.
QStringList leftoverFiles(const QString& target, const QString& suffixPattern) {
    const QDir folder(programFolder());
    struct Left {
        QString path;
        struct timespec modified;
    };
    std::vector<Left> left;
    for (const QString& name :
         folder.entryList({QStringLiteral(".%1*%2").arg(QFileInfo(target).fileName(), suffixPattern)},
                          QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QString path = folder.filePath(name);
        struct stat st = {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
            left.push_back({path, st.st_mtim});
    }
    std::stable_sort(left.begin(), left.end(), [](const Left& a, const Left& b) {
        return std::tie(a.modified.tv_sec, a.modified.tv_nsec) > std::tie(b.modified.tv_sec, b.modified.tv_nsec);
    });
    QStringList files;
    for (const Left& file : left) files << file.path;
    return files;
}

QStringList workingFiles(const QString& target) { return leftoverFiles(target, QStringLiteral(".new")); }

void clearWorkingFiles(const QString& target) {
    for (const QString& file : leftoverFiles(target, QStringLiteral(".new*"))) QFile::remove(file);
}

// The mark of a year's file made whole: a table of one row naming the year its making made
// (FinID), written by the last commit of that making. A working file starts as a snapshot of the
// previous year's file, which carries the mark of its own making if it was made so: only the
// year's own name tells the making ended. Other readers pass the table by; books made before it
// simply lack it.
const QString kYearMadeTable = QStringLiteral("YearMade");

void markYearMade(Database& db, int fromYear) {
    db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (FinID TEXT NOT NULL)").arg(kYearMadeTable));
    db.run(QStringLiteral("DELETE FROM %1").arg(kYearMadeTable));
    db.run(QStringLiteral("INSERT INTO %1 (FinID) VALUES (?)").arg(kYearMadeTable), {QString::number(fromYear)});
}

// What a look at a working file found: the year made whole (the mark of its making as the year
// beginning in fromYear, and every page passing the full check an opening makes, since the mark
// tells only that the making ended, not what became of the file since); no year (no such mark, an
// unfinished attempt; or the file damaged); or no verdict, the look could not be made (the file
// could not be opened, something other than a plain file stood beside it, another copy held it
// too long), with the engine's failure. The mark is read first, so that an unfinished attempt is
// thrown away without a read of all its pages. A save cut short in it is undone first, as by any
// opening.
struct Judgement {
    enum Verdict { MadeWhole, NoYear, NotJudged } verdict = NoYear;
    std::optional<DbError> failure;  // NotJudged: why
};
Judgement judgeWorkingFile(const QString& path, int fromYear) {
    try {
        const DbPtr db = Database::open(path);
        const bool marked = db->tableExists(kYearMadeTable)
            && db->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE FinID = ?").arg(kYearMadeTable),
                          {QString::number(fromYear)})
                   .isValid();
        if (!marked) return {};
        return {fileProblem(*db, BookFile::DataFile, true).isEmpty() ? Judgement::MadeWhole : Judgement::NoYear, {}};
    } catch (const DbError& e) {
        if (isDamage(e)) return {};
        return {Judgement::NotJudged, e};
    }
}

bool yearRegistered(Database& reg, int fromYear) {
    return reg
        .scalar(QStringLiteral("SELECT 1 FROM finyear WHERE FinID = ? AND Company_id = ?"),
                {QString::number(fromYear), Company_id})
        .isValid();
}

SaveResult<> refused(const QString& text, const QString& title = kNewYearTitle) {
    SaveResult<> r = SaveResult<>::refused(text);
    r.title = title;
    return r;
}

QString yearText(int fromYear) { return QStringLiteral("%1-%2").arg(fromYear).arg(fromYear + 1); }

const QString kNothingCreated = QStringLiteral("\nNothing was created; you can try again.");

// The refusal of an attempt kept from a file that is not a plain file: nothing of it remains.
SaveResult<> notPlainRefusal(int fromYear, const QString& file) {
    return refused(QStringLiteral("The file %1 in the program folder is not a plain file, so the financial year %2 "
                                  "was not created. Move it out of the folder, then try again.")
                       .arg(QDir::toNativeSeparators(file), yearText(fromYear)),
                   QString());
}

// The refusal of an attempt that failed at a step: nothing of it remains. A failure to write in
// the program folder that the system names (the disk is full, the folder cannot be written)
// names that folder.
SaveResult<> failedAttempt(int fromYear, const QString& cause) {
    const QString year = yearText(fromYear);
    if (cause == folderCause(ENOSPC) || cause == folderCause(EROFS))
        return refused(QStringLiteral("The financial year %1 could not be created in the folder %2: %3.")
                               .arg(year, QDir::toNativeSeparators(programFolder()), cause)
                           + kNothingCreated,
                       QString());
    return refused(QStringLiteral("The financial year %1 could not be created: %2").arg(year, cause) + kNothingCreated,
                   QString());
}

// The refusal of an attempt whose working file went away (removed, or another file put at its
// name) while the year was made: nothing of it remains.
SaveResult<> wentAwayRefusal(int fromYear, const QString& working) {
    return refused(QStringLiteral("The financial year %1 could not be created: its working file %2 went away "
                                  "while the year was being made.")
                           .arg(yearText(fromYear), QDir::toNativeSeparators(working))
                       + kNothingCreated,
                   QString());
}

// The refusal of a year whose previous year's book is damaged, in the words an opening of that
// book uses: nothing of the year is made.
SaveResult<> damagedBookRefusal(int fromYear, const QString& problem) {
    return refused(problem + QStringLiteral("\nThe financial year %1 was not created.").arg(yearText(fromYear)),
                   QString());
}

// The refusal of a registered year whose waiting file could not be judged: the file is kept as it
// is, since it may be the year's file with the saves made in it.
SaveResult<> notJudgedRefusal(int fromYear, const QString& file, const DbError& failure) {
    if (!failure.notPlainFile().isEmpty()) return notPlainRefusal(fromYear, failure.notPlainFile());
    return refused(QStringLiteral("The financial year %1 was not created: the file %2, which an earlier attempt "
                                  "made for it, could not be checked (%3). It is kept as it is; try again.")
                       .arg(yearText(fromYear), QDir::toNativeSeparators(file), failure.message()),
                   QString());
}

// What an opening of the previous year's book would refuse it for (damaged, not a data file of
// this program, of a newer release), in its words; empty when it is whole. A check that could not
// be made is thrown (DbError).
QString bookProblem(const QString& book) {
    try {
        const DbPtr db = Database::open(book, Database::Mode::ReadOnly);
        return fileProblem(*db, BookFile::DataFile, true);
    } catch (const DbError& e) {
        if (isDamage(e)) return unreadableFileMessage(book, BookFile::DataFile);
        throw;
    }
}

// Puts the complete file a stopped attempt left in the place of a registered year's file, and
// clears the rest of what attempts left. Where several wait, the newest (the last written) is
// taken. std::nullopt when no complete file waits, all that attempts left then cleared; otherwise
// the outcome: done, or refused with its cause, every file kept as it is.
std::optional<SaveResult<>> placeWaitingFile(const QString& target, int fromYear) {
    for (const QString& file : workingFiles(target)) {
        const Judgement judged = judgeWorkingFile(file, fromYear);
        if (judged.verdict == Judgement::NoYear) continue;
        if (judged.verdict == Judgement::NotJudged) return notJudgedRefusal(fromYear, file, *judged.failure);
        if (const int error = nameOnDisk(file, target); error != 0)
            return refused(QStringLiteral("The data file %1 could not take its name (%2).")
                               .arg(QFileInfo(target).fileName(), writeCause(error)),
                           QString());
        clearWorkingFiles(target);
        return SaveResult<>::done();
    }
    clearWorkingFiles(target);
    return std::nullopt;
}

// Which file is at a name: its device and number, so that the file an attempt made can be told
// from one put at its name since; nothing where no plain file is there.
using FileIdentity = std::pair<dev_t, ino_t>;
std::optional<FileIdentity> plainFileAt(const QString& path) {
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// Makes the working file, empty and private, before the engine writes it; its identity, or the
// system's error number: EEXIST where something other than a plain file came to its name since
// the name was cleared. A plain file that came there is cleared as any at that name.
std::variant<FileIdentity, int> makeWorkingFile(const QString& working) {
    const QByteArray name = QFile::encodeName(working);
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct stat st = {};
            const int error = ::fstat(fd, &st) == 0 ? 0 : errno;
            ::close(fd);
            if (error != 0) return error;
            return FileIdentity{st.st_dev, st.st_ino};
        }
        const int error = errno;
        if (error != EEXIST) return error;
        if (attempt == 100) return EAGAIN;
        if (atName(working) == AtName::Other) return EEXIST;
        ::unlink(name.constData());  // a plain file, or nothing now
    }
}

// In the snapshot of the previous year: every carried head's closing balance (its opening
// balance and its Ledger rows under its own group and code, summed exactly), then the year's
// tables emptied, the balances written as the opening balances and the year's mark, in one unit
// of work: the last commit of the file's making.
void prepareNewYearFile(Database& db, int fromYear) {
    struct Carried {
        QVariant gpCode, headCode;
        double balance;
    };
    QList<Carried> carried;
    {
        Statement q =
            db.query(QStringLiteral("SELECT h.GpCode, h.HeadCode, h.OpnBalance, "
                                    "(SELECT %1 FROM Ledger l WHERE l.GpCode = h.GpCode AND l.HeadCode = h.HeadCode) "
                                    "FROM AccountHeads h WHERE h.GpCode <> ?")
                         .arg(moneySumSql(QStringLiteral("l.Amount"))),
                     {kUncarriedGroup});
        while (q.next()) carried.append({q.value(0), q.value(1), fromMoney(toMoney(q.toDouble(2)) + q.toInt64(3))});
    }
    Transaction tx(db);
    for (const QString& table : billFamilyTables()) db.run(QStringLiteral("DELETE FROM %1").arg(table));
    for (const char* table : kEmptiedTables) db.run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.run(QStringLiteral("UPDATE AccountHeads SET OpnBalance = 0"));
    Statement update =
        db.prepare(QStringLiteral("UPDATE AccountHeads SET OpnBalance = ? WHERE GpCode = ? AND HeadCode = ?"));
    for (const Carried& c : carried) {
        update.bindAll({c.balance, c.gpCode, c.headCode});
        update.exec();
        update.reset();
    }
    markYearMade(db, fromYear);
    tx.commit();
}

}  // namespace

QStringList financialYearChoices(int currentYear) {
    QStringList years;
    for (int year = 2000; year <= currentYear + 1; ++year) years << QString::number(year);
    return years;
}

SaveResult<> newYearRefusal(Database& reg, int fromYear) {
    if (SaveResult<> right = requireDeleteRight(kNoNewYearRight); !right) return right;
    const QString target = yearFile(fromYear);
    const bool registered = yearRegistered(reg, fromYear);
    if (registered) {
        // Anything at the year's name is its file: only a year with none is made again.
        if (nameTaken(target)) return refused(kYearAlreadyCreated);
        if (!workingFiles(target).isEmpty()) return SaveResult<>::done();  // a file that may await its name
    }
    if (!QFileInfo(yearFile(fromYear - 1)).isFile()) return refused(kEarlierDatabaseMissing, QString());
    if (!registered && nameTaken(target))
        return refused(QStringLiteral("The data file %1 is there already, though the year is not registered. "
                                      "Move it out of the program folder and create the year again.")
                           .arg(QFileInfo(target).fileName()),
                       QString());
    return SaveResult<>::done();
}

SaveResult<> createFinancialYear(Database& reg, int fromYear) {
    // One attempt at a time: another copy's attempt is neither disturbed nor repeated.
    const YearEndLock lock(YearEndStep::NewYear);
    if (!lock.held()) return lock.refusal(kNewYearTitle);
    if (SaveResult<> refusal = newYearRefusal(reg, fromYear); !refusal) return refusal;
    const QString target = yearFile(fromYear);
    const QString previous = yearFile(fromYear - 1);
    const QString folder = programFolder();
    if (const QString file = notPlainWorkingName(target); !file.isEmpty()) return notPlainRefusal(fromYear, file);
    const bool registered = yearRegistered(reg, fromYear);
    if (registered) {
        // An attempt stopped after the registration: its file is complete (marked as the year
        // made), only its name is missing. Without such a file (the registration outlived an
        // attempt told as failed, or the file is gone) the year's file is made afresh, the year
        // staying registered.
        if (std::optional<SaveResult<>> placed = placeWaitingFile(target, fromYear)) return *placed;
        if (!QFileInfo(previous).isFile()) return refused(kEarlierDatabaseMissing, QString());
    }
    clearWorkingFiles(target);  // what attempts stopped before the registration left
    // Every refusal from here on leaves nothing of the attempt.
    auto ended = [&](const SaveResult<>& refusal) {
        clearWorkingFiles(target);
        return refusal;
    };
    auto failed = [&](const QString& cause) { return ended(failedAttempt(fromYear, cause)); };
    auto damagedBook = [&](const DbError& e) {
        return ended(damagedBookRefusal(fromYear, damagedFileMessage(previous, e.message())));
    };
    // Nothing is made from a damaged book: its damage would be copied and its balances carried
    // from what it can still be read to hold.
    try {
        if (const QString problem = bookProblem(previous); !problem.isEmpty())
            return damagedBookRefusal(fromYear, problem);
    } catch (const DbError& e) {
        return failed(e.message());  // the previous year's book could not be read
    }
    const QString working = workingFile(target);
    const std::variant<FileIdentity, int> making = makeWorkingFile(working);
    if (const int* error = std::get_if<int>(&making)) {
        if (*error == EEXIST) return notPlainRefusal(fromYear, working);
        return failed(writeCause(*error));
    }
    const FileIdentity made = std::get<FileIdentity>(making);
    auto wentAway = [&] { return ended(wentAwayRefusal(fromYear, working)); };
    // A failure on the working file. Something other than a plain file at a name the attempt uses
    // is told as such a file found before the attempt is: naming the file the engine met (noted
    // as it met it, so named though it has gone since), or one found there now (made while the
    // attempt ran, the engine having given another cause). The working file gone, or another put
    // at its name, is told as gone. Damage the engine met in the copy is the previous year's
    // book's, whose pages the copy holds.
    auto failedOnWorkingFile = [&](const DbError& e, const QString& cause) {
        const QString met = e.notPlainFile();
        if (!met.isEmpty() && !isWorkingName(target, met)) return failed(e.message());
        if (const QString file = met.isEmpty() ? notPlainWorkingName(target) : met; !file.isEmpty())
            return ended(notPlainRefusal(fromYear, file));
        if (plainFileAt(working) != made) return wentAway();
        if (isDamage(e)) return damagedBook(e);
        return failed(cause);
    };
    try {
        snapshotDatabase(previous, working);
    } catch (const SnapshotWriteError& e) {
        return failedOnWorkingFile(e, writeCause(e, folder));
    } catch (const DbError& e) {
        // The previous year's book could not be read; one beside it that is not a plain file is
        // told in the engine's words, as any opening of that book tells it.
        if (!e.notPlainFile().isEmpty() && isWorkingName(target, e.notPlainFile())) return failedOnWorkingFile(e, {});
        if (isDamage(e)) return damagedBook(e);
        return failed(e.message());
    }
    try {
        prepareNewYearFile(*Database::open(working), fromYear);
    } catch (const DbError& e) {
        return failedOnWorkingFile(e, writeCause(e, folder));
    }
    // Never told made unless its file passes the full check an opening makes.
    const Judgement judged = judgeWorkingFile(working, fromYear);
    if (judged.verdict == Judgement::NotJudged) return failedOnWorkingFile(*judged.failure, judged.failure->message());
    if (judged.verdict == Judgement::NoYear) {
        if (plainFileAt(working) != made) return wentAway();
        return failed(QStringLiteral("the file made for it did not pass the check of its pages."));
    }
    qint64 registration = 0;
    if (!registered) {
        try {
            reg.run(QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (?, ?, ?)"),
                    {Company_id, QString::number(fromYear), yearText(fromYear)});
            registration = reg.lastInsertId();
        } catch (const DbError& e) {
            // A commit whose sync failed may still come back from the register's log after a
            // crash: the year is then registered without its file, which a retry makes. A file
            // that is not a plain file beside the register is told in the engine's words.
            return failed(e.notPlainFile().isEmpty() ? writeCause(e, folder) : e.message());
        }
    }
    const int error = nameOnDisk(working, target);
    if (error == 0) return SaveResult<>::done();
    // Not made: the file goes, also from the year's name where its name could not be put on the
    // disk and it could not go back under its working name.
    const bool atTarget = plainFileAt(target) == made;
    if (atTarget) QFile::remove(target);
    const bool gone = error == ENOENT || (!atTarget && plainFileAt(working) != made);
    auto cause = [&] {
        if (gone) return wentAway();
        const QString folderWords = folderCause(error);
        return failed(folderWords.isEmpty()
                          ? QStringLiteral("the file could not take its name (%1).").arg(writeCause(error))
                          : folderWords);
    };
    if (registered) return cause();
    try {
        reg.run(QStringLiteral("DELETE FROM finyear WHERE slno = ?"), {registration});
    } catch (const DbError&) {
        // The year stays registered with its file under the working name: a retry puts it in place.
        if (!gone)
            return refused(QStringLiteral("The data file %1 could not take its name; create the year again.")
                               .arg(QFileInfo(target).fileName()),
                           QString());
    }
    return cause();
}

}  // namespace bahi
