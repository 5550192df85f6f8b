#pragma once

namespace quillet::platform {

// From now on, large blocks taken from the default memory resource (the names of a large
// folder) come from the system in huge pages where it offers them: a million names fill some
// thirty megabytes, and touching them page by page for the first time costs more than the run's
// own work on them. Smaller blocks come from the heap as before. Where the system has no such
// pages for a program to ask for, nothing changes.
void TakeLargeBlocksInHugePages();

}  // namespace quillet::platform
