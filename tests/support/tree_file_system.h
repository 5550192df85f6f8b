#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/folder_listing.h"

namespace quillet::testing {

// A tree of folders held in memory, for the entry sources and walks of the core: each folder is
// its directory (the absolute path with its separator) and its entries in the system's order.
// The current directory moves between `home` and the folders; opening files is out of place
// here and fails. A failure's reason names the operation and its path ("no folder /x"), so that
// a refusal shows which failure it reports.
class TreeFileSystem final : public FileSystem {
public:
    struct Entry {
        std::string name;
        EntryKind kind = EntryKind::kOther;
    };

    std::map<std::string, std::vector<Entry>> folders;  // by directory
    std::vector<std::string> unreadable;                // directories whose listing fails
    std::vector<std::string> unspellable;      // full paths (directories end in the separator)
                                               // that the code page cannot spell
    std::map<std::string, std::string> links;  // a folder as typed, and the folder it leads to
    std::vector<std::string> listed;           // directories in the order listed
    std::string root = "/target";
    std::string home = "/home";  // where the process stands before a run enters anything
    std::string current = home;  // empty: the current directory cannot be had
    bool keepsOrder = false;
    char separator = '/';

    [[nodiscard]] std::string DirectoryOf(const std::string& folder) const {
        return FullPath(folder, "", CodePage::None, separator);
    }

    bool Exists(const std::string&) override { return false; }
    bool IsSameFile(const std::string& left, const std::string& right) override {
        return left == right;
    }
    bool CanEnterAndList(const std::string& folder) override {
        const std::string resolved = Resolved(folder);
        return resolved == home ||
               (folders.contains(DirectoryOf(resolved)) && !Unreadable(DirectoryOf(resolved))) ||
               Failed("no folder " + folder);
    }
    std::unique_ptr<OutputFile> OpenOutput(const std::string&) override { return nullptr; }
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string&) override { return nullptr; }
    bool ChangeDirectory(const std::string& folder) override {
        const std::string resolved = Resolved(folder);
        if (resolved != home && !folders.contains(DirectoryOf(resolved))) {
            return Failed("no folder " + folder);
        }
        current = resolved;
        return true;
    }
    bool CurrentDirectory(std::string& path) override {
        path = current;
        return !current.empty() || Failed("no current directory");
    }
    bool CanSpellCurrentDirectory() override { return !Unspellable(DirectoryOf(current)); }
    bool ListCurrentDirectory(NameList& names) override {
        if (current.empty()) {
            return Failed("no current directory");
        }
        names.Add(".", EntryKind::kFolder);
        names.Add("..", EntryKind::kFolder);
        return ListFolder(DirectoryOf(current), names);
    }
    bool ListFolder(const std::string& directory, NameList& names) override {
        listed.push_back(directory);
        const auto found = folders.find(directory);
        if (found == folders.end() || Unreadable(directory)) {
            return Failed("unreadable " + directory);
        }
        for (const Entry& entry : found->second) {
            if (Unspellable(directory + entry.name)) {
                names.AddUnspellable(entry.name, entry.kind);
            } else {
                names.Add(entry.name, entry.kind);
            }
        }
        return true;
    }
    bool AbsolutePath(const std::string&, std::string&) override { return false; }
    [[nodiscard]] bool KeepsListingOrder() const override { return keepsOrder; }
    [[nodiscard]] char PathSeparator() const override { return separator; }
    [[nodiscard]] std::string FailureReason() const override { return m_failure; }

private:
    bool Failed(std::string reason) {
        m_failure = std::move(reason);
        return false;
    }

    [[nodiscard]] std::string Resolved(const std::string& folder) const {
        const auto link = links.find(folder);
        return link == links.end() ? folder : link->second;
    }
    [[nodiscard]] bool Unreadable(const std::string& directory) const {
        return std::ranges::find(unreadable, directory) != unreadable.end();
    }
    [[nodiscard]] bool Unspellable(const std::string& path) const {
        return std::ranges::find(unspellable, path) != unspellable.end();
    }

    std::string m_failure;
};

}  // namespace quillet::testing
