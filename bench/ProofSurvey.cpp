// How often each check of the proofs before the search refuses a box, on boxes
// a user might draw: random connected blobs of the set's size, and packings laid
// at random with one cell moved to another place next to the box. For each kind
// of box it prints how many boxes each check refuses first, and how many the
// stripe colourings refuse that every earlier check passes, with the time all
// checks take per box. Run build/bench/proof_survey by hand.
#include "engine/proofs/PackingProofs.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>; // (row, column)

std::unique_ptr<QuiloPattern> PatternOf(const std::set<Cell>& cells)
{
    int top = 1 << 30;
    int left = 1 << 30;
    for (const auto& [row, column] : cells) {
        top = std::min(top, row);
        left = std::min(left, column);
    }
    auto pattern = std::make_unique<QuiloPattern>(static_cast<std::int32_t>(cells.size()));
    for (const auto& [row, column] : cells) {
        pattern->AddCell(column - left, row - top);
    }
    return pattern;
}

const Cell kSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Grows a connected box cell by cell from one cell, each new cell a random
// neighbour of the box so far.
std::set<Cell> RandomBlob(int size, std::mt19937& random)
{
    std::set<Cell> cells{{0, 0}};
    std::vector<Cell> list{{0, 0}};
    while (static_cast<int>(cells.size()) < size) {
        const Cell from = list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)];
        const Cell step = kSteps[std::uniform_int_distribution<int>(0, 3)(random)];
        const Cell next{from.first + step.first, from.second + step.second};
        if (cells.insert(next).second) {
            list.push_back(next);
        }
    }
    return cells;
}

// The pieces laid one by one, each touching the ones before, at random.
std::set<Cell> RandomPacking(const Polyominoes& pieces, std::mt19937& random)
{
    std::set<Cell> covered;
    for (int j = 0; j < pieces.GetCount(); ++j) {
        for (;;) {
            const int k = std::uniform_int_distribution<int>(0, pieces.GetOrientationCount(j) - 1)(random);
            Cell at{0, 0};
            if (!covered.empty()) {
                auto it = covered.begin();
                std::advance(it, std::uniform_int_distribution<std::size_t>(0, covered.size() - 1)(random));
                const Cell step = kSteps[std::uniform_int_distribution<int>(0, 3)(random)];
                at = {it->first + step.first - std::uniform_int_distribution<int>(0, 2)(random),
                      it->second + step.second - std::uniform_int_distribution<int>(0, 2)(random)};
            }
            std::vector<Cell> cells;
            for (int m = 0; m < pieces.GetPieceSize(); ++m) {
                cells.emplace_back(at.first + pieces.GetRow(j, k, m), at.second + pieces.GetColumn(j, k, m));
            }
            bool free = true;
            for (const Cell& c : cells) {
                free = free && covered.count(c) == 0;
            }
            if (free) {
                covered.insert(cells.begin(), cells.end());
                break;
            }
        }
    }
    return covered;
}

// A packing with one of its cells moved next to the box elsewhere.
std::set<Cell> NearPacking(const Polyominoes& pieces, std::mt19937& random)
{
    std::set<Cell> cells = RandomPacking(pieces, random);
    auto it = cells.begin();
    std::advance(it, std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random));
    cells.erase(it);
    for (;;) {
        auto from = cells.begin();
        std::advance(from, std::uniform_int_distribution<std::size_t>(0, cells.size() - 1)(random));
        const Cell step = kSteps[std::uniform_int_distribution<int>(0, 3)(random)];
        if (cells.insert({from->first + step.first, from->second + step.second}).second) {
            return cells;
        }
    }
}

const char* CheckName(NoPackingCheck check)
{
    switch (check) {
    case NoPackingCheck::CellCount: return "cell count";
    case NoPackingCheck::PartSizes: return "part sizes";
    case NoPackingCheck::Coverage: return "coverage";
    case NoPackingCheck::Chessboard: return "chessboard";
    case NoPackingCheck::ColumnStripes: return "column stripes";
    case NoPackingCheck::RowStripes: return "row stripes";
    }
    return "?";
}

void Survey(const char* setName, int pieceSize, const char* boxKind,
            std::set<Cell> (*make)(const Polyominoes&, std::mt19937&), int boxes)
{
    const Polyominoes pieces(pieceSize);
    std::mt19937 random(1216);
    std::map<NoPackingCheck, int> refused;
    int passed = 0;
    double seconds = 0;
    for (int i = 0; i < boxes; ++i) {
        const std::unique_ptr<QuiloPattern> pattern = PatternOf(make(pieces, random));
        const auto start = std::chrono::steady_clock::now();
        const std::optional<NoPackingProof> proof = FindNoPackingProof(*pattern, pieces);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (proof) {
            ++refused[proof->check];
        } else {
            ++passed;
        }
    }
    std::printf("%-12s %-22s %5d boxes:", setName, boxKind, boxes);
    for (const auto& [check, count] : refused) {
        std::printf(" %s %d,", CheckName(check), count);
    }
    std::printf(" passed %d; %.2f ms a box\n", passed, 1000 * seconds / boxes);
}

std::set<Cell> Blob(const Polyominoes& pieces, std::mt19937& random)
{
    return RandomBlob(pieces.GetSquareTotal(), random);
}

} // namespace

int main()
{
    for (const auto& [name, size] : {std::pair{"tetrominoes", 4}, {"pentominoes", 5}, {"hexominoes", 6}}) {
        Survey(name, size, "random blobs", Blob, 2000);
        Survey(name, size, "packings, a cell moved", NearPacking, 2000);
    }
    return 0;
}
