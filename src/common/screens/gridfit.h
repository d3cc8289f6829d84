#pragma once
// A list grid sized to show what it holds: at least as wide as its shown columns, so that no
// column hides behind a scroll bar, and, for a grid of a fixed number of lines (the twelve months
// with the opening and total lines), tall enough for all of them.

class QTableWidget;

namespace bahi {

// Sets the grid's minimum width to its shown columns (and its minimum height to `rows` lines
// under the heading when rows > 0); its layout grows the screen to match.
void fitGridToColumns(QTableWidget* grid, int rows = 0);

}  // namespace bahi
