#pragma once
// The page length of a paged text print, held line by line.
//
// A paged print counts lines its own way (some heading lines, a row's lines, a group's
// heading or total) and checks its page after each row: when the count it finds has reached
// the page length, the page closes with its foot and the next page opens with its heading.
// A fixture whose rows add lines in steps of three never makes the count land on the page
// length, so a page length moved by one line would go unseen. checkPageLength builds the
// fixture twice from rows whose counts it adds up to exactly what it needs:
//   - the last row's check finds one line short of the page length: that page does not break;
//   - the last row's check finds the page length, and one row more follows: the break comes
//     right after the row that filled the page, as the report writes it (the foot, then the
//     next page's heading), and the row more stands on the next page.
//
//   PagedPrint p;
//   p.pageLength = 31;
//   p.fresh = [&] { rows = {openingRow()}; };
//   p.first = {7, [&](int n) { rows.append(row(n, day)); }};   // the check after it finds 7
//   p.steps = {{2, [&](int n) { rows.append(row(n, rows.last().date)); }},    // the same day
//              {5, [&](int n) { rows.append(row(n, rows.last().date.addDays(1))); }}};
//   p.print = [&] { return cashBookText(rows); };
//   p.linesAfterMark = 1;  // the row's mark stands on its first line of two
//   p.pageBreak = foot + heading;
//   checkPageLength(p);
//
// Each row shows its mark (rowMark(n) unless the print says otherwise, n from 1 in the order the
// rows are added) somewhere in its text, so that the break can be placed after the right row.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace bahi::test {

// The mark row n of a fixture shows: "R001", "R002" ...
QString rowMark(int n);

// One way to add a row to a print's fixture, and the lines it adds to the count the page
// check finds after it (from the check after the row before).
struct PageStep {
    int lines = 1;
    std::function<void(int n)> add;  // adds row n, showing its mark
};

// Where the rows of a fixture start: the fixture made anew (with what stands before the
// rows), the first row (its lines are what the check after it finds, the heading's counted
// lines included) and what the break that closes the page writes, from the line end that
// closes the last row's last line: the foot and the next page's heading, as far as it is fixed.
struct PageStart {
    std::function<void()> fresh;
    PageStep first;
    QString pageBreak;
};

struct PagedPrint {
    // The count at which a page check breaks the page.
    int pageLength = 0;
    // Where the count never lands on the page length on any page (every row adds two lines to
    // an odd start), the count past it that the break comes at; else 0. A page length moved
    // onto a count between would not change the print.
    int breaksAt = 0;
    // The rows on the first page.
    std::function<void()> fresh;
    PageStep first;
    QString pageBreak;
    // Where the first page's count cannot land on a count the check needs (its heading and
    // its rows count in threes) and a later page's can: the rows on that page, the fixture
    // holding unmarked rows that fill the pages before it.
    std::optional<PageStart> laterPage;
    // The rows that may follow the first, the first of them the plainest: every fixture ends
    // with one of these.
    QList<PageStep> steps;
    // The print of the fixture, lines ended by CR LF.
    std::function<QString()> print;
    // The text only row n shows (a date, an amount); rowMark when not set.
    std::function<QString(int n)> mark;
    // The line ends between the mark of the row that fills the page and the page break: what
    // is left of the row.
    int linesAfterMark = 0;
};

// Fills the print to one line short of its page length and to its page length, and fails the
// running test (QTest) where the print does not break exactly at the second.
void checkPageLength(const PagedPrint& print);

}  // namespace bahi::test
