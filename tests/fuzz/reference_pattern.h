#pragma once

#include <string_view>

#include "core/code_page.h"

// A plain backtracking model of the name patterns, written from their rules alone; the pattern
// fuzzer holds the core's linear NamePattern to it.
namespace quillet::reference {

// True when `name` matches `pattern`: '*' any run of characters, '?' one character, [...] one
// character of the set (ranges, [!...] and [^...], a leading ']' and a '-' at either end
// literal, '\' escaping inside), '\c' the character c, a '[' without its ']' and a final '\'
// themselves; ASCII letters in either case. Characters: under a double-byte code page a lead
// byte and the byte after it; under None a well-formed UTF-8 sequence.
bool MatchesPattern(std::string_view pattern, std::string_view name, CodePage codePage);

}  // namespace quillet::reference
