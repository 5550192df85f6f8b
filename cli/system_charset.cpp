// The charsets of lists on POSIX systems: names are bytes, in the charset that the run's code
// page stands for.
#include <array>
#include <cerrno>
#include <vector>

#include "cli/iconv_charset.h"

namespace quillet::cli {

namespace {

// iconv_open reports failure with (iconv_t)-1, which this constant names for the checks in Named.
const auto kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(*-reinterpret-cast,*-int-to-ptr)

// All of `input` through `converter`, appended to `output`; false when a character cannot be
// converted (or the input ends inside one). The converter starts from its initial state.
bool Convert(iconv_t converter, std::string_view input, std::string& output) {
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> in(input.begin(), input.end());
    char* inAt = in.data();
    std::size_t inLeft = in.size();
    std::array<char, 4096> chunk{};
    for (;;) {
        char* outAt = chunk.data();
        std::size_t outLeft = chunk.size();
        // Once the input is used up, the null-input call flushes any shift state the converter
        // still holds, so the output ends in the initial state.
        const std::size_t result = inLeft == 0
                                       ? ::iconv(converter, nullptr, nullptr, &outAt, &outLeft)
                                       : ::iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
        output.append(chunk.data(), chunk.size() - outLeft);
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) {
                return true;
            }
            continue;
        }
        // E2BIG only means the 4096-byte chunk filled; its bytes are already appended, so the loop
        // runs again with an empty chunk, while any other error is an unconvertible or cut-off
        // character.
        if (errno != E2BIG) {
            return false;
        }
    }
}

}  // namespace

std::unique_ptr<IconvCharset> IconvCharset::Named(const std::string& name) {
    // The reader turns the named charset into UTF-16LE and the speller goes the other way; either
    // both open or neither is kept.
    iconv_t reader = ::iconv_open("UTF-16LE", name.c_str());
    if (reader == kNoConverter) {
        return nullptr;
    }
    iconv_t speller = ::iconv_open(name.c_str(), "UTF-16LE");
    if (speller == kNoConverter) {
        ::iconv_close(reader);
        return nullptr;
    }
    return std::unique_ptr<IconvCharset>(
        new IconvCharset(reader, speller));  // NOLINT(*-owning-memory)
}

IconvCharset::~IconvCharset() {
    ::iconv_close(m_reader);
    ::iconv_close(m_speller);
}

bool IconvCharset::Read(std::string_view bytes, std::u16string& text) const {
    text.clear();
    std::string units;
    if (!Convert(m_reader, bytes, units)) {
        return false;
    }
    // Each byte pair, low byte first, becomes one char16_t, e.g. 0x41 0x00 gives u'A'; an odd last
    // byte would be dropped by the at + 1 bound.
    for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(units[at]) |
                                             (static_cast<unsigned char>(units[at + 1]) << 8U)));
    }
    return true;
}

bool IconvCharset::Spell(std::u16string_view text, std::string& bytes) const {
    std::string units;
    units.reserve(text.size() * 2);
    // Each unit is laid out little-endian, e.g. u'ü' (0x00FC) as FC 00, the UTF-16LE the speller
    // takes.
    for (const char16_t unit : text) {
        units.push_back(static_cast<char>(unit & 0xFFU));
        units.push_back(static_cast<char>(unit >> 8U));
    }
    return Convert(m_speller, units, bytes);
}

std::unique_ptr<Charset> NamesCharset(CodePage codePage) {
    // Only CP932 gets an iconv converter; where iconv lacks it, and for every other code page,
    // names are UTF-8.
    if (codePage == CodePage::Cp932) {
        if (std::unique_ptr<IconvCharset> cp932 = IconvCharset::Named("CP932")) {
            return cp932;
        }
    }
    return std::make_unique<Utf8Charset>();
}

std::unique_ptr<Charset> ConsoleListCharset(unsigned& /*number*/) {
    return nullptr;
}

}  // namespace quillet::cli
