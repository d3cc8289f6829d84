// What a control with the keyboard draws, on a real X display without a window manager (Xvfb, keys
// typed with xdotool): the receipt's narration and the journal's particulars in the focus colour
// while typed into, the valuation's and the trial balance's grids otherwise with the keyboard than
// without, and the main form's buttons without the focus colour while a screen opened from them has
// the keyboard. Without Xvfb or xdotool the cases skip.

#include "common/screens/fieldhelpers.h"
#include "support/drawnlooks.h"
#include "shell/screens/mainform.h"
#include "shell/screens/screenregistry.h"
#include "support/baredisplay.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"
#include "support/stockbuilders.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace bahi;
using namespace bahi::test;

class TestFocusLooksBareDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BAHI_REQUIRE_BARE_DISPLAY(); }

    // A many-line box being typed into draws the focus colour; Tab typed out of it, white.
    void manyLineBoxWhileTyped_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::newRow("receipt's narration") << QStringLiteral("frmReceipts") << QStringLiteral("RcptNarration");
        QTest::newRow("journal's particulars") << QStringLiteral("frmJournal1") << QStringLiteral("txtParticular");
    }
    void manyLineBoxWhileTyped() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        std::unique_ptr<QDialog> s = createScreen(screen, &on.opener.window);
        QVERIFY(s);
        auto* text = s->findChild<QPlainTextEdit*>(box);
        QVERIFY(text);
        QString typed;
        QColor whileTyped, afterTab;
        const bool closed = showAndWork(*s, [&] {
            if (screen == QLatin1String("frmJournal1")) {
                QVERIFY(typeKeys({QStringLiteral("Return")}));  // the date taken
                QVERIFY(waitUntil([&] { return focusName() != QLatin1String("mDate"); }));
            }
            s->findChild<QPushButton*>(QStringLiteral("btnadd"))->click();
            text->setFocus(Qt::TabFocusReason);
            QVERIFY(typeText(QStringLiteral("by cheque")));
            const bool shown = waitUntil([&] {
                return text->toPlainText().endsWith(QStringLiteral("by cheque"), Qt::CaseInsensitive)
                    && drawnBackColour(text) == kFocusBackColor;
            });
            typed = text->toPlainText();
            whileTyped = drawnBackColour(text);
            QVERIFY2(shown, qPrintable(QStringLiteral("\"%1\" on %2").arg(typed, whileTyped.name())));
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(waitUntil([&] { return !text->hasFocus() && drawnBackColour(text) == kWhite; }));
            afterTab = drawnBackColour(text);
            s->reject();
        });
        QVERIFY(closed);
        QVERIFY2(typed.endsWith(QStringLiteral("by cheque"), Qt::CaseInsensitive), qPrintable(typed));
        QCOMPARE(whileTyped, kFocusBackColor);
        QCOMPARE(afterTab, kWhite);
    }

    // A grid that Tab typed reaches is drawn with the focus colour, and without it once Tab has left.
    void gridReachedByTab_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("valuation") << QStringLiteral("CloseStock");
        QTest::newRow("trial balance") << QStringLiteral("TrialBalance");
    }
    void gridReachedByTab() {
        QFETCH(QString, screen);
        SmallBookOnDisplay on;
        QVERIFY(on.ready());
        addStockProduct({.name = QStringLiteral("RICE"), .quantity = 135});  // a line of the valuation
        std::unique_ptr<QDialog> s = createScreen(screen, &on.opener.window);
        QVERIFY(s);
        auto* grid = s->findChild<QTableView*>(QStringLiteral("Flex"));
        QVERIFY(grid);
        bool reached = false;
        int focused = 0, left = 0;
        const bool closed = showAndWork(*s, [&] {
            for (int tabs = 0; tabs < 12 && !reached; ++tabs) {
                reached = QApplication::focusWidget() == grid;
                if (reached) break;
                const QWidget* before = QApplication::focusWidget();
                QVERIFY(typeKeys({QStringLiteral("Tab")}));
                QVERIFY(waitUntil([&] { return QApplication::focusWidget() != before; }));
            }
            reached = reached || QApplication::focusWidget() == grid;
            QVERIFY2(reached, "Tab never reached the grid");
            QVERIFY(waitUntil([&] { return focusColourDrawn(grid) > 0; }));
            focused = focusColourDrawn(grid);
            QVERIFY(typeKeys({QStringLiteral("Tab")}));
            QVERIFY(waitUntil([&] { return !grid->hasFocus() && focusColourDrawn(grid) < focused; }));
            left = focusColourDrawn(grid);
            s->reject();
        });
        QVERIFY(closed);
        QVERIFY2(reached, "Tab never reached the grid");
        QVERIFY2(grid->model()->rowCount() > 0, "the grid holds no rows");
        QVERIFY2(focused > left,
                 qPrintable(QStringLiteral("%1 and %2 pixels of the focus colour").arg(focused).arg(left)));
    }

    // ENTRY, then Enter typed on its first sub-button: while the cash screen has the keyboard no
    // button of the main form shows the focus colour; once the screen has closed, the sub-button
    // shows it again.
    void mainFormButtonsWithAScreenOpen() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        buildSmallBook();
        Main main;
        main.ActivateCount = 1;  // the start-up has run
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main, kShowDeadlineMs));
        QVERIFY(typeKeys({QStringLiteral("alt+e")}));
        QPushButton* sub = main.Command2.first();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sub, kShowDeadlineMs);
        QTRY_VERIFY_WITH_TIMEOUT(faceDrawnIn(sub, kFocusBackColor), kShowDeadlineMs);
        int opened = 0;
        bool screenHadTheKeyboard = false;
        QStringList shownOnTheForm;
        const ScreenWatch watch(QStringLiteral("CashTransNew"), [&](QDialog* screen) {
            ++opened;
            QTimer::singleShot(0, screen, [&, screen] {
                const auto keyboardOnTheScreen = [screen] {
                    return QGuiApplication::focusWindow() == screen->windowHandle()
                        && screen->isAncestorOf(QApplication::focusWidget());
                };
                const auto focusShownOnTheForm = [&] {
                    QStringList shown;
                    for (QPushButton* b : main.Command1 + main.Command2)
                        if (b->isVisible() && faceDrawnIn(b, kFocusBackColor)) shown << b->text();
                    return shown;
                };
                // What it shows is checked below, whether this comes or not.
                (void)waitUntil([&] { return keyboardOnTheScreen() && focusShownOnTheForm().isEmpty(); });
                screenHadTheKeyboard = keyboardOnTheScreen();
                shownOnTheForm = focusShownOnTheForm();
                screen->reject();
            });
        });
        QVERIFY(typeKeys({QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(opened > 0 && !QApplication::activeModalWidget(), kShowDeadlineMs);
        QCOMPARE(opened, 1);
        QVERIFY(screenHadTheKeyboard);
        QCOMPARE(shownOnTheForm, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sub, kShowDeadlineMs);
        QTRY_VERIFY_WITH_TIMEOUT(faceDrawnIn(sub, kFocusBackColor), kShowDeadlineMs);
    }
};

BAHI_BARE_DISPLAY_MAIN(TestFocusLooksBareDisplay)
#include "test_focuslooks_baredisplay.moc"
