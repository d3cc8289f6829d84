// The backup screen driven through its controls: the default archive, the location asked
// for, Cancel, a refused target, and the busy display.
#include "archivenames.h"
#include "common/runstate.h"
#include "platform/db.h"
#include "platform/programfolder.h"
#include "platform/screens/dialogs.h"
#include "platform/screens/screens.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "yearend/backup.h"
#include "yearend/screens/frmbackup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace bahi;
using namespace bahi::test;

namespace {

const QDate kFriday(2026, 12, 11);

}  // namespace

class TestBackupScreen : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs_;  // scripted boxes, one script per test function

private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so boxes
    // recorded by one case never show up in another case's shownTexts().
    void init() { dialogs_.emplace(); }
    void cleanup() { dialogs_.reset(); }

    // With "Ask Me For Location" left unchecked, one click on cmdbackup should create the backup
    // folder, write the archive named from kFriday, accept the screen, show one Information box,
    // and stop the timer.
    void screenWritesTheDefaultArchive() {
        ProgramFolder folder;
        frmBackUp screen;
        // Fixing the screen's day lets defaultBackupPath(kFriday) below name the same file the
        // screen writes.
        screen.setToday(kFriday);
        QCOMPARE(screen.Label3->text(), QStringLiteral("BACK UP"));
        QCOMPARE(screen.mChek->text(), QStringLiteral("Ask Me For Location"));
        QVERIFY(!screen.mChek->isChecked());
        // The folder must be absent beforehand so the test shows that the click itself creates it.
        QVERIFY(!QDir(backupFolder()).exists());
        screen.cmdbackup->click();
        QVERIFY(screen.backupWritten());
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(shownTexts(), QStringList{"Created BackUp Successfully"});
        QCOMPARE(DialogScript::shown().first().icon, MsgIcon::Information);
        QCOMPARE(DialogScript::shown().first().title, QStringLiteral("Warning ..."));
        QVERIFY(QFileInfo::exists(defaultBackupPath(kFriday)));
        QVERIFY(!screen.Timer1->isActive());
        // The busy display ends full once the archive is written.
        QCOMPARE(screen.ProgressBar1->value(), 100);
        QCOMPARE(screen.Label1->text(), QStringLiteral("100"));
    }

    // "Ask Me For Location": the path chosen is used as chosen; Cancel in the save dialog
    // writes nothing, says nothing, and the screen closes without a backup.
    void screenAsksForTheLocation_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("chosen") << false;
        QTest::newRow("cancelled") << true;
    }
    // The modal hook stands in for the user in the save dialog: it records the title, selects the
    // chosen path, and then accepts or rejects it according to the data row.
    void screenAsksForTheLocation() {
        QFETCH(bool, cancel);
        ProgramFolder folder;
        QTemporaryDir elsewhere;
        const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("mybackup"));
        QString title;
        setModalHook([&](QDialog& d) {
            auto* dialog = qobject_cast<QFileDialog*>(&d);
            // Any modal that is not a file dialog is rejected, so only the save dialog can supply
            // a path.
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
        // Only a written archive is opened, and it must list exactly two entries.
        if (!cancel) QCOMPARE(archiveNames(chosen).size(), 2);
    }

    // Two cases: Cancel on an untouched screen, then a save dialog that picks the live data file.
    void screenCancelAndRefusal() {
        ProgramFolder folder;
        {
            // This screen is scoped so it is destroyed before the second screen is built.
            frmBackUp screen;
            screen.cmdCancel->click();
            QCOMPARE(screen.result(), int(QDialog::Rejected));
            QVERIFY(!QDir(backupFolder()).exists());
        }
        // The save dialog pointed at the data file itself.
        setModalHook([&](QDialog& d) {
            auto* dialog = qobject_cast<QFileDialog*>(&d);
            // The path chosen here is the program folder's own data file, which the screen must
            // refuse to overwrite.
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
        // An intact database after the refusal shows that nothing was written over the data file.
        QCOMPARE(DataDb->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // The timer slot is called directly seven times. The label reads 0, 50, 100, then drops to 1
    // and alternates 1 and 51, so the bar ends at 51 and the interval at 1.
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

// QTEST_MAIN supplies main(), which runs each private slot in turn.
QTEST_MAIN(TestBackupScreen)
#include "test_backup_screen.moc"
