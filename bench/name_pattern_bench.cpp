// --include patterns: parsing once, then one match per folder entry. The hostile patterns are
// the ones that used to run for minutes: a '*' and then a long run of unclosed '['.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/name_pattern.h"

namespace {

std::vector<std::string> LongNames(std::size_t count) {
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        names.push_back(std::string(200, static_cast<char>('a' + index % 26)) + ".dwg");
    }
    return names;
}

// "*" and `brackets` unclosed '['.
std::string HostilePattern(std::int64_t brackets) {
    std::string pattern(static_cast<std::size_t>(brackets) + 1, '[');
    pattern[0] = '*';
    return pattern;
}

// Parsing "*" and range(0) unclosed '[': once per run.
void ParseUnclosedBrackets(benchmark::State& state) {
    const std::string pattern = HostilePattern(state.range(0));
    for ([[maybe_unused]] auto iteration : state) {
        const quillet::NamePattern parsed(pattern, quillet::CodePage::None);
        benchmark::DoNotOptimize(&parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(ParseUnclosedBrackets)->Arg(1'000)->Arg(100'000);

// One parsed hostile pattern against 3,000 names of 204 bytes, as a run over a large folder.
void MatchUnclosedBrackets(benchmark::State& state) {
    const std::string pattern = HostilePattern(state.range(0));
    const quillet::NamePattern parsed(pattern, quillet::CodePage::None);
    const std::vector<std::string> names = LongNames(3'000);
    for ([[maybe_unused]] auto iteration : state) {
        std::size_t matched = 0;
        for (const std::string& name : names) {
            matched += parsed.Matches(name) ? 1U : 0U;
        }
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(MatchUnclosedBrackets)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The everyday pattern over the same names, for comparison.
void MatchSuffix(benchmark::State& state) {
    const quillet::NamePattern parsed("*.[dD][wW][gG]", quillet::CodePage::Cp932);
    const std::vector<std::string> names = LongNames(3'000);
    for ([[maybe_unused]] auto iteration : state) {
        std::size_t matched = 0;
        for (const std::string& name : names) {
            matched += parsed.Matches(name) ? 1U : 0U;
        }
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(MatchSuffix);

}  // namespace
