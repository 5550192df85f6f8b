#pragma once

// What a dialog takes from the program's own resources, declared once for every backend; each
// backend defines them (platform/qt/module.cpp, platform/win32/gui/module.cpp).

#include <string>
#include <string_view>

#include "platform/dialog/handles.h"

namespace quillet {

// The icon group with this number, shared and never freed by its user: on Windows at the size
// of a big (title bar, Alt+Tab) icon, on Qt with every size it holds; nullptr when there is none.
HICON LoadIcon(int id);

// The string with this number in the program's character set (the ANSI code page on Windows,
// the locale's on Linux), as a control holds it; empty when there is none.
std::string LoadString(int id);

// Between the program's own texts (UTF-8, as the forms' tables hold them) and the program's
// character set, which controls, menus and paths hold; what a character set cannot spell
// becomes the system's replacement.
std::string ToProgramText(std::string_view utf8);
std::string FromProgramText(std::string_view text);

}  // namespace quillet
