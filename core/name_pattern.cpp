/*
 * Compiles shell-style name patterns into a flat list of elements and matches folder entry names
 * against them one character at a time. Patterns support '*', '?', '[...]' sets with ranges and
 * '!' or '^' negation, and '\' escapes, and ASCII letters match regardless of case. Characters are
 * decoded by code page. Under a double-byte code page, a lead byte and the byte after it form one
 * character. Otherwise, a well-formed UTF-8 sequence is one character and any other byte stands
 * for itself. NameFilter combines include and exclude lists into one predicate, and
 * ParsePatternList splits ';'-separated text into patterns, refusing the whole list when any piece
 * is unusable.
 */
#include "core/name_pattern.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/ascii.h"

namespace quillet {

namespace {

constexpr bool IsContinuation(unsigned char byte) noexcept {
    return byte >= 0x80 && byte <= 0xBF;
}

// The length of a well-formed UTF-8 sequence at `at`, or 1 for a byte that begins none.
std::size_t Utf8Length(std::string_view text, std::size_t at) noexcept {
    // Reads without a bounds check; each caller tests `left` first, and the && stops before any
    // byte past the end.
    const auto byte = [&](std::size_t offset) {
        return static_cast<unsigned char>(text[at + offset]);
    };
    const std::size_t left = text.size() - at;
    const unsigned char first = byte(0);
    // C0 and C1 would begin only overlong two-byte forms, so they start no sequence here.
    if (first >= 0xC2 && first <= 0xDF) {
        return left >= 2 && IsContinuation(byte(1)) ? 2 : 1;
    }
    if (first >= 0xE0 && first <= 0xEF) {
        // E0 would be an overlong form below A0, ED a surrogate from A0 on.
        const bool second = left >= 3 && IsContinuation(byte(1)) &&
                            !(first == 0xE0 && byte(1) < 0xA0) &&
                            !(first == 0xED && byte(1) > 0x9F);
        return second && IsContinuation(byte(2)) ? 3 : 1;
    }
    // F0 below 90 would be overlong, and F4 above 8F would pass U+10FFFF.
    if (first >= 0xF0 && first <= 0xF4) {
        const bool second = left >= 4 && IsContinuation(byte(1)) &&
                            !(first == 0xF0 && byte(1) < 0x90) &&
                            !(first == 0xF4 && byte(1) > 0x8F);
        return second && IsContinuation(byte(2)) && IsContinuation(byte(3)) ? 4 : 1;
    }
    return 1;
}

struct Decoded {
    std::uint32_t length;
    std::uint32_t value;
};

// Past the end it returns length 0. A double-byte character keeps its lead byte in the high eight
// bits of the value, so lead 0x82 with trail 0xA0 gives 0x82A0.
Decoded Decode(std::string_view text, std::size_t at, CodePage codePage) noexcept {
    if (at >= text.size()) {
        return {0, 0};
    }
    const auto first = static_cast<unsigned char>(text[at]);
    if (IsDoubleByte(codePage)) {
        if (IsLeadByte(codePage, first) && at + 1 < text.size()) {
            return {2, (std::uint32_t{first} << 8) | static_cast<unsigned char>(text[at + 1])};
        }
        return {1, first};
    }
    // For C3 A9 the two-byte case gives (0x03 << 6) | 0x29 = 0xE9.
    const std::size_t length = first < 0x80 ? 1 : Utf8Length(text, at);
    switch (length) {
        case 2:
            return {2, ((first & 0x1FU) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3FU)};
        case 3:
            return {3, ((first & 0x0FU) << 12) |
                           ((static_cast<unsigned char>(text[at + 1]) & 0x3FU) << 6) |
                           (static_cast<unsigned char>(text[at + 2]) & 0x3FU)};
        case 4:
            return {4, ((first & 0x07U) << 18) |
                           ((static_cast<unsigned char>(text[at + 1]) & 0x3FU) << 12) |
                           ((static_cast<unsigned char>(text[at + 2]) & 0x3FU) << 6) |
                           (static_cast<unsigned char>(text[at + 3]) & 0x3FU)};
        // ASCII and every byte that begins no well-formed sequence land here, as one character
        // whose value is the byte.
        default:
            return {1, first};
    }
}

// Only a one-byte character is an ASCII letter: a Cp932 second byte may look like one.
constexpr std::uint32_t OtherCase(std::uint32_t length, std::uint32_t value) noexcept {
    if (length != 1) {
        return value;
    }
    const auto byte = static_cast<unsigned char>(value);
    return ascii::IsLower(byte) ? ascii::ToUpper(byte) : ascii::ToLower(byte);
}

}  // namespace

NamePattern::Character NamePattern::CharacterAt(std::string_view text,
                                                std::size_t at) const noexcept {
    const Decoded decoded = Decode(text, at, m_codePage);
    return {decoded.length, decoded.value};
}

NamePattern::NamePattern(std::string_view pattern, CodePage codePage) : m_codePage(codePage) {
    const auto isSpecial = [](Character c, char special) {
        return c.length == 1 && c.value == static_cast<unsigned char>(special);
    };
    // Sized only once a '[' appears, and shared by every ParseSet call of this pattern, so the
    // places walked by earlier unclosed sets are remembered.
    std::vector<bool> seen;
    std::size_t p = 0;
    while (p < pattern.size()) {
        // `p` always begins a character, and no longer character begins with a '*' byte.
        if (pattern[p] == '*') {
            // Adjacent stars collapse into one element, so "a**b" compiles as "a*b".
            if (m_elements.empty() || m_elements.back().kind != Kind::kStar) {
                m_elements.push_back({Kind::kStar, {}, 0, 0});
            }
            ++p;
            continue;
        }
        const Character c = CharacterAt(pattern, p);
        if (isSpecial(c, '?')) {
            m_elements.push_back({Kind::kAnyCharacter, {}, 0, 0});
            p += 1;
            continue;
        }
        if (isSpecial(c, '[')) {
            if (seen.empty()) {
                seen.resize(pattern.size() + 1);
            }
            if (const std::size_t setLength = ParseSet(pattern, p, seen); setLength != 0) {
                p += setLength;
                continue;
            }
            // No closing ']': the '[' is an ordinary character.
            m_unclosedSet = true;
        }
        // A '\' as the last byte has nothing to escape and stays a literal '\'.
        if (isSpecial(c, '\\') && p + 1 < pattern.size()) {
            const Character escaped = CharacterAt(pattern, p + 1);
            m_elements.push_back({Kind::kCharacter, escaped, 0, 0});
            p += 1 + escaped.length;
            continue;
        }
        m_elements.push_back({Kind::kCharacter, c, 0, 0});
        p += c.length;
    }
}

// Returns the bytes the set spans, brackets included, or 0 with its members dropped when no ']'
// closes it. For "[a-c]" at 0 it stores one range a to c and returns 5.
std::size_t NamePattern::ParseSet(std::string_view pattern, std::size_t open,
                                  std::vector<bool>& seen) {
    std::size_t at = open + 1;
    bool negated = false;
    if (at < pattern.size() && (pattern[at] == '!' || pattern[at] == '^')) {
        negated = true;
        ++at;
    }
    const std::size_t firstMember = m_members.size();
    bool first = true;
    while (at < pattern.size()) {
        // Past its first member, where a set goes from a place depends on the place alone. A
        // place that an earlier set walked through lies either inside that set, which the parse
        // has passed, or on its way to the end without a ']': each place is walked once, and a
        // run of unclosed '[' costs the pattern's length, not its square.
        if (!first) {
            if (seen[at]) {
                break;
            }
            seen[at] = true;
        }
        Character low = CharacterAt(pattern, at);
        // A ']' right after '[' or '[!' is a member, so "[]a]" takes ']' or 'a'.
        if (low.length == 1 && low.value == ']' && !first) {
            m_elements.push_back({negated ? Kind::kNegatedSet : Kind::kSet,
                                  {},
                                  static_cast<std::uint32_t>(firstMember),
                                  static_cast<std::uint32_t>(m_members.size() - firstMember)});
            return at + 1 - open;
        }
        first = false;
        at += ReadSetCharacter(pattern, at, low);
        // A '-' before the closing ']' is an ordinary member: "[a-]" takes 'a' or '-'.
        if (at + 1 < pattern.size() && pattern[at] == '-' && pattern[at + 1] != ']') {
            Character high = CharacterAt(pattern, at + 1);
            at += 1 + ReadSetCharacter(pattern, at + 1, high);
            // Only the high value is kept, since InSet compares ranges by value alone.
            m_members.push_back({low, high.value, true});
        } else {
            m_members.push_back({low, low.value, false});
        }
    }
    m_members.resize(firstMember);
    return 0;
}

// Takes a '\' inside a set as escaping the character after it; returns the bytes used.
std::size_t NamePattern::ReadSetCharacter(std::string_view pattern, std::size_t at,
                                          Character& c) const noexcept {
    if (c.length == 1 && c.value == '\\' && at + 1 < pattern.size()) {
        c = CharacterAt(pattern, at + 1);
        return 1 + c.length;
    }
    return c.length;
}

// A star never takes one character here; Matches deals with star elements before it calls this.
bool NamePattern::Takes(const Element& element, Character nameChar) const noexcept {
    switch (element.kind) {
        case Kind::kAnyCharacter:
            return true;
        case Kind::kCharacter:
            return Same(element.character, nameChar);
        case Kind::kSet:
        case Kind::kNegatedSet:
            return InSet(element, nameChar) != (element.kind == Kind::kNegatedSet);
        case Kind::kStar:
            break;
    }
    return false;
}

// Lengths must agree, and only a one-byte character has another case, so a double-byte character
// matches only itself.
bool NamePattern::Same(Character patternChar, Character nameChar) noexcept {
    return patternChar.length == nameChar.length &&
           (patternChar.value == nameChar.value ||
            OtherCase(patternChar.length, patternChar.value) == nameChar.value);
}

bool NamePattern::InSet(const Element& element, Character nameChar) const noexcept {
    const std::uint32_t otherCase = OtherCase(nameChar.length, nameChar.value);
    for (std::uint32_t index = 0; index < element.memberCount; ++index) {
        const SetMember& member = m_members[element.firstMember + index];
        if (!member.range) {
            if (Same(member.low, nameChar)) {
                return true;
            }
            continue;
        }
        // Ranges compare decoded values, and the name's other case counts too, so "[a-c]" takes
        // 'B'.
        const auto within = [&member](std::uint32_t v) {
            return v >= member.low.value && v <= member.high;
        };
        if (within(nameChar.value) || within(otherCase)) {
            return true;
        }
    }
    return false;
}

// Trace of "a*c" on "abcc". 'a' matches, and the star marks name place 1. 'b' fails against 'c',
// so the star takes 'b' and 'c' matches at 2. The name still has a 'c' left after the pattern's
// end, so the star takes one more character and 'c' matches at 3.
bool NamePattern::Matches(std::string_view name) const noexcept {
    // Every element but '*' takes exactly one character, so only the latest '*' ever needs to
    // take more: on a mismatch it takes one more character and the elements after it are tried
    // again. Each retry walks the elements once, which bounds the whole match by the name's
    // length times the pattern's.
    std::size_t e = 0;
    std::size_t n = 0;
    std::size_t starElement = std::string_view::npos;  // just after the latest '*'
    std::size_t starName = 0;                          // where that '*' began to match
    while (n < name.size()) {
        if (e < m_elements.size() && m_elements[e].kind == Kind::kStar) {
            ++e;
            starElement = e;
            starName = n;
            continue;
        }
        const Character nameChar = CharacterAt(name, n);
        if (e < m_elements.size() && Takes(m_elements[e], nameChar)) {
            ++e;
            n += nameChar.length;
            continue;
        }
        if (starElement == std::string_view::npos) {
            return false;
        }
        // The star grows by a whole character, not a byte, so it never splits a multi-byte
        // character.
        starName += CharacterAt(name, starName).length;
        n = starName;
        e = starElement;
    }
    // Trailing stars match the empty rest of the name.
    while (e < m_elements.size() && m_elements[e].kind == Kind::kStar) {
        ++e;
    }
    return e == m_elements.size();
}

// Returns an empty function when both lists are empty, so a caller can test it and skip filtering
// altogether. The patterns are parsed once and owned by the returned lambda. A name passes when
// there are no includes or any include matches it, and no exclude matches it.
std::function<bool(std::string_view name)> NameFilter(std::span<const std::string> includes,
                                                      std::span<const std::string> excludes,
                                                      CodePage codePage) {
    if (includes.empty() && excludes.empty()) {
        return {};
    }
    const auto parse = [codePage](std::span<const std::string> texts) {
        std::vector<NamePattern> patterns;
        patterns.reserve(texts.size());
        for (const std::string& text : texts) {
            patterns.emplace_back(text, codePage);
        }
        return patterns;
    };
    return [included = parse(includes), excluded = parse(excludes)](std::string_view name) {
        const auto matches = [name](const NamePattern& pattern) { return pattern.Matches(name); };
        return (included.empty() || std::ranges::any_of(included, matches)) &&
               std::ranges::none_of(excluded, matches);
    };
}

namespace {

constexpr bool IsBlank(char byte) noexcept {
    return byte == ' ' || byte == '\t';
}

std::string_view WithoutBlanks(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Builds a full NamePattern only to learn whether it leaves a '[' unclosed.
bool Refused(std::string_view pattern, CodePage codePage) {
    if (pattern.empty()) {
        return true;
    }
    const bool impossibleByte = std::ranges::any_of(pattern, [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value == '/' || value < 0x20 || value == 0x7F;
    });
    return impossibleByte || NamePattern(pattern, codePage).HasUnclosedSet();
}

}  // namespace

// Text of only spaces and tabs gives an empty list that is not refused. Each ';'-separated piece
// is trimmed of blanks, and the first refused piece is kept. For "*.txt;a/b", refused holds "a/b"
// and the patterns are then cleared, so a caller never gets part of a list.
PatternList ParsePatternList(std::string_view text, CodePage codePage) {
    PatternList list;
    if (WithoutBlanks(text).empty()) {
        return list;
    }
    std::size_t begin = 0;
    std::size_t at = 0;
    const auto take = [&](std::size_t end) {
        const std::string_view pattern = WithoutBlanks(text.substr(begin, end - begin));
        if (!list.refused && Refused(pattern, codePage)) {
            list.refused.emplace(pattern);
        }
        list.patterns.emplace_back(pattern);
    };
    // A control byte or a '/' is never the second byte of a double-byte character, but a '\'
    // and a ';' can be neither: the walk goes by characters.
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (IsDoubleByte(codePage) && IsLeadByte(codePage, byte)) {
            at += 2;
        } else if (byte == '\\') {
            // The escaped character is skipped along with the '\', so "\;" stays inside one
            // pattern instead of splitting it.
            at += 1;
            if (at < text.size()) {
                const auto next = static_cast<unsigned char>(text[at]);
                at += IsDoubleByte(codePage) && IsLeadByte(codePage, next) ? 2U : 1U;
            }
        } else if (byte == ';') {
            take(at);
            begin = ++at;
        } else {
            ++at;
        }
    }
    // A lead byte at the very end moves `at` one past the text, and the min keeps the last piece
    // in range.
    take(std::min(at, text.size()));
    if (list.refused) {
        list.patterns.clear();
    }
    return list;
}

// Parses the pattern again on every call; NameFilter parses each pattern once for repeated
// matching.
bool MatchesNamePattern(std::string_view pattern, std::string_view name, CodePage codePage) {
    return NamePattern(pattern, codePage).Matches(name);
}

}  // namespace quillet
