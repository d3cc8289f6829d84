// Enter or Space on a focused button presses it once, on every registered screen and in every
// other window, where no FieldChain takes Enter; a message box's buttons answer Enter as Qt makes them.

#include "common/screens/fieldchain.h"
#include "common/screens/fieldhelpers.h"
#include "shell/screens/screenregistry.h"
#include "support/fixture.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace bahi;
using namespace bahi::test;

namespace {

// Cuts the button off from what the screen does when it is pressed (the screen is thrown away
// afterwards) and counts its presses instead.
void countPressesOnly(QAbstractButton* button, int* presses) {
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::disconnect(button, &QAbstractButton::pressed, nullptr, nullptr);
    QObject::disconnect(button, &QAbstractButton::released, nullptr, nullptr);
    QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
    QObject::connect(button, &QAbstractButton::clicked, button, [presses] { ++*presses; });
}

// Gives the button the focus and presses the key (Enter unless told) on it; the presses it counted.
int pressesOnKey(QAbstractButton* button, Qt::Key key = Qt::Key_Return) {
    int presses = 0;
    countPressesOnly(button, &presses);
    button->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != button) return -1;
    QTest::keyClick(button, key);
    return presses;
}

bool isOptionButton(const QAbstractButton* button) {
    return qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
}

}  // namespace

class TestButtonEnter : public QObject {
    Q_OBJECT

private slots:
    void installedForTheWholeProgram() { QVERIFY(focusedButtonsPressOnEnter()); }

    void everyScreensButtons_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        for (const QString& name : registeredScreens()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" Enter"))) << name << int(Qt::Key_Return);
            QTest::newRow(qPrintable(name + QStringLiteral(" Space"))) << name << int(Qt::Key_Space);
        }
    }
    void everyScreensButtons() {
        QFETCH(QString, screen);
        QFETCH(int, key);
        const ShownRegisteredScreen shown(screen);
        QDialog* s = shown.screen.get();
        if (!s) QSKIP("the screen opens only with its caller's hand-over");
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s, kEventDeadlineMs));
        QStringList problems;
        int tried = 0;
        for (QAbstractButton* b : s->findChildren<QAbstractButton*>()) {
            if (isOptionButton(b) || !b->isVisible() || !b->isEnabled() || b->focusPolicy() == Qt::NoFocus) continue;
            // A chained button's Enter is its chain's; Space presses it all the same.
            if (key == Qt::Key_Return && b->property(kChainedFieldProperty).toBool()) continue;
            ++tried;
            const int presses = pressesOnKey(b, Qt::Key(key));
            if (presses != 1)
                problems << QStringLiteral("%1 \"%2\": %3")
                                .arg(b->objectName(), b->text(),
                                     presses < 0 ? QStringLiteral("takes no focus")
                                                 : QStringLiteral("pressed %1 times").arg(presses));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(shownTexts(), QStringList());
        if (tried == 0) QSKIP(key == Qt::Key_Return ? "no button outside a chain" : "no button");
    }

    // Outside the registered screens: a button in a plain window, a button with autoDefault off
    // beside a dialog's default button, a tool button, and a chained button, which takes Enter
    // from its chain.
    void otherWindows() {
        QWidget window;
        auto* plain = new QPushButton(QStringLiteral("Plain"), &window);
        auto* tool = new QToolButton(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(plain);
        layout->addWidget(tool);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window, kEventDeadlineMs));
        QCOMPARE(pressesOnKey(plain), 1);
        QCOMPARE(pressesOnKey(tool), 1);

        QDialog dialog;
        auto* focused = new QPushButton(QStringLiteral("Focused"), &dialog);
        auto* byDefault = new QPushButton(QStringLiteral("Default"), &dialog);
        auto* chained = new QPushButton(QStringLiteral("Chained"), &dialog);
        auto* field = new QLineEdit(&dialog);
        auto* box = new QCheckBox(QStringLiteral("Option"), &dialog);
        auto* dialogLayout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{field, focused, byDefault, chained, box})
            dialogLayout->addWidget(w);
        noAutoDefaultUnder(&dialog);
        byDefault->setDefault(true);
        auto* chain = new FieldChain(&dialog, {field, chained});
        int chainActions = 0;
        chain->setEnterAction(chained, [&chainActions] { ++chainActions; });
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog, kEventDeadlineMs));
        int defaultPresses = 0;
        countPressesOnly(byDefault, &defaultPresses);
        QCOMPARE(pressesOnKey(focused), 1);
        QCOMPARE(defaultPresses, 0);
        QCOMPARE(pressesOnKey(chained), 0);
        QCOMPARE(chainActions, 1);
        // Enter on a check box is not a press of it: the dialog presses its default button.
        QCOMPARE(pressesOnKey(box), 0);
        QVERIFY(!box->isChecked());
        QCOMPARE(defaultPresses, 1);
        QCOMPARE(pressesOnKey(byDefault), 1);
        QVERIFY(dialog.isVisible());
    }

    // A message box answers Enter with the focused button, once; its default button stays unpressed.
    void messageBoxButtons() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Warning ..."), QStringLiteral("Confirm ?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        int yesPresses = 0;
        int noPresses = 0;
        QObject::connect(box.button(QMessageBox::Yes), &QAbstractButton::clicked, [&yesPresses] { ++yesPresses; });
        QObject::connect(box.button(QMessageBox::No), &QAbstractButton::clicked, [&noPresses] { ++noPresses; });
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box, kEventDeadlineMs));
        box.button(QMessageBox::No)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box.button(QMessageBox::No), Qt::Key_Return);
        QCOMPARE(noPresses, 1);
        QCOMPARE(yesPresses, 0);
        QCOMPARE(box.clickedButton(), box.button(QMessageBox::No));
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(TestButtonEnter)
#include "test_buttonenter.moc"
