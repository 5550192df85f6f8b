/*
 * Converts between UTF-8, UTF-16 and the ANSI code page, always through UTF-16: Utf8ToAnsi goes
 * UTF-8 to UTF-16 to ANSI.
 */
#include "platform/win32/gui/text.h"

namespace quillet::win32 {
namespace {

std::wstring ToWide(std::string_view text, UINT codePage) {
    // Empty input returns early, because the system calls fail on a length of zero.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // The first call only measures; the explicit size means no terminator is counted.
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string FromWide(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

std::string Utf8ToAnsi(std::string_view text) {
    return FromWide(ToWide(text, CP_UTF8), CP_ACP);
}

std::string AnsiToUtf8(std::string_view text) {
    return FromWide(ToWide(text, CP_ACP), CP_UTF8);
}

std::wstring Utf8ToWide(std::string_view text) {
    return ToWide(text, CP_UTF8);
}

}  // namespace quillet::win32
