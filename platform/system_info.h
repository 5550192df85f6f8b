#pragma once

#include <cstdint>
#include <string>

#include "core/code_page.h"

namespace quillet::platform {

// The character walk's mode for the environment's locale (LC_ALL, LC_CTYPE, LANG), read
// without changing the process's own locale. On Windows: the system's ANSI code page (GetACP),
// with 932, 936, 949 and 950 walked by their lead bytes and every other one byte by byte.
CodePage CodePageFromLocale();

// The memory this process can still get, in bytes: the largest base script a run will hold.
// The smallest of
//   - the memory the system has available (MemAvailable in /proc/meminfo);
//   - what the process's memory cgroup leaves below its limit, at its own level and every
//     level above it (cgroup v2: memory.max - memory.current; v1: memory.limit_in_bytes -
//     memory.usage_in_bytes), since a run past it is killed without a word;
//   - what RLIMIT_AS and RLIMIT_DATA leave above the process's current size.
// A figure that cannot be read sets no bound; when none can, the allocation itself is the only
// guard. `systemRoot` is the folder that holds proc/ and sys/: "/" but in tests.
std::uint64_t AvailableMemoryBytes(const std::string& systemRoot = "/");

}  // namespace quillet::platform
