#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>

namespace quillet::platform {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// A block of half a huge page or more is given whole huge pages: the rest of the last one is
// address space, and costs memory only where it is touched.
constexpr std::size_t kLargeFrom = kHugePage / 2;

// Smaller blocks, and any that must be aligned beyond a huge page, are the heap's.
constexpr bool TakenWhole(std::size_t bytes, std::size_t alignment) noexcept {
    return bytes >= kLargeFrom && alignment <= kHugePage;
}

constexpr std::size_t RoundedUp(std::size_t value, std::size_t step) noexcept {
    return (value + step - 1) / step * step;
}

class HugePageResource final : public std::pmr::memory_resource {
private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (!TakenWhole(bytes, alignment)) {
            return m_heap->allocate(bytes, alignment);
        }
        const std::size_t length = RoundedUp(bytes, kHugePage);
        // One huge page more than asked for, so that a start on a huge page's boundary lies
        // within it; the ends outside are given back at once.
        std::size_t space = length + kHugePage;
        void* const mapped =
            ::mmap(nullptr, space, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) {
            throw std::bad_alloc();
        }
        void* block = mapped;
        std::align(kHugePage, length, block, space);
        auto* const start = static_cast<char*>(mapped);
        auto* const begin = static_cast<char*>(block);
        if (begin != start) {
            ::munmap(start, static_cast<std::size_t>(begin - start));
        }
        if (space != length) {
            ::munmap(begin + length, space - length);
        }
        // A wish, not a demand: where huge pages are off, the block is ordinary memory.
        ::madvise(block, length, MADV_HUGEPAGE);
        return block;
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        if (!TakenWhole(bytes, alignment)) {
            m_heap->deallocate(block, bytes, alignment);
            return;
        }
        ::munmap(block, RoundedUp(bytes, kHugePage));
    }

    [[nodiscard]] bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::pmr::memory_resource* m_heap = std::pmr::new_delete_resource();
};

}  // namespace

void TakeLargeBlocksInHugePages() {
    static HugePageResource resource;
    std::pmr::set_default_resource(&resource);
}

}  // namespace quillet::platform
