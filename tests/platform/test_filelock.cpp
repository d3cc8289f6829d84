// The locks the system lets go with their holder: two holders never at once, in one process or
// in two; a holder killed at any moment leaves nothing that blocks the next; lock files of older
// runs (empty, dated ahead, naming a process) block nothing; shared holders and probes; a
// program the holder starts keeps no lock; a name that gives no plain file is waited on by no one.
#include "platform/filelock.h"
#include "sleeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bahi;

namespace {

std::unique_ptr<QProcess> startCopy(const QStringList& args) {
    auto copy = std::make_unique<QProcess>();
    copy->setProgram(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("filelock_copy")));
    copy->setArguments(args);
    copy->start();
    return copy;
}

// A copy in another process that holds the lock until it is killed; nullptr when it could not.
std::unique_ptr<QProcess> holdingCopy(const QString& path) {
    auto copy = startCopy({QStringLiteral("hold"), path});
    if (!copy->waitForReadyRead(30000) || copy->readLine().trimmed() != "held") return nullptr;
    return copy;
}

void kill(QProcess& copy) {
    copy.kill();
    QVERIFY(copy.waitForFinished(30000));
}

bool writeWithTime(const QString& path, const QByteArray& content, const QDateTime& time) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return false;
    return file.setFileTime(time, QFileDevice::FileModificationTime);
}

// The lock at the name is free and can be taken while the started program still runs; the
// program is ended then.
void checkLockGoneWhileProgramRuns(pid_t started, const QString& named, bool ownChild) {
    QVERIFY(started > 0);
    QVERIFY(::kill(started, 0) == 0);  // the started program still runs
    const FileLock::Probe afterHolder = FileLock::probe(named);
    const bool taken = FileLock(named).held();
    ::kill(started, SIGKILL);
    if (ownChild) ::waitpid(started, nullptr, 0);
    QCOMPARE(afterHolder, FileLock::Probe::Free);
    QVERIFY(taken);
}

}  // namespace

class TestFileLock : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString lockPath() const { return dir_.filePath(QStringLiteral(".step.lock")); }

private slots:
    void cleanup() {
        QFile::remove(lockPath());
        QDir().rmdir(lockPath());
        QFile::remove(lockPath() + QStringLiteral(".link"));
        QFile::remove(dir_.filePath(QStringLiteral("pipe")));
    }

    // Two holders in one process keep each other out as two processes do; the lock is free
    // again once its holder lets go, and its file stays.
    void oneHolderAtATime() {
        auto first = std::make_unique<FileLock>(lockPath());
        QVERIFY(first->held());
        const FileLock second(lockPath());
        QVERIFY(!second.held());
        QVERIFY(second.heldElsewhere());
        QVERIFY(!second.heldElsewhereShared());
        QVERIFY(second.problem().isEmpty());
        QCOMPARE(FileLock::probe(lockPath()), FileLock::Probe::Held);
        {
            const auto copy = startCopy({QStringLiteral("hold"), lockPath()});
            QVERIFY(copy->waitForReadyRead(30000));
            QCOMPARE(copy->readLine().trimmed(), QByteArray("not held"));
            kill(*copy);
        }
        first.reset();
        QVERIFY(QFile::exists(lockPath()));
        QCOMPARE(FileLock::probe(lockPath()), FileLock::Probe::Free);
        QVERIFY(FileLock(lockPath()).held());
        // A probe makes no file.
        QCOMPARE(FileLock::probe(dir_.filePath(QStringLiteral("none.lock"))), FileLock::Probe::Missing);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("none.lock"))));
    }

    // Shared holders run together; an exclusive taker is kept out by them and is told so, and
    // keeps them out in turn.
    void sharedHolders() {
        {
            const FileLock a(lockPath(), FileLock::Kind::Shared), b(lockPath(), FileLock::Kind::Shared);
            QVERIFY(a.held() && b.held());
            const FileLock step(lockPath());
            QVERIFY(!step.held());
            QVERIFY(step.heldElsewhereShared());
            QCOMPARE(FileLock::probe(lockPath()), FileLock::Probe::Free);
        }
        const FileLock step(lockPath());
        QVERIFY(step.held());
        const FileLock backup(lockPath(), FileLock::Kind::Shared);
        QVERIFY(!backup.held());
        QVERIFY(backup.heldElsewhere());
    }

    // A lock file an older run left, whatever it holds and however it is dated, blocks nothing.
    void leftLockFilesBlockNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("daysAhead");
        const QByteArray running = QByteArray::number(qint64(::getpid()));
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("empty, dated a year ahead") << QByteArray() << 365;
        QTest::newRow("naming this running process") << running + "\nhost\nbahi\n" << 0;
        QTest::newRow("naming a running process, dated ahead") << QByteArray("1\nhost\nbahi\n") << 30;
        QTest::newRow("naming a process, dated long ago") << QByteArray("99999\n") << -3650;
    }
    void leftLockFilesBlockNothing() {
        QFETCH(QByteArray, content);
        QFETCH(int, daysAhead);
        QVERIFY(writeWithTime(lockPath(), content, QDateTime::currentDateTime().addDays(daysAhead)));
        QCOMPARE(FileLock::probe(lockPath()), FileLock::Probe::Free);
        FileLock lock(lockPath());
        QVERIFY(lock.held());
        QVERIFY(lock.namesHeldFile());
        lock.release();
        const auto copy = holdingCopy(lockPath());
        QVERIFY(copy);
        kill(*copy);
    }

    // A holder in another process killed at any moment, also while it takes or lets go the
    // lock, leaves nothing that blocks the next taker.
    void killedHolderBlocksNothing_data() {
        QTest::addColumn<int>("killedAfter");
        for (int ms : {0, 1, 3, 7, 15, 40}) QTest::addRow("after %d ms", ms) << ms;
    }
    void killedHolderBlocksNothing() {
        QFETCH(int, killedAfter);
        const auto churning = startCopy({QStringLiteral("churn"), lockPath()});
        QVERIFY(churning->waitForStarted());
        QThread::msleep(quint64(killedAfter));
        kill(*churning);
        QVERIFY(FileLock(lockPath()).held());

        const auto holder = holdingCopy(lockPath());
        QVERIFY(holder);
        QVERIFY(!FileLock(lockPath()).held());
        kill(*holder);
        QVERIFY(FileLock(lockPath()).held());
    }

    // Copies that take the lock again and again at once: never two inside together.
    void copiesNeverHoldTogether() {
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < 4; ++i) copies.push_back(startCopy({QStringLiteral("turns"), lockPath(), "1500"}));
        int turns = 0;
        for (auto& copy : copies) {
            QVERIFY(copy->waitForFinished(30000));
            const QByteArray printed = copy->readAllStandardOutput().trimmed();
            QVERIFY2(!printed.contains("both"), printed.constData());
            turns += printed.toInt();
        }
        QVERIFY(turns > 0);
    }

    // A program the holder starts is given no part of the lock: the lock goes with its holder,
    // when the holder lets go (also by removing its file) at once, even before the program's exec
    // has closed what it was given, or when the holder is killed, while the program it started
    // still runs. A holder that lets go does so many times over, so that one of its programs
    // still shares the open of the file as it lets go.
    void startedProgramKeepsNoLock_data() {
        QTest::addColumn<QString>("holder");
        for (const char* holder : {"lets go", "removes its file", "killed"})
            QTest::newRow(holder) << QString::fromLatin1(holder);
    }
    void startedProgramKeepsNoLock() {
        QFETCH(QString, holder);
        // A second name of the lock file, that tells of its lock once the holder removed it.
        const QString link = lockPath() + QStringLiteral(".link");
        if (holder == u"killed") {
            const auto copy = startCopy({QStringLiteral("start"), lockPath()});
            QVERIFY(copy->waitForReadyRead(30000));
            const QByteArray printed = copy->readLine().trimmed();
            QVERIFY2(printed.startsWith("held "), printed.constData());
            const pid_t started = pid_t(printed.mid(5).toLongLong());
            kill(*copy);
            checkLockGoneWhileProgramRuns(started, lockPath(), false);
            return;
        }
        for (int turn = 0; turn < (holder == u"lets go" ? 200 : 1) && !QTest::currentTestFailed(); ++turn) {
            FileLock lock(lockPath());
            QVERIFY(lock.held());
            QFile::remove(link);
            QVERIFY(::link(QFile::encodeName(lockPath()).constData(), QFile::encodeName(link).constData()) == 0);
            const pid_t started = startSleeper();
            if (holder == u"lets go")
                lock.release();
            else
                lock.removeFileWhileHeld();
            checkLockGoneWhileProgramRuns(started, QFile::exists(lockPath()) ? lockPath() : link, true);
        }
    }

    // A name that gives no plain file (put there by mistake), a link of any kind among them, never
    // makes a taker or a probe wait on it: it is a lock that cannot be used, held by no one, that
    // the probe cannot read, and no file is made where a link leads. Tried in another process, so
    // that a wait fails the test rather than hanging it.
    void notAPlainFile_data() {
        QTest::addColumn<QString>("what");
        for (const char* what : {"named pipe", "link to a named pipe", "folder", "socket", "link to a device",
                                 "link to a plain file", "link to no file"})
            QTest::newRow(what) << QString::fromLatin1(what);
    }
    void notAPlainFile() {
        QFETCH(QString, what);
        const QByteArray name = QFile::encodeName(lockPath());
        const QByteArray pipe = QFile::encodeName(dir_.filePath(QStringLiteral("pipe")));
        int socket = -1;
        if (what == u"named pipe") {
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        } else if (what == u"link to a named pipe") {
            QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
            QVERIFY(::symlink(pipe.constData(), name.constData()) == 0);
        } else if (what == u"folder") {
            QVERIFY(QDir().mkdir(lockPath()));
        } else if (what == u"socket") {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            QVERIFY(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0);
        } else if (what == u"link to a device") {
            QVERIFY(::symlink("/dev/null", name.constData()) == 0);
        } else {
            // Where the link leads, no file is made.
            if (what == u"link to a plain file")
                QVERIFY(QFile(dir_.filePath(QStringLiteral("pipe"))).open(QIODevice::WriteOnly));
            QVERIFY(::symlink(pipe.constData(), name.constData()) == 0);
        }
        const auto copy = startCopy({QStringLiteral("try"), lockPath()});
        const bool finished = copy->waitForFinished(30000);
        const QByteArray printed = copy->readAllStandardOutput();
        if (socket >= 0) ::close(socket);
        QVERIFY2(finished, "the copy waited on the lock file");
        QCOMPARE(printed, QByteArray("not held: not a plain file\nnot held: not a plain file\nunreadable\n"));
        if (what == u"link to no file") QVERIFY(!QFileInfo::exists(QFile::decodeName(pipe)));
    }

    // A lock file only its holder takes is removed by it while held; a taker never holds a file
    // that is gone, and a folder that cannot hold the file is told as such.
    void removedWhileHeld() {
        FileLock own(lockPath());
        QVERIFY(own.held());
        own.removeFileWhileHeld();
        QVERIFY(!own.held());
        QVERIFY(!QFile::exists(lockPath()));

        FileLock again(lockPath());
        QVERIFY(again.held());
        QVERIFY(QFile::remove(lockPath()));
        QVERIFY(!again.namesHeldFile());
        const FileLock other(lockPath());
        QVERIFY(other.held());
        again.removeFileWhileHeld();  // the other's file of that name is not removed
        QVERIFY(QFile::exists(lockPath()));
        QCOMPARE(FileLock::probe(lockPath()), FileLock::Probe::Held);

        const FileLock nowhere(dir_.filePath(QStringLiteral("no/such/folder.lock")));
        QVERIFY(!nowhere.held());
        QVERIFY(!nowhere.heldElsewhere());
        QVERIFY(!nowhere.problem().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFileLock)
#include "test_filelock.moc"
