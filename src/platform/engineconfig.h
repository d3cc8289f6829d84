#pragma once
// The engine's run-wide settings, made once before its first connection.
//
// - It keeps no count of the memory it uses: nothing reads that count, and keeping it takes a
//   lock at every allocation, which a report of many rows makes by the thousand.
// - Its page cache draws its pages from one pool that the system may back with large pages, so
//   that a report's first read of a large book faults its pages in 2 MB at a time rather than
//   4 KB at a time. Pages beyond the pool come from the heap as before.

namespace bahi {

// Later calls do nothing. Where the engine has already started, or the pool's memory cannot be
// reserved, the engine keeps its own ways.
void configureEngine();

}  // namespace bahi
