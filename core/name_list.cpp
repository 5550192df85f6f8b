#include "core/name_list.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <new>
#include <span>
#include <utility>

#include "core/ascii.h"

namespace quillet {

namespace {

// Eight case-folded bytes of `name` from `depth` on, the first as the highest: keys compare as
// the bytes do. A name that ends sorts before every longer one: its missing bytes count as 0.
std::uint64_t SortKey(std::string_view name, std::size_t depth) noexcept {
    if (name.size() >= depth + 8) {
        return ascii::UpperWord(name, depth);
    }
    std::uint64_t key = 0;
    for (std::size_t at = depth; at < depth + 8; ++at) {
        const unsigned char byte =
            at < name.size() ? ascii::ToUpper(static_cast<unsigned char>(name[at])) : 0;
        key = (key << 8) | byte;
    }
    return key;
}

// Byte `byte` of a key, counted from its lowest.
unsigned KeyByte(std::uint64_t key, unsigned byte) noexcept {
    return static_cast<unsigned>(key >> (8 * byte)) & 0xFFU;
}

}  // namespace

void NameList::Add(std::string_view name, EntryKind kind) {
    const std::size_t begin = m_bytes.size();
    if (begin > std::numeric_limits<std::uint32_t>::max()) {
        // Four gigabytes of names in one folder: past what a run could hold in any case.
        throw std::bad_alloc();
    }
    m_bytes.push_back(static_cast<char>(kind));
    // The length first, seven bits to a byte, low bits first: one byte for every real name.
    std::size_t length = name.size();
    while (length >= 0x80) {
        m_bytes.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    m_bytes.push_back(static_cast<char>(length));
    m_bytes.append(name);
    m_entries.push_back({0, static_cast<std::uint32_t>(begin)});
    // The bytes are at hand here; a branch-free pass over them is cheaper than a second walk
    // over the whole listing later.
    if (!m_anyControlByte) {
        m_anyControlByte = MayHoldControlByte(name) && HoldsControlByte(name);
    }
}

void NameList::Reserve(std::size_t names, std::size_t bytes) {
    m_entries.reserve(names);
    m_bytes.reserve(bytes);
}

void NameList::Clear() noexcept {
    m_bytes.clear();
    m_entries.clear();
    m_anyControlByte = false;
    m_unspellable.clear();
}

void NameList::Insert(std::size_t index, std::string_view name, EntryKind kind) {
    Add(name, kind);
    std::rotate(m_entries.begin() + static_cast<std::ptrdiff_t>(index), m_entries.end() - 1,
                m_entries.end());
}

void NameList::RemoveAt(std::size_t index) {
    // Its bytes stay where they are: a removal is rare, and the buffer goes with the next Clear.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void NameList::AddUnspellable(std::string_view lookAlike, EntryKind kind) {
    Add(lookAlike, kind);
    m_unspellable.emplace_back(lookAlike);
}

bool NameList::UnspellableAt(std::size_t index) const {
    // Such names are rare, and a look-alike that equals a spelled name is as good as refused.
    return !m_unspellable.empty() &&
           std::ranges::find(m_unspellable, (*this)[index]) != m_unspellable.end();
}

NameList::Buckets NameList::DealIntoBuckets(std::span<Entry> entries, unsigned byte,
                                            const std::array<std::size_t, 256>& counts) {
    Buckets buckets;
    while (counts[buckets.lowest] == 0) {
        ++buckets.lowest;
    }
    buckets.highest = 255;
    while (counts[buckets.highest] == 0) {
        --buckets.highest;
    }
    // Each entry is swapped straight into its bucket: no second buffer, whose pages a large
    // folder would otherwise touch for the first time here. Names share their bytes' range
    // (digits, letters): only the values between the lowest and the highest are gone through.
    std::array<std::size_t, 256> heads{};
    std::size_t place = 0;
    for (unsigned digit = buckets.lowest; digit <= buckets.highest; ++digit) {
        heads[digit] = place;
        place += counts[digit];
        buckets.ends[digit] = place;
    }
    // When every bucket but the last is full, so is the last.
    for (unsigned digit = buckets.lowest; digit < buckets.highest; ++digit) {
        while (heads[digit] < buckets.ends[digit]) {
            Entry held = entries[heads[digit]];
            for (unsigned own = KeyByte(held.key, byte); own != digit;
                 own = KeyByte(held.key, byte)) {
                std::swap(held, entries[heads[own]++]);
            }
            entries[heads[digit]++] = held;
        }
    }
    return buckets;
}

void NameList::SortByKeyFrom(std::span<Entry> entries, unsigned byte) {
    // A byte at a time, highest first, each bucket on its own from there. A byte that every key
    // of a bucket shares costs one counting pass and no moves; small buckets are left to a
    // comparison sort.
    constexpr std::size_t kRadixFrom = 64;
    for (;;) {
        if (entries.size() < kRadixFrom) {
            std::sort(entries.begin(), entries.end(),
                      [](const Entry& left, const Entry& right) { return left.key < right.key; });
            return;
        }
        std::array<std::size_t, 256> counts{};
        for (const Entry& entry : entries) {
            ++counts[KeyByte(entry.key, byte)];
        }
        const bool shared = counts[KeyByte(entries.front().key, byte)] == entries.size();
        if (!shared) {
            const Buckets buckets = DealIntoBuckets(entries, byte, counts);
            if (byte == 0) {
                return;  // each bucket holds equal keys
            }
            std::size_t begin = 0;
            for (unsigned digit = buckets.lowest; digit <= buckets.highest; ++digit) {
                const std::size_t end = buckets.ends[digit];
                if (end - begin > 1) {
                    SortByKeyFrom(entries.subspan(begin, end - begin), byte - 1);
                }
                begin = end;
            }
            return;
        }
        if (byte == 0) {
            return;  // every key is the same
        }
        --byte;
    }
}

void NameList::SortByKey(Entries::iterator first, Entries::iterator last) {
    // Bytes that every key shares are skipped from the top without a counting pass each: one
    // pass finds where the keys start to differ.
    if (last - first < 2) {
        return;
    }
    std::uint64_t differ = 0;
    for (auto entry = first + 1; entry != last; ++entry) {
        differ |= entry->key ^ first->key;
    }
    if (differ == 0) {
        return;
    }
    unsigned byte = 7;
    while (KeyByte(differ, byte) == 0) {
        --byte;
    }
    SortByKeyFrom(std::span<Entry>(&*first, static_cast<std::size_t>(last - first)), byte);
}

std::size_t NameList::SharedFoldedPrefix(Entries::const_iterator first,
                                         Entries::const_iterator last,
                                         std::size_t depth) const noexcept {
    if (first == last) {
        return depth;
    }
    const std::string_view model = NameAt(first->begin);
    std::size_t shared = model.size();
    for (auto entry = first + 1; entry != last && shared > depth; ++entry) {
        const std::string_view name = NameAt(entry->begin);
        const std::size_t end = std::min(shared, name.size());
        if (end == shared && name.substr(depth, end - depth) == model.substr(depth, end - depth)) {
            continue;  // the same bytes, so the same folded: the common case, and a plain compare
        }
        std::size_t at = depth;
        while (at + 8 <= end && ascii::UpperWord(name, at) == ascii::UpperWord(model, at)) {
            at += 8;
        }
        while (at < end && ascii::ToUpper(static_cast<unsigned char>(name[at])) ==
                               ascii::ToUpper(static_cast<unsigned char>(model[at]))) {
            ++at;
        }
        shared = at;
    }
    return std::max(shared, depth);
}

void NameList::SortByName() {
    // Names are compared eight case-folded bytes at a time, as one number kept beside each
    // name: one pass sorts by the first eight, and only names that tie there are sorted again
    // by the next eight. Large folders of names such as "drawing-000001.dwg" are then sorted
    // without reaching into the names at all, and where a tie goes to the end of the names,
    // NameLess decides among the few that tie.
    //
    // "." and ".." would keep every listing from sharing a prefix: they are sorted in
    // afterwards, each at its place.
    const auto dots = std::partition(m_entries.begin(), m_entries.end(), [this](const Entry& e) {
        const std::string_view name = NameAt(e.begin);
        return name != "." && name != "..";
    });
    const auto sortedEnd = static_cast<std::size_t>(dots - m_entries.begin());
    std::vector<Range> pending{{0, sortedEnd, 0}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        SortRange(range, pending);
    }
    for (auto dot = m_entries.begin() + static_cast<std::ptrdiff_t>(sortedEnd);
         dot != m_entries.end(); ++dot) {
        const std::string_view name = NameAt(dot->begin);
        const auto place = std::upper_bound(m_entries.begin(), dot, name,
                                            [this](std::string_view value, const Entry& e) {
                                                return NameLess(value, NameAt(e.begin));
                                            });
        std::rotate(place, dot, dot + 1);
    }
    LayOutInOrder();
}

void NameList::LayOutInOrder() {
    // A listing in the order of creation (tmpfs) already has its names nearly in name order;
    // one that comes in the order of a hash (ext4) has them strewn over the buffer, and every
    // walk in name order would then miss the cache once a name.
    constexpr std::size_t kNear = 4096;
    std::size_t apart = 0;
    for (std::size_t index = 1; index < m_entries.size(); ++index) {
        const std::uint32_t before = m_entries[index - 1].begin;
        const std::uint32_t begin = m_entries[index].begin;
        apart += (begin > before ? begin - before : before - begin) > kNear ? 1 : 0;
    }
    if (apart * 8 < m_entries.size()) {
        return;
    }
    std::pmr::string laidOut(m_bytes.get_allocator());
    laidOut.reserve(m_bytes.size());
    for (Entry& entry : m_entries) {
        const std::string_view name = NameAt(entry.begin);
        const auto recordEnd = static_cast<std::size_t>(name.data() - m_bytes.data()) + name.size();
        const std::size_t begin = laidOut.size();
        laidOut.append(m_bytes, entry.begin, recordEnd - entry.begin);
        entry.begin = static_cast<std::uint32_t>(begin);
    }
    m_bytes = std::move(laidOut);
}

void NameList::SortRange(Range range, std::vector<Range>& pending) {
    const auto first = m_entries.begin() + static_cast<std::ptrdiff_t>(range.begin);
    const auto last = m_entries.begin() + static_cast<std::ptrdiff_t>(range.end);
    // Bytes that every name of the range shares, folded, decide nothing: the keys begin after
    // them ("drawing-0001.dwg", "drawing-0002.dwg" are sorted by "0001.dwg" and "0002.dwg" in
    // one pass).
    range.depth = SharedFoldedPrefix(first, last, range.depth);
    for (auto entry = first; entry != last; ++entry) {
        entry->key = SortKey(NameAt(entry->begin), range.depth);
    }
    SortByKey(first, last);
    for (auto tie = first; tie != last;) {
        const auto tieEnd = std::find_if(
            tie, last, [key = tie->key](const Entry& entry) { return entry.key != key; });
        if (tieEnd - tie > 1) {
            SortTies(tie, tieEnd, range.depth, pending);
        }
        tie = tieEnd;
    }
}

void NameList::SortTies(Entries::iterator first, Entries::iterator last, std::size_t depth,
                        std::vector<Range>& pending) {
    const bool goesOn = std::any_of(
        first, last, [&](const Entry& entry) { return NameAt(entry.begin).size() > depth + 8; });
    if (goesOn) {
        pending.push_back({static_cast<std::size_t>(first - m_entries.begin()),
                           static_cast<std::size_t>(last - m_entries.begin()), depth + 8});
        return;
    }
    std::sort(first, last, [this](const Entry& left, const Entry& right) {
        return NameLess(NameAt(left.begin), NameAt(right.begin));
    });
}

bool NameLess(std::string_view left, std::string_view right) noexcept {
    // Names in one folder tend to share long prefixes ("drawing-0001", "drawing-0002"): the
    // equal bytes are skipped with a plain comparison, which agrees with the case-folded one
    // wherever the bytes are the same.
    const std::size_t common = std::min(left.size(), right.size());
    const auto firstDifference = static_cast<std::size_t>(
        std::ranges::mismatch(left.substr(0, common), right.substr(0, common)).in1 - left.begin());
    if (firstDifference == common) {
        return left.size() < right.size();  // one is a prefix of the other, folded or not
    }
    for (std::size_t at = firstDifference; at < common; ++at) {
        const unsigned char a = ascii::ToUpper(static_cast<unsigned char>(left[at]));
        const unsigned char b = ascii::ToUpper(static_cast<unsigned char>(right[at]));
        if (a != b) {
            return a < b;
        }
    }
    if (left.size() != right.size()) {
        return left.size() < right.size();
    }
    // Equal but for case: the plain bytes decide, at the first place where they differ.
    return static_cast<unsigned char>(left[firstDifference]) <
           static_cast<unsigned char>(right[firstDifference]);
}

}  // namespace quillet
