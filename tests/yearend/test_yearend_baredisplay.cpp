// Year-end screens on a real X display with no window manager (Xvfb), worked by keys typed into
// the display (xdotool): each box of the balance transfer takes the keyboard and is answered by
// it, and while "Account Name does not match." waits for its OK another copy carrying the stock
// ends at once; a backup into a folder the user types in the save dialog keeps the user's own
// files there. Without Xvfb or xdotool the cases skip.

#include "archivenames.h"
#include "common/runstate.h"
#include "copies.h"
#include "platform/db.h"
#include "support/baredisplay.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/screentest.h"
#include "support/yearendbuilders.h"
#include "yearend/carryforward.h"
#include "yearend/newyear.h"
#include "yearend/screens/frmbackup.h"
#include "yearend/screens/frmbaltranf.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace bahi;
using namespace bahi::test;

class TestYearEndBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // Return on Transfer, "y" on "Confirm ?" (No is its default), then Return on each box. The
    // other copy's stock carry-forward, started while the mismatch box waits, ends "ok" (not
    // refused after the wait for a file another copy holds in a save).
    void mismatchBoxAnsweredByKeys() {
        ProgramFolder folder;
        const auto [party, rice] = buildRenamedHeadBook();
        Opener opener;
        QVERIFY(opener.ready());
        frmBalTranf screen(&opener.window);

        QStringList boxes;  // each box's text, and whether it had the keyboard as it waited
        QString stockCopy;
        bool answering = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (answering || !box || !box->isVisible()) return;
            answering = true;
            // Whether it had the keyboard is noted with its text.
            (void)(waitUntil([&] { return !box || QApplication::activeWindow() == box; }) && postedEventsHandled());
            if (!box) {
                answering = false;
                return;
            }
            boxes << box->text() + (QApplication::activeWindow() == box ? QString() : QStringLiteral(" (no keyboard)"));
            if (box->text() == kAccountNameMismatch) {
                const auto copy = startCopy(folder.path(), 0, {QStringLiteral("stock")});
                stockCopy = copyOutcome(*copy);
            }
            if (!typeKeys({box->button(QMessageBox::Yes) ? QStringLiteral("y") : QStringLiteral("Return")}))
                boxes << QStringLiteral("(not answered)");
            if (!waitUntil([&] { return !box || !box->isVisible(); })) boxes << QStringLiteral("(not closed)");
            answering = false;
        });
        watch.start(50);
        QString focusAtOpen;
        bool allAnswered = false;
        const bool closed = showAndWork(screen, [&] {
            const bool atTransfer = waitUntil([] { return focusName() == QLatin1String("cmdTranf"); });
            focusAtOpen = focusName();
            QVERIFY2(atTransfer, qPrintable(QStringLiteral("the focus is on ") + focusAtOpen));
            QVERIFY(typeKeys({QStringLiteral("Return")}));
            allAnswered = waitUntil([&] { return boxes.size() >= 3 && !answering; });
            screen.cmdCancel->click();
        });
        watch.stop();

        QCOMPARE(focusAtOpen, QStringLiteral("cmdTranf"));
        QVERIFY(allAnswered);
        QCOMPARE(boxes, (QStringList{"Confirm ?", kAccountNameMismatch, kBalanceTransferred}));
        QCOMPARE(stockCopy, QStringLiteral("ok"));
        QVERIFY(closed);
        const DbPtr next = openYearFile(2008);
        QCOMPARE(next->scalar(QStringLiteral("SELECT opqty FROM MastProduct WHERE Prodid = ?"), {rice}).toDouble(),
                 41.0);
        QCOMPARE(
            next->scalar(QStringLiteral("SELECT OpnBalance FROM AccountHeads WHERE HeadCode = ?"), {party}).toDouble(),
            10.0);
    }

    // "Ask Me For Location" ticked with Space, BackUp pressed with Enter, and the archive's path
    // typed into the save dialog: the archive is written there and the user's hidden files of
    // names like the backup's working things stay as they were, while what a killed backup left
    // there goes.
    void backupIntoAFolderTypedInTheSaveDialog() {
        ProgramFolder folder;
        QTemporaryDir stick;  // the user's memory stick
        const QDir target(stick.path());
        const QStringList users{".backup-photos/wedding.jpg", ".backup-notes.part", ".backup-2024.lock",
                                ".Monday.zip-abc123.part"};
        for (const QString& name : users) {
            QVERIFY(QDir().mkpath(QFileInfo(target.filePath(name)).path()));
            QVERIFY(writeFile(target.filePath(name), name.toUtf8()));
        }
        const QString archive = target.filePath(QStringLiteral("Monday.zip"));
        const auto killed = startCopy(folder.path(), 0, {QStringLiteral("backup"), archive, QStringLiteral("3")});
        QCOMPARE(copyOutcome(*killed), QStringLiteral("<killed>"));
        QVERIFY(target.entryList({QStringLiteral(".backup-*.lock")}, QDir::Files | QDir::Hidden).size() > 1);

        Opener opener;
        QVERIFY(opener.ready());
        frmBackUp screen(&opener.window);
        QStringList seen;  // what came up, in order
        bool answering = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (answering || !modal || modal == &screen || !modal->isVisible()) return;
            answering = true;
            QPointer<QWidget> shown = modal;
            const bool ready =
                waitUntil([&] { return !shown || QApplication::activeWindow() == shown; }) && postedEventsHandled();
            if (!shown) {
                answering = false;
                return;
            }
            if (!ready) seen << QStringLiteral("(no keyboard)");
            bool typed = true;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen << box->text();
                typed = typeKeys({QStringLiteral("Return")});
            } else if (qobject_cast<QFileDialog*>(modal)) {
                seen << QStringLiteral("save dialog");
                typed =
                    typeKeys({QStringLiteral("ctrl+a")}) && typeText(archive) && typeKeys({QStringLiteral("Return")});
            }
            if (!typed) seen << QStringLiteral("(not answered)");
            if (!waitUntil([&] { return !shown || !shown->isVisible(); })) seen << QStringLiteral("(stays)");
            answering = false;
        });
        watch.start(50);
        QString focusAtOpen;
        const bool closed = showAndWork(screen, [&] {
            QVERIFY(waitForFocus(screen.mChek));
            focusAtOpen = focusName();
            QVERIFY(typeKeys({QStringLiteral("space"), QStringLiteral("Tab"), QStringLiteral("Return")}));
        });
        watch.stop();

        QCOMPARE(focusAtOpen, QStringLiteral("mChek"));
        QCOMPARE(seen, (QStringList{"save dialog", "Created BackUp Successfully"}));
        QVERIFY(closed);
        QVERIFY(screen.backupWritten());
        QCOMPARE(archiveNames(archive), (QStringList{"acctsC107.mdb", "compinfo.mdb"}));
        for (const QString& name : users) QCOMPARE(readFile(target.filePath(name)), name.toUtf8());
        QStringList expected{".backup-photos", QStringLiteral("Monday.zip")};
        for (const QString& name : users)
            if (!name.contains(u'/')) expected << name;
        expected.sort();
        QCOMPARE(target.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expected);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestYearEndBareDisplay)

#include "test_yearend_baredisplay.moc"
