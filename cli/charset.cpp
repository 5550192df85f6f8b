/*
 * Converts between UTF-8 bytes and UTF-16 text one character at a time. ReadUtf8 and ReadUtf16
 * each decode the character at a position and report its length and whether it is valid.
 * Utf8Charset::Read walks the bytes with ReadUtf8 and appends each character through AppendUtf16.
 * Spell walks the units with ReadUtf16 and writes each character through AppendUtf8. Either
 * direction stops with false at the first invalid character.
 */
#include "cli/charset.h"

namespace quillet::cli {

namespace {

// The largest Unicode code point; a four-byte form can carry up to 0x1FFFFF, and anything above
// this value is refused.
constexpr char32_t kLargest = 0x10FFFF;

constexpr bool IsContinuation(unsigned char byte) noexcept {
    return (byte & 0xC0U) == 0x80U;
}

constexpr bool IsSurrogate(char32_t c) noexcept {
    return c >= 0xD800 && c <= 0xDFFF;
}

void AppendUtf8(char32_t c, std::string& bytes) {
    const auto put = [&bytes](char32_t byte) { bytes.push_back(static_cast<char>(byte)); };
    // Each branch picks the shortest form: U+00E9 becomes 0xC0|0x03 = 0xC3, then 0x80|0x29 = 0xA9.
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0U | (c >> 6U));
        put(0x80U | (c & 0x3FU));
    } else if (c < 0x10000) {
        put(0xE0U | (c >> 12U));
        put(0x80U | ((c >> 6U) & 0x3FU));
        put(0x80U | (c & 0x3FU));
    } else {
        put(0xF0U | (c >> 18U));
        put(0x80U | ((c >> 12U) & 0x3FU));
        put(0x80U | ((c >> 6U) & 0x3FU));
        put(0x80U | (c & 0x3FU));
    }
}

}  // namespace

void AppendUtf16(char32_t character, std::u16string& text) {
    if (character < 0x10000) {
        text.push_back(static_cast<char16_t>(character));
        return;
    }
    // For U+1F600, above is 0xF600, giving a high unit of 0xD800+0x3D = 0xD83D and a low unit of
    // 0xDC00+0x200 = 0xDE00.
    const char32_t above = character - 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (above >> 10U)));
    text.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FFU)));
}

Decoded ReadUtf8(std::string_view bytes, std::size_t at) noexcept {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const Decoded alone{lead, 1, false};
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The length the lead byte announces, and the smallest character of that length: anything
    // smaller is an overlong spelling, which no encoder writes and which hides a '/' or a NUL.
    std::size_t length = 0;
    char32_t smallest = 0;
    char32_t c = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        smallest = 0x80;
        c = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        smallest = 0x800;
        c = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        smallest = 0x10000;
        c = lead & 0x07U;
    } else {
        return alone;
    }
    // Too few bytes remain for the announced length, so the lead byte is read alone as invalid.
    if (bytes.size() - at < length) {
        return alone;
    }
    for (std::size_t index = 1; index < length; ++index) {
        const auto next = static_cast<unsigned char>(bytes[at + index]);
        if (!IsContinuation(next)) {
            return alone;
        }
        c = (c << 6U) | (next & 0x3FU);
    }
    // C0 AF decodes to 0x2F, which is below 0x80, so it is refused as an overlong form.
    if (c < smallest || c > kLargest || IsSurrogate(c)) {
        return alone;
    }
    return {c, length, true};
}

Decoded ReadUtf16(std::u16string_view units, std::size_t at) noexcept {
    const char32_t unit = units[at];
    if (!IsSurrogate(unit)) {
        return {unit, 1, true};
    }
    // Only a high surrogate followed by a low one forms a pair; a lone low surrogate, or a high
    // one at the end, is invalid.
    if (unit < 0xDC00 && at + 1 < units.size()) {
        const char32_t low = units[at + 1];
        if (low >= 0xDC00 && low <= 0xDFFF) {
            return {0x10000 + ((unit - 0xD800) << 10U) + (low - 0xDC00), 2, true};
        }
    }
    return {unit, 1, false};
}

bool Utf8Charset::Read(std::string_view bytes, std::u16string& text) const {
    // Read replaces the earlier content of `text`, while Spell appends to `bytes`.
    text.clear();
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded decoded = ReadUtf8(bytes, at);
        if (!decoded.valid) {
            return false;
        }
        AppendUtf16(decoded.character, text);
        at += decoded.length;
    }
    return true;
}

bool Utf8Charset::Spell(std::u16string_view text, std::string& bytes) const {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = ReadUtf16(text, at);
        if (!decoded.valid) {
            return false;
        }
        AppendUtf8(decoded.character, bytes);
        at += decoded.length;
    }
    return true;
}

}  // namespace quillet::cli
