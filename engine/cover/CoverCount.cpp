/*
 * Counts packings by cutting the search tree into subtrees and summing what separate searches find
 * below them. CountCover runs CountMode once for the packings themselves (symmetry -1) and once
 * per symmetry of the problem. Each run lists its subtrees, through PartNodes for a part of a
 * count and SplitDeeper for enough work per thread, and hands them to a CountRun. Its workers draw
 * indices from an atomic counter, replay each path with Restart and add to one total under a
 * mutex. CoverClasses turns the finished counts into classes.
 */
#include "engine/cover/CoverCount.h"

#include "engine/cover/CoverSearch.h"
#include "engine/cover/StateTable.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();
// Enough subtrees per thread that threads finishing early find more work.
constexpr std::size_t kSubtreesPerThread = 32;
constexpr int kMaxThreadSplitDepth = 6;
// The parts' level: at least this many nodes per part, and this many where
// the level is still quick to walk, never deeper than kMaxPartSplitDepth.
constexpr std::int64_t kFewestSubtreesPerPart = 64;
constexpr std::int64_t kSubtreesPerPart = 1024;
constexpr std::int64_t kQuickLevel = std::int64_t{1} << 20;
constexpr int kMaxPartSplitDepth = 8;
// Steps a thread counts between looks at whether the count has failed.
constexpr std::int64_t kStepsBetweenLooks = std::int64_t{1} << 20;

// A unit of work: the decisions from the root that Restart replays, an empty prefix being the root
// itself. The share splits the tree evenly among siblings, so it serves progress only and never
// the count.
struct Subtree {
    std::vector<std::int32_t> prefix;
    double share = 1;
    bool packing = false; // the path is a packing itself
};

std::vector<std::int32_t> PathOf(const CoverSearch& search)
{
    std::vector<std::int32_t> path;
    for (int i = 0; i < search.PathLength(); ++i) {
        path.push_back(search.PathDecision(i));
    }
    return path;
}

CoverSearchOptions ModeOf(int symmetry)
{
    // The table size is 0 because CountRun passes its searches a shared table; the searches that
    // only list nodes turn counting off and set a small size themselves.
    CoverSearchOptions options;
    options.counting = true;
    options.symmetry = symmetry;
    options.tableBytes = 0;
    return options;
}

// The nodes one level below `nodes` (all at `depth`), and the packings found
// on the way, in search order, each with its share of its parent's share.
std::vector<Subtree> ChildrenOf(const CoverProblem& problem, int symmetry, const std::vector<Subtree>& nodes, int depth)
{
    CoverSearchOptions options = ModeOf(symmetry);
    options.counting = false;
    options.tableBytes = 1 << 16;
    const std::unique_ptr<CoverSearch> search = MakeCoverSearch(problem, options);
    // At this limit the search reports each node one level down without searching below it, and a
    // packing completed on that level as well.
    search->SetDepthLimit(depth + 1);
    std::vector<Subtree> children;
    for (const Subtree& node : nodes) {
        // A packing has no children and Restart refuses a path that ends in one, so it is carried
        // down unchanged and still counted once.
        if (node.packing) {
            children.push_back(node);
            continue;
        }
        if (!search->Restart(node.prefix)) {
            throw std::logic_error("a subtree of the split count is not a node of the search");
        }
        const std::size_t first = children.size();
        while (search->Advance(kUnlimited) == CoverSearch::Outcome::Found) {
            children.push_back({PathOf(*search), 0, search->AtPacking()});
        }
        // A node of share 0.5 with 4 children gives each 0.125; the 1 only avoids a division by
        // zero for a node without children, which drops out of the list.
        const double share = node.share / static_cast<double>(std::max<std::size_t>(children.size() - first, 1));
        for (std::size_t k = first; k < children.size(); ++k) {
            children[k].share = share;
        }
    }
    return children;
}

bool AllPackings(const std::vector<Subtree>& nodes)
{
    return std::all_of(nodes.begin(), nodes.end(), [](const Subtree& s) { return s.packing; });
}

std::vector<Subtree> SplitDeeper(const CoverProblem& problem, int symmetry, std::vector<Subtree> nodes, int depth,
                                 std::size_t wanted)
{
    // Packings cannot be split, so a level of nothing else ends the loop, as does an empty one.
    // With 4 threads 128 nodes are wanted; a part's level already at depth 6 or below is left as
    // it is.
    for (; !nodes.empty() && nodes.size() < wanted && depth < kMaxThreadSplitDepth && !AllPackings(nodes); ++depth) {
        nodes = ChildrenOf(problem, symmetry, nodes, depth);
    }
    return nodes;
}

// The nodes of the part's level of the plain tree that go to part `part`,
// those the tested tree holds, and the level's depth.
std::pair<std::vector<Subtree>, int> PartNodes(const CoverProblem& problem, int symmetry, std::int64_t part,
                                               std::int64_t parts)
{
    std::vector<Subtree> mine;
    int level = 0;
    if (part == 1) {
        mine.push_back(Subtree{}); // the root alone is node 0
    }
    std::int64_t size = 1;
    const auto deeper = [&](std::int64_t nodes) {
        // For 10 parts the level goes deeper below 640 nodes in any case, and below 10240 while it
        // has at most 1048576. For 2000 parts the second bound would be 2048000, so there the
        // quick limit stops it first.
        return nodes < kFewestSubtreesPerPart * parts || (nodes < kSubtreesPerPart * parts && nodes <= kQuickLevel);
    };
    CoverSearchOptions options = ModeOf(symmetry);
    options.counting = false;
    options.tableBytes = 1 << 16;
    bool leavesOnly = false;
    for (int depth = 1; depth <= kMaxPartSplitDepth && deeper(size) && !leavesOnly; ++depth) {
        const std::unique_ptr<CoverSearch> search = MakeCoverSearch(problem, options);
        // Each depth is walked afresh from the root, and packings completed higher up are reported
        // again among its nodes, so none is lost by replacing the previous level.
        search->DisablePruning();
        search->SetDepthLimit(depth);
        mine.clear();
        size = 0;
        level = depth;
        leavesOnly = true;
        while (search->Advance(kUnlimited) == CoverSearch::Outcome::Found) {
            // `size` is also the index of the node in search order: of 3 parts, part 2 takes nodes
            // 1, 4, 7 and so on.
            if (size % parts == part - 1) {
                mine.push_back({PathOf(*search), search->PathShare(), search->AtPacking()});
            }
            leavesOnly = leavesOnly && search->AtPacking();
            ++size;
        }
        if (size == 0) {
            break; // nothing fits: the deeper levels are empty too
        }
    }
    // The tested search enters only some of the plain tree's nodes; the others
    // hold no packing. A packing of the plain tree is one of the tested tree too.
    const std::unique_ptr<CoverSearch> search = MakeCoverSearch(problem, options);
    // Packings are kept without asking, since Restart returns false for a leaf and would drop
    // them. ChildrenOf relies on this filter: it throws for a node that Restart refuses.
    std::erase_if(mine, [&](const Subtree& node) { return !node.packing && !search->Restart(node.prefix); });
    return {std::move(mine), level};
}

// The threads of one count of one mode, sharing its table and its subtrees.
class CountRun {
public:
    // Threads is worked out from the member Subtrees, which must stay declared before it because
    // the parameter has been moved from. 8 threads for 3 subtrees become 3, and an empty list
    // still gets 1, which finds nothing to do.
    CountRun(const CoverProblem& problem, int symmetry, std::vector<Subtree> subtrees, std::size_t tableBytes,
             int threads)
        : Problem(problem)
        , Symmetry(symmetry)
        , Subtrees(std::move(subtrees))
        , Threads(std::max(1, std::min<int>(threads, static_cast<int>(Subtrees.size()))))
    {
        const int keys = CoverKeyWords(problem, ModeOf(symmetry));
        if (keys > 0) {
            Table = std::make_unique<StateTable>(std::max<std::size_t>(tableBytes, 1 << 16), keys, Threads > 1);
        }
    }

    // Starts all workers but one. Without a report, or with a single thread, the calling thread
    // does the last one's work; otherwise that gets a thread too and the caller is left to report.
    CountNumber Run(const std::function<void(const CoverCountProgress&)>& report, double shareBefore, double weight)
    {
        std::vector<std::thread> workers;
        try {
            for (int t = 1; t < Threads; ++t) {
                workers.emplace_back([this] { Work(); });
            }
        } catch (...) {
            // Set before the joins so that the workers already started give up early; a
            // std::thread destroyed while joinable would end the program.
            Failed = true;
            for (std::thread& w : workers) {
                w.join();
            }
            throw;
        }
        if (Threads == 1 || !report) {
            Work();
        } else {
            std::thread last([this] { Work(); });
            workers.push_back(std::move(last));
            std::unique_lock<std::mutex> lock(Mutex);
            while (Finished < Threads) {
                // Wakes after 250 ms or when a worker finishes; an early wake-up merely gives one
                // more report, as the loop tests Finished itself.
                Changed.wait_for(lock, std::chrono::milliseconds(250));
                CoverCountProgress progress{Total, Done, static_cast<std::int64_t>(Subtrees.size()),
                                            shareBefore + weight * DoneShare};
                // `progress` is a copy, so the lock can be let go and a slow report does not hold
                // up workers adding their counts.
                lock.unlock();
                report(progress);
                lock.lock();
            }
        }
        for (std::thread& w : workers) {
            w.join();
        }
        // After the joins no worker runs, so the results are read without the lock.
        if (Error) {
            std::rethrow_exception(Error);
        }
        if (Overflow) {
            throw std::overflow_error("the count passes 2^128 - 1");
        }
        return Total;
    }

private:
    void Work()
    {
        try {
            CoverSearchOptions options = ModeOf(Symmetry);
            options.table = Table.get();
            const std::unique_ptr<CoverSearch> search = MakeCoverSearch(Problem, options);
            // The atomic increment gives each index to one worker only. The search is reused from
            // subtree to subtree, with Restart resetting its path.
            for (std::size_t i = Next++; i < Subtrees.size() && !Failed; i = Next++) {
                const Subtree& subtree = Subtrees[i];
                CountNumber count = 0;
                bool exact = true;
                if (subtree.packing) {
                    count = 1;
                } else if (search->Restart(subtree.prefix)) {
                    // Advance returns after at most 2^20 steps so that Failed is noticed. The
                    // partial count this may leave is never returned, since Run throws whenever
                    // Failed is set.
                    while (search->Advance(kStepsBetweenLooks) != CoverSearch::Outcome::Exhausted && !Failed) {
                    }
                    exact = search->Counted(count);
                }
                std::lock_guard<std::mutex> lock(Mutex);
                // Once Overflow is set it stays set, and AddCount is no longer called.
                Overflow = Overflow || !exact || !AddCount(Total, count);
                ++Done;
                DoneShare += subtree.share;
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(Mutex);
            if (!Error) {
                Error = std::current_exception();
            }
            Failed = true;
        }
        // Outside the try block, so a worker that failed is counted as well; otherwise Run would
        // wait for it forever.
        std::lock_guard<std::mutex> lock(Mutex);
        ++Finished;
        Changed.notify_all();
    }

    const CoverProblem& Problem;
    const int Symmetry;
    const std::vector<Subtree> Subtrees;
    const int Threads;
    std::unique_ptr<StateTable> Table;
    std::atomic<std::size_t> Next{0};
    std::atomic<bool> Failed{false};
    std::mutex Mutex;
    std::condition_variable Changed;
    // From here on the members are written under Mutex; Next and Failed are atomic because workers
    // use them without it.
    CountNumber Total = 0;
    std::int64_t Done = 0;
    double DoneShare = 0;
    int Finished = 0;
    bool Overflow = false;
    std::exception_ptr Error;
};

CountNumber CountMode(const CoverProblem& problem, int symmetry, const CoverCountOptions& options,
                      const std::function<void(const CoverCountProgress&)>& report, double shareBefore, double weight)
{
    std::vector<Subtree> subtrees;
    const std::size_t wanted = kSubtreesPerThread * static_cast<std::size_t>(std::max(options.threads, 1));
    if (options.parts > 0) {
        auto [mine, level] = PartNodes(problem, symmetry, options.part, options.parts);
        subtrees = SplitDeeper(problem, symmetry, std::move(mine), level, wanted);
    } else if (options.threads > 1) {
        subtrees = SplitDeeper(problem, symmetry, {Subtree{}}, 0, wanted);
    } else {
        // One thread counting the whole gains nothing from a split, so the root is its only
        // subtree.
        subtrees = {Subtree{}};
    }
    CountRun run(problem, symmetry, std::move(subtrees), options.tableBytes, options.threads);
    return run.Run(report, shareBefore, weight);
}

} // namespace

CoverCountResult CountCover(const CoverProblem& problem, const CoverCountOptions& options,
                            const std::function<void(const CoverCountProgress&)>& report)
{
    if (options.parts < 0 || options.parts > kMaxCoverParts || (options.parts > 0 && (options.part < 1 || options.part > options.parts))) {
        throw std::invalid_argument("a part of a count is numbered from 1 to the number of parts");
    }
    CoverCountResult result;
    // The packings take most of a count's time; the kept packings of each
    // symmetry the rest.
    const double weight = problem.Symmetries().empty() ? 1.0 : 0.9;
    result.packings = CountMode(problem, -1, options, report, 0, weight);
    const int symmetries = static_cast<int>(problem.Symmetries().size());
    for (int s = 0; s < symmetries; ++s) {
        // With 2 symmetries the packings fill the share up to 0.9 and each symmetry adds 0.05, so
        // the reported share keeps rising from one mode to the next.
        const double each = (1 - weight) / symmetries;
        result.kept.push_back({s, CountMode(problem, s, options, report, weight + s * each, each)});
    }
    if (report) {
        report({result.packings, 1, 1, 1});
    }
    return result;
}

bool CoverClasses(const CoverCountResult& count, CountNumber& classes)
{
    CountNumber sum = count.packings;
    for (const CoverKeptPackings& kept : count.kept) {
        if (!AddCount(sum, kept.packings)) {
            return false;
        }
    }
    // The 1 is the identity, which keeps every packing. For 8 packings and 3 symmetries that keep
    // 2, 0 and 2, the sum 12 over 4 gives 3 classes.
    const CountNumber group = static_cast<CountNumber>(count.kept.size() + 1);
    if (sum % group != 0) {
        return false;
    }
    classes = sum / group;
    return true;
}
