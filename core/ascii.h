#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Byte tests that look at ASCII alone. Every code page the run walks agrees with ASCII below
// 0x80, and a byte above it is never taken for a letter or a control; a caller that walks
// double-byte characters passes only one-byte characters here where a second byte could look
// like a letter.
namespace quillet::ascii {

constexpr bool IsControlByte(unsigned char byte) noexcept {
    return (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F;
}

constexpr bool IsLower(unsigned char byte) noexcept {
    return byte >= 'a' && byte <= 'z';
}

constexpr bool IsUpper(unsigned char byte) noexcept {
    return byte >= 'A' && byte <= 'Z';
}

constexpr bool IsLetter(char c) noexcept {
    const auto byte = static_cast<unsigned char>(c);
    return IsLower(byte) || IsUpper(byte);
}

constexpr unsigned char ToUpper(unsigned char byte) noexcept {
    return IsLower(byte) ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

constexpr unsigned char ToLower(unsigned char byte) noexcept {
    return IsUpper(byte) ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

constexpr char ToUpper(char c) noexcept {
    return static_cast<char>(ToUpper(static_cast<unsigned char>(c)));
}

constexpr char ToLower(char c) noexcept {
    return static_cast<char>(ToLower(static_cast<unsigned char>(c)));
}

inline bool EqualIgnoringCase(std::string_view left, std::string_view right) noexcept {
    return std::ranges::equal(left, right, [](char a, char b) { return ToUpper(a) == ToUpper(b); });
}

// Eight bytes at a time: a listing of a million names is tested and sorted a word, not a byte,
// at a time.
inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = kOnes * 0x80;

// True when a byte of the word is 0.
constexpr bool AnyZeroByte(std::uint64_t word) noexcept {
    return ((word - kOnes) & ~word & kHighBits) != 0;
}

// The eight bytes of `text` from `at` on, in any order; `text` must hold them.
inline std::uint64_t WordAt(std::string_view text, std::size_t at) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}

// ToUpper on each of the eight bytes of a word at once.
constexpr std::uint64_t ToUpperInWord(std::uint64_t word) noexcept {
    const std::uint64_t low =
        word & ~kHighBits;  // each byte's low seven bits: no carry between bytes
    const std::uint64_t atLeastA = (low + kOnes * (0x80 - 'a')) & kHighBits;
    const std::uint64_t pastZ = (low + kOnes * (0x80 - 'z' - 1)) & kHighBits;
    const std::uint64_t lower = atLeastA & ~pastZ & ~word;  // and the byte's own high bit clear
    return word - (lower >> 2);  // 0x80 >> 2 is the distance from 'a' to 'A'
}

// The eight bytes of `text` from `at` on, upper-cased, the first as the highest: such words
// compare as their bytes do. `text` must hold them.
inline std::uint64_t UpperWord(std::string_view text, std::size_t at) noexcept {
    // Compilers make one load of this, byte-swapped where the machine needs it.
    std::uint64_t word = 0;
    for (std::size_t end = at + 8; at < end; ++at) {
        word = (word << 8) | static_cast<unsigned char>(text[at]);
    }
    return ToUpperInWord(word);
}

}  // namespace quillet::ascii

namespace quillet {

// True when the name holds a byte 0x01-0x1F or 0x7F: copied into a script, a line feed or a
// carriage return in a name would start a command of its own.
inline bool HoldsControlByte(std::string_view name) noexcept {
    return std::ranges::any_of(
        name, [](char c) { return ascii::IsControlByte(static_cast<unsigned char>(c)); });
}

// False only when the name holds no byte 0x00-0x1F and no 0x7F, eight bytes at a time; true
// leaves the exact answer to HoldsControlByte (a NUL also answers true here).
inline bool MayHoldControlByte(std::string_view name) noexcept {
    using ascii::AnyZeroByte;
    using ascii::kOnes;
    if (name.size() < 8) {
        return HoldsControlByte(name);
    }
    auto suspect = [](std::uint64_t word) {
        return AnyZeroByte(word & (kOnes * 0xE0)) || AnyZeroByte(word ^ (kOnes * 0x7F));
    };
    for (std::size_t at = 0; at + 8 <= name.size(); at += 8) {
        if (suspect(ascii::WordAt(name, at))) {
            return true;
        }
    }
    return suspect(ascii::WordAt(name, name.size() - 8));  // the tail, overlapping
}

}  // namespace quillet
