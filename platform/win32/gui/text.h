#pragma once

#include <string>
#include <string_view>

namespace quillet::win32 {

// Between the program's own texts (UTF-8 where they are written in the sources) and the
// system's ANSI code page, which the ...A calls take and the file system's bytes are in.
std::string Utf8ToAnsi(std::string_view text);
std::string AnsiToUtf8(std::string_view text);
std::wstring Utf8ToWide(std::string_view text);

}  // namespace quillet::win32
