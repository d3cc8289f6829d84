// Lists and focus by keyboard: a drop-down list with nothing chosen starts at its first item, a
// screen has a control with the focus as it opens, and a focused button shows the focus colour.

#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "shell/screens/screenregistry.h"
#include "support/screentest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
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
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{hiddenBox, shutBox, firstBox, combo, typedCombo, button})
            layout->addWidget(w);
        noAutoDefaultUnder(this);
    }
    QLineEdit* hiddenBox;
    QLineEdit* shutBox;
    QLineEdit* firstBox;
    QComboBox* combo;
    QComboBox* typedCombo;
    QPushButton* button;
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
        QTest::qWait(10);
    }
}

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
        QVERIFY(QTest::qWaitForWindowActive(&screen));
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
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QCOMPARE(focusName(), QStringLiteral("firstBox"));
    }

    // A focused button shows the focus colour, and its own colour again once the focus leaves.
    void focusedButtonColoured() {
        FocusTestScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        const QColor own = backColor(screen.button);
        QVERIFY(own != kFocusBackColor);
        screen.typedCombo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("button"));
        QCOMPARE(backColor(screen.button), kFocusBackColor);
        screen.firstBox->setFocus(Qt::TabFocusReason);
        QCOMPARE(backColor(screen.button), own);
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
        QVERIFY(QTest::qWaitForWindowActive(s));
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
