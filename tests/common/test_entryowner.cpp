// The running copy as the owner of its entries: counted as running whatever is done to its lock
// file while other copies probe it, counted as ended at once when killed, and never without its
// lock while it takes it again, nor failing while it holds one.
#include "common/entryowner.h"
#include "platform/filelock.h"
#include "support/files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

using namespace bahi;
using namespace bahi::test;

class TestEntryOwner : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString folder() const { return dir_.filePath(QStringLiteral("entries")); }
    QString lockFile(const QString& token) const { return QDir(folder()).filePath(token + QStringLiteral(".lock")); }

private slots:
    void cleanup() { QDir(folder()).removeRecursively(); }

    // A copy in another process takes its lock again and again while its lock file is removed
    // and put back, emptied, or its folder removed and restored from a copy, and another copy
    // probes it all the while: never counted as ended. Killed, it is counted as ended at once,
    // its lock file there or not.
    void runningWhateverIsDoneToItsLock_data() {
        QTest::addColumn<QString>("mishap");
        for (const char* mishap : {"removed and put back", "emptied", "folder restored from a copy"})
            QTest::newRow(mishap) << QString::fromLatin1(mishap);
    }
    void runningWhateverIsDoneToItsLock() {
        QFETCH(QString, mishap);
        QProcess copy;
        copy.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("entryowner_copy")),
                   {folder()});
        QVERIFY(copy.waitForReadyRead(30000));
        const QString token = QString::fromUtf8(copy.readLine().trimmed());
        const QString lock = lockFile(token);
        QCOMPARE(FileLock::probe(lock), FileLock::Probe::Held);
        QTemporaryDir saved;
        const QString savedLock = saved.filePath(QStringLiteral("saved.lock"));
        QVERIFY(QFile::copy(lock, savedLock));

        std::atomic<bool> stop{false};
        std::atomic<int> probes{0}, countedEnded{0};
        std::thread prober([&] {
            while (!stop) {
                if (!EntryOwner::running(folder(), token)) ++countedEnded;
                ++probes;
            }
        });
        constexpr int kTimes = 3000;
        const QDeadlineTimer deadline(60000);
        for (int done = 0; (done < kTimes || probes < kTimes) && !deadline.hasExpired(); ++done) {
            if (mishap == u"removed and put back") {
                QFile::remove(lock);
                writeFile(lock, {});
            } else if (mishap == u"emptied") {
                writeFile(lock, {});
            } else {
                QDir(folder()).removeRecursively();
                QDir().mkpath(folder());
                QFile::copy(savedLock, lock);
            }
            QThread::usleep(300);
        }
        stop = true;
        prober.join();
        QVERIFY(probes >= kTimes);
        QCOMPARE(countedEnded.load(), 0);

        copy.kill();
        QVERIFY(copy.waitForFinished(30000));
        QVERIFY(!EntryOwner::running(folder(), token));
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(writeFile(lock, {}));
        QVERIFY(!EntryOwner::running(folder(), token));
    }

    // An owner whose lock file was moved away and another put in its place takes the new one
    // before it lets the old go. While another copy's probe holds the new one past the owner's
    // wait, the owner keeps the old and its entries go on; it takes the new one once the probe
    // has let go.
    void keepsItsOldLockUntilItHasTheNew() {
        EntryOwner owner(folder());
        const QString lock = lockFile(owner.token());
        const QString movedAway = lock + QStringLiteral(".moved");
        QVERIFY(QFile::rename(lock, movedAway));
        QVERIFY(writeFile(lock, {}));
        {
            const FileLock probe(lock, FileLock::Kind::Shared);
            QVERIFY(probe.held());
            QVERIFY(owner.holdLock());
            QCOMPARE(FileLock::probe(movedAway), FileLock::Probe::Held);
            QVERIFY(FileLock(lock).heldElsewhereShared());  // by the probe alone
        }
        QVERIFY(owner.holdLock());
        QCOMPARE(FileLock::probe(lock), FileLock::Probe::Held);
        QCOMPARE(FileLock::probe(movedAway), FileLock::Probe::Free);
    }

    // A probe that lets go while the owner waits for it, or only after: either way the owner
    // goes on holding one lock, the new one when it had it in time.
    void probeLettingGoWhileTheOwnerWaits() {
        EntryOwner owner(folder());
        const QString lock = lockFile(owner.token());
        const QString movedAway = lock + QStringLiteral(".moved");
        QVERIFY(QFile::rename(lock, movedAway));
        QVERIFY(writeFile(lock, {}));
        auto probe = std::make_unique<FileLock>(lock, FileLock::Kind::Shared);
        QVERIFY(probe->held());
        std::atomic<bool> taking{false};
        std::thread probeEnds([&] {
            while (!taking) QThread::yieldCurrentThread();
            probe.reset();
        });
        taking = true;
        const bool held = owner.holdLock();
        probeEnds.join();
        QVERIFY(held);
        const bool tookTheNew = FileLock::probe(lock) == FileLock::Probe::Held;
        QCOMPARE(FileLock::probe(movedAway), tookTheNew ? FileLock::Probe::Free : FileLock::Probe::Held);
    }
};

QTEST_GUILESS_MAIN(TestEntryOwner)
#include "test_entryowner.moc"
