#pragma once
// The engine's page cache draws its pages from one pool that the system may back with large
// pages, so that a report's first read of a large book faults its pages in 2 MB at a time rather
// than 4 KB at a time. Pages beyond the pool come from the heap as before.

namespace bahi {

// Sets the pool up once, before the engine's first connection; later calls do nothing. Where the
// engine has already started or the memory cannot be reserved, the engine keeps its own pages.
void usePagePool();

}  // namespace bahi
