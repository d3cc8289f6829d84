#include "pagelength.h"

#include "golden.h"

#include <QStringList>
#include <QTest>

namespace bahi::test {

namespace {

// The rows from `start` that make the count `target`: their steps' indexes, -1 for the first
// row; where it can, one row or more of each other kind (so that their counts are held too),
// else none; the last row of the plainest kind. Empty when no rows do.
QList<int> planRows(const PagedPrint& p, const PageStart& start, int target) {
    const int plain = p.steps.constFirst().lines;
    QList<int> others(p.steps.size(), 0);  // rows of each kind but the plainest
    // Tries the numbers of rows of kind i and of those after it: one or more, fewest first,
    // then none.
    std::function<bool(qsizetype, int)> fill = [&](qsizetype i, int left) -> bool {
        if (left < 0) return false;
        if (i == p.steps.size()) return left % plain == 0;
        const int lines = p.steps.at(i).lines;
        for (int n = 1; n * lines <= left; ++n) {
            others[i] = n;
            if (fill(i + 1, left - n * lines)) return true;
        }
        others[i] = 0;
        return fill(i + 1, left);
    };
    // The rows between the first and the last.
    if (plain <= 0 || !fill(1, target - start.first.lines - plain)) return {};
    QList<int> plan{-1};
    for (qsizetype i = 1; i < p.steps.size(); ++i) plan.append(QList<int>(others.at(i), int(i)));
    int lines = start.first.lines + plain;
    for (int kind : plan.mid(1)) lines += p.steps.at(kind).lines;
    plan.append(QList<int>((target - lines) / plain, 0));
    plan.append(0);
    return plan;
}

// The starts of the print's rows: the first page, then the later page where there is one.
QList<PageStart> startsOf(const PagedPrint& p) {
    QList<PageStart> starts{{p.fresh, p.first, p.pageBreak}};
    if (p.laterPage) starts.append(*p.laterPage);
    return starts;
}

// The text around `at`, control characters shown.
QString around(const QString& text, qsizetype at) {
    const qsizetype from = qMax<qsizetype>(0, at - 400);
    return visibleBytes(text.mid(from, 800).toLatin1());
}

// Builds the fixture that makes the count `target` at the last row's check, with one row more
// past a full page, and checks where its print breaks.
void fillTo(const PagedPrint& p, int target) {
    const bool full = target >= p.pageLength;
    PageStart start;
    QList<int> plan;
    for (const PageStart& s : startsOf(p)) {
        plan = planRows(p, s, target);
        start = s;
        if (!plan.isEmpty()) break;
    }
    QVERIFY2(!plan.isEmpty(), qPrintable(QStringLiteral("no rows make the count %1").arg(target)));
    if (full) plan.append(0);  // the first row of the next page
    start.fresh();
    for (int n = 1; n <= plan.size(); ++n) {
        const int kind = plan.at(n - 1);
        (kind < 0 ? start.first : p.steps.at(kind)).add(n);
        if (QTest::currentTestFailed()) return;
    }
    const auto markOf = [&p](qsizetype n) { return p.mark ? p.mark(int(n)) : rowMark(int(n)); };
    const QString text = p.print();
    const qsizetype lastOnPage = full ? plan.size() - 1 : plan.size();
    const qsizetype mark = text.lastIndexOf(markOf(lastOnPage));
    QVERIFY2(mark >= 0,
             qPrintable(QStringLiteral("row %1 (%2) is not printed").arg(lastOnPage).arg(markOf(lastOnPage))));
    const qsizetype at = text.indexOf(start.pageBreak);
    if (!full) {
        QVERIFY2(at < 0,
                 qPrintable(QStringLiteral("the page breaks at %1 lines of %2:\n%3")
                                .arg(target)
                                .arg(p.pageLength)
                                .arg(around(text, at))));
        return;
    }
    QVERIFY2(at >= 0,
             qPrintable(QStringLiteral("no page break at %1 lines; after the row that makes them:\n%2")
                            .arg(target)
                            .arg(around(text, mark))));
    QVERIFY2(text.indexOf(start.pageBreak, at + 1) < 0, "the page breaks twice");
    QVERIFY2(at > mark,
             qPrintable(QStringLiteral("the page breaks before the row that fills it:\n%1").arg(around(text, at))));
    const qsizetype next = text.indexOf(markOf(plan.size()), mark);
    QVERIFY2(
        next < 0 || next > at,
        qPrintable(
            QStringLiteral("the row past %1 lines stands on the same page:\n%2").arg(target).arg(around(text, next))));
    const qsizetype lineEnds = text.mid(mark, at - mark).count(QStringLiteral("\r\n"));
    QVERIFY2(lineEnds == p.linesAfterMark,
             qPrintable(QStringLiteral("the page breaks %1 lines after the mark of the row that fills it, not %2:\n%3")
                            .arg(lineEnds)
                            .arg(p.linesAfterMark)
                            .arg(around(text, at))));
    QVERIFY2(text.indexOf(markOf(plan.size()), at + start.pageBreak.size()) >= 0,
             qPrintable(QStringLiteral("the next row is not on the next page:\n%1").arg(around(text, at))));
}

}  // namespace

QString rowMark(int n) { return QStringLiteral("R%1").arg(n, 3, 10, QLatin1Char('0')); }

void checkPageLength(const PagedPrint& p) {
    QVERIFY(p.pageLength > 1);
    QVERIFY(!p.steps.isEmpty());
    for (const PageStart& s : startsOf(p)) QVERIFY(!s.pageBreak.isEmpty());
    fillTo(p, p.pageLength - 1);
    if (QTest::currentTestFailed()) return;
    if (p.breaksAt == 0) {
        fillTo(p, p.pageLength);
        return;
    }
    for (int count = p.pageLength; count < p.breaksAt; ++count)
        for (const PageStart& s : startsOf(p))
            QVERIFY2(planRows(p, s, count).isEmpty(),
                     qPrintable(QStringLiteral("rows can make the count %1").arg(count)));
    fillTo(p, p.breaksAt);
}

}  // namespace bahi::test
