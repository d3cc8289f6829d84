// Lists and focus by keyboard: a drop-down list or a list box with nothing chosen starts at its
// first item and a list box's Click follows the keyboard, a screen has a control with the focus as
// it opens, every control with the focus shows it, a hidden or disabled control never keeps the
// keyboard, and a grid keeps its current row shown and in view.

#include "common/runstate.h"
#include "common/screens/fieldhelpers.h"
#include "common/screens/fillerwidgets.h"
#include "common/screens/recordscreen.h"
#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace bahi {

// A screen of the program (its class is the program's) whose code gives no control the focus.
class FocusTestScreen : public QDialog {
    Q_OBJECT

public:
    FocusTestScreen() {
        hiddenBox = makeWidget<QLineEdit>(this, "hiddenBox");
        hiddenBox->hide();
        shutBox = makeWidget<QLineEdit>(this, "shutBox");
        shutBox->setEnabled(false);
        firstBox = makeWidget<QLineEdit>(this, "firstBox");
        combo = makeComboBox(this, "combo");
        typedCombo = makeComboBox(this, "typedCombo", true);
        for (QComboBox* c : {combo, typedCombo}) {
            c->addItems({QStringLiteral("Dr."), QStringLiteral("Cr."), QStringLiteral("Third")});
            c->setCurrentIndex(-1);
        }
        button = makeWidget<QPushButton>(this, "button", QStringLiteral("Exit"));
        list = makeWidget<QListWidget>(this, "list");
        list->addItems({QStringLiteral("MAIN CASH"), QStringLiteral("BRANCH CASH"), QStringLiteral("PETTY CASH")});
        grid = makeWidget<QTableWidget>(this, "grid");
        setGridColumns(grid, {{QStringLiteral("Vr.No."), 800}, {QStringLiteral("Party"), 2000}});
        grid->setRowCount(60);
        for (int r = 0; r < 60; ++r) setGridText(grid, r, 0, QString::number(r + 1));
        grid->setFixedHeight(160);
        panel = makeWidget<QWidget>(this, "panel");
        panelButton = makeWidget<QPushButton>(panel, "panelButton", QStringLiteral("OK"));
        (new QVBoxLayout(panel))->addWidget(panelButton);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{hiddenBox, shutBox, firstBox, combo, typedCombo, button, list,
                                                          grid, panel})
            layout->addWidget(w);
        noAutoDefaultUnder(this);
    }
    QLineEdit* hiddenBox;
    QLineEdit* shutBox;
    QLineEdit* firstBox;
    QComboBox* combo;
    QComboBox* typedCombo;
    QPushButton* button;
    QListWidget* list;
    QTableWidget* grid;
    QWidget* panel;
    QPushButton* panelButton;
};

}  // namespace bahi

using namespace bahi;
using namespace bahi::test;

namespace {

// Keys typed on a combo that has the focus, each sent where the keyboard goes (the open list,
// else the combo): "A" Alt+Down, "D" Down, "U" Up, "E" Enter, "X" Esc.
void typeOnCombo(QComboBox* combo, const QString& keys) {
    for (const QChar k : keys) {
        QWidget* target = combo->view()->isVisible() ? static_cast<QWidget*>(combo->view()) : combo;
        switch (k.unicode()) {
        case 'A': QTest::keyClick(target, Qt::Key_Down, Qt::AltModifier); break;
        case 'D': QTest::keyClick(target, Qt::Key_Down); break;
        case 'U': QTest::keyClick(target, Qt::Key_Up); break;
        case 'E': QTest::keyClick(target, Qt::Key_Return); break;
        case 'X': QTest::keyClick(target, Qt::Key_Escape); break;
        }
        QVERIFY(postedEventsHandled());
    }
}

// Counts the key presses on a control that an application-wide filter sees.
class KeysSeen : public QObject {
public:
    explicit KeysSeen(QObject* control) : control_(control) { qApp->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && event->type() == QEvent::KeyPress) ++presses;
        return false;
    }

private:
    QObject* control_;
};

// The problem a combo shows with nothing chosen: Alt+Down, Down, Enter must take its first item.
QString firstItemProblem(QComboBox* combo) {
    combo->setCurrentIndex(-1);
    combo->setFocus(Qt::TabFocusReason);
    typeOnCombo(combo, QStringLiteral("ADE"));
    QString problem;
    if (combo->view()->isVisible()) {
        problem = QStringLiteral("the list stays open");
        combo->hidePopup();
    } else if (combo->currentIndex() != 0) {
        problem = QStringLiteral("took item %1").arg(combo->currentIndex());
    }
    return problem.isEmpty() ? problem : QStringLiteral("%1: %2").arg(combo->objectName(), problem);
}

bool isPressButton(const QAbstractButton* b) {
    return !qobject_cast<const QCheckBox*>(b) && !qobject_cast<const QRadioButton*>(b);
}

// What the focused control shows of its focus (support/screentest.h); a control with a focus
// colour of its own (the screen's) shows "own colour" when its look with the focus differs from
// its look without.
QString focusOrOwnColourShown(QWidget* w) {
    if (const QString shown = focusShown(w); !shown.isEmpty() || !w->isVisible() || !w->isEnabled()) return shown;
    const QColor focused = backColor(w);
    w->clearFocus();
    const bool differs = focused != backColor(w);
    w->setFocus(Qt::TabFocusReason);
    return differs ? QStringLiteral("own colour") : QString();
}

// Every Tab stop of the screen given the focus in turn (as Tab reaches it): the controls that show
// no focus, or that cannot hold it.
QStringList tabStopsShowingNoFocus(QDialog* screen) {
    QStringList problems;
    QList<QWidget*> stops;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (w->window() == screen && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()
            && w->isEnabled())
            stops << w;
    for (QWidget* w : stops) {
        if (!screen->isVisible()) break;  // a control's focus handling closed the screen
        if (!w->isVisible() || !w->isEnabled()) continue;
        w->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != w) continue;  // its screen sends the focus on
        if (focusOrOwnColourShown(w).isEmpty())
            problems << QStringLiteral("%1 (%2) shows no focus").arg(w->objectName(), w->metaObject()->className());
    }
    return problems;
}

}  // namespace

class TestScreenFocus : public QObject {
    Q_OBJECT

private slots:
    // Keys on a list with nothing chosen (or with the second item chosen) and the item taken;
    // "open" when the list is still open afterwards.
    void listByKeyboard_data() {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("taken");
        QTest::addColumn<bool>("open");
        for (const bool editable : {false, true}) {
            const char* kind = editable ? "typed" : "list";
            auto row = [&](const char* name) {
                return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind, name)));
            };
            *row("first Down takes the first") << editable << -1 << QStringLiteral("ADE") << 0 << false;
            *row("first Up takes the first") << editable << -1 << QStringLiteral("AUE") << 0 << false;
            *row("second Down takes the second") << editable << -1 << QStringLiteral("ADDE") << 1 << false;
            *row("Enter with none highlighted") << editable << -1 << QStringLiteral("AE") << -1 << true;
            *row("then Esc closes it unchosen") << editable << -1 << QStringLiteral("AEX") << -1 << false;
            *row("Alt+Down closes it unchosen") << editable << -1 << QStringLiteral("AA") << -1 << false;
            *row("Down on the closed list") << editable << -1 << QStringLiteral("D") << 0 << false;
            *row("chosen: Down takes the next") << editable << 1 << QStringLiteral("ADE") << 2 << false;
            *row("chosen: Enter keeps it") << editable << 1 << QStringLiteral("AE") << 1 << false;
        }
    }
    void listByKeyboard() {
        QFETCH(bool, editable);
        QFETCH(int, chosen);
        QFETCH(QString, keys);
        QFETCH(int, taken);
        QFETCH(bool, open);
        FocusTestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QComboBox* combo = editable ? screen.typedCombo : screen.combo;
        combo->setCurrentIndex(chosen);
        combo->setFocus(Qt::TabFocusReason);
        typeOnCombo(combo, keys);
        QCOMPARE(combo->currentIndex(), taken);
        QCOMPARE(combo->view()->isVisible(), open);
        combo->hidePopup();
    }

    // A screen whose code focuses nothing has the focus on its first control that takes Tab
    // (not a hidden or shut one) as it opens.
    void firstControlFocused() {
        FocusTestScreen screen;
        screen.show();
        QCOMPARE(screen.focusWidget(), screen.firstBox);
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QCOMPARE(focusName(), QStringLiteral("firstBox"));
    }

    // A focused button shows the focus colour, and its own colour again once the focus leaves.
    void focusedButtonColoured() {
        FocusTestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        const QColor own = backColor(screen.button);
        QVERIFY(own != kFocusBackColor);
        screen.typedCombo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("button"));
        QCOMPARE(backColor(screen.button), kFocusBackColor);
        screen.firstBox->setFocus(Qt::TabFocusReason);
        QCOMPARE(backColor(screen.button), own);
    }

    // A list box's Click by keyboard: with nothing chosen the first Down (or Up) takes the first
    // item; a move chooses where the list stays open, Enter chooses the highlighted item, and Enter
    // with none highlighted chooses nothing. An item the screen made current (-1: none) is chosen:
    // it is shown highlighted, Down moves on from it and Enter takes it. Each key reaches the list
    // once. "D" Down, "U" Up, "E" Enter, "A" a typed "b".
    void listBoxByKeyboard_data() {
        QTest::addColumn<bool>("enterOnly");
        QTest::addColumn<int>("madeCurrent");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("move: first Down") << false << -1 << QStringLiteral("D") << QList<int>{0};
        QTest::newRow("move: first Up") << false << -1 << QStringLiteral("U") << QList<int>{0};
        QTest::newRow("move: Down, Down") << false << -1 << QStringLiteral("DD") << QList<int>{0, 1};
        QTest::newRow("move: Down, Enter") << false << -1 << QStringLiteral("DE") << QList<int>{0, 0};
        QTest::newRow("move: a letter") << false << -1 << QStringLiteral("A") << QList<int>{1};
        QTest::newRow("move: Enter, none highlighted") << false << -1 << QStringLiteral("E") << QList<int>{};
        QTest::newRow("move: the screen's item, Down") << false << 1 << QStringLiteral("D") << QList<int>{2};
        QTest::newRow("move: the screen's item, Up") << false << 1 << QStringLiteral("U") << QList<int>{0};
        QTest::newRow("enter: Down") << true << -1 << QStringLiteral("D") << QList<int>{};
        QTest::newRow("enter: Down, Enter") << true << -1 << QStringLiteral("DE") << QList<int>{0};
        QTest::newRow("enter: Down, Down, Enter") << true << -1 << QStringLiteral("DDE") << QList<int>{1};
        QTest::newRow("enter: Enter, none highlighted") << true << -1 << QStringLiteral("E") << QList<int>{};
        QTest::newRow("enter: the screen's item, Enter") << true << 1 << QStringLiteral("E") << QList<int>{1};
        QTest::newRow("enter: the screen's item, Down, Enter") << true << 1 << QStringLiteral("DE") << QList<int>{2};
    }
    void listBoxByKeyboard() {
        QFETCH(bool, enterOnly);
        QFETCH(int, madeCurrent);
        QFETCH(QString, keys);
        QFETCH(QList<int>, chosen);
        FocusTestScreen screen;
        QList<int> taken;
        onListChosen(
            *screen.list, &screen, [&](int row) { taken << row; },
            enterOnly ? ListChoice::Enter : ListChoice::MoveOrEnter);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        if (madeCurrent >= 0) {
            // Made current without being selected: the kit shows it.
            screen.list->selectionModel()->setCurrentIndex(screen.list->model()->index(madeCurrent, 0),
                                                           QItemSelectionModel::NoUpdate);
            QCOMPARE(shownRow(screen.list), madeCurrent);
        }
        screen.list->setFocus(Qt::TabFocusReason);
        KeysSeen seen(screen.list);
        for (const QChar k : keys) {
            if (k == u'A')
                QTest::keyClicks(screen.list, QStringLiteral("b"));
            else
                QTest::keyClick(screen.list, k == u'D' ? Qt::Key_Down : k == u'U' ? Qt::Key_Up : Qt::Key_Return);
        }
        QCOMPARE(taken, chosen);
        QCOMPARE(seen.presses, int(keys.size()));
        // The screen's own choice of a row chooses nothing.
        screen.list->setCurrentRow(2);
        QCOMPARE(taken, chosen);
    }

    // A hidden or disabled control never keeps the keyboard: hidden while the rest of the screen
    // is shut (a panel's Cancel), the focus goes to the screen's first control once the screen has
    // opened again; a grid hidden with the focus hands it on, so that Tab and Down reach no hidden
    // control; a focused control disabled hands it on.
    void hiddenControlsKeepNoFocus() {
        FocusTestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        const QList<QWidget*> rest{screen.firstBox, screen.combo, screen.typedCombo,
                                   screen.button,   screen.list,  screen.grid};
        screen.panelButton->setFocus(Qt::TabFocusReason);
        for (QWidget* w : rest) w->setEnabled(false);
        screen.panel->hide();
        for (QWidget* w : rest) w->setEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(focusName(), QStringLiteral("firstBox"), kEventDeadlineMs);

        screen.grid->setFocus(Qt::TabFocusReason);
        screen.grid->hide();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && QApplication::focusWidget()->isVisible(),
                                 kEventDeadlineMs);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != screen.grid);

        screen.button->setFocus(Qt::TabFocusReason);
        screen.button->setEnabled(false);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && QApplication::focusWidget()->isVisible()
                                     && QApplication::focusWidget()->isEnabled(),
                                 kEventDeadlineMs);
    }

    // A grid opens with its first row in view; taking the keyboard with no current row, the first
    // row in view becomes current and shown; its current row set far down is brought into view; a
    // grid refilled while it has the keyboard shows a current row again.
    void gridRowsInView() {
        FocusTestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QTableWidget* grid = screen.grid;
        QVERIFY(postedEventsHandled());
        QCOMPARE(grid->rowAt(0), 0);
        grid->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(grid->currentRow(), 0, kEventDeadlineMs);
        QTRY_VERIFY_WITH_TIMEOUT(rowShownInView(grid, 0), kEventDeadlineMs);
        grid->setCurrentCell(50, 0);
        grid->verticalScrollBar()->setValue(0);
        grid->resize(grid->width() - 10, grid->height());
        QTRY_VERIFY_WITH_TIMEOUT(rowShownInView(grid, 50), kEventDeadlineMs);
        grid->setRowCount(0);
        grid->setRowCount(40);
        QTRY_VERIFY_WITH_TIMEOUT(grid->currentIndex().isValid(), kEventDeadlineMs);
        QVERIFY(rowShownInView(grid, grid->currentRow()));
    }

    // Every control that takes the keyboard shows it: a list box, a drop-down list and an empty grid
    // the focus colour, and their own look again once the focus leaves.
    void focusedControlsColoured() {
        FocusTestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        const QColor own = backColor(screen.list);
        screen.grid->setRowCount(0);
        for (QWidget* w : std::initializer_list<QWidget*>{screen.list, screen.combo, screen.grid}) {
            w->setFocus(Qt::TabFocusReason);
            QCOMPARE(backColor(w), kFocusBackColor);
            screen.firstBox->setFocus(Qt::TabFocusReason);
            QVERIFY(backColor(w) != kFocusBackColor);
        }
        QCOMPARE(backColor(screen.list), own);
    }

    // A grid keeping the keyboard while its rows change shows the focus throughout: emptied (its
    // last line deleted) in the focus colour, filled again its current row as well, on the focus
    // colour. Tab leaves a grid with rows for the next control, as from every other control, and the
    // grid its focus colour.
    void gridKeepingTheKeyboard() {
        FocusTestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QTableWidget* grid = screen.grid;
        grid->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusShown(grid), QStringLiteral("current row"));
        grid->setRowCount(0);
        QCOMPARE(focusShown(grid), QStringLiteral("focus colour"));
        grid->setRowCount(3);
        grid->setCurrentCell(0, 0);
        QCOMPARE(focusShown(grid), QStringLiteral("current row"));
        QTRY_COMPARE_WITH_TIMEOUT(backColor(grid), kFocusBackColor, kEventDeadlineMs);
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("panelButton"));
        QCOMPARE(grid->currentRow(), 0);
        QVERIFY(backColor(grid) != kFocusBackColor);
    }

    // Every Tab stop of every registered screen shows the focus when it has it: as the screen
    // opens, and on a record screen while a record is being entered (after Add).
    void everyTabStopShowsTheFocus_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("entering");
        for (const QString& name : registeredScreens()) {
            QTest::newRow(qPrintable(name)) << name << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", entering"))) << name << true;
        }
    }
    void everyTabStopShowsTheFocus() {
        QFETCH(QString, screen);
        QFETCH(bool, entering);
        ProgramFolder folder;
        ScriptedScreens scripted;
        buildSmallBook();
        SaleType = 1;  // the sale screens enter VAT bills
        const std::unique_ptr<QDialog> opened = createScreen(screen);
        QDialog* s = opened.get();
        if (!s) QSKIP("the screen opens only with its caller's hand-over");
        s->show();
        QVERIFY(QTest::qWaitForWindowActive(s, kEventDeadlineMs));
        if (entering) {
            auto* add = s->findChild<QPushButton*>(QStringLiteral("btnadd"));
            if (!qobject_cast<RecordScreen*>(s) || !add || !add->isEnabled()) QSKIP("no record to enter");
            add->click();
            QCoreApplication::processEvents();
        }
        const QStringList problems = tabStopsShowingNoFocus(s);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every registered screen as it opens: a control of it has the focus, every drop-down list
    // with nothing chosen starts at its first item, and a focused button shows a focus colour (the
    // kit's, or the screen's own).
    void everyScreen_data() { addRegisteredScreenRows(); }
    void everyScreen() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        QDialog* s = shown.screen.get();
        if (!s) QSKIP("the screen opens only with its caller's hand-over");
        QVERIFY(QTest::qWaitForWindowActive(s, kEventDeadlineMs));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused && s->isAncestorOf(focused), "no control of the screen has the focus");
        QStringList problems;
        for (QComboBox* combo : s->findChildren<QComboBox*>()) {
            if (!combo->isVisible() || !combo->isEnabled() || combo->count() == 0) continue;
            if (combo->focusPolicy() == Qt::NoFocus) continue;
            if (const QString problem = firstItemProblem(combo); !problem.isEmpty()) problems << problem;
        }
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>()) {
            if (!isPressButton(b) || !b->isVisible() || !b->isEnabled() || b->focusPolicy() == Qt::NoFocus) continue;
            b->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != b) continue;
            const QColor focusedLook = backColor(b);
            b->clearFocus();
            if (focusedLook == backColor(b))
                problems << QStringLiteral("%1 \"%2\" shows no focus colour").arg(b->objectName(), b->text());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestScreenFocus)
#include "test_screenfocus.moc"
