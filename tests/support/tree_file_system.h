#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/folder_listing.h"

namespace quillet::testing {

// A tree of folders held in memory, for the walks of the core: each folder is its directory
// (the absolute path with its separator) and its entries in the system's order. Everything else
// a run does with files is out of place here and fails.
class TreeFileSystem final : public FileSystem {
public:
    struct Entry {
        std::string name;
        EntryKind kind = EntryKind::kOther;
    };

    std::map<std::string, std::vector<Entry>> folders;  // by directory
    std::vector<std::string> unreadable;                // directories whose listing fails
    std::vector<std::string> listed;                    // directories in the order listed
    std::string root = "/target";
    bool keepsOrder = false;
    char separator = '/';

    bool Exists(const std::string&) override { return false; }
    bool IsSameFile(const std::string&, const std::string&) override { return false; }
    bool CanEnterAndList(const std::string&) override { return false; }
    std::unique_ptr<OutputFile> OpenOutput(const std::string&) override { return nullptr; }
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string&) override { return nullptr; }
    bool ChangeDirectory(const std::string&) override { return false; }
    bool CurrentDirectory(std::string& path) override {
        path = root;
        return true;
    }
    bool ListCurrentDirectory(NameList&) override { return false; }
    bool ListFolder(const std::string& directory, NameList& names) override {
        listed.push_back(directory);
        for (const std::string& bad : unreadable) {
            if (bad == directory) {
                return false;
            }
        }
        const auto found = folders.find(directory);
        if (found == folders.end()) {
            return false;
        }
        for (const Entry& entry : found->second) {
            names.Add(entry.name, entry.kind);
        }
        return true;
    }
    bool AbsolutePath(const std::string&, std::string&) override { return false; }
    [[nodiscard]] bool KeepsListingOrder() const override { return keepsOrder; }
    [[nodiscard]] char PathSeparator() const override { return separator; }
};

}  // namespace quillet::testing
