// Search benchmarks: whole enumerations of the known pentomino boxes, and the
// first packings of a 210-cell hexomino box, each through QuiloPacker::Step(100)
// as the window and the command-line solver run them, and through the plain
// search that the tests keep as a reference. At the end a table gives each
// search's time and how many times faster the packer is than the plain search.
#include "tests/support/ReferenceSearch.h"

#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

std::string ReadExample(const std::string& name)
{
    std::ifstream in(std::string(TILMERA_EXAMPLES_DIR) + "/" + name);
    if (!in) {
        throw std::runtime_error("missing example box " + name);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a search (QuiloPacker or ReferenceSearch) with the window's budget of 100
// steps a call until it ends or has stored `packings` solutions (0: no limit).
template <class Search>
void StepToEnd(benchmark::State& state, const std::string& example, int pieceSize, int packings)
{
    const Polyominoes pieces(pieceSize);
    const auto pattern = PatternFromPicture(ReadExample(example), pieces.GetCount() * pieceSize);
    std::int32_t stored = 0;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        Search search(*pattern, pieces);
        std::int32_t count = 0;
        while ((count = search.Step(100)) != -1 && (packings == 0 || count < packings)) {
        }
        stored = search.GetSolutionCount();
        if constexpr (std::is_same_v<Search, QuiloPacker>) {
            nodes = search.GetNodeCount();
        }
    }
    state.counters["solutions"] = stored;
    if (nodes > 0) {
        state.counters["nodes"] = static_cast<double>(nodes);
    }
    state.SetItemsProcessed(state.iterations() * stored);
}

void Fast(benchmark::State& state, const std::string& example, int pieceSize, int packings)
{
    StepToEnd<QuiloPacker>(state, example, pieceSize, packings);
}

void Reference(benchmark::State& state, const std::string& example, int pieceSize, int packings)
{
    StepToEnd<ReferenceSearch>(state, example, pieceSize, packings);
}

#define SEARCH_PAIR(name, example, pieceSize, packings)                                                     \
    BENCHMARK_CAPTURE(Fast, name, std::string(example), pieceSize, packings)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(Reference, name, std::string(example), pieceSize, packings)->Unit(benchmark::kMillisecond)

SEARCH_PAIR(Pentominoes6x10, "pentomino-6x10.txt", 5, 0);
SEARCH_PAIR(Pentominoes5x12, "pentomino-5x12.txt", 5, 0);
SEARCH_PAIR(Pentominoes4x15, "pentomino-4x15.txt", 5, 0);
SEARCH_PAIR(Pentominoes20x3, "pentomino-20x3.txt", 5, 0);
SEARCH_PAIR(Pentominoes8x8WithoutCentre, "pentomino-8x8-hole.txt", 5, 0);
SEARCH_PAIR(Pentominoes10x6, "pentomino-10x6.txt", 5, 0);
SEARCH_PAIR(HexominoBlobFirstPacking, "hexomino-blob.txt", 6, 1);
SEARCH_PAIR(HexominoBlobFirst10Packings, "hexomino-blob.txt", 6, 10);
BENCHMARK_CAPTURE(Fast, HexominoBlobFirst100Packings, std::string("hexomino-blob.txt"), 6, 100)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Fast, HexominoCornerMovedFirst100Packings, std::string("hexomino-15x14-corner-moved.txt"), 6, 100)
    ->Unit(benchmark::kMillisecond);

// The console report, followed by a table of the packer against the plain search.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median stands for the runs.
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1) {
                continue;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            // "Fast/Pentominoes6x10" or "Reference/Pentominoes6x10".
            const std::string& name = run.run_name.function_name;
            const std::size_t slash = name.find('/');
            const std::string search = name.substr(slash + 1);
            const double seconds = run.GetAdjustedRealTime() / 1000.0;
            (name.compare(0, slash, "Fast") == 0 ? FastSeconds : ReferenceSeconds)[search] = seconds;
            const auto packings = run.counters.find("solutions");
            if (packings != run.counters.end()) {
                Packings[search] = packings->second.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-36s %12s %12s %10s %14s\n", "Search", "packer (s)", "plain (s)", "plain/packer",
                    "packer packings/s");
        for (const auto& [search, fast] : FastSeconds) {
            const auto reference = ReferenceSeconds.find(search);
            char plain[32] = "-";
            char ratio[32] = "-";
            if (reference != ReferenceSeconds.end()) {
                std::snprintf(plain, sizeof plain, "%.3f", reference->second);
                std::snprintf(ratio, sizeof ratio, "%.1f", reference->second / fast);
            }
            std::printf("%-36s %12.3f %12s %10s %14.1f\n", search.c_str(), fast, plain, ratio, Packings[search] / fast);
        }
    }

private:
    std::map<std::string, double> FastSeconds;
    std::map<std::string, double> ReferenceSeconds;
    std::map<std::string, double> Packings;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
