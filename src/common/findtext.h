#pragma once
// The text of a find box as the queries use it. The characters ' [ and ] are taken out of what
// was typed (the box shows the cleaned text), and what remains matches literally as the start
// of a name: the queries compare with "LIKE ? ESCAPE '\'" bound to findPattern(), so that a
// typed %, _ or \ is an ordinary character.

#include <QString>

namespace bahi {

// The typed text without any ', [ or ].
QString cleanFindText(const QString& typed);
// The bound pattern for "LIKE ? ESCAPE '\'": the cleaned text (trimmed of blanks when asked)
// as a literal prefix. An empty text gives "%", which lists every row.
QString findPattern(const QString& typed, bool trimmed = false);

}  // namespace bahi
