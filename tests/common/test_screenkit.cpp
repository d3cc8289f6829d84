#include "common/screens/fieldhelpers.h"
#include "common/screens/screenkit.h"
#include "platform/db.h"
#include "platform/screens/dialogs.h"
#include "support/screentest.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <stdexcept>

using namespace bahi;
using namespace bahi::test;

class TestScreenKit : public QObject {
    Q_OBJECT

private slots:
    // Keys as the fillers store them (int) found by keys as the database reads them (qint64),
    // and a key no item has leaves no item chosen.
    void selectByKey_data() {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("index");
        QTest::newRow("int") << QVariant(7) << 1;
        QTest::newRow("qint64") << QVariant(qint64(7)) << 1;
        QTest::newRow("double") << QVariant(12.0) << 2;
        QTest::newRow("text key") << QVariant(QStringLiteral("A")) << 0;
        QTest::newRow("missing") << QVariant(99) << -1;
        QTest::newRow("no key") << QVariant() << -1;
    }
    void selectByKey() {
        QFETCH(QVariant, key);
        QFETCH(int, index);
        QComboBox combo;
        combo.addItem(QStringLiteral("a"), QStringLiteral("A"));
        combo.addItem(QStringLiteral("seven"), 7);
        combo.addItem(QStringLiteral("twelve"), 12);
        combo.setCurrentIndex(1);
        QCOMPARE(bahi::selectByKey(&combo, key), index >= 0);
        QCOMPARE(combo.currentIndex(), index);
        QCOMPARE(comboKey(&combo), index == 1 ? 7 : index == 2 ? 12 : 0);
    }

    // The font's scale of twips: the larger of the width and height ratios to the design font
    // (7 x 13 pixels), never below 1, and capped so the largest twips screen fits in 1366 x 768.
    void twipsScale_data() {
        QTest::addColumn<double>("charWidth");
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<double>("scale");
        QTest::newRow("design font") << 7.0 << 13.0 << 1.0;
        QTest::newRow("smaller font") << 5.0 << 10.0 << 1.0;
        QTest::newRow("wider") << 8.4 << 13.0 << 1.2;
        QTest::newRow("taller") << 7.0 << 15.6 << 1.2;
        QTest::newRow("wider than tall") << 7.7 << 13.0 << 1.1;
        QTest::newRow("very large font") << 14.0 << 26.0 << 1.28;
    }
    void twipsScale() {
        QFETCH(double, charWidth);
        QFETCH(double, lineHeight);
        QFETCH(double, scale);
        const double got = twipsScaleFor(charWidth, lineHeight);
        QVERIFY2(qAbs(got - scale) < 1e-9, qPrintable(QString::number(got)));
        QVERIFY(kLargestScreenWidthTwips * got / 15 <= 1366);
        QVERIFY(kLargestScreenHeightTwips * got / 15 <= 768);
    }

    void widgetsAndPlaces() {
        QWidget screen;
        auto* ok = makeWidget<QPushButton>(&screen, "cmdok", QStringLiteral("&OK"));
        QCOMPARE(ok->objectName(), QStringLiteral("cmdok"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(ok->parent(), &screen);
        QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("cmdok")), ok);
        placeAt(ok, 9000, 6480, 1095, 375);
        QCOMPARE(ok->geometry(), QRect(pixels(9000), pixels(6480), pixels(1095), pixels(375)));
        // The application font's scale: never smaller than the design, the largest screen fits.
        const QFontMetricsF metrics(QApplication::font());
        const double scale = twipsScaleFor(metrics.averageCharWidth(), metrics.height());
        QCOMPARE(pixels(1500), int(1500 * scale / 15));
        QVERIFY(pixels(1500) >= 100);
        QVERIFY(pixels(kLargestScreenWidthTwips) <= 1366 && pixels(kLargestScreenHeightTwips) <= 768);
    }

    // A fill replaces every row; cells beyond the grid's columns are left out.
    void fillGridReplacesRows() {
        QTableWidget grid;
        setGridColumns(&grid, {{QString(), 0}, {QStringLiteral("Name"), 1500}});
        fillGrid(&grid, QList<QStringList>{{"1", "ONE"}, {"2", "TWO"}, {"3", "THREE"}});
        fillGrid(&grid, QList<int>{4, 5}, [](int n) {
            return QStringList{QString::number(n), QString(n, u'x'), "extra"};
        });
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(cell(&grid, 1, 0), QStringLiteral("5"));
        QCOMPARE(cell(&grid, 1, 1), QStringLiteral("xxxxx"));
        QVERIFY(!(grid.item(0, 1)->flags() & Qt::ItemIsEditable));
    }

    // A refill numbers its rows when asked, sends no signal and leaves no cell current.
    void refillIsQuiet() {
        QTableWidget grid;
        setGridColumns(&grid, {{QStringLiteral("No"), 500}, {QStringLiteral("Name"), 1500}});
        fillGrid(&grid, QList<QStringList>{{"1", "A"}, {"2", "B"}, {"3", "C"}});
        grid.setCurrentCell(2, 1);
        int changes = 0;
        connect(&grid, &QTableWidget::currentCellChanged, this, [&] { ++changes; });
        refillGrid(&grid, QStringList{"ONE", "TWO"}, [](const QString& name, int serial) {
            return QStringList{QString::number(serial), name};
        });
        QCOMPARE(changes, 0);
        QCOMPARE(grid.currentRow(), -1);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(cell(&grid, 1, 0), QStringLiteral("2"));
        QCOMPARE(cell(&grid, 1, 1), QStringLiteral("TWO"));
    }

    // A key-release hook sees every key released and takes Enter's press, so that a field acting
    // on Enter acts once; focus hooks see the field entered and left with Qt's reason, and a switch
    // of window is told from a move inside the screen.
    void keyUpAndFocusHooks() {
        QWidget screen;
        auto* box = makeWidget<QLineEdit>(&screen, "box");
        auto* other = makeWidget<QLineEdit>(&screen, "other");
        QList<int> released;
        int boxEnters = 0;
        onKey(box, Qt::Key_Return, [&] { ++boxEnters; });  // the field's own Enter, on the press
        onKeyUp(box, [&](int key) { released << key; });
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("a"));
        QCOMPARE(released, (QList<int>{Qt::Key_Return, Qt::Key_A}));
        QCOMPARE(boxEnters, 0);
        QCOMPARE(box->text(), QStringLiteral("a"));

        QList<Qt::FocusReason> entered, left;
        onFocusEntered(other, [&](Qt::FocusReason r) { entered << r; });
        onFocusLeft(other, [&](Qt::FocusReason r) { left << r; });
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        other->setFocus(Qt::TabFocusReason);
        box->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(entered, QList<Qt::FocusReason>{Qt::TabFocusReason});
        QCOMPARE(left, QList<Qt::FocusReason>{Qt::BacktabFocusReason});
        QVERIFY(movesWithinScreen(Qt::TabFocusReason) && movesWithinScreen(Qt::OtherFocusReason));
        QVERIFY(!movesWithinScreen(Qt::ActiveWindowFocusReason) && !movesWithinScreen(Qt::PopupFocusReason));
    }

    // A key hook takes its key (Return also the keypad's Enter) and lets every other key pass; a
    // refused result is shown with its title and icon and the focus goes to its field.
    void keyHookAndRefusal() {
        ScriptedDialogs dialogs;
        QWidget screen;
        auto* box = makeWidget<QLineEdit>(&screen, "box");
        auto* other = makeWidget<QLineEdit>(&screen, "other");
        int enters = 0;
        onKey(box, Qt::Key_Return, [&] { ++enters; });
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
        QTest::keyClicks(box, QStringLiteral("ab"));
        QCOMPARE(enters, 2);
        QCOMPARE(box->text(), QStringLiteral("ab"));

        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        QVERIFY(acceptOrShow(SaveResult<>::done(5), &screen, other));
        QVERIFY(DialogScript::shown().isEmpty());
        SaveResult<> refused = SaveResult<>::refused(QStringLiteral("Invalid Balance."));
        refused.title = QStringLiteral("Warning...");
        refused.critical = true;
        QVERIFY(!acceptOrShow(refused, &screen, other));
        QCOMPARE(DialogScript::lastText(), QStringLiteral("Invalid Balance."));
        QCOMPARE(DialogScript::shown().constLast().title, QStringLiteral("Warning..."));
        QCOMPARE(DialogScript::shown().constLast().icon, MsgIcon::Critical);
        QCOMPARE(QApplication::focusWidget(), other);
    }

    // A refusal's field picks its widget from the pairs, else the widget for the other fields; a
    // refusal without its own title takes the screen's, and one that is not critical the
    // screen's plain icon.
    void refusalFocusTitleAndIcon_data() {
        QTest::addColumn<int>("field");  // 1 and 2 are paired, 3 is not
        QTest::addColumn<bool>("withOthers");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("icon");
        QTest::newRow("paired") << 2 << false << false << "amount" << int(MsgIcon::Warning);
        QTest::newRow("unpaired") << 3 << false << true << "" << int(MsgIcon::Critical);
        QTest::newRow("unpaired to the others' widget") << 3 << true << false << "name" << int(MsgIcon::Warning);
        QTest::newRow("paired before the others") << 1 << true << false << "head" << int(MsgIcon::Warning);
    }
    void refusalFocusTitleAndIcon() {
        QFETCH(int, field);
        QFETCH(bool, withOthers);
        QFETCH(bool, critical);
        QFETCH(QString, focus);
        QFETCH(int, icon);
        ScriptedDialogs dialogs;
        QWidget screen;
        auto* start = makeWidget<QLineEdit>(&screen, "start");
        auto* head = makeWidget<QLineEdit>(&screen, "head");
        auto* amount = makeWidget<QLineEdit>(&screen, "amount");
        auto* name = makeWidget<QLineEdit>(&screen, "name");
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        start->setFocus();
        SaveResult<int> refused = SaveResult<int>::refused(QStringLiteral("Invalid Entry"), field);
        refused.critical = critical;
        const FieldWidgets<int> widgets({{1, head}, {2, amount}}, withOthers ? name : nullptr);
        QVERIFY(!acceptOrShow(refused, &screen, widgets, QStringLiteral("Warning ..."), MsgIcon::Warning));
        QCOMPARE(DialogScript::shown().constLast().title, QStringLiteral("Warning ..."));
        QCOMPARE(int(DialogScript::shown().constLast().icon), icon);
        QCOMPARE(focusName(), focus.isEmpty() ? QStringLiteral("start") : focus);
    }

    void runnerReportsDatabaseErrors() {
        ScriptedDialogs dialogs;
        bool ran = false;
        QVERIFY(runReportingErrors(nullptr, [&] { ran = true; }));
        QVERIFY(ran);
        QVERIFY(DialogScript::shown().isEmpty());
        QVERIFY(!runReportingErrors(nullptr, [] { throw DbError(QStringLiteral("disk I/O error")); }));
        QCOMPARE(DialogScript::shown().size(), 1);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("disk I/O error"));
        QCOMPARE(DialogScript::shown().constLast().icon, MsgIcon::Critical);
        // A figure beyond what the books hold stops the action, not the program.
        QVERIFY(!runReportingErrors(nullptr, [] { throw std::overflow_error("The amount is too large"); }));
        QCOMPARE(DialogScript::shown().size(), 2);
        QCOMPARE(DialogScript::lastText(), QStringLiteral("The amount is too large"));
    }
};

QTEST_MAIN(TestScreenKit)
#include "test_screenkit.moc"
