/*
 * Tests two checks of quillet-cli's base-script code. The first table sets which folder texts
 * FolderTextIsRelative counts as relative under the POSIX and the Windows rules side by side. The
 * second test sets where ReadWholeFile's size limit falls: a file of exactly kLargestPieceFile
 * bytes is read whole, and one byte more gives EFBIG.
 */
#include "cli/base_script_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace quillet::cli {
namespace {

TEST(FolderTextIsRelative, TellsFolderTextsThatDependOnACurrentFolder) {
    struct Case {
        std::string_view folder;
        bool onPosix;
        bool onWindows;
    };
    // "C:\\work\\dwg" is relative on POSIX, which sees no leading '/', but absolute on Windows;
    // "Z:t1\\dwg" and "\\dwg" stay relative on Windows too, and the empty text is relative under
    // both rules.
    const std::vector<Case> cases{
        {"/srv/dwg", false, true},
        {"dwg/", true, true},
        {".", true, true},
        {"t1\\dwg", true, true},
        {"C:\\work\\dwg", true, false},
        {"c:/work", true, false},
        {"Z:t1\\dwg", true, true},
        {"\\dwg", true, true},
        {"\\\\nas\\cad", true, false},
        {"//nas/cad", false, false},
        {"", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder));
        EXPECT_EQ(FolderTextIsRelative(c.folder, false), c.onPosix);
        EXPECT_EQ(FolderTextIsRelative(c.folder, true), c.onWindows);
    }
}

// Each limit is a size that is still read whole; one byte more is refused.
TEST(FileReading, ReadsAFileOfExactlyTheLimitWhole) {
    testing::TempDir dir;
    const std::string path = dir / "piece";
    // truncate sets the file to `size` bytes, zero-filled when it grows, so reaching the limit
    // takes no writes.
    auto resize = [&](std::size_t size) {
        return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
    };
    // The file must exist before truncate can size it.
    testing::WriteFile(path, "");

    std::string bytes;
    ASSERT_TRUE(resize(kLargestPieceFile));
    EXPECT_EQ(ReadWholeFile(path, bytes), 0) << "a header or footer file of the limit is read";
    EXPECT_EQ(bytes.size(), kLargestPieceFile);
    ASSERT_TRUE(resize(kLargestPieceFile + 1));
    EXPECT_EQ(ReadWholeFile(path, bytes), EFBIG);
    EXPECT_TRUE(bytes.empty()) << "nothing of a refused file is kept";
}

}  // namespace
}  // namespace quillet::cli
