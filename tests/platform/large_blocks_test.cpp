#include "platform/large_blocks.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <memory_resource>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/name_list.h"

namespace quillet::platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// msync fails with ENOMEM on a page that nothing maps.
bool PageMapped(void* page) {
    return ::msync(page, 1, MS_ASYNC) == 0 || errno != ENOMEM;
}

bool OnBoundary(const void* block, std::size_t alignment) {
    void* aligned = const_cast<void*>(block);  // NOLINT(*-const-cast): std::align moves it
    std::size_t space = alignment;
    return std::align(alignment, 1, aligned, space) == block;
}

// The flags the system keeps for the mapping that holds `address`: "hg" where the program asked
// for huge pages there.
bool AskedForHugePages(const void* address) {
    std::ifstream maps("/proc/self/smaps");
    const auto at = std::bit_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        if (std::istringstream range(line);
            range >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= at && at < end;
        } else if (inside && line.starts_with("VmFlags:")) {
            return (line + " ").find(" hg ") != std::string::npos;
        }
    }
    return false;
}

// A kernel built without transparent huge pages refuses the advice.
bool SystemHasHugePages() {
    void* const probe =
        ::mmap(nullptr, kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool has = ::madvise(probe, kHugePage, MADV_HUGEPAGE) == 0;
    ::munmap(probe, kHugePage);
    return has;
}

TEST(LargeBlocks, AreWholeHugePagesGivenBackWhenFreed) {
    TakeLargeBlocksInHugePages();
    std::pmr::memory_resource* const resource = std::pmr::get_default_resource();
    ASSERT_NE(resource, std::pmr::new_delete_resource());
    // Sizes around the smallest large block and around whole huge pages.
    for (const std::size_t bytes :
         {kHugePage / 2, kHugePage - 1, kHugePage, kHugePage + 1, 3 * kHugePage + 12345}) {
        SCOPED_TRACE(bytes);
        auto* const block = static_cast<unsigned char*>(resource->allocate(bytes, 8));
        EXPECT_TRUE(OnBoundary(block, kHugePage));
        block[0] = 1;
        block[bytes - 1] = 2;
        EXPECT_EQ(block[0] + block[bytes - 1], 3);
        EXPECT_EQ(AskedForHugePages(block), SystemHasHugePages());
        resource->deallocate(block, bytes, 8);
        EXPECT_FALSE(PageMapped(block));
        EXPECT_FALSE(PageMapped(block + (bytes - 1) / kHugePage * kHugePage + kHugePage - 4096))
            << "the last page of the last huge page";
    }
}

TEST(LargeBlocks, LeaveSmallBlocksToTheHeapApartFromEachOther) {
    TakeLargeBlocksInHugePages();
    std::pmr::memory_resource* const resource = std::pmr::get_default_resource();
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (std::size_t bytes = 1; bytes < kHugePage / 2; bytes = bytes * 3 + 1) {
        auto* const block = static_cast<unsigned char*>(resource->allocate(bytes, 16));
        EXPECT_TRUE(OnBoundary(block, 16));
        blocks.emplace_back(block, bytes);
    }
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        std::fill_n(blocks[index].first, blocks[index].second, static_cast<unsigned char>(index));
    }
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const auto [block, bytes] = blocks[index];
        EXPECT_EQ(std::count(block, block + bytes, static_cast<unsigned char>(index)),
                  static_cast<std::ptrdiff_t>(bytes))
            << "block " << index;
        resource->deallocate(block, bytes, 16);
    }
}

// A folder's names grow from heap blocks into huge pages (past a mebibyte of entries) and are
// copied over on the way: every name must come out as it went in, and in order.
TEST(LargeBlocks, HoldAGrowingListingWholeAndInOrder) {
    TakeLargeBlocksInHugePages();
    std::mt19937 random(3);
    std::vector<std::string> names;
    NameList list;
    for (std::size_t index = 0; index < 100000; ++index) {
        names.push_back("drawing-" + std::to_string(random()) + ".dwg");
        list.Add(names.back());
    }
    list.SortByName();
    std::ranges::sort(names, NameLess);
    ASSERT_EQ(list.Size(), names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        ASSERT_EQ(list[index], names[index]) << "at " << index;
    }
}

}  // namespace
}  // namespace quillet::platform
