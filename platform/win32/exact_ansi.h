#pragma once

#include <string>
#include <string_view>

namespace quillet::platform {

// `wide` in the system's ANSI code page, character for character: false when the code page
// cannot spell a character of it. The system's own conversion would put a look-alike in its
// place (Muller for Müller, '\' for '¥', '?' for 한 or an emoji), which names another file or
// none; `ansi` then holds that look-alike, for a message or a listing to show.
bool ToAnsiExactly(std::wstring_view wide, std::string& ansi);

// `ansi`, in the system's ANSI code page, as UTF-16 for the W calls; false when it is not a
// valid text of the code page (a path the program made from exact conversions always is).
bool FromAnsi(std::string_view ansi, std::wstring& wide);

}  // namespace quillet::platform
