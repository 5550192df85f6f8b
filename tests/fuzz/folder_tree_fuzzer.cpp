// Holds the depth-first walk through a tree of folders, and the tree source's check of the whole
// tree before anything is written, to a plain recursive walk over the same tree in memory.
// Field: the tree, a line per entry in the order the system lists them; the line's first byte
// tells what it is (see Build), the rest is the name. The first line's first byte also picks
// the order (sorted or the system's), the separator and the root.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/entry_source.h"
#include "core/folder_tree.h"
#include "fuzz_input.h"
#include "support/tree_file_system.h"

namespace quillet::fuzz {
namespace {

using testing::TreeFileSystem;

unsigned char Fold(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 32) : byte;
}

// Case-folded bytes first, then the plain bytes.
bool FoldedLess(const std::string& left, const std::string& right) {
    std::string a;
    std::string b;
    std::ranges::transform(left, std::back_inserter(a), Fold);
    std::ranges::transform(right, std::back_inserter(b), Fold);
    return a != b ? a < b : left < right;
}

bool HasControlByte(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F;
    });
}

// Lines of the field: 0-2 and 7 a file, 3 a folder (the lines after it go inside it until a
// 5), 4 a link to a folder, 5 back up one folder, 6 a folder that cannot be listed.
TreeFileSystem Build(std::string_view field) {
    TreeFileSystem tree;
    const unsigned char options = field.empty() ? 0 : static_cast<unsigned char>(field[0]);
    tree.keepsOrder = (options & 0x10U) != 0;
    tree.separator = (options & 0x20U) != 0 ? '\\' : '/';
    const bool atRoot = (options & 0x40U) != 0;
    tree.root = tree.separator == '\\' ? (atRoot ? "D:" : "D:\\work") : (atRoot ? "/" : "/r");
    std::vector<std::string> stack{FullPath(tree.root, "", CodePage::None, tree.separator)};
    tree.folders[stack.back()];
    std::set<std::pair<std::string, std::string>> used;  // (directory, name)
    std::size_t at = 0;
    while (at < field.size()) {
        const std::size_t end = std::min(field.find('\n', at), field.size());
        const std::string_view line = field.substr(at, end - at);
        at = end + 1;
        if (line.empty()) {
            continue;
        }
        const unsigned kind = static_cast<unsigned char>(line[0]) % 8;
        if (kind == 5) {
            if (stack.size() > 1) {
                stack.pop_back();
            }
            continue;
        }
        // Names as a system can have them: no separator, not empty, not "." or "..", unique.
        std::string name(line.substr(1));
        std::ranges::replace(name, '/', '_');
        std::ranges::replace(name, '\\', '_');
        if (name.empty() || name == "." || name == ".." ||
            !used.emplace(stack.back(), name).second) {
            continue;
        }
        const std::string directory = stack.back();
        const std::string inside = directory + name + tree.separator;
        switch (kind) {
            case 3:
                tree.folders[directory].push_back({name, EntryKind::kFolder});
                tree.folders[inside];
                stack.push_back(inside);
                break;
            case 4:
                tree.folders[directory].push_back({name, EntryKind::kLinkToFolder});
                break;
            case 6:
                tree.folders[directory].push_back({name, EntryKind::kFolder});
                tree.unreadable.push_back(inside);
                break;
            default:
                tree.folders[directory].push_back({name, EntryKind::kOther});
                break;
        }
    }
    return tree;
}

bool Unreadable(const TreeFileSystem& tree, const std::string& directory) {
    return std::ranges::find(tree.unreadable, directory) != tree.unreadable.end();
}

// The plain walk: every entry that is no folder, as its full path, and "failed" where a folder
// cannot be listed.
bool ReferenceWalk(const TreeFileSystem& tree, const std::string& directory,
                   std::vector<std::string>& steps) {
    if (Unreadable(tree, directory)) {
        steps.emplace_back("failed");
        return false;
    }
    std::vector<TreeFileSystem::Entry> entries = tree.folders.at(directory);
    if (!tree.keepsOrder) {
        std::ranges::sort(entries, FoldedLess, &TreeFileSystem::Entry::name);
    }
    for (const TreeFileSystem::Entry& entry : entries) {
        if (entry.kind == EntryKind::kOther) {
            steps.push_back(directory + entry.name);
        } else if (entry.kind == EntryKind::kFolder &&
                   !ReferenceWalk(tree, directory + entry.name + tree.separator, steps)) {
            return false;
        }
    }
    return true;
}

bool Taken(std::string_view name) {
    return name.empty() || static_cast<unsigned char>(name[0]) % 2 == 0;
}

// The check in the system's order: what comes first, a full path with a control byte of a name
// that is taken ("control"), or a folder that cannot be listed ("failed"); "clean" otherwise.
std::string ReferenceCheck(const TreeFileSystem& tree, const std::string& directory) {
    if (Unreadable(tree, directory)) {
        return "failed";
    }
    for (const TreeFileSystem::Entry& entry : tree.folders.at(directory)) {
        if (entry.kind == EntryKind::kOther && Taken(entry.name) &&
            HasControlByte(directory + entry.name)) {
            return "control";
        }
        if (entry.kind == EntryKind::kFolder) {
            if (std::string found = ReferenceCheck(tree, directory + entry.name + tree.separator);
                found != "clean") {
                return found;
            }
        }
    }
    return "clean";
}

void Check(const FuzzInput& input) {
    const CodePage codePage = input.codePage;
    const std::string& field = input.fields[0];
    TreeFileSystem tree = Build(field);
    const std::string rootDirectory = FullPath(tree.root, "", codePage, tree.separator);

    std::vector<std::string> expected;
    if (ReferenceWalk(tree, rootDirectory, expected)) {
        expected.emplace_back("done");
    }
    std::vector<std::string> steps;
    FolderTreeWalk walk(tree, codePage, tree.root);
    for (bool going = true; going;) {
        switch (walk.Next()) {
            case FolderTreeWalk::Step::kEntry:
                steps.push_back(std::string(walk.Directory()) + std::string(walk.Name()));
                break;
            case FolderTreeWalk::Step::kDone:
                steps.emplace_back("done");
                going = false;
                break;
            case FolderTreeWalk::Step::kUnspellableFolder:
                steps.emplace_back("unspellable");
                going = false;
                break;
            case FolderTreeWalk::Step::kFailed:
                steps.emplace_back("failed");
                going = false;
                break;
        }
    }
    std::string got;
    std::string want;
    for (const std::string& step : steps) {
        got += step + "\n";
    }
    for (const std::string& step : expected) {
        want += step + "\n";
    }
    Expect(got == want, "the walk gives what the plain recursive walk gives", codePage,
           {{"tree", field}, {"walk", got}, {"reference", want}});

    const EntryFilter taken = Taken;
    const std::unique_ptr<EntrySource> source =
        MakeEntrySource(TreeEntries{}, tree.root, taken, tree, codePage);
    const std::optional<Refusal> refusal = source->ReadAhead(/*checkEverything=*/true);
    std::string outcome = "clean";
    if (refusal) {
        outcome = refusal->warning == TextId::kTargetFolderOpenFailed ? "failed" : "control";
    }
    const std::string expectedOutcome = ReferenceCheck(tree, rootDirectory);
    Expect(outcome == expectedOutcome, "the check finds what the plain walk finds first", codePage,
           {{"tree", field}, {"check", outcome}, {"reference", expectedOutcome}});
}

}  // namespace
}  // namespace quillet::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillet::fuzz::Check(quillet::fuzz::SplitInput(data, size, 1));
    return 0;
}
