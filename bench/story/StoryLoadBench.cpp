// Loading an episode script: parse plus conversion into rows, against a bare JSON parse of the
// same text (the floor any loader pays).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "story/VNStoryData.h"

namespace
{
// The largest demo episode, so the per-row conversion weighs as much as it can.
const std::string& EpisodeText()
{
    static const std::string text = [] {
        std::ifstream in(GAME_CONTENT_DIR "/Scripts/Story/MAIN_EPISODE_101.json", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        if (s.str().empty()) std::fprintf(stderr, "[ERROR!] demo episode missing\n");
        return s.str();
    }();
    return text;
}
}  // namespace

static void BM_EpisodeLoad(benchmark::State& state)
{
    const std::string& text = EpisodeText();
    size_t rows = 0;
    for (auto _ : state)
    {
        auto parsed = ParseStoryText(text, "MAIN_EPISODE_101");
        if (!parsed)
        {
            state.SkipWithError("the demo episode does not load");
            return;
        }
        rows = parsed->size();
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EpisodeLoad)->Unit(benchmark::kMicrosecond);

static void BM_PlainParse(benchmark::State& state)
{
    const std::string& text = EpisodeText();
    for (auto _ : state)
    {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMicrosecond);

// The loader keeps field order, so its parse is the ordered one; shown to split the ratio.
static void BM_OrderedParse(benchmark::State& state)
{
    const std::string& text = EpisodeText();
    for (auto _ : state)
    {
        auto j = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_OrderedParse)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
