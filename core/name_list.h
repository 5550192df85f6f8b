#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

// What a folder entry is, as far as a walk through sub-folders needs to know: a folder is
// walked; a symbolic link to a folder is neither walked (a loop, or a way out of the tree, must
// not change the script) nor expanded; everything else is an entry to expand.
enum class EntryKind : std::uint8_t { kOther, kFolder, kLinkToFolder };

// The names of one folder, packed into a single buffer: a folder can hold a million entries,
// and a string object per name would cost several times the names themselves.
class NameList {
public:
    void Add(std::string_view name, EntryKind kind = EntryKind::kOther);
    void Clear() noexcept;
    // Adds `name` at `index`; the names from there on move down one place.
    void Insert(std::size_t index, std::string_view name, EntryKind kind = EntryKind::kOther);
    // Takes the name at `index` out of the list; the names after it move up one place.
    void RemoveAt(std::size_t index);
    // Room for about `names` names of `bytes` bytes in all, for a lister that knows the size of
    // the folder: the buffers then grow without copying what they hold (and touching memory
    // twice) on the way.
    void Reserve(std::size_t names, std::size_t bytes);
    [[nodiscard]] std::size_t Size() const noexcept { return m_entries.size(); }
    [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept;
    // The kind the lister gave with the name (kOther when it gave none).
    [[nodiscard]] EntryKind KindAt(std::size_t index) const noexcept;

    // A name that the system's code page cannot spell exactly, added as the look-alike that the
    // system would give (its characters replaced), and remembered as such.
    void AddUnspellable(std::string_view lookAlike, EntryKind kind = EntryKind::kOther);
    // True when the name at `index` was added by AddUnspellable.
    [[nodiscard]] bool UnspellableAt(std::size_t index) const;
    // The look-alikes of the names added by AddUnspellable since the last Clear.
    [[nodiscard]] const std::vector<std::string>& UnspellableNames() const noexcept {
        return m_unspellable;
    }

    // True when any name added since the last Clear holds a byte that HoldsControlByte flags:
    // noted while the names are added, so a clean listing is never walked again for it.
    [[nodiscard]] bool AnyHoldsControlByte() const noexcept { return m_anyControlByte; }

    // Orders the names byte by byte, with a-z taken as A-Z; names equal that way are ordered by
    // their plain bytes.
    void SortByName();

private:
    // Twelve bytes, not sixteen: a folder of a million names touches a few thousand pages
    // fewer, and each first touch of a page costs more than the sort's own work on it.
#pragma pack(push, 4)
    struct Entry {
        std::uint64_t key;    // while sorting: eight case-folded bytes of the name, as one number
        std::uint32_t begin;  // where the name's kind, length and bytes are stored in m_bytes
    };
#pragma pack(pop)
    static_assert(sizeof(Entry) == 12);
    using Entries = std::pmr::vector<Entry>;

    [[nodiscard]] std::string_view NameAt(std::size_t begin) const noexcept;
    // Copies the names into a new buffer in name order where the listing left them far apart,
    // so that walks in name order read memory in order.
    void LayOutInOrder();
    // Orders [first, last) by key alone, in place.
    static void SortByKey(Entries::iterator first, Entries::iterator last);
    // Orders `entries`, whose keys all agree above their byte `byte`, by key.
    static void SortByKeyFrom(std::span<Entry> entries, unsigned byte);
    // Where each value of a key byte ends its run of entries, for the values between the lowest
    // and the highest that occur.
    struct Buckets {
        std::array<std::size_t, 256> ends{};
        unsigned lowest = 0;
        unsigned highest = 0;
    };
    // Puts the entries in order of their key's byte `byte`, whose values `counts` counts.
    static Buckets DealIntoBuckets(std::span<Entry> entries, unsigned byte,
                                   const std::array<std::size_t, 256>& counts);
    // Where the names of [first, last), which share their first `depth` bytes when folded,
    // stop sharing them: `depth` or more.
    [[nodiscard]] std::size_t SharedFoldedPrefix(Entries::const_iterator first,
                                                 Entries::const_iterator last,
                                                 std::size_t depth) const noexcept;
    // A run of entries still to sort, all sharing their first `depth` bytes when folded.
    struct Range {
        std::size_t begin;
        std::size_t end;
        std::size_t depth;
    };
    // Sorts the range by the key that follows its shared prefix, leaving its ties to SortTies.
    void SortRange(Range range, std::vector<Range>& pending);
    // Names that tie on a whole key: sorted again by the next key (put on `pending`) when any
    // goes on past it, or by NameLess when they all end within it.
    void SortTies(Entries::iterator first, Entries::iterator last, std::size_t depth,
                  std::vector<Range>& pending);

    // From the default memory resource: the program can give large listings memory that is
    // cheaper to touch for the first time (see platform/large_blocks.h).
    std::pmr::string m_bytes;  // every name after its kind and length, back to back
    Entries m_entries;         // in listing order, then in name order
    bool m_anyControlByte = false;
    std::vector<std::string> m_unspellable;  // rare: kept apart, at no cost to the others
};

// True when `left` sorts before `right` in the listing's order (see NameList::SortByName).
bool NameLess(std::string_view left, std::string_view right) noexcept;

// Inline: a run reads each name several times over, through these.
inline std::string_view NameList::NameAt(std::size_t begin) const noexcept {
    std::size_t length = 0;
    unsigned shift = 0;
    std::size_t at = begin + 1;  // past the kind
    for (;;) {
        const auto byte = static_cast<unsigned char>(m_bytes[at++]);
        length |= static_cast<std::size_t>(byte & 0x7FU) << shift;
        if ((byte & 0x80U) == 0) {
            break;
        }
        shift += 7;
    }
    return std::string_view(m_bytes).substr(at, length);
}

inline std::string_view NameList::operator[](std::size_t index) const noexcept {
    return NameAt(m_entries[index].begin);
}

inline EntryKind NameList::KindAt(std::size_t index) const noexcept {
    return static_cast<EntryKind>(m_bytes[m_entries[index].begin]);
}

}  // namespace quillet
