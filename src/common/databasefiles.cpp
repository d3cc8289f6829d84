#include "common/databasefiles.h"

#include "common/runstate.h"
#include "data/filecheck.h"
#include "data/schema.h"
#include "platform/programfolder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <list>
#include <mutex>
#include <thread>

#include <sqlite3.h>

namespace bahi {

namespace {

// Files checked page by page and brought up to date in this run. The deep check reads the whole
// file (0.3 to 0.5 s for a book of 100,000 vouchers), so it runs at a file's first opening
// only; a check that failed (the file locked by another copy, say) runs again at the next one.
QSet<QString>& checkedFiles() {
    static QSet<QString> files;
    return files;
}

// A book file larger than this has its pages checked beside the run, so that a large book
// (a million vouchers: 3.7 s of checking) opens at once: a check on a connection of its own,
// which, should it find the file damaged, has the run's connection refuse every write from
// then on with the check's message. Smaller files are checked before they are opened.
constexpr qint64 kCheckBesideBytes = 64 * 1024 * 1024;

class ChecksBeside {
public:
    ~ChecksBeside() {
        for (Check& c : checks_) {
            {
                std::lock_guard<std::mutex> lock(c.state->mutex);
                c.state->stopping = true;
                if (c.state->db) c.state->db->interrupt();
            }
            c.thread.join();
        }
    }
    void start(const DbPtr& run, BookFile kind) {
        auto state = std::make_shared<State>();
        std::weak_ptr<Database> target = run;
        const QString path = run->path();
        checks_.push_back(Check{state, std::thread([state, target, path, kind] { check(*state, target, path, kind); })});
    }

private:
    struct State {
        std::mutex mutex;
        DbPtr db;  // the check's own connection while it runs
        bool stopping = false;
    };
    struct Check {
        std::shared_ptr<State> state;
        std::thread thread;
    };
    static void check(State& state, const std::weak_ptr<Database>& target, const QString& path, BookFile kind) {
        QString problem;
        try {
            DbPtr own = Database::open(path);
            {
                std::lock_guard<std::mutex> lock(state.mutex);
                if (state.stopping) return;
                state.db = own;
            }
            problem = fileProblem(*own, kind, true);
        } catch (const std::exception&) {
            // Not opened, or another copy held it too long: the next run checks it again.
        }
        std::lock_guard<std::mutex> lock(state.mutex);
        state.db.reset();
        if (state.stopping || problem.isEmpty()) return;  // an interrupted check found nothing
        if (const DbPtr run = target.lock()) run->refuseWrites(problem);
    }
    std::list<Check> checks_;
};

ChecksBeside& checksBeside() {
    static ChecksBeside checks;
    return checks;
}

// Opens a register or data file that is ours, of the right kind, whole and writable, and
// brings its schema up to date. Anything else is refused with a message that says what is
// wrong, before anything is written to the file; a large file's pages are the exception, being
// checked beside the run (above).
DbPtr openBookFile(const QString& path, BookFile kind) {
    const QFileInfo info(path);
    if (!info.isFile()) throw DbError(QStringLiteral("Could not find file '%1'.").arg(path), SQLITE_CANTOPEN);
    if (info.size() == 0) throw DbError(emptyFileMessage(path, kind), SQLITE_NOTADB);
    DbPtr db;
    try {
        db = Database::open(path);
    } catch (const DbError& e) {
        const int primary = e.code() & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            throw DbError(unreadableFileMessage(path, kind), e.code());
        throw;
    }
    const QString key = info.absoluteFilePath();
    const bool unchecked = !checkedFiles().contains(key);
    const bool beside = unchecked && info.size() > kCheckBesideBytes;
    const bool deep = unchecked && !beside;
    QString problem = fileProblem(*db, kind, deep);
    if (!problem.isEmpty()) throw DbError(problem, SQLITE_CORRUPT);
    problem = writeAccessProblem(path);
    if (!problem.isEmpty()) throw DbError(problem, SQLITE_READONLY);
    db->useWriteAheadLog();
    if (beside) checksBeside().start(db, kind);
    if (unchecked) {
        if (kind == BookFile::Register)
            ensureRegisterSchema(*db);
        else
            ensureDataFileSchema(*db);
        checkedFiles().insert(key);
    }
    return db;
}

}  // namespace

QString dataFileNameFor(int companyId, const QString& finId) {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (companyId <= 0) throw DbError(QStringLiteral("Invalid company number %1.").arg(companyId));
    if (!fourDigits.match(finId).hasMatch()) throw DbError(QStringLiteral("Invalid financial year \"%1\".").arg(finId));
    return QStringLiteral("acctsC%1%2.mdb").arg(companyId).arg(finId.right(2));
}

Database& dataFile() {
    if (!DataDb) throw DbError(QStringLiteral("No company data file is open."));
    return *DataDb;
}

Database& registerFile() {
    if (!CompInfoDb) throw DbError(QStringLiteral("The company register is not open."));
    return *CompInfoDb;
}

void OpenCompInfo() {
    // SQLite files carry no password; the database passwords are kept only as settings.
    CompInfoDb = openBookFile(programFile(QString::fromLatin1(kRegisterFileName)), BookFile::Register);
}

void OpenDataFile() {
    if (DataFileName.isEmpty() || DataFileName.contains(u'/') || DataFileName.contains(u'\\'))
        throw DbError(QStringLiteral("No company data file has been chosen."));
    DataDb = openBookFile(programFile(DataFileName), BookFile::DataFile);
}

void forgetCheckedFiles() { checkedFiles().clear(); }

}  // namespace bahi
