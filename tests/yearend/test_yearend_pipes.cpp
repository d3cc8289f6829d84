// Named pipes at the journals of the books while the year-end work runs: put at the register's
// journal once it is open, during the new year's step; made and removed again and again while
// other copies open the books and back them up. Nothing waits on them and nothing is lost.
#include "bookdigest.h"
#include "common/runstate.h"
#include "copies.h"
#include "platform/enginecalls.h"
#include "platform/enginesyncs.h"
#include "platform/pipes.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/fixturerun.h"
#include "support/yearendbuilders.h"
#include "yearend/newyear.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace bahi;
using namespace bahi::test;

namespace {

// The first line a copy printed, "<ended>" when it ended without one, "<still running>" when it
// printed none within the deadline.
QString firstLine(QProcess& copy) {
    QDeadlineTimer deadline(60000);
    while (!copy.canReadLine() && copy.state() != QProcess::NotRunning && !deadline.hasExpired())
        copy.waitForReadyRead(100);
    if (copy.canReadLine() || copy.state() == QProcess::NotRunning) {
        const QString line = QString::fromLocal8Bit(copy.readLine()).trimmed();
        return line.isEmpty() ? QStringLiteral("<ended>") : line;
    }
    return QStringLiteral("<still running>");
}

// The new year's refusal for something other than a plain file at path.
QString notPlainRefusal(const QString& path) {
    return QStringLiteral(
               "The file %1 in the program folder is not a plain file, so the financial year "
               "2008-2009 was not created. Move it out of the folder, then try again.")
        .arg(QDir::toNativeSeparators(path));
}

// Everything at a name of the year 2008's files in the folder, the working ones by pattern
// ".acctsC108*", all by "*acctsC108*": files, folders, pipes.
QStringList namesOf2008(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

bool registered2008() {
    return CompInfoDb->scalar(QStringLiteral("SELECT 1 FROM finyear WHERE FinID = '2008'")).isValid();
}

// The head's opening balance in the data file of the year 2008.
double openingIn2008(int head) {
    return openYearFile(2008)
        ->scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {head})
        .toDouble();
}

// Ends a copy for good, under the deadline.
bool ended(QProcess& copy) {
    if (copy.state() != QProcess::NotRunning) copy.kill();
    return copy.waitForFinished(60000);
}

}  // namespace

class TestYearEndPipes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Database::useShortLockWaitForTests(); }

    // A pipe at the register's journal once the run has the register open: the new year's step
    // registers the year (its save does not use the journal), the worker that copies the
    // register's log back is refused it and copies nothing, and the run closes its books. Once
    // the pipe is gone, the year is there, registered, with its whole file.
    void newYearWithAPipeAtTheRegistersJournal() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 100);
        addLedgerRow(party, 1.25);
        const QString pipe = CompInfoDb->path() + QStringLiteral("-journal");
        QVERIFY(makePipe(pipe));

        SaveResult<> made;
        int tries = 0;
        QVERIFY(endsBesidePipes(
            [&] {
                made = createFinancialYear(*CompInfoDb, 2008);
                QDeadlineTimer deadline(60000);
                while (CompInfoDb->backgroundCheckpoints() < 1 && !deadline.hasExpired()) QThread::msleep(5);
                tries = CompInfoDb->backgroundCheckpoints();
                // As the program ends.
                CompInfoDb.reset();
                DataDb.reset();
            },
            {pipe}));
        QVERIFY2(made.ok(), qPrintable(made.message));
        QVERIFY(tries >= 1);
        QVERIFY(pipeAt(pipe));

        QVERIFY(QFile::remove(pipe));
        openFixtureRun(folder.path());
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("SELECT FinYr FROM finyear WHERE Company_id = 1 AND FinID = '2008'"))
                     .toString(),
                 QStringLiteral("2008-2009"));
        const DbPtr next = openYearFile(2008);
        QCOMPARE(next->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(
            next->scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {party}).toDouble(),
            101.25);
    }

    // A folder or a named pipe at a name of the new year's working file (the file, its journal,
    // its log): the step is refused at once, naming it, creates nothing and leaves it as it is;
    // once it is gone the year is made.
    void newYearWithNoPlainFileAtAWorkingName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        for (const char* name : {".acctsC108.mdb.new", ".acctsC108.mdb.new-journal", ".acctsC108.mdb.new-wal"})
            for (const bool folder : {true, false})
                QTest::addRow("%s at %s", folder ? "a folder" : "a named pipe", name)
                    << QString::fromLatin1(name) << folder;
    }
    void newYearWithNoPlainFileAtAWorkingName() {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        ProgramFolder books;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 100);
        const QString path = books.file(name);
        QVERIFY(folder ? QDir().mkdir(path) : makePipe(path));

        SaveResult<> made;
        QVERIFY(endsBesidePipes([&] { made = createFinancialYear(*CompInfoDb, 2008); }, {path}));
        QCOMPARE(made.message, notPlainRefusal(path));
        QCOMPARE(namesOf2008(books.path(), QStringLiteral("*acctsC108*")), QStringList{name});
        QVERIFY(!registered2008());

        QVERIFY(folder ? QDir().rmdir(path) : QFile::remove(path));
        made = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(made.ok(), qPrintable(made.message));
        QCOMPARE(openingIn2008(party), 100.0);
    }

    // A pipe at the working file's log when the engine looks for a log left beside the new file,
    // gone when the engine then removes that log (it finds nothing to remove): the step is refused
    // in the one wording for a file that is not a plain file, naming the pipe, and leaves
    // nothing; without the pipe the year is made.
    void newYearWithAPipeGoneBeforeItsRemoval() {
        ProgramFolder books;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 100);
        const QString log = books.file(QStringLiteral(".acctsC108.mdb.new-wal"));
        QStringList calls;  // the engine's calls on the log from the pipe's making on
        SaveResult<> refused;
        {
            const EngineCalls engine([&](EngineCalls::Call call, const QString& file) {
                if (QFileInfo(file).fileName() != QFileInfo(log).fileName()) return;
                if (calls.isEmpty() && call == EngineCalls::Call::Look && makePipe(log))
                    calls << QStringLiteral("look");
                else if (!calls.isEmpty() && calls.size() < 2) {
                    calls << (call == EngineCalls::Call::Remove ? QStringLiteral("remove") : QStringLiteral("other"));
                    if (pipeAt(log)) QFile::remove(log);
                }
            });
            QVERIFY(endsBesidePipes([&] { refused = createFinancialYear(*CompInfoDb, 2008); }, {log}));
        }
        QCOMPARE(calls, (QStringList{"look", "remove"}));
        QCOMPARE(refused.message, notPlainRefusal(log));
        QVERIFY(!registered2008());
        QCOMPARE(namesOf2008(books.path(), QStringLiteral("*acctsC108*")), QStringList());

        const SaveResult<> made = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(made.ok(), qPrintable(made.message));
        QCOMPARE(openingIn2008(party), 100.0);
    }

    // A made year that took saves, its file back under its working name (the rename lost, the
    // year still registered): the step puts it in place with every save. A pipe made at its log
    // as its check opens it keeps the check from being made: the step is refused naming the pipe
    // and keeps the file as it is; once the pipe is gone the step puts it in place.
    void waitingFileWithSavesIsPutInPlace_data() {
        QTest::addColumn<bool>("pipeWhileChecked");
        QTest::newRow("as it is") << false;
        QTest::newRow("a pipe at its log while it is checked") << true;
    }
    void waitingFileWithSavesIsPutInPlace() {
        QFETCH(bool, pipeWhileChecked);
        ProgramFolder books;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 100);
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const QString target = books.file(QStringLiteral("acctsC108.mdb"));
        const QString working = books.file(QStringLiteral(".acctsC108.mdb.new"));
        {
            const DbPtr year = openYearFile(2008);
            year->useWriteAheadLog();
            for (int trNo = 1; trNo <= 3; ++trNo)
                year->run(QStringLiteral("INSERT INTO Ledger (TrNo, VrDate, Amount, GpCode, HeadCode, VrType) "
                                         "VALUES (?, '2008-05-01', 5, 7, ?, 3)"),
                          {trNo, party});
        }
        QVERIFY(QFile::rename(target, working));
        auto yearHasItsSaves = [&] {
            return openYearFile(2008)
                       ->scalar(QStringLiteral("SELECT COUNT(*) FROM Ledger WHERE HeadCode = ?"), {party})
                       .toInt()
                == 3;
        };

        if (pipeWhileChecked) {
            const QString log = working + QStringLiteral("-wal");
            const QByteArray before = fileDigest(working);
            SaveResult<> refused;
            {
                bool piped = false;
                const EngineCalls calls([&](EngineCalls::Call call, const QString& file) {
                    if (call == EngineCalls::Call::Open && !piped
                        && QFileInfo(file).fileName() == u".acctsC108.mdb.new")
                        piped = makePipe(log);
                });
                QVERIFY(endsBesidePipes([&] { refused = createFinancialYear(*CompInfoDb, 2008); }, {log}));
                QVERIFY(piped);
            }
            QCOMPARE(refused.message, notPlainRefusal(log));
            QVERIFY(pipeAt(log));
            QCOMPARE(fileDigest(working), before);
            QVERIFY(!QFileInfo::exists(target));
            QVERIFY(QFile::remove(log));
        }
        const SaveResult<> placed = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(placed.ok(), qPrintable(placed.message));
        QVERIFY(yearHasItsSaves());
        QCOMPARE(namesOf2008(books.path(), QStringLiteral(".acctsC108*")), QStringList());
    }

    // The register's save of the new year failing while a pipe happens to stand at a name of the
    // working file: told as the register's failure, not as the pipe's, which is left as it is.
    void registerFailingBesideAPipeIsToldAsItsOwn() {
        ProgramFolder books;
        grantRights();
        addHead(QStringLiteral("PARTY"), 7, 100);
        const QString pipe = books.file(QStringLiteral(".acctsC108.mdb.new-journal"));
        const EngineSyncs syncs([&](const QString& file) {
            if (QFileInfo(file).fileName() != u"compinfo.mdb-wal") return 0;
            makePipe(pipe);
            return EIO;
        });
        openFixtureRun(books.path());  // the register opened on the failing syncs
        grantRights();
        SaveResult<> made;
        QVERIFY(endsBesidePipes([&] { made = createFinancialYear(*CompInfoDb, 2008); }, {pipe}));
        QVERIFY(pipeAt(pipe));
        QVERIFY2(made.message.startsWith(QStringLiteral("The financial year 2008-2009 could not be created: "))
                     && made.message.endsWith(QStringLiteral("\nNothing was created; you can try again.")),
                 qPrintable(made.message));
        QVERIFY(!QFileInfo::exists(books.file(QStringLiteral("acctsC108.mdb"))));
        QCOMPARE(namesOf2008(books.path(), QStringLiteral(".acctsC108*")), QStringList{QFileInfo(pipe).fileName()});
        QVERIFY(QFile::remove(pipe));
    }

    // Pipes made and removed again and again at each name of the new year's working file while
    // the step runs, again and again: each run makes the year whole or is refused naming the
    // pipe, in the words of a pipe found before the step, leaving nothing; none waits on it.
    void newYearWithPipesComingAndGoingAtTheWorkingNames() {
        ProgramFolder books;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 100);
        addLedgerRow(party, 1.25);
        QStringList pipes;
        for (const char* suffix : {"", "-journal", "-wal"})
            pipes << books.file(QStringLiteral(".acctsC108.mdb.new") + QLatin1String(suffix));
        std::atomic<bool> stop{false};
        std::thread churn([&] {
            while (!stop)
                for (const QString& pipe : std::as_const(pipes)) {
                    if (!makePipe(pipe)) continue;
                    ::usleep(50);
                    if (pipeAt(pipe)) QFile::remove(pipe);
                    ::usleep(1000);
                }
        });
        QStringList unexpected;
        int made = 0, refused = 0;
        for (int run = 0; run < 60; ++run) {
            SaveResult<> outcome;
            if (!endsBesidePipes([&] { outcome = createFinancialYear(*CompInfoDb, 2008); }, pipes)) {
                unexpected << QStringLiteral("a run did not end");
                continue;
            }
            if (outcome.ok()) {
                ++made;
                const DbPtr next = openYearFile(2008);
                if (next->scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {party})
                        .toDouble()
                    != 101.25)
                    unexpected << QStringLiteral("a year made without its opening balance");
                CompInfoDb->run(QStringLiteral("DELETE FROM finyear WHERE FinID = '2008'"));
                QFile::remove(next->path());
                continue;
            }
            ++refused;
            // Worded as a pipe found before the step began, whenever the engine met it.
            const bool namesAPipe = std::any_of(pipes.begin(), pipes.end(), [&](const QString& pipe) {
                return outcome.message == notPlainRefusal(pipe);
            });
            if (!namesAPipe) unexpected << outcome.message;
            if (registered2008()) unexpected << QStringLiteral("a refused run registered the year");
        }
        stop = true;
        churn.join();
        for (const QString& pipe : std::as_const(pipes))
            if (pipeAt(pipe)) QFile::remove(pipe);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
        qInfo("%d runs made the year, %d were refused", made, refused);
        QCOMPARE(namesOf2008(books.path(), QStringLiteral(".acctsC108*")), QStringList());
    }

    // Pipes made and removed again and again at the journals of the register and the data file
    // while other copies open the books and back them up, and the run saves: every copy ends,
    // each opening and backup either done or refused naming the pipe, every save done, and the
    // books hold all they held and all that was saved.
    void pipesComingAndGoingWhileCopiesOpenAndBackUp() {
        ProgramFolder folder;
        grantRights();
        const int party = addHead(QStringLiteral("PARTY"), 7, 100);
        const QStringList journals{CompInfoDb->path() + QStringLiteral("-journal"),
                                   DataDb->path() + QStringLiteral("-journal")};
        const QStringList registerBefore = bookDigest(*CompInfoDb);
        const int ledgerBefore = DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Ledger")).toInt();

        // Each pipe there for 50 microseconds of every 250 or so, so that many an opening looks
        // beside the book between two pipes and meets one as the engine opens its files.
        std::atomic<bool> stop{false};
        std::thread churn([&] {
            while (!stop) {
                for (const QString& journal : journals) {
                    if (!makePipe(journal)) continue;
                    ::usleep(50);
                    if (pipeAt(journal)) QFile::remove(journal);
                    ::usleep(100);
                }
            }
        });
        // Told as done, or as refused for a pipe at one of the journals.
        auto doneOrRefusedForAPipe = [&](const QString& outcome, const QString& done) {
            if (outcome == done) return true;
            if (!outcome.contains(QStringLiteral("is not a plain file"))) return false;
            for (const QString& journal : journals)
                if (outcome.contains(QDir::toNativeSeparators(journal))) return true;
            return false;
        };

        QTemporaryDir out;
        QStringList unexpected;
        int opened = 0, backedUp = 0, saves = 0;
        constexpr int kRounds = 6, kOpeners = 5;
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::unique_ptr<QProcess>> openers;
            for (int i = 0; i < kOpeners; ++i)
                openers.push_back(startCopy(
                    folder.path(), 0,
                    {QStringLiteral("holdlock"), out.filePath(QStringLiteral("lock-%1-%2").arg(round).arg(i))}));
            const auto backup = startCopy(
                folder.path(), 0, {QStringLiteral("backup"), out.filePath(QStringLiteral("books-%1.zip").arg(round))});
            QString saved;
            const bool saveEnded = endsBesidePipes(
                [&] {
                    try {
                        // The copies open the books meanwhile, each taking the lock a moment: the
                        // save waits for it as long as a busy machine may keep a copy at it.
                        const BusyTimeout wait(*DataDb, 30000);
                        addLedgerRow(party, 1.25);
                        saved = QStringLiteral("ok");
                    } catch (const DbError& e) {
                        saved = e.message();
                    }
                },
                journals);
            if (!saveEnded || saved != u"ok") unexpected << QStringLiteral("save: ") + saved;
            if (saved == u"ok") ++saves;
            for (const auto& opener : openers) {
                const QString line = firstLine(*opener);
                if (line == u"held") ++opened;
                if (!doneOrRefusedForAPipe(line, QStringLiteral("held")))
                    unexpected << QStringLiteral("opening: ") + line;
                if (!ended(*opener)) unexpected << QStringLiteral("an opening copy did not end");
            }
            const QString backupOutcome = firstLine(*backup);
            if (backupOutcome == u"ok") ++backedUp;
            if (!doneOrRefusedForAPipe(backupOutcome, QStringLiteral("ok")))
                unexpected << QStringLiteral("backup: ") + backupOutcome;
            if (!ended(*backup)) unexpected << QStringLiteral("a backup did not end");
        }
        stop = true;
        churn.join();
        for (const QString& journal : journals)
            if (pipeAt(journal)) QFile::remove(journal);

        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
        qInfo("%d of %d openings and %d of %d backups done", opened, kRounds * kOpeners, backedUp, kRounds);
        QCOMPARE(saves, kRounds);
        QCOMPARE(bookDigest(*CompInfoDb), registerBefore);
        QCOMPARE(DataDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Ledger")).toInt(), ledgerBefore + kRounds);
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(CompInfoDb->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
};

QTEST_GUILESS_MAIN(TestYearEndPipes)
#include "test_yearend_pipes.moc"
