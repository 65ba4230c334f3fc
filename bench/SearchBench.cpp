// Search benchmarks: whole enumerations of known pentomino boxes, and the time to
// the first packing of a 210-cell hexomino box.
#include "engine/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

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

// Runs the search to its end with the window's budget of 100 steps a call.
void WholeSearch(benchmark::State& state, const std::string& example, int pieceSize)
{
    const Polyominoes pieces(pieceSize);
    const auto pattern = PatternFromPicture(ReadExample(example), pieces.GetCount() * pieceSize);
    std::int32_t solutions = 0;
    for (auto _ : state) {
        QuiloPacker packer(*pattern, pieces);
        while (packer.Step(100) != -1) {
        }
        solutions = packer.GetSolutionCount();
    }
    state.counters["solutions"] = solutions;
}

void FirstSolution(benchmark::State& state, const std::string& example, int pieceSize)
{
    const Polyominoes pieces(pieceSize);
    const auto pattern = PatternFromPicture(ReadExample(example), pieces.GetCount() * pieceSize);
    for (auto _ : state) {
        QuiloPacker packer(*pattern, pieces);
        while (packer.Step(100) == 0) {
        }
        benchmark::DoNotOptimize(packer.GetSolutionCount());
    }
}

} // namespace

BENCHMARK_CAPTURE(WholeSearch, Pentominoes6x10, std::string("pentomino-6x10.txt"), 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeSearch, Pentominoes20x3, std::string("pentomino-20x3.txt"), 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstSolution, HexominoBlob, std::string("hexomino-blob.txt"), 6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
