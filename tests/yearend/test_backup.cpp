// The backup: the archive's name and place, snapshots taken while the program holds the files
// open (also in the middle of a save), refused targets, failures that leave no archive, and
// the screen driven through its controls.
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "support/fixture.h"
#include "yearend/backup.h"
#include "yearend/screens/frmbackup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <quazip.h>
#include <quazipfile.h>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kFriday(2026, 12, 11);

QStringList archiveNames(const QString& archive) {
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip)) return {QStringLiteral("<cannot open>")};
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

// Extracts one file of the archive into the folder; its path there.
QString extract(const QString& archive, const QString& name, const QString& folder) {
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name)) return {};
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QString path = QDir(folder).filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(in.readAll());
    return path;
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList shownTexts() {
    QStringList texts;
    for (const ShownBox& box : DialogScript::shown()) texts << box.text;
    return texts;
}

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void init() { DialogScript::begin(); }
    void cleanup() {
        setModalHook({});
        DialogScript::end();
    }

    void archiveName_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("December: nine characters") << kFriday << "Fri122026.ZIP";
        QTest::newRow("another Friday of the month") << QDate(2026, 12, 25) << "Fri122026.ZIP";
        QTest::newRow("January: eight characters") << QDate(2026, 1, 5) << "Mon12026.ZIP";
    }
    void archiveName() {
        QFETCH(QDate, day);
        QFETCH(QString, name);
        ProgramFolder folder;
        const QLocale english(QLocale::English);
        QCOMPARE(backupArchiveName(day, english), name);
        QCOMPARE(defaultBackupPath(day, english), folder.file(QStringLiteral("BackUp/") + name));
    }

    // The register and the data file are archived as they stood at their last commit, while
    // a save holds the data file open and unfinished; the archive is the owner's alone.
    void snapshotDuringASave() {
        ProgramFolder folder;
        addHead(QStringLiteral("SAVED PARTY"), 7);
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        int steps = 0;
        BackupOutcome outcome;
        {
            Transaction save(DataDb);
            DataDb->run(
                QStringLiteral("INSERT INTO AccountHeads (HeadCode, GpCode, HeadName) VALUES (900, 7, 'UNSAVED')"));
            outcome = writeBackup(archive, [&] { ++steps; });
        }
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QVERIFY(steps >= 2);
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));
        QCOMPARE(QFileInfo(archive).permissions()
                     & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});

        QTemporaryDir out;
        const QString data = extract(archive, QStringLiteral("acctsC107.mdb"), out.path());
        QVERIFY(!data.isEmpty());
        const DbPtr copy = Database::open(data);
        QCOMPARE(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(
            copy->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'SAVED PARTY'")).toInt(),
            1);
        QCOMPARE(copy->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'UNSAVED'")).toInt(),
                 0);
        const QString reg = extract(archive, QStringLiteral("compinfo.mdb"), out.path());
        QCOMPARE(Database::open(reg)
                     ->scalar(QStringLiteral("SELECT Superuser FROM CompanyProfilePart WHERE id = 1"))
                     .toString(),
                 QStringLiteral("ADMIN"));

        // A second backup of the same name replaces the first.
        addHead(QStringLiteral("LATER PARTY"), 7);
        QVERIFY(writeBackup(archive).written);
        QTemporaryDir out2;
        const QString again = extract(archive, QStringLiteral("acctsC107.mdb"), out2.path());
        QCOMPARE(Database::open(again)
                     ->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'LATER PARTY'"))
                     .toInt(),
                 1);
    }

    // Saves the engine has not yet copied from the data file's write-ahead log into the file
    // go into the backup, and the archived file is whole without a log beside it.
    void savesStillInTheLogAreBackedUp() {
        ProgramFolder folder;
        QVERIFY(DataDb->writeAheadLog());
        DataDb->execScript(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        addHead(QStringLiteral("LOGGED PARTY"), 7);
        QVERIFY(QFileInfo(DataDb->path() + QStringLiteral("-wal")).size() > 0);
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY2(outcome.written, qPrintable(outcome.message));
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));

        QTemporaryDir out;
        const QString data = extract(archive, QStringLiteral("acctsC107.mdb"), out.path());
        QFile file(data);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(20);
        file.close();
        // The file format bytes: 1 is the rollback journal, 2 write-ahead logging.
        QCOMPARE(int(header.at(18)), 1);
        QCOMPARE(int(header.at(19)), 1);
        const DbPtr copy = Database::open(data);
        QCOMPARE(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(
            copy->scalar(QStringLiteral("SELECT count(*) FROM AccountHeads WHERE HeadName = 'LOGGED PARTY'")).toInt(),
            1);
    }

    // A path that would put the archive over a database file, or nowhere, is refused and
    // nothing is written.
    void refusedTargets_data() {
        QTest::addColumn<QString>("name");  // in the program folder; "" for an empty path
        QTest::addColumn<QString>("message");
        QTest::newRow("no path") << ""
                                 << "No file was chosen";
        QTest::newRow("the data file") << "acctsC107.mdb"
                                       << "over a database file";
        QTest::newRow("the register") << "compinfo.mdb"
                                      << "over a database file";
        QTest::newRow("another database name") << "Copy.MDB"
                                               << "over a database file";
        QTest::newRow("a folder") << "BackUp"
                                  << "is a folder";
    }
    void refusedTargets() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString path = name.isEmpty() ? QString() : folder.file(name);
        const QByteArray before = name.endsWith(QStringLiteral(".mdb")) ? [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }() : QByteArray();
        const QStringList entries = folderEntries(folder.path());
        const BackupOutcome outcome = writeBackup(path);
        QVERIFY(!outcome.written);
        QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
        QCOMPARE(folderEntries(folder.path()), entries);
        if (!before.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    // A file that cannot be read as a database stops the backup with its name; an archive of
    // the same name made before stays as it was, and no half-written file is left.
    void failureLeavesNoArchive() {
        ProgramFolder folder;
        QDir().mkpath(backupFolder());
        const QString archive = defaultBackupPath(kFriday);
        QVERIFY(writeBackup(archive).written);
        QFile old(archive);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray before = old.readAll();
        old.close();

        QFile broken(folder.file(QStringLiteral("damaged.mdb")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        const BackupOutcome outcome = writeBackup(archive);
        QVERIFY(!outcome.written);
        QVERIFY2(outcome.message.contains(QStringLiteral("damaged.mdb")), qPrintable(outcome.message));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), before);
        QCOMPARE(folderEntries(backupFolder()), QStringList{QFileInfo(archive).fileName()});

        const BackupOutcome nowhere = writeBackup(folder.file(QStringLiteral("no/such/folder/x.zip")));
        QVERIFY(!nowhere.written);
        QVERIFY(nowhere.message.contains(QStringLiteral("does not exist")));
    }

    // ---- the screen ---------------------------------------------------------------------

    void screenWritesTheDefaultArchive() {
        ProgramFolder folder;
        frmBackUp screen;
        screen.setToday(kFriday);
        QCOMPARE(screen.Label3->text(), QStringLiteral("BACK UP"));
        QCOMPARE(screen.mChek->text(), QStringLiteral("Ask Me For Location"));
        QVERIFY(!screen.mChek->isChecked());
        QVERIFY(!QDir(backupFolder()).exists());
        screen.cmdbackup->click();
        QVERIFY(screen.backupWritten());
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(shownTexts(), QStringList{"Created BackUp Successfully"});
        QCOMPARE(DialogScript::shown().first().icon, MsgIcon::Information);
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QVERIFY(QFileInfo::exists(defaultBackupPath(kFriday)));
        QVERIFY(!screen.Timer1->isActive());
    }

    // "Ask Me For Location": the path chosen is used as chosen; Cancel in the save dialog
    // writes nothing, says nothing, and the screen closes without a backup.
    void screenAsksForTheLocation_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("chosen") << false;
        QTest::newRow("cancelled") << true;
    }
    void screenAsksForTheLocation() {
        QFETCH(bool, cancel);
        ProgramFolder folder;
        QTemporaryDir elsewhere;
        const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("mybackup"));
        QString title;
        setModalHook([&](QDialog& d) {
            auto* dialog = qobject_cast<QFileDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            title = dialog->windowTitle();
            dialog->selectFile(chosen);
            return int(cancel ? QDialog::Rejected : QDialog::Accepted);
        });
        frmBackUp screen;
        screen.mChek->setChecked(true);
        screen.cmdbackup->click();
        QCOMPARE(title, QStringLiteral("BackUp"));
        QCOMPARE(screen.backupWritten(), !cancel);
        QCOMPARE(screen.result(), int(cancel ? QDialog::Rejected : QDialog::Accepted));
        QCOMPARE(QFileInfo::exists(chosen), !cancel);  // no ".ZIP" added
        QCOMPARE(shownTexts(), cancel ? QStringList{} : QStringList{"Created BackUp Successfully"});
        if (!cancel) QCOMPARE(archiveNames(chosen).size(), 2);
    }

    void screenCancelAndRefusal() {
        ProgramFolder folder;
        {
            frmBackUp screen;
            screen.cmdCancel->click();
            QCOMPARE(screen.result(), int(QDialog::Rejected));
            QVERIFY(!QDir(backupFolder()).exists());
        }
        // The save dialog pointed at the data file itself.
        setModalHook([&](QDialog& d) {
            auto* dialog = qobject_cast<QFileDialog*>(&d);
            if (dialog) dialog->selectFile(folder.file(DataFileName));
            return int(QDialog::Accepted);
        });
        frmBackUp screen;
        screen.mChek->setChecked(true);
        screen.cmdbackup->click();
        QVERIFY(!screen.backupWritten());
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY(shownTexts().first().contains(QStringLiteral("over a database file")));
        QCOMPARE(DialogScript::shown().first().title, programTitle());
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    void busyDisplay() {
        ProgramFolder folder;
        frmBackUp screen;
        QStringList seen;
        for (int i = 0; i < 7; ++i) {
            screen.Timer1_Timer();
            seen << screen.Label1->text();
        }
        QCOMPARE(seen, (QStringList{"0", "50", "100", "1", "51", "1", "51"}));
        QCOMPARE(screen.ProgressBar1->value(), 51);
        QCOMPARE(screen.Timer1->interval(), 1);
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
