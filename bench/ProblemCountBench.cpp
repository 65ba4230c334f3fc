// The tilings of rectangles by pieces of any number, counted by the cover
// search (engine/problem/ProblemCount.h) and by the transfer over the rows of
// the tests (tests/engine/problem/ReferenceProblem.h), each timed as a whole and checked
// against the other:
//   build/bench/problem_count_bench [--threads N] [--no-transfer] SIZE COLUMNS ROWS
// SIZE is the built-in set's piece size (4, 5 or 6). Not part of the tests.
#include "tests/engine/problem/ReferenceProblem.h"

#include "engine/problem/ProblemCount.h"
#include "model/Polyominoes.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    int threads = 1;
    bool transfer = true;
    int at = 1;
    for (; at < argc && std::string(argv[at]).rfind("--", 0) == 0; ++at) {
        const std::string option = argv[at];
        if (option == "--threads" && at + 1 < argc) {
            threads = std::atoi(argv[++at]);
        } else if (option == "--no-transfer") {
            transfer = false;
        } else {
            std::cerr << "unknown option " << option << "\n";
            return 2;
        }
    }
    if (argc - at != 3) {
        std::cerr << "usage: problem_count_bench [--threads N] [--no-transfer] SIZE COLUMNS ROWS\n";
        return 2;
    }
    const Polyominoes pieces(std::atoi(argv[at]));
    const int columns = std::atoi(argv[at + 1]);
    const int rows = std::atoi(argv[at + 2]);
    PackingProblem problem;
    problem.pieces = &pieces;
    problem.counts.assign(static_cast<std::size_t>(pieces.GetCount()), kAnyNumber);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            problem.cells.push_back({x, y});
        }
    }
    auto start = std::chrono::steady_clock::now();
    const PackingCount count = CountProblem(problem, threads, {});
    std::cout << "cover search: " << CountText(count.packings) << " tilings, " << CountText(count.distinct)
              << " distinct, " << Seconds(start) << " s on " << threads << " thread(s)\n";
    if (transfer) {
        start = std::chrono::steady_clock::now();
        const CountNumber rowsCount = CountTilingsByRows(pieces, std::min(columns, rows), std::max(columns, rows));
        std::cout << "transfer over the rows: " << CountText(rowsCount) << " tilings, " << Seconds(start) << " s\n";
        if (rowsCount != count.packings) {
            std::cout << "THE COUNTS DIFFER\n";
            return 1;
        }
    }
    return 0;
}
