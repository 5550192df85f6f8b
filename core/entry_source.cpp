#include "core/entry_source.h"

#include <utility>

#include "core/ascii.h"
#include "core/entry_list.h"
#include "core/file_system.h"
#include "core/folder_listing.h"
#include "core/folder_tree.h"

namespace quillet {

std::optional<TextId> TextRefusal(bool holdsControlByte, bool unspellable) noexcept {
    if (holdsControlByte) {
        return TextId::kControlCharacterName;
    }
    if (unspellable) {
        return TextId::kUnspellableName;
    }
    return std::nullopt;
}

std::string SourceEntry::FullPath() const {
    std::string path;
    path.reserve(directory.size() + name.size());
    path.append(directory).append(name);
    return path;
}

EntrySource::Step EntrySource::Refuse(TextId warning, std::string path, std::string reason) {
    m_refusal = {warning, std::move(path), std::move(reason)};
    return Step::kRefused;
}

EntrySource::Step EntrySource::Refuse(Refusal refusal) {
    m_refusal = std::move(refusal);
    return Step::kRefused;
}

namespace {

bool Included(const EntryFilter& filter, std::string_view name) {
    return !filter || filter(name);
}

// The folder as typed, which the front end took from the person: it must be a folder the run
// can enter and list, and it reaches every copy through <TARGET_FOLDER> as it is, so a line
// break in it would break every line it lands in, wherever it leads.
std::optional<Refusal> RefuseFolderText(const std::string& folder, FileSystem& fileSystem) {
    if (!fileSystem.CanEnterAndList(folder)) {
        return Refusal{TextId::kTargetFolderOpenFailed, folder, fileSystem.FailureReason()};
    }
    if (HoldsControlByte(folder)) {
        return Refusal{TextId::kControlCharacterName, folder, {}};
    }
    return std::nullopt;
}

// The current directory, to come back to after a look into the target folder, where relative
// paths of the base script and the output are still to be opened; false when it cannot be had.
bool CurrentDirectoryToComeBackTo(FileSystem& fileSystem, std::string& current) {
    if (!fileSystem.CurrentDirectory(current)) {
        return false;
    }
    // A drive's root comes back as its letter and colon, which alone would name the drive's
    // current folder rather than its root.
    if (current.ends_with(':')) {
        current.push_back(fileSystem.PathSeparator());
    }
    return true;
}

// The name an output path gives its file: what follows its last separator that is a character
// of its own.
std::string_view LastName(std::string_view path, CodePage codePage, char separator) {
    std::size_t begin = 0;
    WalkCharacters(path, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && (path[position] == '/' || path[position] == separator)) {
            begin = position + 1;
        }
    });
    return path.substr(begin);
}

// The target folder's own entries, as the window lists them: "." and ".." are never expanded,
// everything else is, folders included. The names are read once, before anything is written,
// and held: the listing sorts them anyway.
class FolderSource final : public EntrySource {
public:
    FolderSource(std::string_view folder, EntryFilter filter, FileSystem& fileSystem,
                 CodePage codePage)
        : m_folder(folder),
          m_filter(std::move(filter)),
          m_fileSystem(fileSystem),
          m_codePage(codePage),
          m_listing(fileSystem, codePage) {}

    std::optional<Refusal> ReadAhead(bool /*checkEverything*/) override {
        if (std::optional<Refusal> refusal = RefuseFolderText(m_folder, m_fileSystem)) {
            return refusal;
        }
        return ReadFromWhereTheRunStands();
    }

    std::optional<Refusal> TakeInNewOutput(const std::string& outputPath) override {
        if (!m_read) {
            return std::nullopt;  // it will be read with the output in place
        }
        const std::string_view name =
            LastName(outputPath, m_codePage, m_fileSystem.PathSeparator());
        if (name.empty() || name == "." || name == ".." ||
            !m_fileSystem.IsSameFile(m_listing.Directory().append(name), outputPath)) {
            return std::nullopt;  // not in the listed folder
        }
        if (m_fileSystem.KeepsListingOrder()) {
            // Where the system lists the new name cannot be known without asking it.
            return ReadFromWhereTheRunStands();
        }
        m_listing.Insert(name);
        Restart(true);
        return CheckEverything();
    }

    std::optional<Refusal> EnterTargetFolder() override {
        if (!m_fileSystem.ChangeDirectory(m_folder)) {
            return FolderRefusal();
        }
        if (m_read) {
            return std::nullopt;
        }
        if (!Read()) {
            return FolderRefusal();
        }
        return CheckEverything();
    }

    Step Next() override {
        if (!m_read) {
            // The current directory could not be had to come back to: read the folder where the
            // run stands once it has entered it.
            if (std::optional<Refusal> refusal = EnterTargetFolder()) {
                return Refuse(std::move(*refusal));
            }
        }
        while (m_more) {
            m_more = m_listing.FindNextFile();
            const std::string_view name = m_listing.GetFileNameView();
            if (name == "." || name == ".." || !Included(m_filter, name)) {
                continue;
            }
            // Most folders hold no name the rule refuses: their entries are not looked at again.
            if (const std::optional<TextId> warning =
                    m_listing.MayRefuse() ? m_listing.CurrentRefusal() : std::nullopt) {
                m_more = false;
                return Refuse(*warning, m_listing.GetFilePath());
            }
            return Hand(m_folder, m_directory, name, m_listing.GetKind());
        }
        return Step::kDone;
    }

    void Rewind() override { Restart(m_hasEntries); }
    [[nodiscard]] bool HoldsEntries() const noexcept override { return true; }

private:
    // Asked right after the failed operation, whose reason it gives.
    [[nodiscard]] Refusal FolderRefusal() const {
        return {TextId::kTargetFolderOpenFailed, m_folder, m_fileSystem.FailureReason()};
    }

    // Reads and checks the folder from inside, coming back to the current directory, where the
    // relative paths of the base script and the output are still to be opened.
    std::optional<Refusal> ReadFromWhereTheRunStands() {
        std::string current;
        if (!CurrentDirectoryToComeBackTo(m_fileSystem, current)) {
            return std::nullopt;  // read once the run has entered the folder
        }
        if (!m_fileSystem.ChangeDirectory(m_folder)) {
            return FolderRefusal();
        }
        const bool read = Read();
        if (!m_fileSystem.ChangeDirectory(current) || !read) {
            return FolderRefusal();
        }
        return CheckEverything();
    }

    // Lists the current directory; false when it cannot be read.
    bool Read() {
        const FolderListing::Opening opening = m_listing.FindFile();
        if (opening == FolderListing::Opening::kFailed) {
            return false;
        }
        m_read = true;
        m_directory = m_listing.Directory();
        Restart(opening == FolderListing::Opening::kEntries);
        return true;
    }

    void Restart(bool entries) {
        m_listing.Rewind();
        m_hasEntries = entries;
        m_more = entries;
    }

    // Every name the filter takes, by the rule the writing applies again to each; nothing to
    // look at in the usual listing, whose names and path hold nothing the rule refuses.
    std::optional<Refusal> CheckEverything() {
        if (!m_listing.MayRefuse()) {
            return std::nullopt;
        }
        const bool entries = m_more;
        for (;;) {
            switch (Next()) {
                case Step::kRefused:
                    return m_refusal;
                case Step::kEntry:
                    continue;
                case Step::kDone:
                    break;
            }
            break;
        }
        Restart(entries);
        return std::nullopt;
    }

    std::string m_folder;
    EntryFilter m_filter;  // its own: callers may hand over a temporary
    FileSystem& m_fileSystem;
    CodePage m_codePage;
    FolderListing m_listing;
    std::string m_directory;
    bool m_read = false;
    bool m_hasEntries = false;
    bool m_more = false;
};

// The files of the target folder's tree, depth first. Checked ahead it is walked twice: once
// in the system's order to check, once by name to write.
class TreeSource final : public EntrySource {
public:
    TreeSource(std::string_view folder, EntryFilter filter, FileSystem& fileSystem,
               CodePage codePage)
        : m_folder(folder),
          m_filter(std::move(filter)),
          m_fileSystem(fileSystem),
          m_codePage(codePage) {}

    [[nodiscard]] bool ChecksAsItGoes() const noexcept override { return true; }

    std::optional<Refusal> ReadAhead(bool checkEverything) override {
        if (std::optional<Refusal> refusal = RefuseFolderText(m_folder, m_fileSystem)) {
            return refusal;
        }
        std::string current;
        if (!CurrentDirectoryToComeBackTo(m_fileSystem, current)) {
            return std::nullopt;  // the root is found once the run has entered the folder
        }
        if (!m_fileSystem.ChangeDirectory(m_folder)) {
            return FolderRefusal();
        }
        const bool found = FindRoot();
        if (!m_fileSystem.ChangeDirectory(current) || !found) {
            return FolderRefusal();
        }
        if (!checkEverything) {
            return std::nullopt;
        }
        m_walk.emplace(m_fileSystem, m_codePage, m_root, FolderTreeWalk::Order::kAsListed);
        for (;;) {
            switch (Next()) {
                case Step::kRefused:
                    return m_refusal;
                case Step::kEntry:
                    continue;
                case Step::kDone:
                    break;
            }
            break;
        }
        m_walk.reset();
        return std::nullopt;
    }

    std::optional<Refusal> EnterTargetFolder() override {
        if (!m_fileSystem.ChangeDirectory(m_folder) || (!m_rootFound && !FindRoot())) {
            return FolderRefusal();
        }
        return std::nullopt;
    }

    Step Next() override {
        if (!m_rootFound) {
            if (std::optional<Refusal> refusal = EnterTargetFolder()) {
                return Refuse(std::move(*refusal));
            }
        }
        if (!m_walk) {
            m_walk.emplace(m_fileSystem, m_codePage, m_root, FolderTreeWalk::Order::kByName);
        }
        for (;;) {
            switch (m_walk->Next()) {
                case FolderTreeWalk::Step::kDone:
                    return Step::kDone;
                case FolderTreeWalk::Step::kFailed:
                    // The script must not miss the branch.
                    return Refuse(TextId::kTargetFolderOpenFailed, WalkPath(),
                                  m_fileSystem.FailureReason());
                case FolderTreeWalk::Step::kUnspellableFolder:
                    return Refuse(TextId::kUnspellableName, WalkPath());
                case FolderTreeWalk::Step::kEntry:
                    break;
            }
            const std::string_view name = m_walk->Name();
            if (!Included(m_filter, name)) {
                continue;
            }
            if (const std::optional<TextId> warning =
                    TextRefusal(m_walk->CurrentHoldsControlByte(),
                                m_rootUnspellable || m_walk->CurrentUnspellable())) {
                return Refuse(*warning, WalkPath());
            }
            return Hand(m_folder, m_walk->Directory(), name, EntryKind::kOther);
        }
    }

    void Rewind() override { m_walk.reset(); }

private:
    // Asked right after the failed operation, whose reason it gives.
    [[nodiscard]] Refusal FolderRefusal() const {
        return {TextId::kTargetFolderOpenFailed, m_folder, m_fileSystem.FailureReason()};
    }

    [[nodiscard]] std::string WalkPath() const {
        return std::string(m_walk->Directory()).append(m_walk->Name());
    }

    // The folder's absolute path, which every full path begins with, found from inside it.
    bool FindRoot() {
        if (!m_fileSystem.CurrentDirectory(m_root)) {
            return false;
        }
        m_rootUnspellable = !m_fileSystem.CanSpellCurrentDirectory();
        m_rootFound = true;
        return true;
    }

    std::string m_folder;
    EntryFilter m_filter;  // its own: callers may hand over a temporary
    FileSystem& m_fileSystem;
    CodePage m_codePage;
    std::string m_root;
    bool m_rootFound = false;
    bool m_rootUnspellable = false;
    std::optional<FolderTreeWalk> m_walk;
};

// The entries of a list, each in its own folder. The list was checked line by line when it was
// read; the writing applies the rule once more.
class ListSource final : public EntrySource {
public:
    ListSource(const EntryList& list, EntryFilter filter)
        : m_list(list), m_filter(std::move(filter)) {}

    std::optional<Refusal> ReadAhead(bool /*checkEverything*/) override { return std::nullopt; }

    Step Next() override {
        while (m_next < m_list.Size()) {
            const std::size_t index = m_next++;
            const std::string_view name = m_list.Name(index);
            if (!Included(m_filter, name)) {
                continue;
            }
            if (const std::optional<TextId> warning =
                    TextRefusal(HoldsControlByte(m_list.FullPath(index)), false)) {
                return Refuse(*warning, std::string(m_list.FullPath(index)));
            }
            return Hand(m_list.Folder(index), m_list.Directory(index), name, EntryKind::kOther);
        }
        return Step::kDone;
    }

    void Rewind() override { m_next = 0; }
    [[nodiscard]] bool HoldsEntries() const noexcept override { return true; }

private:
    const EntryList& m_list;
    EntryFilter m_filter;  // its own: callers may hand over a temporary
    std::size_t m_next = 0;
};

}  // namespace

std::unique_ptr<EntrySource> MakeEntrySource(const EntryChoice& choice,
                                             std::string_view targetFolder,
                                             const EntryFilter& filter, FileSystem& fileSystem,
                                             CodePage codePage) {
    struct Maker {
        std::string_view folder;
        const EntryFilter& filter;
        FileSystem& fileSystem;
        CodePage codePage;

        std::unique_ptr<EntrySource> operator()(const FolderEntries& /*entries*/) const {
            return std::make_unique<FolderSource>(folder, filter, fileSystem, codePage);
        }
        std::unique_ptr<EntrySource> operator()(const TreeEntries& /*entries*/) const {
            return std::make_unique<TreeSource>(folder, filter, fileSystem, codePage);
        }
        std::unique_ptr<EntrySource> operator()(const ListEntries& entries) const {
            return std::make_unique<ListSource>(*entries.list, filter);
        }
    };
    return std::visit(Maker{targetFolder, filter, fileSystem, codePage}, choice);
}

std::optional<Refusal> VisitEntries(EntrySource& source,
                                    const std::function<void(const SourceEntry&)>& visit) {
    if (std::optional<Refusal> refusal = source.ReadAhead(/*checkEverything=*/true)) {
        return refusal;
    }
    for (;;) {
        switch (source.Next()) {
            case EntrySource::Step::kRefused:
                return source.Refused();
            case EntrySource::Step::kDone:
                return std::nullopt;
            case EntrySource::Step::kEntry:
                visit(source.Entry());
                break;
        }
    }
}

}  // namespace quillet
