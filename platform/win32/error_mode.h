#pragma once

namespace quillet::platform {

// Adds SEM_FAILCRITICALERRORS and SEM_NOOPENFILEERRORBOX to the process's error mode, keeping
// what it has: a file operation on a drive without a medium then fails quietly, and the
// program's own message follows instead of a system box that a batch job would wait on.
void QuietSystemErrorBoxes() noexcept;

}  // namespace quillet::platform
