#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"

namespace quillet {

// Whether a folder entry's name matches a shell-style pattern:
//   *      any run of characters, the empty run included
//   ?      exactly one character
//   [...]  one character of the set: single characters and ranges such as a-z; [!...] or
//          [^...] is the complement; a ']' right after the '[' (or after its '!') and a '-' at
//          either end of the set stand for themselves; a '[' without its ']' is an ordinary
//          character
//   \c     the character c itself, whatever it is; a '\' at the end of the pattern is a '\'
// ASCII letters match without regard to case, everywhere (so "*.dwg" takes "A.DWG" and
// "[a-c]*" takes "B1"); every other byte matches only itself. A leading '.' is an ordinary
// character: hidden entries are entries like any other.
//
// Both texts are walked character by character: under Cp932 a lead byte and its second byte are
// one character (so "?" takes a kanji, and a second byte that looks like an ASCII letter or a
// '\' is never one); under None a well-formed UTF-8 sequence is one character and every other
// byte stands alone. Within a set, a range takes the characters whose values lie between its
// ends: a single byte's value is the byte, a Cp932 character's the lead byte times 256 plus the
// second byte, a UTF-8 sequence's its code point.
//
// A pattern is parsed once into its elements; matching a name then costs at most the name's
// length times the pattern's, however the pattern is built (a run of unclosed '[' included).
class NamePattern {
public:
    NamePattern(std::string_view pattern, CodePage codePage);

    [[nodiscard]] bool Matches(std::string_view name) const noexcept;
    // True when a '[' of the pattern has no closing ']' and so stands for itself: what a person
    // who typed the pattern by hand most likely did not mean.
    [[nodiscard]] bool HasUnclosedSet() const noexcept { return m_unclosedSet; }

private:
    struct Character {
        std::uint32_t length = 0;  // bytes; 0 only past the end of the text
        std::uint32_t value = 0;
    };
    enum class Kind : std::uint8_t { kStar, kAnyCharacter, kCharacter, kSet, kNegatedSet };
    struct Element {
        Kind kind = Kind::kStar;
        Character character{};          // kCharacter
        std::uint32_t firstMember = 0;  // kSet, kNegatedSet: where its members begin in m_members
        std::uint32_t memberCount = 0;
    };
    struct SetMember {
        Character low{};
        std::uint32_t high = 0;  // the range's upper value; for a single character, low's value
        bool range = false;
    };

    [[nodiscard]] Character CharacterAt(std::string_view text, std::size_t at) const noexcept;
    [[nodiscard]] bool Takes(const Element& element, Character nameChar) const noexcept;
    // The same character as the pattern's, or the same letter in the other case.
    [[nodiscard]] static bool Same(Character patternChar, Character nameChar) noexcept;
    [[nodiscard]] bool InSet(const Element& element, Character nameChar) const noexcept;
    // Parses the set that begins with the '[' at `open`, adding its element; returns its
    // length in bytes, or 0 (adding nothing) when the '[' has no closing ']'. `seen` marks the
    // places that earlier sets have walked through (see there).
    std::size_t ParseSet(std::string_view pattern, std::size_t open, std::vector<bool>& seen);
    std::size_t ReadSetCharacter(std::string_view pattern, std::size_t at,
                                 Character& c) const noexcept;

    CodePage m_codePage;
    bool m_unclosedSet = false;
    std::vector<Element> m_elements;
    std::vector<SetMember> m_members;
};

// The filter of a run: a name is taken when it matches one of `includes` (or none is given)
// and none of `excludes`. Empty, taking every name, when both are empty. Each pattern is parsed
// once, not once per name.
std::function<bool(std::string_view name)> NameFilter(std::span<const std::string> includes,
                                                      std::span<const std::string> excludes,
                                                      CodePage codePage);

// Patterns typed into one field, as file dialogs write them: "*.dwg;*.dxf". A ';' that a '\'
// escapes belongs to its pattern, as in the pattern itself; blanks (spaces, tabs) around a
// pattern are dropped. A blank field holds no pattern. A pattern that cannot be what its typist
// meant is refused: an empty one (";;", or a ';' at either end), one with a '/' or a control
// character, which no name holds, and one whose '[' has no closing ']'.
struct PatternList {
    std::vector<std::string> patterns;
    // The first pattern refused, as typed (without its blanks); the patterns are then empty.
    std::optional<std::string> refused;
};
PatternList ParsePatternList(std::string_view text, CodePage codePage);

// The same decision for a single name; a run that tests many names parses the pattern once
// with NamePattern instead.
bool MatchesNamePattern(std::string_view pattern, std::string_view name, CodePage codePage);

}  // namespace quillet
