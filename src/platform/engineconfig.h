#pragma once
// The engine's run-wide settings, made once before its first connection.
//
// - It keeps no count of the memory it uses: nothing reads that count, and keeping it takes a
//   lock at every allocation, which a report of many rows makes by the thousand.
// - Its page cache draws its pages from one pool that the system may back with large pages, so
//   that a report's first read of a large book faults its pages in 2 MB at a time rather than
//   4 KB at a time. Pages beyond the pool come from the heap as before.
// - Its own files beside a database ("-wal", "-shm", "-journal") are opened, on every
//   connection, without waiting and without following a link, and one that is not a plain file
//   (a named pipe, a socket, a device, a folder, a link) is refused in the same open: the engine
//   fails as for a file it cannot open, at once, and the name is noted for the thread that asked
//   (refusedCompanion). So is every other file the engine opens (the database, a cut save's
//   super-journal file, which a journal names), but for the link: only the engine's opening of a
//   folder to sync it and its reads of the system's devices are left as they are. The engine
//   never removes such a file at a companion's name either (a stale journal it would clear): it
//   is left there and noted as refused, and the engine's next open of it is refused. One that
//   the engine finds there as it looks for a journal is noted so too, so that an open of it that
//   fails once it has gone is told naming it.

#include <QByteArray>

namespace bahi {

// Later calls do nothing. Where the engine has already started, or the pool's memory cannot be
// reserved, the engine keeps its own ways; the refusal above is made all the same.
void configureEngine();

// The last file beside a database that the engine was refused on this thread since
// forgetRefusedCompanion(), by the name the engine opens it (beside the database's real place
// where the database is reached through a link); empty when none was.
QByteArray refusedCompanion();
void forgetRefusedCompanion();

}  // namespace bahi
