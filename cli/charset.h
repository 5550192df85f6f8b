#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/code_page.h"

namespace quillet::cli {

// One character read from UTF-8 or UTF-16 at a position: its code point and how many bytes
// or units it took. A byte or unit that begins no valid character there (a stray continuation
// byte, an overlong form, an unpaired surrogate) is read alone, with `valid` false and
// `character` holding it.
struct Decoded {
    char32_t character;
    std::size_t length;
    bool valid;
};
Decoded ReadUtf8(std::string_view bytes, std::size_t at) noexcept;
Decoded ReadUtf16(std::u16string_view units, std::size_t at) noexcept;
// Appends a character (at most U+10FFFF, no surrogate) in UTF-16.
void AppendUtf16(char32_t character, std::u16string& text);

// A charset that bytes of a list may be in, or that the names the run works with are spelled
// in, with the text between as UTF-16. Both ways are exact: nothing is replaced by a look-alike
// or a question mark, as a look-alike would name another file.
class Charset {
public:
    Charset() = default;
    Charset(const Charset&) = delete;
    Charset& operator=(const Charset&) = delete;
    Charset(Charset&&) = delete;
    Charset& operator=(Charset&&) = delete;
    virtual ~Charset() = default;

    // `bytes` as UTF-16 into `text`; false when they are not valid in this charset.
    virtual bool Read(std::string_view bytes, std::u16string& text) const = 0;
    // Appends `text` spelled in this charset to `bytes`; false when a character of it has no
    // spelling here (part of it may have been appended then). `text` is valid UTF-16.
    virtual bool Spell(std::u16string_view text, std::string& bytes) const = 0;
};

// UTF-8, written here rather than by the system: it spells every character, and a list of a
// million lines in it costs no system call.
class Utf8Charset final : public Charset {
public:
    bool Read(std::string_view bytes, std::u16string& text) const override;
    bool Spell(std::u16string_view text, std::string& bytes) const override;
};

// The charset that the names of files are spelled in for a run of `codePage`, the bytes a list
// must hold to name them. Linux: CP932 (Shift_JIS as Windows writes it) for 932, since that is
// what a Shift_JIS locale or --code-page 932 says the names are; UTF-8 otherwise. Windows: the
// system's ANSI code page, whatever the walk, as the file calls take it.
std::unique_ptr<Charset> NamesCharset(CodePage codePage);

// The charset in which the console's own commands write a list without a byte-order mark, when
// it differs from the names' (cmd's `dir /b > list.txt` writes in the console's code page,
// 850 on a Western Windows whose names are in 1252); nullptr where no such charset stands
// apart (Linux, where a terminal's lists are in the names' bytes). `number` receives its
// code page number, for a message.
std::unique_ptr<Charset> ConsoleListCharset(unsigned& number);

}  // namespace quillet::cli
