// Enter, Esc and Tab along the entry fields of the register report screens: where the focus
// goes from each field, and which keys close the screen.

#include "registers/screens/frmpurchaserepor.h"
#include "registers/screens/frmsaledos.h"
#include "support/fixture.h"
#include "support/registerbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <memory>

using namespace bahi;
using namespace bahi::test;

namespace {

// The expected value meaning the key closes the screen; keyMovesTheFocus then checks that the
// screen is hidden instead of reading the focus.
const QString kClosed = QStringLiteral("(closed)");

// Any name other than frmSaleDos opens the purchase register.
std::unique_ptr<QDialog> openScreen(const QString& name) {
    if (name == QLatin1String("frmSaleDos")) return std::make_unique<frmSaleDos>();
    return std::make_unique<frmpurchaserepor>();
}

}  // namespace

class TestFieldChains : public QObject {
    Q_OBJECT
private slots:
    // kind: the report type chosen first (0 none, 1 date-wise, 2 party-wise).
    void keyMovesTheFocus_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        // Every row in this loop is added once for each of the two screens.
        for (const QString& screen : {QStringLiteral("frmSaleDos"), QStringLiteral("frmpurchaserepor")}) {
            // Names each row "<screen> <what>" so rows of the two screens stay apart.
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s %s", qPrintable(screen), what);
            };
            row("no type: Enter stays") << screen << 0 << "cmbreporttype" << int(Qt::Key_Return) << "cmbreporttype";
            row("date-wise: Enter to Show") << screen << 1 << "cmbreporttype" << int(Qt::Key_Return) << "CmdPrint";
            // Key_Enter here and Key_Return in the other rows, so both Enter keys are covered.
            row("party-wise: Enter to the party") << screen << 2 << "cmbreporttype" << int(Qt::Key_Enter) << "cmbsel1";
            row("party: Enter to Show") << screen << 2 << "cmbsel1" << int(Qt::Key_Return) << "CmdPrint";
            row("type: Esc closes") << screen << 0 << "cmbreporttype" << int(Qt::Key_Escape) << kClosed;
            row("Show: Esc does nothing") << screen << 1 << "CmdPrint" << int(Qt::Key_Escape) << "CmdPrint";
        }
        // Esc in the selection closes the purchase register; the sale register binds it nowhere.
        QTest::newRow("purchase: Esc in the party closes")
            << "frmpurchaserepor" << 2 << "cmbsel1" << int(Qt::Key_Escape) << kClosed;
        QTest::newRow("sale: Esc in the party does nothing")
            << "frmSaleDos" << 2 << "cmbsel1" << int(Qt::Key_Escape) << "cmbsel1";
        // The sale register's Tab from the party reaches cmdShow, a different field from the
        // CmdPrint that Enter reaches.
        QTest::newRow("sale: Tab from the party") << "frmSaleDos" << 2 << "cmbsel1" << int(Qt::Key_Tab) << "cmdShow";
        QTest::newRow("purchase: Tab from the type")
            << "frmpurchaserepor" << 2 << "cmbreporttype" << int(Qt::Key_Tab) << "dtFrom";
        QTest::newRow("purchase: back-Tab from the party")
            << "frmpurchaserepor" << 2 << "cmbsel1" << int(Qt::Key_Backtab) << "dtTo";
        QTest::newRow("purchase: Tab from the party")
            << "frmpurchaserepor" << 2 << "cmbsel1" << int(Qt::Key_Tab) << "CmdPrint";
    }
    void keyMovesTheFocus() {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, expected);
        ProgramFolder folder;
        // A register book with one trade, built before the screen opens.
        const RegisterBook b = buildRegisterBook();
        addRegisterTrade(b);
        // Catches any box the screen raises; the check at the end requires that none was shown.
        ScriptedDialogs dialogs;
        const std::unique_ptr<QDialog> dialog = openScreen(screen);
        dialog->show();
        // The screen is made active and awaited so that the key clicks and focusName act on this
        // window.
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get(), kEventDeadlineMs));
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cmbreporttype"));
        if (kind != 0) {
            // chooseKey picks the type entry whose key is kind; activated is emitted by hand
            // because Qt emits it only for user choices, not for a change made in code.
            chooseKey(type, kind);
            emit type->activated(type->currentIndex());
        }
        auto* field = dialog->findChild<QWidget*>(from);
        QVERIFY(field);
        field->setFocus();
        // Confirms the focus really arrived before the key is sent.
        QCOMPARE(focusName(), from);
        QTest::keyClick(field, Qt::Key(key));
        if (expected == kClosed)
            QVERIFY(!dialog->isVisible());
        else {
            QVERIFY(dialog->isVisible());
            QCOMPARE(focusName(), expected);
        }
        // No key in any row may raise a message box.
        QVERIFY(shownTexts().isEmpty());
    }
};

QTEST_MAIN(TestFieldChains)
#include "test_fieldchains.moc"
