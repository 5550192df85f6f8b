/*
 * Checks OccupyClosedStandardDescriptors in a forked child, for each set of closed standard
 * descriptors listed in the cases below. The child closes the case's descriptors and calls the
 * function. It then checks that 0, 1 and 2 are open, that a later open lands above them, that a
 * closed 1 now refuses writes and a closed 2 accepts them. It sends any findings back through a
 * pipe.
 */
#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/scenario_name.h"

namespace quillet::platform {
namespace {

struct ClosedCase {
    const char* scenario;
    std::vector<int> closed;  // the standard descriptors the caller closed
};

// gtest prints a parameter through this, so failures show the scenario text.
void PrintTo(const ClosedCase& c, std::ostream* out) {
    *out << c.scenario;
}

// What a program started with the case's descriptors closed finds after the call; an empty
// text when all is as it must be. Runs in a child, whose descriptors it may close.
std::string CheckInChild(const std::vector<int>& closed) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return "pipe failed";
    }
    // Far above the standard numbers, so that closing them leaves the report's way open.
    const int report = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 100);
    ::close(ends[1]);
    const pid_t child = ::fork();
    if (child < 0) {
        return "fork failed";
    }
    if (child == 0) {
        ::close(ends[0]);
        for (const int fd : closed) {
            ::close(fd);
        }
        OccupyClosedStandardDescriptors();
        std::string problems;
        for (const int fd : {0, 1, 2}) {
            if (::fcntl(fd, F_GETFD) == -1) {
                problems += "descriptor " + std::to_string(fd) + " is still closed; ";
            }
        }
        const int file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // A failed open returns -1, which also counts as a problem here.
        if (file <= 2) {
            problems += "a file opened afterwards took descriptor " + std::to_string(file) + "; ";
        }
        for (const int fd : closed) {
            // Only descriptors the case closed are checked, since the others are whatever the test
            // runner left open.
            if (fd == 1 && ::write(1, "x", 1) != -1) {
                problems += "writes to the stand-in for standard output succeed; ";
            }
            if (fd == 2 && ::write(2, "", 0) != 0) {
                problems += "the stand-in for standard error refuses writes; ";
            }
        }
        [[maybe_unused]] const auto written = ::write(report, problems.data(), problems.size());
        ::_exit(0);
    }
    ::close(report);
    std::string problems;
    char chunk[256];
    ssize_t got = 0;
    // The read ends at end of file once the child exits, because the parent has already closed its
    // own copy of report.
    while ((got = ::read(ends[0], chunk, sizeof chunk)) > 0) {
        problems.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that did not exit normally yields its own text, so the test fails as well.
    return WIFEXITED(status) ? problems : "the child did not finish";
}

class StandardDescriptorsTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(StandardDescriptorsTest, AreOpenAgainAndNoFileTakesTheirPlace) {
    EXPECT_EQ(CheckInChild(GetParam().closed), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardDescriptorsTest,
                         ::testing::Values(ClosedCase{"none closed", {}},
                                           ClosedCase{"input closed", {0}},
                                           ClosedCase{"output closed", {1}},
                                           ClosedCase{"error closed", {2}},
                                           ClosedCase{"input and error closed", {0, 2}},
                                           ClosedCase{"all three closed", {0, 1, 2}}),
                         quillet::testing::ScenarioName());

}  // namespace
}  // namespace quillet::platform
