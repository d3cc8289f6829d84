#pragma once
// Our files know themselves: the register and every data file carry a mark of this program
// (SQLite's application_id) and the version of their layout (user_version). Before the program
// writes a file it checks that the file is ours, of the right kind, whole and writable; a file
// that is not is reported in words and never written to.

#include <QString>

namespace bahi {

class Database;
class DbError;

enum class BookFile { Register, DataFile };

// The marks in the file's header: "BHIR" for the register, "BHID" for a data file.
inline constexpr int kRegisterApplicationId = 0x42484952;
inline constexpr int kDataFileApplicationId = 0x42484944;
// The layout version written by this release; a file with a higher one came from a newer release.
inline constexpr int kFileLayoutVersion = 1;

// Writes the mark and the layout version into the file's header (a write).
void stampFile(Database& db, BookFile kind);

// What is wrong with an open file, in words for the user; empty when the file is ours and of
// the right kind. A file without a mark is taken for ours when it holds our tables (files made
// before the mark existed). With deep, it also checks every page of the file (SQLite's
// quick_check) and the rows every file comes with (the built-in groups and heads of a data file,
// user 1 of the register); a book of 100,000 vouchers (81 MiB) takes 0.3 to 0.5 s, so callers
// do this once per file and run (bench/bench_filecheck.cpp). Reads only. A failure that kept the
// check from being made (a lock held by another copy for longer than the busy timeout, something
// other than a plain file beside the file, a read the disk refused) is thrown as DbError, never
// taken for damage.
QString fileProblem(Database& db, BookFile kind, bool deep);

// Whether the engine's failure says the file itself is damaged or no database (rather than that
// it could not be read just now).
bool isDamage(const DbError& e);

// What keeps the program from saving to the file at path: the file or its folder read-only
// (its owner's write permission off, or no write access for this user). Empty when both can be
// written.
QString writeAccessProblem(const QString& path);

// The message for a file whose pages the engine finds damaged, detail saying where or how.
QString damagedFileMessage(const QString& path, const QString& detail);
// The message for a file the engine does not read as a database, or finds damaged on opening.
QString unreadableFileMessage(const QString& path, BookFile kind);
// The message for a file of 0 bytes.
QString emptyFileMessage(const QString& path, BookFile kind);

}  // namespace bahi
