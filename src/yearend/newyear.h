#pragma once
// The new financial year: the next year's data file of the run's company, made as a consistent
// snapshot of the previous year's file with its bills, returns, vouchers, Ledger, the bill
// entries in progress, its closing-stock lines and valuation and the annexure, cash-book summary
// and closing-stock processing work tables emptied, and every head outside group 20 opening with
// its closing balance of that previous year; then registered in the company register.
//
// One attempt at a time per company: an attempt holds the company's new-year lock for its
// whole run, and a second copy is told that another copy is creating the year and does nothing.
// The previous year's book is checked first as an opening checks it, every page: one an opening
// would refuse (damaged, say) refuses the attempt in the opening's words before anything is made.
// The attempt makes the file whole under a working name beside its place, checks every page of
// it, the year is registered, and only then does the file take its name, the folder synced so
// that the name is on the disk before the year is told made: no save of the year is ever made in
// a file that a power cut could leave under its working name. An attempt stopped at any moment
// can be made again: before the registration the retry clears what the attempt left and starts
// afresh; after it, the registered year's complete working file is what the retry finds (the
// newest, where several wait), and it puts that file in place. A working file is complete only
// when the last commit of its making marked it inside as the year made and every page of it
// passes the full check an opening makes, whatever the register says; one without the mark, or
// damaged, is an unfinished or damaged attempt, cleared. One whose check could not be made (it
// could not be opened, something other than a plain file stood beside it) is never judged: it is
// kept as it is and the attempt refused, naming the cause. A registered year with nothing at its
// file's name and no working file (a registration whose sync failed, told as a failure, that the
// register's log brought back after a crash; a file gone) is made again, staying registered once;
// a year with anything at its file's name is created already. The year's files, working or
// named, are touched only under the lock.
//
// A failed attempt is told with its cause; a failure to write in the program folder that the
// system names (the disk is full, the folder cannot be written) names that folder, in the words
// the backup uses. Something other than a plain file (a folder, a named pipe, a link) at a name
// the attempt uses, the working file's or the engine's beside it, refuses the attempt before it
// starts, and one that a file the engine opens turns out to be while it runs ends it: either is
// told naming that file, and nothing waits on it. Only a failure on the working file is blamed on
// such a file; the working file itself gone while the attempt runs is told as gone.

#include "common/result.h"

#include <QStringList>

namespace bahi {

class Database;

// The years the From and To lists hold: 2000 to the current year + 1, ascending, as text.
QStringList financialYearChoices(int currentYear);

// The messages of the new-year screen (title kNewYearTitle unless said otherwise).
inline const QString kNewYearTitle = QStringLiteral("Warning..");
inline const QString kFromNotSelected = QStringLiteral("From Field Not Selected");
inline const QString kYearAlreadyCreated = QStringLiteral("Financial Year Already Created");
inline const QString kEarlierDatabaseMissing = QStringLiteral("Earlier Database Not Exists!");  // the program's title
inline const QString kYearCreated = QStringLiteral("Financial Year Created");

inline const QString kNoNewYearRight = QStringLiteral("You have no right to create a new financial year.");

// The checks before the year beginning in fromYear is made, in order: the delete right, a year
// already in the register with anything at its file's name, the previous year's file missing
// (unless a registered year's file may be waiting to be put in place), a file of the new name
// already there. ok when the year may be made. reg is the company register the year is looked
// up and registered in.
SaveResult<> newYearRefusal(Database& reg, int fromYear);

// Makes and registers the year (the checks above first, under the lock), finishes a registered
// year whose file an earlier attempt made but did not put in place, or makes the file of a
// registered year that has none. ok when the year was made; refused with
// the check's message, with the message that another copy is creating the year now (nothing
// written then), or with the cause of a failed step (nothing then remains of the attempt).
SaveResult<> createFinancialYear(Database& reg, int fromYear);

}  // namespace bahi
