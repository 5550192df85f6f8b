/*
 * Matches a name against a wildcard pattern by recursing over pairs of (pattern offset, name
 * offset) and remembering each pair's answer. CharAt splits text into characters, each a
 * double-byte pair under a code page or a UTF-8 sequence under None, and falls back to one byte
 * otherwise. Matcher::Match looks up or fills the memo, and Compute consumes one pattern element
 * and calls Match for the rest, so each pair is worked out at most once. A set is parsed again at
 * each '[' it is tried at, and a '[' that ParseSet cannot close is compared as a plain character.
 */
#include "reference_pattern.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillet::reference {

namespace {

// A decoded character: how many bytes it spans and its number; both are needed because comparisons
// require equal lengths as well as equal values.
struct Char {
    std::size_t length = 0;
    std::uint32_t value = 0;
};

// Only a byte of the form 10xxxxxx counts, and an offset past the end is never a continuation, so
// the callers' later byte() reads stay in range.
bool Continuation(std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U;
}

// One character of `text` at `at`, by the rules written out one case at a time.
Char CharAt(std::string_view text, std::size_t at, CodePage codePage) {
    // byte() does no bounds check: byte(0) relies on callers passing `at` < size, and the higher
    // offsets are read only after Continuation has confirmed them.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::uint32_t first = byte(0);
    if (codePage != CodePage::None) {
        if (IsLeadByte(codePage, static_cast<unsigned char>(first)) && at + 1 < text.size()) {
            // When IsLeadByte accepts the first byte and another byte follows, the pair becomes
            // one character, e.g. 0x95 then 0x5C gives 0x955C, length 2; a lead byte at the very
            // end stands alone.
            return {2, first * 256 + byte(1)};
        }
        return {1, first};
    }
    // Starting at 0xC2 leaves out the overlong 0xC0 and 0xC1 leads. Example: C3 A9 gives
    // (0xC3-0xC0)*64 + (0xA9-0x80) = 192 + 41 = 233.
    if (first >= 0xC2 && first <= 0xDF && Continuation(text, at + 1)) {
        return {2, (first - 0xC0) * 64 + (byte(1) - 0x80)};
    }
    if (first >= 0xE0 && first <= 0xEF && Continuation(text, at + 1) &&
        Continuation(text, at + 2)) {
        const std::uint32_t value =
            (first - 0xE0) * 4096 + (byte(1) - 0x80U) * 64 + (byte(2) - 0x80U);
        // Overlong forms and surrogates are no characters: their bytes stand alone.
        if (value >= 0x800 && (value < 0xD800 || value > 0xDFFF)) {
            return {3, value};
        }
    }
    // Leads above 0xF4 and values above 0x10FFFF (such as F4 90 80 80) are not accepted here and
    // fall through to a single byte.
    if (first >= 0xF0 && first <= 0xF4 && Continuation(text, at + 1) &&
        Continuation(text, at + 2) && Continuation(text, at + 3)) {
        const std::uint32_t value = (first - 0xF0) * 262144 + (byte(1) - 0x80U) * 4096 +
                                    (byte(2) - 0x80U) * 64 + (byte(3) - 0x80U);
        if (value >= 0x10000 && value <= 0x10FFFF) {
            return {4, value};
        }
    }
    // Any byte that starts no well-formed sequence is a one-byte character, so malformed names
    // still match byte by byte.
    return {1, first};
}

// Case folding applies only to one-byte ASCII letters; multi-byte characters keep their value
// whatever it is.
std::uint32_t Lower(Char c) {
    return c.length == 1 && c.value >= 'A' && c.value <= 'Z' ? c.value + 32 : c.value;
}

std::uint32_t Upper(Char c) {
    return c.length == 1 && c.value >= 'a' && c.value <= 'z' ? c.value - 32 : c.value;
}

// The length test keeps a lone byte 0xE9 (value 233, length 1) from equalling the decoded C3 A9
// (value 233, length 2).
bool SameLetter(Char pattern, Char name) {
    return pattern.length == name.length && Lower(pattern) == Lower(name);
}

// Requires length 1, so under a code page a double-byte character whose second byte is '\' or ']'
// is never taken for that ASCII sign.
bool Is(Char c, char ascii) {
    return c.length == 1 && c.value == static_cast<unsigned char>(ascii);
}

// One entry of a set: a single character, or a range from low to high when high is present.
struct Member {
    Char low;
    std::optional<Char> high;
};

struct Set {
    bool negated = false;
    std::vector<Member> members;
    std::size_t end = 0;  // just past the ']'
};

class Matcher {
public:
    // The memo holds one byte per (pattern offset, name offset) pair, ends included: a 10-byte
    // pattern against a 20-byte name needs 11 * 21 = 231 entries.
    Matcher(std::string_view pattern, std::string_view name, CodePage codePage)
        : m_pattern(pattern),
          m_name(name),
          m_codePage(codePage),
          m_memo((pattern.size() + 1) * (name.size() + 1), kUnknown) {}

    // p runs over 0..pattern size and n over 0..name size; every caller advances by whole
    // characters that CharAt kept inside the text, so the index stays inside m_memo.
    bool Match(std::size_t p, std::size_t n) {
        signed char& known = m_memo[p * (m_name.size() + 1) + n];
        if (known == kUnknown) {
            known = Compute(p, n) ? 1 : 0;
        }
        return known == 1;
    }

private:
    static constexpr signed char kUnknown = -1;

    Char PatternChar(std::size_t at) const { return CharAt(m_pattern, at, m_codePage); }
    Char NameChar(std::size_t at) const { return CharAt(m_name, at, m_codePage); }

    // A character inside a set, a '\' taking the one after it; moves `at` past it.
    Char SetChar(std::size_t& at) const {
        // A '\' that is the last byte of the pattern is not an escape and stands for itself.
        Char c = PatternChar(at);
        if (Is(c, '\\') && at + 1 < m_pattern.size()) {
            c = PatternChar(at + 1);
            at += 1 + c.length;
            return c;
        }
        at += c.length;
        return c;
    }

    // Returns the set with `end` just past its ']', or nothing when the pattern ends first.
    // Example: "[]a]" gives members ']' and 'a' with end 4, because a ']' in first place is a
    // member.
    std::optional<Set> ParseSet(std::size_t open) const {
        Set set;
        std::size_t at = open + 1;
        if (at < m_pattern.size() && (m_pattern[at] == '!' || m_pattern[at] == '^')) {
            set.negated = true;
            ++at;
        }
        bool first = true;
        while (at < m_pattern.size()) {
            if (!first && Is(PatternChar(at), ']')) {
                set.end = at + 1;
                return set;
            }
            first = false;
            Member member{SetChar(at), std::nullopt};
            // A '-' makes a range only when a character other than ']' follows it: "[a-z]" is one
            // range a..z, while in "[a-]" the '-' becomes its own member on the next pass of the
            // loop.
            if (at + 1 < m_pattern.size() && m_pattern[at] == '-' && m_pattern[at + 1] != ']') {
                ++at;
                member.high = SetChar(at);
            }
            set.members.push_back(member);
        }
        return std::nullopt;
    }

    // Ranges compare numbers only, trying the value and both ASCII cases, so [a-c] takes 'B'
    // through Lower; single members use SameLetter, which also compares lengths.
    static bool InSet(const Set& set, Char c) {
        bool found = false;
        for (const Member& member : set.members) {
            if (member.high) {
                for (const std::uint32_t value : {c.value, Lower(c), Upper(c)}) {
                    found = found || (value >= member.low.value && value <= member.high->value);
                }
            } else {
                found = found || SameLetter(member.low, c);
            }
        }
        // found != negated turns a match into a refusal for [!...] and [^...] sets.
        return found != set.negated;
    }

    bool Compute(std::size_t p, std::size_t n) {
        if (p == m_pattern.size()) {
            return n == m_name.size();
        }
        const Char c = PatternChar(p);
        // Only '*' may match at the end of the name; this test comes before the end-of-name check
        // below for that reason.
        if (Is(c, '*')) {
            // The run of characters is empty, or it takes the name's next character and goes on
            // from there: each (pattern place, name place) is then tried once, where trying every
            // end of the run from each place would cost a pass over the name per star.
            return Match(p + 1, n) || (n < m_name.size() && Match(p, n + NameChar(n).length));
        }
        // Every other element consumes one name character, so an exhausted name fails here.
        if (n == m_name.size()) {
            return false;
        }
        const Char nameChar = NameChar(n);
        if (Is(c, '?')) {
            return Match(p + 1, n + nameChar.length);
        }
        if (Is(c, '[')) {
            // When ParseSet finds no ']', control falls past the escape test to the last line,
            // which compares the '[' itself with the name character.
            if (const std::optional<Set> set = ParseSet(p)) {
                return InSet(*set, nameChar) && Match(set->end, n + nameChar.length);
            }
        }
        // An escape needs a following character; a final '\' falls to the last line and matches a
        // literal backslash.
        if (Is(c, '\\') && p + 1 < m_pattern.size()) {
            const Char escaped = PatternChar(p + 1);
            return SameLetter(escaped, nameChar) &&
                   Match(p + 1 + escaped.length, n + nameChar.length);
        }
        return SameLetter(c, nameChar) && Match(p + c.length, n + nameChar.length);
    }

    std::string_view m_pattern;
    std::string_view m_name;
    CodePage m_codePage;
    std::vector<signed char> m_memo;  // by (pattern place, name place): each is tried once
};

}  // namespace

// Each call builds its own Matcher and memo, so calls share no state.
bool MatchesPattern(std::string_view pattern, std::string_view name, CodePage codePage) {
    return Matcher(pattern, name, codePage).Match(0, 0);
}

}  // namespace quillet::reference
