/*
 * Converts between UTF-16 and byte code pages with the Win32 calls, each in two passes: the first
 * asks for the output's length, the second fills a buffer of exactly that length.
 */
#include "platform/win32/exact_ansi.h"

#include <windows.h>

#include <algorithm>

namespace quillet::platform {

bool ToAnsiExactly(std::wstring_view wide, std::string& ansi) {
    ansi.clear();
    if (wide.empty()) {
        return true;
    }
    // The calls take an int, so input longer than 0x7FFFFFFF units is cut to that length and the
    // rest is not converted.
    const int size = static_cast<int>(std::min<std::size_t>(wide.size(), 0x7FFFFFFF));
    // UTF-8 spells every character; the system refuses the question for it.
    const bool utf8 = ::GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    // Under UTF-8 no lossy flag is passed, so lossy stays FALSE and any conversion that succeeds
    // counts as exact.
    BOOL* const asked = utf8 ? nullptr : &lossy;
    const int length =
        ::WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, asked);
    if (length <= 0) {
        return false;
    }
    ansi.resize(static_cast<std::size_t>(length));
    ::WideCharToMultiByte(CP_ACP, flags, wide.data(), size, ansi.data(), length, nullptr, asked);
    return lossy == FALSE;
}

bool Widen(std::string_view bytes, unsigned codePage, unsigned long flags, std::wstring& wide) {
    wide.clear();
    if (bytes.empty()) {
        return true;
    }
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF));
    const int length = ::MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    return ::MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length) ==
           length;
}

}  // namespace quillet::platform
