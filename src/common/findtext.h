#pragma once
// The text of a find box as the queries use it. The characters ' [ and ] are taken out of what
// was typed (the box shows the cleaned text), and what remains matches literally as the start
// of a name: the queries compare with "LIKE ? ESCAPE '\'" bound to findPattern(), so that a
// typed %, _ or \ is an ordinary character. Names are stored as typed, apostrophes and brackets
// included, so a query compares the name with the same characters taken out (findColumn):
// "SHAH'S STORE" is found by "SHAH'S", which the box keeps as "SHAHS".
//
//   "WHERE " + findColumn("AccountHeads.HeadName") + " LIKE ? ESCAPE '\\'"   with findPattern(text)

#include <QString>

namespace bahi {

// The typed text without any ', [ or ].
QString cleanFindText(const QString& typed);
// The bound pattern for "LIKE ? ESCAPE '\'": the cleaned text (trimmed of blanks when asked)
// as a literal prefix. An empty text gives "%", which lists every row.
QString findPattern(const QString& typed, bool trimmed = false);
// The SQL expression of a name column as the find boxes compare it: the column without any ',
// [ or ]. The column is a name written in the code, never typed text.
QString findColumn(const QString& column);

}  // namespace bahi
