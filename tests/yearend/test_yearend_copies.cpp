// Copies of the program running the same year-end work at once: creating the next year, carrying
// the balances and the stock forward, reposting. One copy does the step; the other is told that
// another copy is doing it, or, once it is done, what stands, and writes nothing; so is a copy
// while a backup copies the books. A copy killed in the middle leaves what the next attempt
// completes, lock files of older runs block nothing, and one that is no plain file is refused.
#include "bookdigest.h"
#include "common/databasefiles.h"
#include "common/runstate.h"
#include "copies.h"
#include "platform/filelock.h"
#include "platform/programfolder.h"
#include "support/fixture.h"
#include "support/fixturerun.h"
#include "support/stockbuilders.h"
#include "support/yearendbuilders.h"
#include "yearend/carryforward.h"
#include "yearend/newyear.h"
#include "yearend/reposting.h"
#include "yearend/yearendlock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <climits>
#include <sys/stat.h>

using namespace bahi;
using namespace bahi::test;

Q_DECLARE_METATYPE(bahi::YearEndStep)

namespace {

const QDate kApril5(2007, 4, 5);
constexpr int kRows = 300;  // Ledger rows of each head, so that the year takes a while to make

// A small book: a party and a sales head with their rows, a head of group 20, a sale bill and a
// product bought in the year.
struct Book {
    int party = 0, sales = 0, nominal = 0, rice = 0;
};
Book buildBook() {
    Book b;
    b.party = addHead(QStringLiteral("PARTY"), 7, 100.1);
    b.sales = addHead(QStringLiteral("SALES"), 18, -0.2);
    b.nominal = addHead(QStringLiteral("NOMINAL"), 20, 50);
    {
        Transaction tx(DataDb);
        for (int i = 0; i < kRows; ++i) {
            addLedgerRow(b.party, 1.25, kApril5, 3);
            addLedgerRow(b.sales, -1.25, kApril5, 3);
        }
        tx.commit();
    }
    b.rice = addStockProduct({.name = "RICE", .quantity = 100, .weight = 1000});
    addStockBill(StockBill::Purchase, QDate(2007, 5, 2), {{b.rice, 50, 500}});
    addStockBill(StockBill::Sale, QDate(2007, 6, 1), {{b.rice, 15, 150}});
    return b;
}

double opening(Database& db, int head) {
    return db.scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {head}).toDouble();
}

int yearsRegistered(int finId) {
    return CompInfoDb
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM finyear WHERE Company_id = ? AND FinID = ?"),
                 {Company_id, QString::number(finId)})
        .toInt();
}

// The program folder's entries, the engine's own journal files aside.
QStringList folderEntries() {
    QStringList out;
    for (const QString& name :
         QDir(programFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (!name.endsWith(QStringLiteral("-wal")) && !name.endsWith(QStringLiteral("-shm"))
            && !name.endsWith(QStringLiteral("-journal")))
            out << name;
    return out;
}

QStringList rows(Database& db, const QString& sql) {
    QStringList out;
    Statement q = db.query(sql);
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.columnCount(); ++c) cells << q.value(c).toString();
        out << cells.join(u'|');
    }
    return out;
}

// What the year-end steps write: the register's years, the folder, the run's Ledger and heads,
// the next year's heads and products.
QStringList bookState() {
    QStringList state = folderEntries();
    state << rows(*CompInfoDb, QStringLiteral("SELECT Company_id, FinID, FinYr FROM finyear ORDER BY 1, 2"));
    state << rows(*DataDb,
                  QStringLiteral("SELECT TrNo, VrType, VrNo, VrDate, HeadCode, Amount FROM Ledger "
                                 "ORDER BY 1, 2, 3, 4, 5, 6"));
    state << rows(*DataDb, QStringLiteral("SELECT HeadCode, OpnBalance, CurBalance FROM AccountHeads ORDER BY 1"));
    if (QFileInfo::exists(programFile(dataFileNameFor(Company_id, QStringLiteral("2008"))))) {
        const DbPtr next = openYearFile(2008);
        state << rows(*next, QStringLiteral("SELECT HeadCode, OpnBalance FROM AccountHeads ORDER BY 1"));
        state << rows(*next, QStringLiteral("SELECT Prodid, opqty, wt FROM MastProduct ORDER BY 1"));
    }
    return state;
}

// The next year is registered once with a file made whole from the book: the carried openings,
// its year's tables empty; nothing of any attempt is left beside it.
void verifyYearComplete(const Book& b) {
    QCOMPARE(yearsRegistered(2008), 1);
    const DbPtr next = openYearFile(2008);
    QCOMPARE(next->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(opening(*next, b.party), 100.1 + kRows * 1.25);
    QCOMPARE(opening(*next, b.sales), -0.2 - kRows * 1.25);
    QCOMPARE(opening(*next, b.nominal), 0.0);
    for (const char* table : {"Ledger", "Sale", "SalePart", "Purchase", "PurchasePart"})
        QVERIFY2(next->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt() == 0, table);
    QCOMPARE(QDir(programFolder()).entryList({QStringLiteral(".acctsC108*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
    QCOMPARE(FileLock::probe(stepLockFile(YearEndStep::NewYear, Company_id)), FileLock::Probe::Free);
}

QString stepName(YearEndStep step) {
    switch (step) {
    case YearEndStep::NewYear: return QStringLiteral("newyear");
    case YearEndStep::BalanceCarryForward: return QStringLiteral("balances");
    case YearEndStep::StockCarryForward: return QStringLiteral("stock");
    case YearEndStep::Reposting: return QStringLiteral("repost");
    }
    return {};
}

// The step as this copy runs it.
SaveResult<> runStep(YearEndStep step) {
    switch (step) {
    case YearEndStep::NewYear: return createFinancialYear(*CompInfoDb, 2008);
    case YearEndStep::BalanceCarryForward: return transferBalances(*DataDb);
    case YearEndStep::StockCarryForward: return transferStock(*DataDb);
    case YearEndStep::Reposting: return repostBook(*DataDb, 5, QDate(2007, 4, 1), QDate(2008, 3, 31));
    }
    return {};
}

// What a copy that waits on nothing printed; killed when it has not ended after a generous while,
// so that a copy that waits fails its test at once.
QString outcomeOrKill(QProcess& copy) {
    if (copy.waitForFinished(30000)) return QString::fromLocal8Bit(copy.readAllStandardOutput()).trimmed();
    copy.kill();
    copy.waitForFinished(30000);
    return QStringLiteral("<killed: still running>");
}

QString stepTitle(YearEndStep step) {
    switch (step) {
    case YearEndStep::NewYear: return kNewYearTitle;
    case YearEndStep::Reposting: return kRepostingTitle;
    default: return kTransferTitle;
    }
}

// The book of a step's test: the year to carry into made already, but for the new year itself;
// after it, the run's year goes on, so the carried figures differ from the new year's own.
Book bookForStep(YearEndStep step) {
    Book b = buildBook();
    if (step == YearEndStep::Reposting) buildRepostingBook();
    if (step == YearEndStep::BalanceCarryForward || step == YearEndStep::StockCarryForward) {
        if (!createFinancialYear(*CompInfoDb, 2008).ok()) builderRefused(QStringLiteral("the year 2008"));
        addLedgerRow(b.party, 10, QDate(2008, 3, 1), 3);
        addStockBill(StockBill::Purchase, QDate(2008, 3, 2), {{b.rice, 7, 70}});
    }
    return b;
}

// The step's figures after a whole run, from one book: what any number of copies must leave.
void verifyStepDone(YearEndStep step, const Book& b, const QStringList& ledgerBefore) {
    switch (step) {
    case YearEndStep::NewYear: verifyYearComplete(b); break;
    case YearEndStep::BalanceCarryForward: {
        const DbPtr next = openYearFile(2008);
        QCOMPARE(opening(*next, b.party), 100.1 + kRows * 1.25 + 10);
        QCOMPARE(opening(*next, b.sales), 0.0);
        break;
    }
    case YearEndStep::StockCarryForward:
        QCOMPARE(openYearFile(2008)
                     ->scalar(QStringLiteral("SELECT opqty FROM MastProduct WHERE Prodid = ?"), {b.rice})
                     .toDouble(),
                 142.0);
        break;
    case YearEndStep::Reposting: QCOMPARE(ledgerRowsWithoutTrNo(*DataDb), ledgerBefore); break;
    }
}

}  // namespace

class TestYearEndCopies : public QObject {
    Q_OBJECT

private slots:
    // Two copies create the next year, the second starting 0 to 150 ms after the first.
    void twoCopiesCreateTheYear_data() {
        QTest::addColumn<int>("offset");
        for (int ms = 0; ms <= 150; ms += 10) QTest::addRow("%d ms apart", ms) << ms;
    }
    void twoCopiesCreateTheYear() {
        QFETCH(int, offset);
        ProgramFolder folder;
        grantRights();
        const Book b = buildBook();
        const qint64 start = momentFromNow(600);
        const auto first = startCopy(folder.path(), start, {QStringLiteral("newyear")});
        const auto second = startCopy(folder.path(), start + offset, {QStringLiteral("newyear")});
        QStringList outcomes{copyOutcome(*first), copyOutcome(*second)};
        QCOMPARE(outcomes.count(QStringLiteral("ok")), 1);
        outcomes.removeOne(QStringLiteral("ok"));
        const QString told = outcomes.first();
        QVERIFY2(told == stepBusyMessage(YearEndStep::NewYear) || told == kYearAlreadyCreated, qPrintable(told));
        verifyYearComplete(b);
        QCOMPARE(createFinancialYear(*CompInfoDb, 2008).message, kYearAlreadyCreated);
    }

    // A copy killed at any moment of the new year: the next attempt completes the year once.
    void killedCopyLeavesWhatTheRetryCompletes_data() {
        QTest::addColumn<int>("killedAfter");
        for (int ms = 0; ms <= 150; ms += 15) QTest::addRow("killed after %d ms", ms) << ms;
    }
    void killedCopyLeavesWhatTheRetryCompletes() {
        QFETCH(int, killedAfter);
        ProgramFolder folder;
        grantRights();
        const Book b = buildBook();
        const qint64 start = momentFromNow(600);
        const auto copy = startCopy(folder.path(), start, {QStringLiteral("newyear")});
        QThread::msleep(quint64(qMax<qint64>(0, start + killedAfter - QDateTime::currentMSecsSinceEpoch())));
        copy->kill();
        QVERIFY(copy->waitForFinished(30000));

        const SaveResult<> retry = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(retry.ok() || retry.message == kYearAlreadyCreated, qPrintable(retry.message));
        verifyYearComplete(b);
    }

    // The new year's step, and the step making a registered year again (its file gone), killed
    // as each of its engine syncs begins in turn, or as a write picked at random (a fixed seed)
    // begins, then run again: the year is registered once and every table of its file is what a
    // lone run made, nothing of any attempt left beside it; killed before the year is
    // registered, a year not registered after the crash is made by the run again.
    void killedThenRunAgain_data() {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("killedIn");
        for (const bool registered : {false, true})
            for (const char* killedIn : {"sync", "write"})
                QTest::addRow("%s, killed in a %s", registered ? "registered year made again" : "new year", killedIn)
                    << registered << QString::fromLatin1(killedIn);
    }
    void killedThenRunAgain() {
        QFETCH(bool, registered);
        QFETCH(QString, killedIn);
        constexpr int kRandomKills = 24;
        ProgramFolder folder;
        grantRights();
        const Book b = buildBook();
        const QString target = programFile(QStringLiteral("acctsC108.mdb"));
        QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
        const QStringList lone = bookDigest(*openYearFile(2008));
        QRandomGenerator random(20070401);
        int steps = 0;  // the syncs or writes of a whole step, once known
        for (int round = 0;; ++round) {
            // Back to the year not made: its file gone, registered or not.
            if (!registered) CompInfoDb->run(QStringLiteral("DELETE FROM finyear WHERE FinID = '2008'"));
            resetRunState();  // the copy killed is the one program on the books
            QVERIFY(QFile::remove(target));
            const int killedAt =
                killedIn == u"sync" ? round + 1 : (steps == 0 ? INT_MAX : 1 + int(random.bounded(steps)));
            const auto copy =
                startCopy(folder.path(), 0, {QStringLiteral("newyear-killed-in"), killedIn, QString::number(killedAt)});
            QVERIFY(copy->waitForFinished(60000));
            const bool killed = copy->exitStatus() == QProcess::CrashExit;
            const QString printed = QString::fromLocal8Bit(copy->readAllStandardOutput()).trimmed();
            const QByteArray name = QStringLiteral("%1 %2: %3").arg(killedIn).arg(killedAt).arg(printed).toLocal8Bit();
            if (!killed) {
                QVERIFY2(copy->exitCode() == 0 && printed.endsWith(u"\nok"), name.constData());
                steps = printed.section(u'\n', 0, 0).toInt();
            }

            openFixtureRun(folder.path());  // the next opening, which reads the register's log
            grantRights();
            if (killed) {
                const SaveResult<> again = createFinancialYear(*CompInfoDb, 2008);
                QVERIFY2(again.ok() || again.message == kYearAlreadyCreated,
                         qPrintable(name + ", run again: " + again.message));
            }
            QVERIFY2(yearsRegistered(2008) == 1, name.constData());
            QVERIFY2(bookDigest(*openYearFile(2008)) == lone, name.constData());
            QVERIFY2(QDir(programFolder())
                         .entryList({QStringLiteral(".acctsC108*")}, QDir::AllEntries | QDir::Hidden)
                         .isEmpty(),
                     name.constData());
            if (!killed && killedIn == u"sync") break;
            if (killedIn == u"write" && round == kRandomKills) break;
        }
        QVERIFY2(steps > 5, qPrintable(QString::number(steps)));
        verifyYearComplete(b);
    }

    // What stopped attempts left beside the year's place (the working file, half written, with
    // its journal; an older release's working file of its own name) is cleared and made anew by
    // the next attempt. A registered year whose working file is whole gets it in place; one whose
    // working file is not gets its file made afresh, registered once.
    void leftWorkingFiles_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("whole");
        QTest::newRow("half-written working file") << ".acctsC108.mdb.new" << false << false;
        QTest::newRow("an older release's working file") << ".acctsC108.mdb-0a1b2c3d4e5f.new" << false << false;
        QTest::newRow("registered, its working file whole") << ".acctsC108.mdb.new" << true << true;
        QTest::newRow("registered, an older release's file whole") << ".acctsC108.mdb-0a1b2c3d4e5f.new" << true << true;
        QTest::newRow("registered, its working file half-written") << ".acctsC108.mdb.new" << true << false;
    }
    void leftWorkingFiles() {
        QFETCH(QString, left);
        QFETCH(bool, registered);
        QFETCH(bool, whole);
        ProgramFolder folder;
        grantRights();
        const Book b = buildBook();
        const QString next = programFile(QStringLiteral("acctsC108.mdb"));
        if (whole) {
            QVERIFY(createFinancialYear(*CompInfoDb, 2008).ok());
            QVERIFY(QFile::rename(next, folder.file(left)));
        } else {
            QFile half(folder.file(left));
            QVERIFY(half.open(QIODevice::WriteOnly));
            half.write(QByteArray(4096, 'x'));
            half.close();
            if (registered)
                CompInfoDb->run(QStringLiteral("INSERT INTO finyear (Company_id, FinID, FinYr) VALUES (?, '2008', "
                                               "'2008-2009')"),
                                {Company_id});
        }
        QFile journal(folder.file(left + QStringLiteral("-journal")));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.close();

        const SaveResult<> done = createFinancialYear(*CompInfoDb, 2008);
        QVERIFY2(done.ok(), qPrintable(done.message));
        verifyYearComplete(b);
    }

    // While another copy runs a step, the step is refused here in plain words and writes
    // nothing; once that copy is gone (killed, its lock file left behind), the step runs.
    void stepRefusedWhileAnotherCopyRunsIt_data() {
        QTest::addColumn<YearEndStep>("step");
        QTest::newRow("new year") << YearEndStep::NewYear;
        QTest::newRow("balance carry-forward") << YearEndStep::BalanceCarryForward;
        QTest::newRow("stock carry-forward") << YearEndStep::StockCarryForward;
        QTest::newRow("reposting") << YearEndStep::Reposting;
    }
    void stepRefusedWhileAnotherCopyRunsIt() {
        QFETCH(YearEndStep, step);
        ProgramFolder folder;
        grantRights();
        const Book b = bookForStep(step);
        const QStringList ledgerBefore = ledgerRowsWithoutTrNo(*DataDb);
        const auto holder = holdingCopy(folder.path(), {QStringLiteral("hold"), stepName(step)});
        QVERIFY(holder);
        const QStringList before = bookState();

        const SaveResult<> refused = runStep(step);
        QCOMPARE(refused.message, stepBusyMessage(step));
        QCOMPARE(refused.title, stepTitle(step));
        QCOMPARE(bookState(), before);

        holder->kill();
        QVERIFY(holder->waitForFinished(30000));
        const SaveResult<> done = runStep(step);
        QVERIFY2(done.ok(), qPrintable(done.message));
        verifyStepDone(step, b, ledgerBefore);
    }

    // A lock file an older run or release left (empty, dated ahead of the clock, naming a process
    // that runs) blocks nothing: the step runs at once, and the file stays.
    void lockFilesOfOlderRunsBlockNothing_data() {
        QTest::addColumn<YearEndStep>("step");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("daysAhead");
        const QByteArray running = QByteArray::number(QCoreApplication::applicationPid()) + "\nhost\nbahi\n";
        for (YearEndStep step : kYearEndSteps) {
            QTest::addRow("%s, empty", qPrintable(stepName(step))) << step << QByteArray() << 0;
            QTest::addRow("%s, empty, dated ahead", qPrintable(stepName(step))) << step << QByteArray() << 400;
        }
        QTest::newRow("newyear, naming a running process") << YearEndStep::NewYear << running << 1;
    }
    void lockFilesOfOlderRunsBlockNothing() {
        QFETCH(YearEndStep, step);
        QFETCH(QByteArray, content);
        QFETCH(int, daysAhead);
        ProgramFolder folder;
        grantRights();
        const Book b = bookForStep(step);
        const QStringList ledgerBefore = ledgerRowsWithoutTrNo(*DataDb);
        const QString lockFile = stepLockFile(step, Company_id);
        QFile left(lockFile);
        QVERIFY(left.open(QIODevice::WriteOnly));
        QCOMPARE(left.write(content), content.size());
        QVERIFY(left.setFileTime(QDateTime::currentDateTime().addDays(daysAhead), QFileDevice::FileModificationTime));
        left.close();
        const SaveResult<> done = runStep(step);
        QVERIFY2(done.ok(), qPrintable(done.message));
        verifyStepDone(step, b, ledgerBefore);
        QVERIFY(QFileInfo::exists(lockFile));
    }

    // A named pipe, a link to one or a folder at a step's lock name (put there by mistake) makes
    // no one wait on it: the step, and a backup, are refused at once in plain words that name the
    // file, and write nothing. Once it is gone the step runs. Run in other copies, so that a wait
    // fails the test rather than hanging it.
    void lockNameNoPlainFile_data() {
        QTest::addColumn<YearEndStep>("step");
        QTest::addColumn<QString>("what");
        for (YearEndStep step : kYearEndSteps)
            QTest::addRow("%s, named pipe", qPrintable(stepName(step))) << step << QStringLiteral("named pipe");
        QTest::newRow("newyear, link to a named pipe")
            << YearEndStep::NewYear << QStringLiteral("link to a named pipe");
        QTest::newRow("newyear, folder") << YearEndStep::NewYear << QStringLiteral("folder");
    }
    void lockNameNoPlainFile() {
        QFETCH(YearEndStep, step);
        QFETCH(QString, what);
        ProgramFolder folder;
        grantRights();
        const Book b = bookForStep(step);
        const QStringList ledgerBefore = ledgerRowsWithoutTrNo(*DataDb);
        const QString lockFile = stepLockFile(step, Company_id);
        const QTemporaryDir elsewhere;
        const QString pipe = what == u"named pipe" ? lockFile : elsewhere.filePath(QStringLiteral("pipe"));
        if (what == u"folder") {
            QVERIFY(QDir().mkdir(lockFile));
        } else {
            QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
            if (pipe != lockFile) QVERIFY(QFile::link(pipe, lockFile));
        }
        const QString named = QDir::toNativeSeparators(lockFile);
        const QString archive = elsewhere.filePath(QStringLiteral("books.zip"));
        const QString backup = outcomeOrKill(*startCopy(folder.path(), 0, {QStringLiteral("backup"), archive}));
        QVERIFY2(backup.contains(named) && backup.contains(u"is not a plain file"), qPrintable(backup));
        QVERIFY(!QFileInfo::exists(archive));

        const QStringList before = bookState();
        const QString refused = outcomeOrKill(*startCopy(folder.path(), 0, {stepName(step)}));
        QVERIFY2(
            refused.startsWith(QStringLiteral("The lock file %1 in the program folder is not a plain file").arg(named)),
            qPrintable(refused));
        QCOMPARE(bookState(), before);

        QVERIFY(what == u"folder" ? QDir().rmdir(lockFile) : QFile::remove(lockFile));
        const SaveResult<> done = runStep(step);
        QVERIFY2(done.ok(), qPrintable(done.message));
        verifyStepDone(step, b, ledgerBefore);
    }

    // While a backup copies the books, a step is refused in plain words and writes nothing.
    void stepRefusedWhileABackupRuns_data() { stepRefusedWhileAnotherCopyRunsIt_data(); }
    void stepRefusedWhileABackupRuns() {
        QFETCH(YearEndStep, step);
        ProgramFolder folder;
        grantRights();
        const Book b = bookForStep(step);
        const QStringList ledgerBefore = ledgerRowsWithoutTrNo(*DataDb);
        {
            const YearEndLocks backup({Company_id});
            QVERIFY(backup.held());
            const QStringList before = bookState();
            const SaveResult<> refused = runStep(step);
            QCOMPARE(refused.message, kBackupRunningMessage);
            QCOMPARE(refused.title, stepTitle(step));
            QCOMPARE(bookState(), before);
        }
        const SaveResult<> done = runStep(step);
        QVERIFY2(done.ok(), qPrintable(done.message));
        verifyStepDone(step, b, ledgerBefore);
    }

    // Two copies run a carry-forward or the reposting at nearly the same moment: each does it
    // whole or is told that the other is doing it; the figures are a lone run's.
    void twoCopiesRunAStep_data() {
        QTest::addColumn<YearEndStep>("step");
        QTest::addColumn<int>("offset");
        for (YearEndStep step :
             {YearEndStep::BalanceCarryForward, YearEndStep::StockCarryForward, YearEndStep::Reposting})
            for (int ms : {0, 10, 20, 40, 80, 150})
                QTest::addRow("%s, %d ms apart", qPrintable(stepName(step)), ms) << step << ms;
    }
    void twoCopiesRunAStep() {
        QFETCH(YearEndStep, step);
        QFETCH(int, offset);
        ProgramFolder folder;
        grantRights();
        const Book b = bookForStep(step);
        const QStringList ledgerBefore = ledgerRowsWithoutTrNo(*DataDb);
        const qint64 start = momentFromNow(600);
        const auto first = startCopy(folder.path(), start, {stepName(step)});
        const auto second = startCopy(folder.path(), start + offset, {stepName(step)});
        const QStringList outcomes{copyOutcome(*first), copyOutcome(*second)};
        QVERIFY2(outcomes.contains(QStringLiteral("ok")), qPrintable(outcomes.join(u'\n')));
        for (const QString& told : outcomes)
            QVERIFY2(told == QStringLiteral("ok") || told == stepBusyMessage(step), qPrintable(told));
        verifyStepDone(step, b, ledgerBefore);
        QCOMPARE(FileLock::probe(stepLockFile(step, Company_id)), FileLock::Probe::Free);
    }
};

QTEST_MAIN(TestYearEndCopies)
#include "test_yearend_copies.moc"
