// Holds the linear NamePattern, and the run's filter of includes and excludes built from it, to
// a plain backtracking model of the patterns, in both walks.
// Fields: the include patterns, one a line; the exclude patterns, one a line; the name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/name_pattern.h"
#include "fuzz_input.h"
#include "reference_pattern.h"

namespace quillet::fuzz {
namespace {

std::vector<std::string> Patterns(std::string_view field) {
    std::vector<std::string> patterns;
    std::size_t at = 0;
    while (at < field.size()) {
        const std::size_t end = std::min(field.find('\n', at), field.size());
        patterns.emplace_back(field.substr(at, end - at));
        at = end + 1;
    }
    return patterns;
}

void Check(const FuzzInput& input) {
    const CodePage codePage = input.codePage;
    const std::vector<std::string> includes = Patterns(input.fields[0]);
    const std::vector<std::string> excludes = Patterns(input.fields[1]);
    const std::string& name = input.fields[2];

    const auto modelMatches = [&](const std::string& pattern) {
        const bool expected = reference::MatchesPattern(pattern, name, codePage);
        const bool got = NamePattern(pattern, codePage).Matches(name);
        Expect(got == expected, "a pattern matches as the backtracking model does", codePage,
               {{"pattern", pattern},
                {"name", name},
                {"NamePattern", got ? "match" : "no match"},
                {"model", expected ? "match" : "no match"}});
        return expected;
    };
    // Each pattern alone first; then the filter must combine them as the model does.
    bool included = includes.empty();
    for (const std::string& pattern : includes) {
        included = modelMatches(pattern) || included;
    }
    bool excluded = false;
    for (const std::string& pattern : excludes) {
        excluded = modelMatches(pattern) || excluded;
    }
    const auto filter = NameFilter(includes, excludes, codePage);
    const bool taken = !filter || filter(name);
    Expect(taken == (included && !excluded),
           "the filter takes what some include and no exclude "
           "matches",
           codePage,
           {{"include field", input.fields[0]},
            {"exclude field", input.fields[1]},
            {"name", name},
            {"filter", taken ? "taken" : "left out"}});
    Expect(static_cast<bool>(filter) == !(includes.empty() && excludes.empty()),
           "the filter is empty exactly when no pattern is given", codePage,
           {{"include field", input.fields[0]}, {"exclude field", input.fields[1]}});
}

}  // namespace
}  // namespace quillet::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quillet::fuzz::Check(quillet::fuzz::SplitInput(data, size, 3));
    return 0;
}
