#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"

namespace quillet {

class FileSystem;

// The entries a run takes from a list instead of a folder: one path a line, each to a file or
// a folder, absolute or relative to the current directory, in the list's order.
class EntryList {
public:
    // Why a line was refused.
    enum class Problem { kNotAPath, kControlCharacter, kMissing };
    struct Refusal {
        Problem problem;
        std::size_t line;  // counted from 1

        bool operator==(const Refusal&) const = default;
    };

    // Reads every line of `text` (ended by LF or CR LF; the last one may have no end) and checks
    // it before anything is written: blank lines (nothing but spaces and tabs) are skipped, and
    // one pair of double quotes around a line is dropped, as lists copied from a file manager
    // have them. The first line that holds a NUL byte or nothing but the quotes, holds a control
    // character, or names nothing that exists, refuses the whole list.
    [[nodiscard]] std::optional<Refusal> Read(std::string_view text, FileSystem& fileSystem,
                                              CodePage codePage);

    [[nodiscard]] std::size_t Size() const noexcept { return m_entries.size(); }
    // The entry's absolute path, as its full path.
    [[nodiscard]] std::string_view FullPath(std::size_t index) const noexcept;
    // The folder the entry lies in, absolute: the path before its last separator, which is kept
    // only at a root ("/", "D:\").
    [[nodiscard]] std::string_view Folder(std::size_t index) const noexcept;
    // The full path up to the name, separator included.
    [[nodiscard]] std::string_view Directory(std::size_t index) const noexcept;
    [[nodiscard]] std::string_view Name(std::size_t index) const noexcept;

private:
    struct Entry {
        std::size_t begin;      // in m_paths
        std::size_t nameBegin;  // where the name begins, after the separator
        std::size_t folderEnd;  // where the folder text ends
        std::size_t end;
    };

    std::string m_paths;  // every absolute path, back to back: a list can have a million lines
    std::vector<Entry> m_entries;
};

// The lines of a list as EntryList reads them, before they are resolved: the text of each line
// that is not blank, with its line end and one pair of surrounding double quotes dropped, and
// its number. Calls visit(line, number) in order and stops when it returns false.
template <typename Visit>
void ForEachListLine(std::string_view text, Visit&& visit) {
    std::size_t number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        ++number;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
            line = line.substr(1, line.size() - 2);
        }
        if (!visit(line, number)) {
            return;
        }
    }
}

}  // namespace quillet
