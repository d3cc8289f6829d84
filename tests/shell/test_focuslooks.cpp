// What a control with the keyboard looks like, read from what is drawn (the widget grabbed), not
// from its palette: a many-line box under its screen's style sheet draws the focus colour while it
// has the keyboard and white again once it has left; every grid of every screen with the keyboard
// is drawn otherwise than without it; the main form's buttons show the focus only while the form
// itself has the keyboard.

#include "common/screens/fieldhelpers.h"
#include "platform/screens/screens.h"
#include "shell/screens/mainform.h"
#include "shell/screens/screenregistry.h"
#include "support/drawnlooks.h"
#include "support/ledgerbuilders.h"
#include "support/screentest.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace bahi;
using namespace bahi::test;

namespace {

// A screen with a style sheet of its own, as the vouchers have, holding a many-line box, a list
// grid and a one-line box.
class StyledScreen : public QDialog {
public:
    StyledScreen() {
        setObjectName(QStringLiteral("StyledScreen"));
        setStyleSheet(QStringLiteral("QDialog#StyledScreen { background: rgb(99,136,197); }"));
        auto* layout = new QVBoxLayout(this);
        line = new QLineEdit(this);
        text = new QPlainTextEdit(this);
        text->setTabChangesFocus(true);
        grid = new QTableWidget(this);
        setGridColumns(grid, {{QStringLiteral("Name"), 2000}, {QStringLiteral("Amount"), 1200}});
        grid->setRowCount(2);
        for (int row = 0; row < 2; ++row) setGridText(grid, row, 0, QStringLiteral("ROW %1").arg(row + 1));
        layout->addWidget(line);
        layout->addWidget(text);
        layout->addWidget(grid);
        useFocusBackColor({line, text});
    }
    QLineEdit* line;
    QPlainTextEdit* text;
    QTableWidget* grid;
};

}  // namespace

class TestFocusLooks : public QObject {
    Q_OBJECT

private slots:
    // The receipt's narration and the journal's particulars, in their entering state: the focus
    // colour drawn while they have the keyboard, white once it has left.
    void manyLineBoxesDrawTheFocusColour_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::newRow("receipt's narration") << QStringLiteral("frmReceipts") << QStringLiteral("RcptNarration");
        QTest::newRow("journal's particulars") << QStringLiteral("frmJournal1") << QStringLiteral("txtParticular");
    }
    void manyLineBoxesDrawTheFocusColour() {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        const ShownRegisteredScreen shown(screen);
        QDialog* s = shown.screen.get();
        QVERIFY(s);
        QVERIFY(QTest::qWaitForWindowActive(s, kEventDeadlineMs));
        if (screen == QLatin1String("frmJournal1")) {
            auto* date = s->findChild<QWidget*>(QStringLiteral("mDate"));
            date->setFocus(Qt::TabFocusReason);
            QTest::keyClick(date, Qt::Key_Return);  // the date taken opens Add
        }
        auto* add = s->findChild<QPushButton*>(QStringLiteral("btnadd"));
        QVERIFY(add && add->isEnabled());
        add->click();
        auto* text = s->findChild<QPlainTextEdit*>(box);
        QVERIFY(text && text->isEnabled());
        text->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), text);
        QTest::keyClicks(text, QStringLiteral("by cheque"));
        QCOMPARE(drawnBackColour(text), kFocusBackColor);
        text->clearFocus();
        QCOMPARE(drawnBackColour(text), kWhite);
    }

    // The kit's own boxes under a screen's style sheet: a many-line box and a grid draw the colour
    // their palettes give, the grid the focus colour only while it has the keyboard, also when its
    // rows change under the keyboard.
    void styledScreenDrawsTheFocus() {
        StyledScreen screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        screen.text->setFocus(Qt::TabFocusReason);
        QCOMPARE(drawnBackColour(screen.text), kFocusBackColor);
        screen.line->setFocus(Qt::TabFocusReason);
        QCOMPARE(drawnBackColour(screen.text), kWhite);
        QCOMPARE(drawnBackColour(screen.line), kFocusBackColor);

        const int unfocused = focusColourDrawn(screen.grid);
        QCOMPARE(unfocused, 0);
        screen.grid->setFocus(Qt::TabFocusReason);
        QVERIFY(focusColourDrawn(screen.grid) > 0);
        screen.grid->setRowCount(0);  // emptied under the keyboard
        QTRY_COMPARE_WITH_TIMEOUT(drawnBackColour(screen.grid), kFocusBackColor, kEventDeadlineMs);
        screen.grid->setRowCount(3);  // filled again
        QTRY_VERIFY_WITH_TIMEOUT(focusColourDrawn(screen.grid) > 0, kEventDeadlineMs);
        screen.line->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(focusColourDrawn(screen.grid), 0, kEventDeadlineMs);
        // Emptied and filled while another control has the keyboard: no focus colour comes back.
        screen.grid->setRowCount(0);
        screen.grid->setRowCount(2);
        QVERIFY(postedEventsHandled());
        QCOMPARE(focusColourDrawn(screen.grid), 0);
    }

    // A grid whose rows, each with a colour of its own, cover all of it (a full register) shows
    // the keyboard by its framed edge; without the keyboard no frame.
    void gridCoveredByItsRowsShowsTheKeyboard() {
        StyledScreen screen;
        screen.grid->setRowCount(40);
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 2; ++column) {
                setGridText(screen.grid, row, column, QStringLiteral("%1").arg(row));
                screen.grid->item(row, column)->setBackground(row % 2 ? QColor(200, 255, 200) : QColor(255, 200, 200));
            }
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen, kEventDeadlineMs));
        const QRgb mark = kFocusBackColor.darker(160).rgb();
        // The top, left and bottom edges (the scroll bar lies over the right one).
        const auto markedEdge = [&] {
            const QImage image = screen.grid->grab().toImage();
            const auto marked = [&](int x, int y) { return (image.pixel(x, y) | 0xff000000u) == mark; };
            int edge = 0;
            for (int x = 0; x < image.width(); ++x) edge += marked(x, 1) && marked(x, image.height() - 2);
            for (int y = 0; y < image.height(); ++y) edge += marked(1, y);
            return edge > 8 * (image.width() + image.height()) / 10;
        };
        screen.grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(markedEdge(), kEventDeadlineMs);
        screen.line->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(!markedEdge(), kEventDeadlineMs);
    }

    // Every grid of every registered screen that takes the keyboard is drawn with more of the focus
    // colour while it has the keyboard than once the keyboard has left it (a grid may draw a line
    // of its own in that colour, as the trial balance's total).
    void everyGridShowsTheKeyboard_data() { addRegisteredScreenRows(); }
    void everyGridShowsTheKeyboard() {
        QFETCH(QString, screen);
        const ShownRegisteredScreen shown(screen);
        QDialog* s = shown.screen.get();
        if (!s) QSKIP("the screen opens only with its caller's hand-over");
        QVERIFY(QTest::qWaitForWindowActive(s, kEventDeadlineMs));
        QStringList problems;
        int grids = 0;
        for (QTableView* grid : s->findChildren<QTableView*>()) {
            if (!grid->isVisible() || !grid->isEnabled() || grid->focusPolicy() == Qt::NoFocus) continue;
            grid->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != grid) continue;
            ++grids;
            QVERIFY(postedEventsHandled());
            const int focused = focusColourDrawn(grid);
            grid->clearFocus();
            QVERIFY(postedEventsHandled());
            const int left = focusColourDrawn(grid);
            if (focused <= left)
                problems << QStringLiteral(
                                "%1: drawn alike with and without the keyboard (%2 and %3 pixels of the focus "
                                "colour)")
                                .arg(grid->objectName())
                                .arg(focused)
                                .arg(left);
        }
        if (grids == 0) QSKIP("no grid takes the keyboard");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The main form's buttons: a sub-button shows the focus colour while the form has the keyboard;
    // with a screen open over the form none of the form's buttons shows it (one focused control on
    // the display), and when the screen closes the sub-button shows it again.
    void mainFormButtonsOnlyWhileTheFormHasTheKeyboard() {
        ProgramFolder folder;
        ScriptedDialogs dialogs;
        buildSmallBook();
        Main main;
        main.ActivateCount = 1;  // the start-up has run
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main, kEventDeadlineMs));
        main.Command1.at(1)->click();  // ENTRY: the first sub-button takes the focus
        QPushButton* sub = main.Command2.first();
        QCOMPARE(QApplication::focusWidget(), sub);
        QVERIFY(faceDrawnIn(sub, kFocusBackColor));

        QDialog over(&main);
        over.setObjectName(QStringLiteral("over"));
        new QPushButton(QStringLiteral("Inside"), &over);
        QStringList shownOnTheForm;
        bool overHadTheKeyboard = false;
        QTimer::singleShot(0, &over, [&] {
            if (!QTest::qWaitForWindowActive(&over, kEventDeadlineMs)) return;
            overHadTheKeyboard =
                QTest::qWaitFor([&] { return over.isAncestorOf(QApplication::focusWidget()); }, kEventDeadlineMs)
                && postedEventsHandled();
            for (QPushButton* b : main.Command1 + main.Command2)
                if (b->isVisible() && faceDrawnIn(b, kFocusBackColor)) shownOnTheForm << b->text();
            over.reject();
        });
        showModal(over);
        QVERIFY(overHadTheKeyboard);
        QCOMPARE(shownOnTheForm, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), sub, kEventDeadlineMs);
        QVERIFY(faceDrawnIn(sub, kFocusBackColor));
        for (QPushButton* b : main.Command2.mid(1))
            if (b->isVisible()) QVERIFY2(!faceDrawnIn(b, kFocusBackColor), qPrintable(b->text()));
    }
};

QTEST_MAIN(TestFocusLooks)
#include "test_focuslooks.moc"
