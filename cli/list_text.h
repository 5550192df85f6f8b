#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/charset.h"
#include "cli/options.h"
#include "core/code_page.h"

namespace quillet {
class EntryList;
class FileSystem;
}  // namespace quillet

namespace quillet::cli {

// How a list of entries is written, as its first bytes tell.
enum class ListEncoding {
    kNames,    // no byte-order mark: the names' own bytes, taken as they are
    kUtf8,     // EF BB BF, as Notepad and PowerShell 7 write
    kUtf16Le,  // FF FE, as PowerShell 5.1's > writes
    kUtf16Be,  // FE FF
};

ListEncoding ListEncodingOf(std::string_view list) noexcept;

// A line of a list that cannot become the names' bytes.
struct ListLineFailure {
    enum class Kind {
        kUndecodable,  // not valid in the list's encoding
        kUnspellable,  // a character that the names' charset lacks
    };
    Kind kind;
    std::size_t line;   // counted from 1, as EntryList counts
    std::string shown;  // the line for a message (see ShownLine)

    bool operator==(const ListLineFailure&) const = default;
};

// The list's text in the names' charset, line for line, so that every line keeps its number:
// the byte-order mark dropped, each line read in its encoding and spelled in `names`. Nothing
// is done to a list without a mark (its bytes are the names' already). Line ends are kept as
// they are, LF or CR LF.
std::optional<ListLineFailure> ToNamesCharset(std::string_view list, const Charset& names,
                                              std::string& text);
// The same for a list without a mark whose bytes are in `from`, another charset than the names'.
std::optional<ListLineFailure> ToNamesCharsetFrom(std::string_view list, const Charset& from,
                                                  const Charset& names, std::string& text);

// Line `number` of a list's text (counted from 1 as EntryList counts, blank lines included),
// without its line end; empty when the text has fewer lines.
std::string_view ListLine(std::string_view text, std::size_t number) noexcept;

// The charsets a list is read in: the names' own, and where a list without a byte-order mark
// may be in another one, that one (the code page cmd writes in).
struct ListCharsets {
    const Charset& names;
    const Charset* console = nullptr;
};

// What reading a list came to: the usage error that names the list, the line's number and its
// text; or nothing, and whether the list was read in the console's charset.
struct ListReading {
    std::optional<UsageError> error;
    bool readInConsole = false;
};

// Reads the list `name`'s bytes into `list` as the run takes them, every line checked: a list
// with a byte-order mark is converted to the names' charset first. A list without one whose
// lines name nothing that exists is read once more in the console's charset where there is one;
// when every line names what exists then, that reading stands.
ListReading ReadListEntries(const std::string& name, std::string_view bytes,
                            const ListCharsets& charsets, FileSystem& fileSystem, CodePage codePage,
                            EntryList& list);

}  // namespace quillet::cli
