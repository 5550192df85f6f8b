#pragma once

namespace quillet::platform {

// Opens /dev/null on every standard descriptor (0, 1, 2) that the caller left closed
// (`program 2>&-`). Otherwise the first file the program opens takes the free number, and its
// messages, or the script meant for standard output, land in that file. Standard output is
// stood in for by a descriptor that refuses writes, so that writing a script there fails
// instead of vanishing. To be called first thing in main, before any file is opened.
void OccupyClosedStandardDescriptors() noexcept;

}  // namespace quillet::platform
