#pragma once

#include <cstdint>
#include <string>

#include "core/code_page.h"
#include "texts/text_table.h"

namespace quillet::platform {

// The character walk's mode for the environment's locale (LC_ALL, LC_CTYPE, LANG), read
// without changing the process's own locale. On Windows: the system's ANSI code page (GetACP),
// with 932, 936, 949 and 950 walked by their lead bytes and every other one byte by byte.
CodePage CodePageFromLocale();

// The form of the program that the person's system asks for, as a localised program chooses its
// language. Linux: the one of the messages locale's language, as the C library names it from
// LC_ALL, LC_MESSAGES and LANG (the locale need not be installed); English for C, POSIX and
// every language without a form. Windows: the one whose resources' language is the user's UI
// language (GetUserDefaultUILanguage) and whose texts the ANSI code page (GetACP) can show;
// English otherwise.
const TextTable& SystemTexts();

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
