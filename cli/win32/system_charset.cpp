// The charsets of lists on Windows: names are the system's ANSI code page, as the file calls take
// them; cmd writes lists in the console's code page.
#include <windows.h>

#include <algorithm>

#include "cli/charset.h"

namespace quillet::cli {

namespace {

// A Windows code page, both ways exactly: no best-fit look-alike (Muller for Müller) and no
// default character stands in for a character the code page lacks.
class CodePageCharset final : public Charset {
public:
    explicit CodePageCharset(UINT codePage) noexcept : m_codePage(codePage) {}

    bool Read(std::string_view bytes, std::u16string& text) const override {
        text.clear();
        if (bytes.empty()) {
            return true;
        }
        const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF));
        const int length =
            ::MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
        if (length <= 0) {
            return false;
        }
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        ::MultiByteToWideChar(m_codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                              length);
        text.assign(wide.begin(), wide.end());
        return true;
    }

    bool Spell(std::u16string_view text, std::string& bytes) const override {
        if (text.empty()) {
            return true;
        }
        const std::wstring wide(text.begin(), text.end());
        const int size = static_cast<int>(std::min<std::size_t>(wide.size(), 0x7FFFFFFF));
        // UTF-8 spells every character, and the system refuses both the flag and the question
        // for it.
        const bool utf8 = m_codePage == CP_UTF8;
        const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
        BOOL usedDefault = FALSE;
        BOOL* const asked = utf8 ? nullptr : &usedDefault;
        const int length =
            ::WideCharToMultiByte(m_codePage, flags, wide.data(), size, nullptr, 0, nullptr, asked);
        if (length <= 0 || usedDefault != FALSE) {
            return false;
        }
        const std::size_t begin = bytes.size();
        bytes.resize(begin + static_cast<std::size_t>(length));
        ::WideCharToMultiByte(m_codePage, flags, wide.data(), size, bytes.data() + begin, length,
                              nullptr, nullptr);
        return true;
    }

private:
    UINT m_codePage;
};

}  // namespace

std::unique_ptr<Charset> NamesCharset(CodePage /*codePage*/) {
    return std::make_unique<CodePageCharset>(::GetACP());
}

std::unique_ptr<Charset> ConsoleListCharset(unsigned& number) {
    // cmd writes in the console's output code page (chcp changes it); a program without a
    // console, started from a scheduled task, gets the OEM code page that a console starts in.
    UINT console = ::GetConsoleOutputCP();
    if (console == 0) {
        console = ::GetOEMCP();
    }
    if (console == ::GetACP()) {
        return nullptr;
    }
    number = console;
    return std::make_unique<CodePageCharset>(console);
}

}  // namespace quillet::cli
