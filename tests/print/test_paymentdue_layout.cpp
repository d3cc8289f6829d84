// The payments-due screen at 1366 x 800: each of the four total boxes stands under its age
// column of the grid, edge to edge, and stays there when the columns change width.

#include "stock/screens/paymentdue1.h"
#include "support/fixture.h"
#include "support/screentest.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace bahi;
using namespace bahi::test;

namespace {

// The left and right edges of a column of the grid and of a box, in the screen's coordinates.
QPair<int, int> columnEdges(const PaymentDue1& screen, int column) {
    const QTableWidget* grid = screen.MSFlexGrid1;
    const int left =
        grid->viewport()->mapTo(&screen, QPoint(grid->horizontalHeader()->sectionViewportPosition(column), 0)).x();
    return {left, left + grid->columnWidth(column)};
}

QPair<int, int> boxEdges(const PaymentDue1& screen, const QWidget* box) {
    const int left = box->mapTo(&screen, QPoint(0, 0)).x();
    return {left, left + box->width()};
}

void verifyTotalsUnderColumns(const PaymentDue1& screen, const char* when) {
    const QList<QLineEdit*> boxes{screen.mtotal1, screen.mtotal2, screen.mtotal3, screen.mtotal4};
    const int gridBottom = screen.MSFlexGrid1->mapTo(&screen, QPoint(0, screen.MSFlexGrid1->height())).y();
    for (int i = 0; i < boxes.size(); ++i) {
        const QWidget* box = boxes.at(i);
        QVERIFY2(box->isVisible(), when);
        QCOMPARE(boxEdges(screen, box), columnEdges(screen, 2 + i));
        QVERIFY2(box->mapTo(&screen, QPoint(0, 0)).y() >= gridBottom, when);  // under the grid, not over it
    }
    const auto* caption = screen.findChild<QLabel*>(QStringLiteral("Label4"));
    QVERIFY(caption);
    QVERIFY2(caption->mapTo(&screen, QPoint(caption->width(), 0)).x() <= boxEdges(screen, screen.mtotal1).first, when);
}

}  // namespace

class TestPaymentDueLayout : public QObject {
    Q_OBJECT

private slots:
    void totalsStandUnderTheAgeColumns() {
        ProgramFolder folder;
        ScriptedScreens screens;
        for (const QString& name : {QStringLiteral("ANIL"), QStringLiteral("BABU")}) {
            const int head = addHead(name, 7);
            addLedgerRow(head, 100, name == QStringLiteral("BABU") ? QDate::currentDate() : QDate(2007, 4, 1));
        }
        PaymentDue1 screen;
        screen.resize(1366, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen, kEventDeadlineMs));
        QCoreApplication::processEvents();
        verifyTotalsUnderColumns(screen, "as opened");

        // The name filter widens the party column: the age columns move right, the totals too.
        const int before = columnEdges(screen, 2).first;
        screen.mFindParty->setText(QStringLiteral("A"));
        QCoreApplication::processEvents();
        QVERIFY(columnEdges(screen, 2).first > before);
        verifyTotalsUnderColumns(screen, "after the name filter");

        // The user drags a column wider.
        screen.MSFlexGrid1->horizontalHeader()->resizeSection(3, 260);
        QCoreApplication::processEvents();
        verifyTotalsUnderColumns(screen, "after a column was resized");

        // The grid scrolls sideways when its columns outgrow it.
        screen.MSFlexGrid1->horizontalHeader()->resizeSection(1, 1200);
        QCoreApplication::processEvents();
        QScrollBar* across = screen.MSFlexGrid1->horizontalScrollBar();
        QVERIFY(across->maximum() > 0);
        across->setValue(across->maximum());
        QCoreApplication::processEvents();
        const QList<QLineEdit*> boxes{screen.mtotal1, screen.mtotal2, screen.mtotal3, screen.mtotal4};
        for (int i = 0; i < boxes.size(); ++i) QCOMPARE(boxEdges(screen, boxes.at(i)), columnEdges(screen, 2 + i));
    }
};

QTEST_MAIN(TestPaymentDueLayout)
#include "test_paymentdue_layout.moc"
