/*
 * Tests CodePageFromLocale under locales set through LC_ALL, and tests AvailableMemoryBytes
 * against trees of /proc and /sys files built under a temporary root and against this process and
 * machine. The memory cases expect the smallest binding figure: MemAvailable from meminfo, and
 * limit minus usage for the process's cgroup and its parents, with no readable figure meaning no
 * bound. ScopedEnv puts each environment variable back when the test ends. The resource-limit test
 * runs in forked children so the limits it sets stay out of the test runner.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/scenario_name.h"
#include "support/shift_jis_locale.h"
#include "support/temp_dir.h"

namespace quillet::platform {
namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
public:
    // Remembers whether the variable was set, and to what, so the destructor can restore or remove
    // it.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
            m_had = true;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // Not copyable, so each restore happens exactly once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (m_had) {
            ::setenv(m_name, m_old.c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

TEST(CodePageFromLocale, Utf8LocaleWalksBytes) {
    ScopedEnv all("LC_ALL", "C.UTF-8");
    EXPECT_EQ(CodePageFromLocale(), CodePage::None);
}

TEST(CodePageFromLocale, UnknownLocaleWalksBytes) {
    // A locale that cannot be set leaves the byte-wise CodePage::None.
    ScopedEnv all("LC_ALL", "xx_NOWHERE.SJIS");
    EXPECT_EQ(CodePageFromLocale(), CodePage::None);
}

TEST(CodePageFromLocale, ShiftJisLocaleWalksDoubleByteCharacters) {
    quillet::testing::TempDir locales;
    // Builds the locale into a temporary folder, and skips with the reason when that cannot be
    // done.
    if (const std::string why = quillet::testing::CompileShiftJisLocale(locales); !why.empty()) {
        GTEST_SKIP() << why;
    }
    // LOCPATH directs the C library's locale lookup to that folder.
    ScopedEnv path("LOCPATH", locales.Path());
    ScopedEnv all("LC_ALL", "ja_JP.SJIS");
    EXPECT_EQ(CodePageFromLocale(), CodePage::Cp932);
}

// 1 << 20 is 1,048,576 bytes.
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// What AvailableMemoryBytes returns when nothing readable sets a bound.
constexpr std::uint64_t kUnbounded = std::numeric_limits<std::uint64_t>::max();

// A tree of the /proc and /sys files that the memory figure is read from: path and content.
struct MemoryCase {
    const char* scenario;
    // Paths are relative to the temporary root, each paired with the content written there.
    std::vector<std::pair<std::string, std::string>> files;
    std::uint64_t expected;
};

void PrintTo(const MemoryCase& c, std::ostream* out) {
    *out << c.scenario;
}

// MemAvailable of 4194304 kB is 4096 MiB, the figure the cases expect, while MemTotal is 32768
// MiB.
const std::string kMeminfo =
    "MemTotal:       33554432 kB\nMemFree:         1048576 kB\n"
    "MemAvailable:    4194304 kB\nBuffers:           1024 kB\n";
const std::string kV2Membership = "0::/user.slice/run.scope\n";
// Only the memory line's /batch/job path matters; the cpu,cpuacct files with a 1 MiB limit in one
// case must be ignored.
const std::string kV1Membership = "12:cpu,cpuacct:/batch\n4:memory:/batch/job\n1:name=systemd:/\n";
const std::string kV2 = "sys/fs/cgroup";
const std::string kV1 = "sys/fs/cgroup/memory";

// Bytes(1024) gives "1073741824\n".
std::string Bytes(std::uint64_t mebibytes) {
    return std::to_string(mebibytes * kMiB) + "\n";
}

class AvailableMemoryTest : public ::testing::TestWithParam<MemoryCase> {};

// The rows assume that no resource limit of this process is tighter than their figures.
TEST_P(AvailableMemoryTest, IsTheSmallestFigureThatBinds) {
    // A limit on address space or data size would enter the figure and change every expected
    // value, so such runs are skipped.
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        ASSERT_EQ(::getrlimit(resource, &limit), 0);
        if (limit.rlim_cur != RLIM_INFINITY) {
            GTEST_SKIP() << "this process runs under a memory resource limit";
        }
    }
    quillet::testing::TempDir root;
    for (const auto& [path, content] : GetParam().files) {
        // Creates the folders above each file before writing it.
        std::filesystem::create_directories(std::filesystem::path(root / path).parent_path());
        quillet::testing::WriteFile(root / path, content);
    }
    EXPECT_EQ(AvailableMemoryBytes(root.Path()), GetParam().expected);
}

// Worked figures: 1024 − 256 = 768 MiB; a parent at 2048 − 1536 = 512 binds a child with "max"; a
// child at 300 − 100 = 200 beats its parent's 512; a root cgroup gives 640 − 128 = 512; usage 101
// over limit 100 gives 0, not a wrapped number; v1 gives 1024 − 1000 = 24; a huge v1 limit leaves
// meminfo's 4096; and without meminfo the parent's 64 stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvailableMemoryTest,
    ::testing::Values(
        MemoryCase{"nothing readable sets no bound", {}, kUnbounded},
        MemoryCase{"available memory, not total memory", {{"proc/meminfo", kMeminfo}}, 4096 * kMiB},
        MemoryCase{
            "meminfo without MemAvailable", {{"proc/meminfo", "MemTotal: 1 kB\n"}}, kUnbounded},
        MemoryCase{"cgroup v2 room below its own limit",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", kV2Membership},
                    {kV2 + "/user.slice/run.scope/memory.max", Bytes(1024)},
                    {kV2 + "/user.slice/run.scope/memory.current", Bytes(256)}},
                   768 * kMiB},
        MemoryCase{"cgroup v2 limit on a parent binds an unlimited child",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", kV2Membership},
                    {kV2 + "/user.slice/run.scope/memory.max", "max\n"},
                    {kV2 + "/user.slice/run.scope/memory.current", Bytes(100)},
                    {kV2 + "/user.slice/memory.max", Bytes(2048)},
                    {kV2 + "/user.slice/memory.current", Bytes(1536)}},
                   512 * kMiB},
        MemoryCase{"the tighter of child and parent",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", kV2Membership},
                    {kV2 + "/user.slice/run.scope/memory.max", Bytes(300)},
                    {kV2 + "/user.slice/run.scope/memory.current", Bytes(100)},
                    {kV2 + "/user.slice/memory.max", Bytes(2048)},
                    {kV2 + "/user.slice/memory.current", Bytes(1536)}},
                   200 * kMiB},
        MemoryCase{"a container sees its own cgroup at the root",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", "0::/\n"},
                    {kV2 + "/memory.max", Bytes(640)},
                    {kV2 + "/memory.current", Bytes(128)}},
                   512 * kMiB},
        MemoryCase{"an unlimited cgroup leaves available memory",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", kV2Membership},
                    {kV2 + "/user.slice/run.scope/memory.max", "max\n"},
                    {kV2 + "/user.slice/run.scope/memory.current", Bytes(100)}},
                   4096 * kMiB},
        MemoryCase{"a cgroup over its limit leaves nothing",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", kV2Membership},
                    {kV2 + "/user.slice/run.scope/memory.max", Bytes(100)},
                    {kV2 + "/user.slice/run.scope/memory.current", Bytes(101)}},
                   0},
        MemoryCase{"cgroup v1 memory controller",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", kV1Membership},
                    {kV1 + "/batch/job/memory.limit_in_bytes", Bytes(1024)},
                    {kV1 + "/batch/job/memory.usage_in_bytes", Bytes(1000)},
                    {"sys/fs/cgroup/cpu,cpuacct/batch/memory.limit_in_bytes", Bytes(1)},
                    {"sys/fs/cgroup/cpu,cpuacct/batch/memory.usage_in_bytes", Bytes(0)}},
                   24 * kMiB},
        MemoryCase{"cgroup v1 without a limit",
                   {{"proc/meminfo", kMeminfo},
                    {"proc/self/cgroup", kV1Membership},
                    {kV1 + "/memory.limit_in_bytes", "9223372036854771712\n"},
                    {kV1 + "/memory.usage_in_bytes", Bytes(1000)}},
                   4096 * kMiB},
        MemoryCase{"cgroup below available memory with no meminfo",
                   {{"proc/self/cgroup", kV2Membership},
                    {kV2 + "/user.slice/memory.max", Bytes(64)},
                    {kV2 + "/user.slice/memory.current", Bytes(0)}},
                   64 * kMiB}),
    quillet::testing::ScenarioName());

// Reads the named field of /proc/self/status in bytes: a line "VmSize:  12345 kB" gives 12345 ×
// 1024. stoull skips the spaces and stops at " kB", and a missing field gives 0.
std::uint64_t StatusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(name + ":")) {
            return std::stoull(line.substr(name.size() + 1)) * 1024;
        }
    }
    return 0;
}

// In a child, so that the limit binds nothing else: the room left is what the limit allows
// above the process's size now, however much memory the machine has.
TEST(AvailableMemoryBytes, ResourceLimitsLeaveOnlyTheRoomAboveTheProcess) {
    quillet::testing::TempDir emptyRoot;
    struct LimitCase {
        int resource;
        const char* usage;
    };
    // Address space is measured by VmSize and data size by VmData.
    for (const LimitCase c : {LimitCase{RLIMIT_AS, "VmSize"}, LimitCase{RLIMIT_DATA, "VmData"}}) {
        SCOPED_TRACE(c.usage);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            // Far more than the margin below, mapped but never touched: it counts in VmSize and
            // VmData as the room must, though it holds no memory.
            constexpr std::size_t kMapped = 1024 * kMiB;
            // MAP_NORESERVE maps the 1 GiB without reserving memory for it.
            void* const region = ::mmap(nullptr, kMapped, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (region == MAP_FAILED) {
                ::_exit(1);
            }
            rlimit limit{};
            std::uint64_t room = 0;
            if (::getrlimit(c.resource, &limit) == 0) {
                // Sets the soft limit 256 MiB above the current size, so the expected room is
                // about 256 MiB.
                limit.rlim_cur = StatusField(c.usage) + 256 * kMiB;
                // Sets the limit only when it fits under the hard limit; otherwise room stays 0
                // and the lower bound below fails.
                if (limit.rlim_max == RLIM_INFINITY || limit.rlim_cur <= limit.rlim_max) {
                    room = ::setrlimit(c.resource, &limit) == 0
                               ? AvailableMemoryBytes(emptyRoot.Path())
                               : 0;
                }
            }
            // Sends the raw eight bytes of room to the parent; a child that left at the mmap check
            // writes nothing.
            [[maybe_unused]] const auto written = ::write(ends[1], &room, sizeof room);
            ::_exit(0);
        }
        ::close(ends[1]);
        std::uint64_t room = 0;
        const auto got = ::read(ends[0], &room, sizeof room);
        ::close(ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Fewer than eight bytes means the child left before writing.
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof room)) << "the child could not map its region";
        // The process grows and shrinks by a few pages between the two readings of its size.
        EXPECT_LE(room, 320 * kMiB) << "the limit binds, not the machine's memory";
        EXPECT_GE(room, 192 * kMiB) << "only what the process itself uses is taken off";
    }
}

TEST(AvailableMemoryBytes, OnThisMachineIsSomethingBetweenNothingAndAllOfIt) {
    // Without a root argument, the process's own files are read.
    const std::uint64_t bytes = AvailableMemoryBytes();
    EXPECT_GT(bytes, 0U);
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    ASSERT_GT(pages, 0);
    // The machine's memory is the count of physical pages times the page size.
    EXPECT_LE(bytes, static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize))
        << "never more than the machine has";
}

}  // namespace
}  // namespace quillet::platform
