#pragma once
// A list grid sized to show what it holds: at least as wide as its shown columns, so that no
// column hides behind a scroll bar, and, for a grid of a fixed number of lines (the twelve months
// with the opening and total lines), tall enough for all of them; and a grid's current row kept
// shown and in view, and its focus shown.

class QTableView;
class QTableWidget;

namespace bahi {

// Sets the grid's minimum width to its shown columns (and its minimum height to `rows` lines
// under the heading when rows > 0); its layout grows the screen to match.
void fitGridToColumns(QTableWidget* grid, int rows = 0);

// A grid opens with its first row in view, and its current row is shown (selected) and in view:
// when the grid is shown or resized the view goes to its current row (to its first row when it has
// none); when it takes the keyboard (other than by a click), or is refilled while it has the
// keyboard, its current row is selected, or with none the first row in view becomes current.
// While it has the keyboard its back colour is the focus colour (RGB(250,240,190)), its current
// row highlighted on it, and its edge is framed in a deeper shade of that colour: a grid with the
// keyboard is drawn plainly otherwise than one without, also where its rows cover its back. The
// screen keys keep it for every grid of a screen (common/screens/screenkeys.h); fitGridToColumns
// keeps it as well. Calling it again does nothing.
void keepCurrentRowInView(QTableView* grid);
// Makes the row current (selected, in the column of the current cell or the first shown one) and
// brings it into view; a row out of the grid's range does nothing.
void showRowAsCurrent(QTableView* grid, int row);

}  // namespace bahi
