#include "core/folder_listing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>

#include "core/file_system.h"
#include "core/listed_entry.h"

namespace quillet {

namespace {

constexpr std::size_t kMaxTitleBytes = 255;

constexpr bool IsControlByte(unsigned char byte) noexcept {
    return (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F;
}

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = kOnes * 0x80;

// True when a byte of the word is 0.
constexpr bool AnyZeroByte(std::uint64_t word) noexcept {
    return ((word - kOnes) & ~word & kHighBits) != 0;
}

// The eight bytes of `text` from `at` on, in any order; `text` must hold them.
std::uint64_t WordAt(std::string_view text, std::size_t at) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}

// False only when the name holds no byte 0x00-0x1F and no 0x7F, eight bytes at a time; true
// leaves the exact answer to HoldsControlByte (a NUL also answers true here).
bool MayHoldControlByte(std::string_view name) noexcept {
    if (name.size() < 8) {
        return HoldsControlByte(name);
    }
    auto suspect = [](std::uint64_t word) {
        return AnyZeroByte(word & (kOnes * 0xE0)) || AnyZeroByte(word ^ (kOnes * 0x7F));
    };
    for (std::size_t at = 0; at + 8 <= name.size(); at += 8) {
        if (suspect(WordAt(name, at))) {
            return true;
        }
    }
    return suspect(WordAt(name, name.size() - 8));  // the tail, overlapping
}

constexpr unsigned char FoldCase(unsigned char byte) noexcept {
    return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

// FoldCase on each of the eight bytes of a word at once.
constexpr std::uint64_t FoldCaseInWord(std::uint64_t word) noexcept {
    const std::uint64_t low =
        word & ~kHighBits;  // each byte's low seven bits: no carry between bytes
    const std::uint64_t atLeastA = (low + kOnes * (0x80 - 'a')) & kHighBits;
    const std::uint64_t pastZ = (low + kOnes * (0x80 - 'z' - 1)) & kHighBits;
    const std::uint64_t lower = atLeastA & ~pastZ & ~word;  // and the byte's own high bit clear
    return word - (lower >> 2);  // 0x80 >> 2 is the distance from 'a' to 'A'
}

// Eight case-folded bytes of `name` from `depth` on, the first as the highest: keys compare as
// the bytes do. A name that ends sorts before every longer one: its missing bytes count as 0.
// The eight bytes of `text` from `at` on, folded, the first as the highest; `text` must hold
// them.
std::uint64_t FoldedWord(std::string_view text, std::size_t at) noexcept {
    // Compilers make one load of this, byte-swapped where the machine needs it.
    std::uint64_t word = 0;
    for (std::size_t end = at + 8; at < end; ++at) {
        word = (word << 8) | static_cast<unsigned char>(text[at]);
    }
    return FoldCaseInWord(word);
}

std::uint64_t SortKey(std::string_view name, std::size_t depth) noexcept {
    if (name.size() >= depth + 8) {
        return FoldedWord(name, depth);
    }
    std::uint64_t key = 0;
    for (std::size_t at = depth; at < depth + 8; ++at) {
        const unsigned char byte =
            at < name.size() ? FoldCase(static_cast<unsigned char>(name[at])) : 0;
        key = (key << 8) | byte;
    }
    return key;
}

}  // namespace

void NameList::Add(std::string_view name, EntryKind kind) {
    const std::size_t begin = m_bytes.size();
    m_bytes.push_back(static_cast<char>(kind));
    // The length first, seven bits to a byte, low bits first: one byte for every real name.
    std::size_t length = name.size();
    while (length >= 0x80) {
        m_bytes.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    m_bytes.push_back(static_cast<char>(length));
    m_bytes.append(name);
    m_entries.push_back({0, begin});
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
    m_folderUnspellable = false;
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

std::string_view NameList::NameAt(std::size_t begin) const noexcept {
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

std::string_view NameList::operator[](std::size_t index) const noexcept {
    return NameAt(m_entries[index].begin);
}

EntryKind NameList::KindAt(std::size_t index) const noexcept {
    return static_cast<EntryKind>(m_bytes[m_entries[index].begin]);
}

void NameList::SortByKey(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last) {
    const auto count = static_cast<std::size_t>(last - first);
    constexpr std::size_t kRadixFrom = 1024;
    if (count < kRadixFrom) {
        std::sort(first, last,
                  [](const Entry& left, const Entry& right) { return left.key < right.key; });
        return;
    }
    // A large range is sorted a byte of the key at a time, lowest first (each pass keeps the
    // order of the one before): a few linear passes instead of a comparison sort's log n, and
    // a byte that every key shares costs no pass at all.
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (auto entry = first; entry != last; ++entry) {
        for (std::size_t byte = 0; byte < 8; ++byte) {
            ++counts[byte][(entry->key >> (8 * byte)) & 0xFF];
        }
    }
    std::vector<Entry> scratch(count);
    std::span<Entry> from(&*first, count);
    std::span<Entry> to(scratch);
    for (std::size_t byte = 0; byte < 8; ++byte) {
        std::array<std::size_t, 256>& places = counts[byte];
        if (places[(first->key >> (8 * byte)) & 0xFF] == count) {
            continue;
        }
        std::size_t place = 0;
        for (std::size_t& slot : places) {
            place += std::exchange(slot, place);
        }
        for (const Entry& entry : from) {
            to[places[(entry.key >> (8 * byte)) & 0xFF]++] = entry;
        }
        std::swap(from, to);
    }
    if (from.data() != &*first) {
        std::ranges::copy(from, first);
    }
}

std::size_t NameList::SharedFoldedPrefix(std::vector<Entry>::const_iterator first,
                                         std::vector<Entry>::const_iterator last,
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
        while (at + 8 <= end && FoldedWord(name, at) == FoldedWord(model, at)) {
            at += 8;
        }
        while (at < end && FoldCase(static_cast<unsigned char>(name[at])) ==
                               FoldCase(static_cast<unsigned char>(model[at]))) {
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
    struct Range {
        std::size_t begin;
        std::size_t end;
        std::size_t depth;
    };
    // "." and ".." would keep every listing from sharing a prefix: they are sorted in
    // afterwards, each at its place.
    const auto dots = std::partition(m_entries.begin(), m_entries.end(), [this](const Entry& e) {
        const std::string_view name = NameAt(e.begin);
        return name != "." && name != "..";
    });
    const auto sortedEnd = static_cast<std::size_t>(dots - m_entries.begin());
    std::vector<Range> pending{{0, sortedEnd, 0}};
    while (!pending.empty()) {
        Range range = pending.back();
        pending.pop_back();
        const auto first = m_entries.begin() + static_cast<std::ptrdiff_t>(range.begin);
        const auto last = m_entries.begin() + static_cast<std::ptrdiff_t>(range.end);
        // Bytes that every name of the range shares, folded, decide nothing: the keys begin
        // after them ("drawing-0001.dwg", "drawing-0002.dwg" are sorted by "0001.dwg" and
        // "0002.dwg" in one pass).
        range.depth = SharedFoldedPrefix(first, last, range.depth);
        for (auto entry = first; entry != last; ++entry) {
            entry->key = SortKey(NameAt(entry->begin), range.depth);
        }
        SortByKey(first, last);
        for (auto tie = first; tie != last;) {
            const auto tieEnd = std::find_if(
                tie, last, [key = tie->key](const Entry& entry) { return entry.key != key; });
            if (tieEnd - tie > 1) {
                const bool goesOn = std::any_of(tie, tieEnd, [&](const Entry& entry) {
                    return NameAt(entry.begin).size() > range.depth + 8;
                });
                if (goesOn) {
                    pending.push_back({static_cast<std::size_t>(tie - m_entries.begin()),
                                       static_cast<std::size_t>(tieEnd - m_entries.begin()),
                                       range.depth + 8});
                } else {
                    std::sort(tie, tieEnd, [this](const Entry& left, const Entry& right) {
                        return NameLess(NameAt(left.begin), NameAt(right.begin));
                    });
                }
            }
            tie = tieEnd;
        }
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
        const unsigned char a = FoldCase(static_cast<unsigned char>(left[at]));
        const unsigned char b = FoldCase(static_cast<unsigned char>(right[at]));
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

std::string_view FileTitleOf(std::string_view name, CodePage codePage) noexcept {
    if (codePage == CodePage::None) {
        // Every byte is a character: the last '.' byte ends the title.
        const std::size_t lastDot = name.rfind('.');
        return name.substr(0, std::min(lastDot, kMaxTitleBytes));
    }
    std::size_t end = 0;  // where the walk stopped: a trailing lone lead byte is left out
    std::size_t lastDot = std::string_view::npos;
    std::size_t cap = std::min(name.size(), kMaxTitleBytes);
    WalkCharacters(name, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && name[position] == '.') {
            lastDot = position;
        }
        if (position < kMaxTitleBytes && position + length > kMaxTitleBytes) {
            cap = position;  // the 255-byte limit would split this character
        }
        end = position + length;
    });
    const std::size_t titleEnd = lastDot != std::string_view::npos ? lastDot : end;
    return name.substr(0, std::min(titleEnd, cap));
}

std::string FileTitle(std::string_view name, CodePage codePage) {
    return std::string(FileTitleOf(name, codePage));
}

namespace {

// Only a separator that is the root's last byte counts: a lead byte with no second byte after
// it ends the walk unvisited, and the separator before it must not pass for the root's end, or
// the name would run into the folder's own name. The second byte of a double-byte character
// (0x5C, the byte of '\', in many Shift_JIS characters) is never a separator either.
bool EndsInSeparator(std::string_view root, CodePage codePage, char separator) noexcept {
    bool endsInSeparator = false;
    WalkCharacters(root, codePage, [&](std::size_t position, std::size_t length) {
        endsInSeparator = length == 1 && (root[position] == '/' || root[position] == separator) &&
                          position + 1 == root.size();
    });
    return endsInSeparator;
}

void AssignFullPath(std::string& path, std::string_view root, bool rootEndsInSeparator,
                    char separator, std::string_view name) {
    path.assign(root);
    if (!rootEndsInSeparator) {
        path.push_back(separator);
    }
    path.append(name);
}

}  // namespace

std::string FullPath(std::string_view root, std::string_view name, CodePage codePage,
                     char separator) {
    std::string path;
    path.reserve(root.size() + 1 + name.size());
    AssignFullPath(path, root, EndsInSeparator(root, codePage, separator), separator, name);
    return path;
}

bool HoldsControlByte(std::string_view name) noexcept {
    return std::ranges::any_of(name,
                               [](char c) { return IsControlByte(static_cast<unsigned char>(c)); });
}

FolderListing::FolderListing(FileSystem& fileSystem, CodePage codePage)
    : m_fileSystem(fileSystem), m_codePage(codePage) {}

FolderListing::Opening FolderListing::FindFile() {
    m_open = false;
    m_names.Clear();
    if (!m_fileSystem.ListCurrentDirectory(m_names) || !m_fileSystem.CurrentDirectory(m_root)) {
        m_names.Clear();
        return Opening::kFailed;
    }
    if (m_names.Size() == 0) {
        return Opening::kNoEntries;
    }
    if (!m_fileSystem.KeepsListingOrder()) {
        m_names.SortByName();
    }
    m_separator = m_fileSystem.PathSeparator();
    m_rootEndsInSeparator = EndsInSeparator(m_root, m_codePage, m_separator);
    m_open = true;
    m_next = 0;
    return Opening::kEntries;
}

bool FolderListing::FindNextFile() {
    if (!m_open) {
        return false;
    }
    m_current = m_next;
    m_next = m_current + 1;
    return m_next < m_names.Size();
}

std::string_view FolderListing::GetFileNameView() const noexcept {
    return m_open ? m_names[m_current] : std::string_view{};
}

std::string FolderListing::GetFileName() const {
    return std::string(GetFileNameView());
}

std::string FolderListing::GetFilePath() const {
    std::string path;
    AssignFullPath(path, m_root, m_rootEndsInSeparator, m_separator, GetFileNameView());
    return path;
}

std::string FolderListing::GetFileTitle() const {
    return FileTitle(GetFileNameView(), m_codePage);
}

void FolderListing::GetListedEntry(ListedEntry& entry) const {
    const std::string_view name = GetFileNameView();
    entry.m_strFileName.assign(name);
    AssignFullPath(entry.m_strFilePath, m_root, m_rootEndsInSeparator, m_separator, name);
    entry.m_strFileTitle.assign(FileTitleOf(name, m_codePage));
}

std::string FolderListing::Directory() const {
    std::string directory = m_root;
    if (!m_rootEndsInSeparator) {
        directory.push_back(m_separator);
    }
    return directory;
}

bool FolderListing::AnyTextHoldsControlByte(const EntryFilter& included) const {
    const bool rootHoldsOne = HoldsControlByte(m_root);
    if (!rootHoldsOne && !m_names.AnyHoldsControlByte()) {
        return false;
    }
    for (std::size_t index = 0; index < m_names.Size(); ++index) {
        const std::string_view name = m_names[index];
        if (name == "." || name == ".." || (!rootHoldsOne && !HoldsControlByte(name))) {
            continue;
        }
        if (!included || included(name)) {
            return true;
        }
    }
    return false;
}

bool FolderListing::AnyTextUnspellable(const EntryFilter& included) const {
    const std::vector<std::string>& names = m_names.UnspellableNames();
    if (m_names.FolderUnspellable()) {
        for (std::size_t index = 0; index < m_names.Size(); ++index) {
            const std::string_view name = m_names[index];
            if (name != "." && name != ".." && (!included || included(name))) {
                return true;
            }
        }
    }
    return std::ranges::any_of(
        names, [&](const std::string& name) { return !included || included(name); });
}

}  // namespace quillet
