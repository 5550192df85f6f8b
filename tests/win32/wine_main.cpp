// The main of the suites that run under Wine. A prefix that came up in the wrong code page
// turns every Japanese case into a false result: the code page is checked before any case.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win32/support.h"

int main(int argc, char** argv) {
    // A copy of a suite started by one of its own cases does that case's bidding and ends.
    if (argc >= 2 && std::string(argv[1]) == quillet::testing::kChildSwitch) {
        return quillet::testing::RunChild(argc - 2, argv + 2);
    }
    const char* expected = std::getenv("QUILLET_EXPECT_ACP");
    if (expected == nullptr) {
        std::fprintf(stderr,
                     "QUILLET_EXPECT_ACP is not set: run this suite through "
                     "tests/win32/wine-run.sh, which sets the code page\n");
        return 1;
    }
    const unsigned acp = ::GetACP();
    if (std::to_string(acp) != expected) {
        std::fprintf(stderr,
                     "FATAL: the system's ANSI code page is %u, the run asked for %s. Wine takes "
                     "it from LC_ALL; is the locale generated (LOCPATH)?\n",
                     acp, expected);
        return 1;
    }
    std::printf("Running under code page %u\n", acp);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
