#include "cli/console.h"

#include <algorithm>
#include <string>

#include "cli/answer.h"
#include "platform/win32/exact_ansi.h"
#include "texts/texts.h"

namespace quillet::cli {

namespace {

bool IsConsole(HANDLE handle) noexcept {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetConsoleMode(handle, &mode) != FALSE;
}

void WriteBytes(HANDLE handle, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto part = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        if (::WriteFile(handle, bytes.data(), part, &written, nullptr) == FALSE || written == 0) {
            return;
        }
        bytes.remove_prefix(written);
    }
}

// A console shows UTF-16 whatever its own code page, so Japanese reads right in any console.
// The texts come in the ANSI code page, or in UTF-8 where that code page cannot spell them
// (see Localize); a text of the ANSI code page with bytes above 0x7F is as good as never
// valid UTF-8 (Shift_JIS lead and half-width bytes are UTF-8 continuation bytes).
void WriteText(DWORD which, std::string_view bytes) noexcept {
    const HANDLE handle = ::GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return;
    }
    if (!IsConsole(handle)) {
        WriteBytes(handle, bytes);
        return;
    }
    try {
        std::wstring wide;
        const bool highBytes = std::ranges::any_of(
            bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (!(highBytes && platform::Widen(bytes, CP_UTF8, MB_ERR_INVALID_CHARS, wide)) &&
            !platform::Widen(bytes, CP_ACP, 0, wide)) {
            WriteBytes(handle, bytes);
            return;
        }
        std::wstring_view left = wide;
        while (!left.empty()) {
            DWORD written = 0;
            const auto part = static_cast<DWORD>(std::min<std::size_t>(left.size(), 8192));
            if (::WriteConsoleW(handle, left.data(), part, &written, nullptr) == FALSE ||
                written == 0) {
                return;
            }
            left.remove_prefix(written);
        }
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing is left to report it to
    }
}

}  // namespace

// The charset is the system's ANSI code page, asked for at each conversion.
Console::Console() = default;

// A member, as on POSIX, where it converts to the charset the console holds.
// NOLINTNEXTLINE(*-convert-member-functions-to-static)
std::string Console::Localize(std::string_view utf8) const {
    std::wstring wide;
    if (!platform::Widen(utf8, CP_UTF8, MB_ERR_INVALID_CHARS, wide) || wide.empty()) {
        return std::string(utf8);
    }
    const int wideSize = static_cast<int>(wide.size());
    BOOL lossy = FALSE;
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize,
                                             nullptr, 0, nullptr, &lossy);
    // A code page that cannot spell the text (1252 and Japanese): UTF-8 reads better than
    // question marks.
    if (length <= 0 || lossy != FALSE) {
        return std::string(utf8);
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, bytes.data(), length,
                          nullptr, nullptr);
    return bytes;
}

void Console::WriteOut(std::string_view bytes) noexcept {
    WriteText(STD_OUTPUT_HANDLE, bytes);
}

void Console::WriteError(std::string_view bytes) noexcept {
    WriteText(STD_ERROR_HANDLE, bytes);
}

bool Console::CanAsk() noexcept {
    return IsConsole(::GetStdHandle(STD_INPUT_HANDLE)) &&
           IsConsole(::GetStdHandle(STD_ERROR_HANDLE));
}

bool Console::Ask(std::string_view prompt) {
    WriteError(prompt);
    // The answer is typed into the console: read as UTF-16, so no code page stands between
    // the keys and the answer.
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    std::wstring answer;
    bool ended = false;
    for (;;) {
        wchar_t unit = 0;
        DWORD got = 0;
        if (::ReadConsoleW(input, &unit, 1, &got, nullptr) == FALSE || got == 0 ||
            unit == L'\x1A') {  // Ctrl+Z ends the console's input
            ended = true;
            break;
        }
        if (unit == L'\n') {
            break;
        }
        answer.push_back(unit);
    }
    if (ended) {
        // The person ended the input instead of a line: the next message starts a line of its own.
        WriteError("\n");
    }
    TrimBlanks(answer, [](wchar_t c) {
        return c == L' ' || c == L'\t' || c == L'\r' ||
               c == L'\u3000';  // and the ideographic space
    });
    // Full-width letters (ｙ, ＹＥＳ), which an East Asian input method types unless it is
    // switched off, are the letters they show.
    const auto fold = [](std::wstring& text) {
        std::ranges::transform(text, text.begin(), [](wchar_t c) {
            if (c >= L'\uFF01' && c <= L'\uFF5E') {
                c = static_cast<wchar_t>(c - 0xFEE0);
            }
            return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
        });
    };
    fold(answer);
    if (IsPlainYes(answer)) {
        return true;
    }
    // The form's own yes (はい in the Japanese form), as a Japanese locale's yes counts on Linux.
    std::wstring yes;
    if (!platform::Widen(Text(TextId::kYesAnswer), CP_UTF8, MB_ERR_INVALID_CHARS, yes)) {
        return false;
    }
    fold(yes);
    return !yes.empty() && answer == yes;
}

}  // namespace quillet::cli
