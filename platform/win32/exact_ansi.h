#pragma once

#include <string>
#include <string_view>

namespace quillet::platform {

// `wide` in the system's ANSI code page, character for character: false when the code page
// cannot spell a character of it. The system's own conversion would put a look-alike in its
// place (Muller for Müller, '\' for '¥', '?' for 한 or an emoji), which names another file or
// none; `ansi` then holds that look-alike, for a message or a listing to show.
bool ToAnsiExactly(std::wstring_view wide, std::string& ansi);

// UTF-16 for `bytes` in `codePage` (MultiByteToWideChar's flags as given); false when they are
// not valid in it under MB_ERR_INVALID_CHARS.
bool Widen(std::string_view bytes, unsigned codePage, unsigned long flags, std::wstring& wide);

}  // namespace quillet::platform
