#pragma once
// The company register and the company data files of the program folder.

#include "data/filenames.h"

#include <QString>

namespace bahi {

class Database;

// The open data file (DataDb) and register (CompInfoDb); DbError when none is open.
Database& dataFile();
Database& registerFile();

// Opens the register of the program folder into CompInfoDb (a fresh connection; rows read
// through the previous one stay readable). Errors reach the caller as DbError, and CompInfoDb
// keeps what it had. A file is opened only when it is ours (marked, or holding our tables), of
// the right kind, not of a newer release and writable, with its folder; at its first opening
// in the run its pages are checked (SQLite's quick_check) with the rows every file comes with,
// and its schema is brought up to date. A file that fails is never written to, and the
// DbError's message says in words what is wrong (filecheck.h). A large file (over 64 MiB) opens
// at once and is checked beside the run, yielding to the run's own statements: until its
// verdict every write to it waits for the verdict, and a file found damaged refuses every
// write on every connection for the rest of the run (Database::giveVerdict). An opening that
// meets a full disk says so, naming the folder (writecause.h), and removes what it made beside
// the file.
void OpenCompInfo();
// Opens DataFileName of the program folder into DataDb, the same way.
void OpenDataFile();
// Forgets which files were checked in this run and their verdicts: each is checked in full again
// at its next opening (a new run, in tests).
void forgetCheckedFiles();
// The size above which a file is checked beside the run; a negative size puts back 64 MiB (tests
// make their small files "large").
void setCheckBesideSize(qint64 bytes);

}  // namespace bahi
