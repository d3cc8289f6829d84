#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "platform/screens/screens.h"
#include "registers/screens/daybookmenu.h"
#include "registers/screens/frmdaybook.h"
#include "shell/screens/frmdosprint.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/registerbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

class TestRegisterScreens : public QObject {
    Q_OBJECT

private slots:
    // The menu's tab order is not its order on the screen; Esc does nothing; each book opens over
    // the menu, which keeps its focused, highlighted button.
    void booksMenu() {
        ProgramFolder folder;
        ScriptedScreens screens;
        DayBook menu;
        menu.show();
        QApplication::setActiveWindow(&menu);
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QCOMPARE(focusName(), QStringLiteral("Command1"));
        const QStringList order = {QStringLiteral("Command3"), QStringLiteral("Command2"), QStringLiteral("cmdDay"),
                                   QStringLiteral("cmdExit"), QStringLiteral("Command1")};
        for (const QString& next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), next);
        }
        QCOMPARE(backColor(menu.Command1), kFocusBackColor);
        QCOMPARE(backColor(menu.cmdExit), QColor(202, 225, 251));
        QTest::keyClick(&menu, Qt::Key_Escape);
        QVERIFY(menu.isVisible());

        menu.Command1->click();
        menu.Command3->click();
        menu.cmdDay->click();
        menu.Command2->click();
        QCOMPARE(screens.shown, (QStringList{QStringLiteral("CashBookreport"), QStringLiteral("CashBookSummary"),
                                             QStringLiteral("frmDayBook"), QStringLiteral("reportJournal")}));
        menu.cmdExit->click();
        QVERIFY(!menu.isVisible());
    }

    // The day book opens on the whole year; OK writes ledger.txt and shows it, and the screen stays.
    void dayBookPrints() {
        ProgramFolder folder;
        buildRegisterBook();
        ScriptedScreens screens;
        QString shownFile;
        screens.onShow = [&](QDialog& d) {
            if (auto* dos = qobject_cast<frmdosprint*>(&d)) shownFile = dos->path();
        };
        frmDayBook book;
        QCOMPARE(book.dtFrom->date(), QDate(2007, 4, 1));
        QCOMPARE(book.dtTo->date(), QDate(2008, 3, 31));
        book.dtTo->setDate(QDate(2007, 4, 30));
        book.cmdok->click();
        QCOMPARE(screens.shown, QStringList{QStringLiteral("frmdosprint")});
        QCOMPARE(shownFile, folder.file(QStringLiteral("ledger.txt")));
        const QByteArray text = readFile(shownFile);
        QVERIFY(text.contains("FROM :01/04/2007 TO :30/04/2007"));
        QVERIFY(text.contains("RAM LAL & SONS,Sale Bill No. 1"));
        QVERIFY(!text.contains("CARTAGE"));
    }
};

QTEST_MAIN(TestRegisterScreens)
#include "test_registerscreens.moc"
