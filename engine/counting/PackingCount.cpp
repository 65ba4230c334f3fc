// Counting packings on several threads: the calling thread counts first,
// alone, and a count that does not end soon is handed over to worker threads,
// the nodes not yet entered split at the first levels of the search tree
// (SearchSplit.h) and counted to their ends by whichever thread is free, all
// threads sharing one table of counts within the count's budget
// (CountMemory.h); then the packings each symmetry keeps, for the classes.
#include "engine/counting/PackingCount.h"

#include "engine/counting/CountEstimate.h"
#include "engine/counting/CountMemory.h"
#include "engine/counting/CountMethod.h"
#include "engine/counting/CountMethod.h"
#include "engine/counting/CountShare.h"
#include "engine/counting/SearchSplit.h"
#include "engine/progress/EstimateTrial.h"
#include "engine/proofs/PackingProofs.h"
#include "engine/search/PackingSearch.h"
#include "engine/search/SearchOrientation.h"
#include "engine/search/SearchedImage.h"
#include "engine/search/SymmetryReduction.h"
#include "engine/symmetry/BoxSymmetry.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kReportInterval{100};
// Steps between two updates of a running subtree's progress.
constexpr std::int64_t kSliceSteps = 1 << 16;

// What each placement weighs in the count: one packing, but for the reduced
// piece of a symmetric box, which stands on each place of its orbit for the
// packings that the symmetries make of the one found (SymmetryReduction.h).
std::vector<std::uint8_t> PlacementWeights(const PackingLayout& layout, const SymmetryReduction& reduction)
{
    if (!reduction.Active()) {
        return {};
    }
    const auto placements = static_cast<std::size_t>(layout.PlacementCount());
    std::vector<std::uint8_t> weights(static_cast<std::size_t>(layout.BitCount()) * placements, 1);
    for (const SymmetryReduction::Orbit& orbit : reduction.Places()) {
        for (int bit = 0; bit < layout.BitCount(); ++bit) {
            if (layout.BoardIndexOf(bit) == orbit.anchor) {
                weights[static_cast<std::size_t>(bit) * placements + static_cast<std::size_t>(orbit.placement)]
                    = static_cast<std::uint8_t>(orbit.images);
            }
        }
    }
    return weights;
}

// What one thread is counting: the share of its subtree and how far into it it is.
struct RunningSubtree {
    std::atomic<double> share{0};
    std::atomic<double> progress{0};
    std::atomic<std::uint64_t> nodes{0}; // entered by the thread, in every subtree it counted
};

// Where a count stands: the subtrees counted to their ends and their
// packings, and the nodes entered on every thread so far.
struct CountTally {
    CountNumber packings = 0;
    std::int64_t done = 0;
    double doneShare = 0; // the shares of the subtrees done
    std::uint64_t nodes = 0;
};

struct SharedCount {
    explicit SharedCount(int threads)
        : running(static_cast<std::size_t>(threads))
    {
    }

    std::vector<RunningSubtree> running;
    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false}; // the count is given up: every thread leaves at once
    std::mutex mutex;
    std::condition_variable subtreeDone;
    std::exception_ptr failure;
    CountNumber packings = 0; // under the mutex
    double doneShare = 0;     // under the mutex
};

std::string ThreadOf(std::size_t thread, std::size_t threads)
{
    return "thread " + std::to_string(thread + 1) + " of " + std::to_string(threads);
}

std::unique_ptr<CountingSearch> CountingSearchFor(const PackingLayout& layout, std::span<const std::uint8_t> weights,
                                                  const CountingTables& tables, const std::string& thread)
{
    try {
        return MakeCountingSearch(layout, weights, tables);
    } catch (const std::bad_alloc&) {
        throw CountResourceError("not enough memory for the search tables of " + thread);
    }
}

// Counts subtrees on thread `thread` of the count, with the tables given (the
// table of counts shared by every thread).
void CountSubtrees(const PackingLayout& layout, std::span<const std::uint8_t> weights, const CountingTables& tables,
                   const std::vector<SearchSubtree>& subtrees, SharedCount& shared, std::size_t thread)
{
    RunningSubtree& running = shared.running[thread];
    try {
        const std::unique_ptr<CountingSearch> search
            = CountingSearchFor(layout, weights, tables, ThreadOf(thread, shared.running.size()));
        for (std::size_t k = shared.next++; k < subtrees.size() && !shared.stop; k = shared.next++) {
            if (!search->Restart(subtrees[k].prefix)) {
                throw std::logic_error("a subtree of the split search is not a node of the search");
            }
            running.progress = 0;
            running.share = subtrees[k].share;
            while (!search->Advance(kSliceSteps)) {
                running.progress.store(search->Progress(), std::memory_order_relaxed);
                running.nodes.store(search->NodesEntered(), std::memory_order_relaxed);
                if (shared.stop.load(std::memory_order_relaxed)) {
                    return;
                }
            }
            running.nodes.store(search->NodesEntered(), std::memory_order_relaxed);
            CountNumber packings = 0;
            {
                const std::lock_guard lock(shared.mutex);
                if (!search->Counted(packings) || !AddCount(shared.packings, packings)) {
                    throw std::overflow_error("more packings than a count holds");
                }
                ++shared.done;
                shared.doneShare += subtrees[k].share;
                running.share = 0;
            }
            shared.subtreeDone.notify_one();
        }
    } catch (...) {
        const std::lock_guard lock(shared.mutex);
        if (!shared.failure) {
            shared.failure = std::current_exception();
        }
        // Leave no subtree for anyone, so that every thread stops soon.
        shared.next = std::numeric_limits<std::size_t>::max() / 2;
        shared.subtreeDone.notify_one();
    }
}

// The subtrees of a split count, counted on worker threads that share one
// table of counts. Given up, and its threads joined, when it goes out of scope
// before Finish.
class SubtreeCount {
public:
    SubtreeCount(const PackingLayout& layout, std::span<const std::uint8_t> weights, const CountingTables& tables,
                 const std::vector<SearchSubtree>& subtrees, int threads)
        : Subtrees(subtrees)
        , Shared(static_cast<int>(std::min(subtrees.size(), static_cast<std::size_t>(std::max(threads, 1)))))
    {
        const std::size_t workers = Shared.running.size();
        // A thread the system would not start: the ones started leave first.
        const auto giveUp = [&](const std::string& why) {
            Shared.stop = true;
            Join();
            throw CountResourceError(why);
        };
        for (std::size_t thread = 0; thread < workers; ++thread) {
            try {
                Workers.emplace_back(CountSubtrees, std::cref(layout), weights, std::cref(tables), std::cref(Subtrees),
                                     std::ref(Shared), thread);
            } catch (const std::system_error& error) {
                giveUp("the system would not start " + ThreadOf(thread, workers) + " (" + error.code().message() + ")");
            } catch (const std::bad_alloc&) {
                giveUp("not enough memory to start " + ThreadOf(thread, workers));
            } catch (...) {
                Shared.stop = true;
                Join();
                throw;
            }
        }
    }
    SubtreeCount(const SubtreeCount&) = delete;
    SubtreeCount& operator=(const SubtreeCount&) = delete;
    ~SubtreeCount()
    {
        Shared.stop = true;
        Join();
    }

    // Waits up to `interval` for a subtree to end; false once every subtree
    // has ended or a thread has failed.
    bool Running(std::chrono::milliseconds interval)
    {
        std::unique_lock lock(Shared.mutex);
        if (Ended()) {
            return false;
        }
        Shared.subtreeDone.wait_for(lock, interval);
        return !Ended();
    }

    // Where the count stands, the running subtrees' progress in `running`.
    CountTally Now(double& running)
    {
        CountTally now;
        running = 0;
        const std::lock_guard lock(Shared.mutex);
        for (const RunningSubtree& thread : Shared.running) {
            running += thread.share.load() * thread.progress.load();
            now.nodes += thread.nodes.load(std::memory_order_relaxed);
        }
        now.packings = Shared.packings;
        now.done = Shared.done.load();
        now.doneShare = Shared.doneShare;
        return now;
    }

    // Waits for every subtree to be counted. Rethrows a thread's failure.
    void Finish()
    {
        Join();
        if (Shared.failure) {
            std::rethrow_exception(Shared.failure);
        }
    }

    // Gives the count up, once the threads have left their subtrees. Rethrows
    // a thread's failure.
    void Stop()
    {
        Shared.stop = true;
        Finish();
    }

private:
    bool Ended() const { return Shared.done >= static_cast<std::int64_t>(Subtrees.size()) || Shared.failure; }
    void Join()
    {
        for (std::thread& worker : Workers) {
            if (worker.joinable()) {
                worker.join();
            }
        }
    }

    const std::vector<SearchSubtree>& Subtrees;
    SharedCount Shared;
    std::vector<std::thread> Workers;
};

// A count of the subtrees of a tree: first on the calling thread alone, and
// what is left then on worker threads, all of them with one table of counts.
// A count that ends within its first nodes (CountTables::aloneNodes; every
// node on one thread) starts no thread: a few milliseconds of counting cost
// less than starting the threads and their tables. Where it does not end, and
// the nodes left, forecast from the share of the tree done, are worth more
// than one thread, the nodes the calling thread has not yet entered are split
// for as many threads as they are worth (SplitFurther), and the packings it
// has counted kept: nothing it counted is counted again. `tick` is called on
// the calling thread about every kReportInterval, with where the count
// stands, the subtrees to count, and the share of the tree done (never less
// than before); a tick returning false gives the count up.
class CountRun {
public:
    using Tick = std::function<bool(const CountTally& tally, std::int64_t subtrees, double share)>;

    CountRun(const PackingLayout& layout, std::span<const std::uint8_t> weights, const CountTables& tables, int threads)
        : Layout(layout)
        , Weights(weights)
        , Threads(std::max(threads, 1))
        , AloneNodes(Threads == 1 ? -1 : std::max<std::int64_t>(tables.aloneNodes, 0))
    {
        const CountMemory budget = CountMemoryBudget(PhysicalMemoryBytes());
        try {
            Tables.shared = MakeSharedCounts(layout, tables.packings.value_or(budget.counts), Threads);
        } catch (const std::bad_alloc&) {
            throw CountResourceError("not enough memory for the table of counts");
        }
        Tables.deadEnds = tables.deadEnds.value_or(DeadEndShare(budget.deadEnds, Threads));
        Tables.trials = tables.trials;
    }

    // Counts the subtrees; false when a tick gave the count up. The packings
    // once counted: Tally().
    bool Count(const std::vector<SearchSubtree>& subtrees, const Tick& tick)
    {
        for (const SearchSubtree& subtree : subtrees) {
            TreeShare += subtree.share;
        }
        Subtrees = static_cast<std::int64_t>(subtrees.size());
        Ticker ticker(tick, *this);
        std::vector<SearchSubtree> left;
        if (!CountAlone(subtrees, left, ticker)) {
            return false;
        }
        if (left.empty()) {
            return true;
        }
        const std::vector<SearchSubtree> split = SplitFurther(Layout, std::move(left), Workers);
        Subtrees = Alone.done + static_cast<std::int64_t>(split.size());
        SubtreeCount run(Layout, Weights, Tables, split, Workers);
        double running = 0;
        while (run.Running(kReportInterval)) {
            if (!ticker.Now(With(run.Now(running)), running)) {
                run.Stop();
                return false;
            }
        }
        run.Finish();
        Threaded = run.Now(running);
        return true;
    }

    // Where the count stands: on the calling thread and on the workers.
    CountTally Tally() const { return With(Threaded); }
    // The share of the whole tree the subtrees hold (1 for a whole count).
    double Share() const { return TreeShare; }
    std::int64_t SubtreesCounted() const { return Subtrees; }

private:
    // Calls the tick about every kReportInterval, with the share done kept
    // from going back.
    class Ticker {
    public:
        Ticker(const Tick& tick, const CountRun& run)
            : Tick_(tick)
            , Run(run)
            , Last(std::chrono::steady_clock::now())
            , Shown(run.TreeShare)
        {
        }
        bool Due() const { return std::chrono::steady_clock::now() - Last >= kReportInterval; }
        bool Now(const CountTally& tally, double running)
        {
            Last = std::chrono::steady_clock::now();
            return Tick_(tally, Run.Subtrees, Shown.Now(tally.doneShare, running));
        }

    private:
        const Tick& Tick_;
        const CountRun& Run;
        std::chrono::steady_clock::time_point Last;
        CountShare Shown;
    };

    // The workers' tally with the calling thread's added.
    CountTally With(CountTally threaded) const
    {
        if (!AddCount(threaded.packings, Alone.packings)) {
            throw std::overflow_error("more packings than a count holds");
        }
        threaded.done += Alone.done;
        threaded.doneShare += Alone.doneShare;
        threaded.nodes += Alone.nodes;
        return threaded;
    }

    // Counts the subtrees in turn on the calling thread, for AloneNodes nodes
    // (all of them when negative); what is left then into `left`: the nodes
    // of the subtree it was in that it had not entered, and the subtrees after
    // it.
    bool CountAlone(const std::vector<SearchSubtree>& subtrees, std::vector<SearchSubtree>& left, Ticker& ticker)
    {
        if (AloneNodes == 0) {
            left = subtrees;
            Workers = Threads;
            return true;
        }
        const std::unique_ptr<CountingSearch> search = CountingSearchFor(Layout, Weights, Tables, "the calling thread");
        for (std::size_t k = 0; k < subtrees.size(); ++k) {
            if (!search->Restart(subtrees[k].prefix)) {
                throw std::logic_error("a subtree of the split search is not a node of the search");
            }
            for (;;) {
                // A slice of s steps enters at most s nodes; past AloneNodes,
                // the threads are weighed again every AloneNodes steps.
                const auto nodesLeft = AloneNodes - static_cast<std::int64_t>(Alone.nodes);
                const bool ended = search->Advance(AloneNodes < 0 ? kSliceSteps
                                                       : std::min(nodesLeft > 0 ? nodesLeft : AloneNodes, kSliceSteps));
                Alone.nodes = search->NodesEntered(); // in every subtree so far
                if (ended) {
                    break;
                }
                if (AloneNodes >= 0 && Alone.nodes >= static_cast<std::uint64_t>(AloneNodes)
                    && (Workers = WorkersFor(Alone.doneShare + subtrees[k].share * search->Progress())) > 1) {
                    HandOver(*search, subtrees, k, left);
                    return true;
                }
                if (ticker.Due() && !ticker.Now(Alone, subtrees[k].share * search->Progress())) {
                    return false;
                }
            }
            CountNumber packings = 0;
            if (!search->Counted(packings) || !AddCount(Alone.packings, packings)) {
                throw std::overflow_error("more packings than a count holds");
            }
            ++Alone.done;
            Alone.doneShare += subtrees[k].share;
        }
        return true;
    }

    // The threads worth starting for the rest of a count that has entered
    // Alone.nodes in the `done` share of its subtrees: one per AloneNodes of
    // the nodes left, forecast at the pace so far, and at most Threads; a
    // count with fewer left goes on alone.
    int WorkersFor(double done) const
    {
        const double share = TreeShare > 0 ? std::clamp(done / TreeShare, 0.0, 1.0) : 1.0;
        if (share <= 0) {
            return Threads;
        }
        const double left = static_cast<double>(Alone.nodes) * (1 - share) / share;
        return static_cast<int>(std::min(left / static_cast<double>(AloneNodes), static_cast<double>(Threads)));
    }

    // The count of subtree k stopped partway: what it counted is kept, and
    // the nodes it has not entered, with the subtrees after it, are left; it
    // is done once they are.
    void HandOver(const CountingSearch& search, const std::vector<SearchSubtree>& subtrees, std::size_t k,
                  std::vector<SearchSubtree>& left)
    {
        CountNumber counted = 0;
        std::vector<std::vector<std::int32_t>> rest;
        std::vector<double> shares;
        if (!search.CountedSoFar(counted, rest, shares) || !AddCount(Alone.packings, counted)) {
            throw std::overflow_error("more packings than a count holds");
        }
        double restShare = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            left.push_back({std::move(rest[i]), shares[i] * subtrees[k].share});
            restShare += left.back().share;
        }
        ++Alone.done;
        Alone.doneShare += std::max(subtrees[k].share - restShare, 0.0);
        left.insert(left.end(), subtrees.begin() + static_cast<std::ptrdiff_t>(k) + 1, subtrees.end());
    }

    const PackingLayout& Layout;
    std::span<const std::uint8_t> Weights;
    const int Threads;
    const std::int64_t AloneNodes; // negative: every node
    int Workers = 1;               // the threads started for what the calling thread left
    CountingTables Tables;
    double TreeShare = 0;
    std::int64_t Subtrees = 0;
    CountTally Alone;    // counted on the calling thread
    CountTally Threaded; // counted on the workers, once they are done
};

// Whether a count's packings are likely to pass 32 bits, so that a count by
// frontiers takes more than one run (FrontierRuns): the packings counted so
// far already do, or random paths in the searched layout, each packing there
// standing for about as many as the `symmetries` that reduce it, find them
// likely to. Paths seldom end in a packing, so they take many.
bool LikelyWraps(const PackingLayout& layout, int symmetries, CountNumber counted)
{
    constexpr double kWrap = 4294967296.0;
    constexpr int kPaths = 10000;
    if (counted >= static_cast<CountNumber>(kWrap)) {
        return true;
    }
    return MakePackingSearch(layout)->EstimateTree(kPaths, 1).packings * std::max(symmetries, 1) >= kWrap;
}

PackingCount Count(const QuiloPattern& pattern, const Polyominoes& pieces, std::optional<CountPart> part,
                   int threads, const std::function<void(const CountProgress&)>& report, const CountTables& tables)
{
    // Only the turns and mirror images that map the set onto itself turn a
    // packing into another packing of the set.
    const int boxSymmetries = BoxSymmetry(pattern).Count();
    const BoxSymmetry kept(pattern, SymmetriesOfSet(pieces));
    if (std::optional<NoPackingProof> proof = FindNoPackingProof(pattern, pieces)) {
        report({0, 0, 0, 1.0});
        PackingCount none{0, 0, kept.Count(), boxSymmetries, std::move(proof->reason), {}};
        for (int s = 0; s + 1 < kept.Count(); ++s) {
            none.fixed.push_back({kept.TransformOf(s), 0});
        }
        return none;
    }
    // The box's narrowest image that the set allows, and a symmetric box only for
    // its packings up to its symmetries. Every part of a count splits this same tree.
    const SearchedImage searched(pattern, pieces, FastestOrientation(pattern, pieces), true);
    const std::vector<std::uint8_t> weights = PlacementWeights(*searched.layout, searched.reduction);
    threads = std::max(threads, 1);
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // A part takes the method that a short count on one thread forecasts, the
    // same on every machine; a whole count starts with the search and goes by
    // the box's frontiers once the search has run past kQuickCountSteps nodes,
    // where the frontiers are few enough (CountMethod.h).
    std::unique_ptr<FrontierPlan> frontiers;
    if (part && !tables.packings) {
        frontiers = ChooseCountMethod(*searched.layout, weights, searched.WholeLayout()).plan;
    }
    PackingCount count{0, 0, kept.Count(), boxSymmetries, {}, {}};
    CountProgress last{0, 0, 1, 0.0};
    std::function<void()> reportEnd;
    std::optional<CountRun> run;
    std::optional<CountEstimate> estimate;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!frontiers) {
        const std::vector<SearchSubtree> subtrees
            = part ? SplitForPart(*searched.layout, part->part, part->parts, threads) : std::vector<SearchSubtree>(1);
        double treeShare = 0;
        for (const SearchSubtree& subtree : subtrees) {
            treeShare += subtree.share;
        }
        estimate.emplace(*searched.layout, treeShare);
        // The frontiers' plan, asked for once: made on a thread of its own
        // while the search goes on, which it stops if there is one. Where the
        // search's threads are so many that the plan's thread would get less
        // than half a core (1024 threads on 15 cores took 65 s, 15 take 5),
        // the search stops for the plan and, where there is none, starts
        // again; as many threads as cores lose nothing so.
        bool asked = part.has_value() || tables.packings.has_value();
        bool planFirst = false;
        std::future<std::unique_ptr<FrontierPlan>> planning;
        const auto progress = [&](const CountTally& now, std::int64_t parts, double share) {
            last = {now.packings, now.done, parts, std::max(share, last.share),
                    estimate->Update(seconds(), share, now.nodes)};
            report(last);
            if (!asked && now.nodes >= static_cast<std::uint64_t>(kQuickCountSteps)) {
                asked = true;
                if (threads >= 2 * cores) {
                    planFirst = true;
                    return false;
                }
                try {
                    planning = std::async(std::launch::async, [&searched] { return FrontierPlan::Make(searched.WholeLayout(), WholeCountFrontierLimits()); });
                } catch (const std::system_error&) {
                    // No thread for the plan: the search counts alone.
                }
            }
            if (planning.valid() && planning.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                try {
                    frontiers = planning.get();
                } catch (const std::bad_alloc&) {
                    // No room for the plan: the search counts alone.
                }
                return frontiers == nullptr;
            }
            return true;
        };
        progress({}, static_cast<std::int64_t>(subtrees.size()), 0);
        for (;;) {
            run.emplace(*searched.layout, weights, tables, threads);
            if (run->Count(subtrees, progress)) {
                // A plan made as the search ended is not needed.
                frontiers.reset();
                count.packings = run->Tally().packings;
                reportEnd = [&] {
                    const CountTally done = run->Tally();
                    report({done.packings, done.done, run->SubtreesCounted(), 1.0,
                            estimate->Update(seconds(), 1.0, done.nodes)});
                };
                break;
            }
            run.reset();
            if (!planFirst) {
                break; // stopped for the plan made beside it
            }
            planFirst = false;
            try {
                frontiers = FrontierPlan::Make(searched.WholeLayout(), WholeCountFrontierLimits());
            } catch (const std::bad_alloc&) {
                // No room for the plan: the search counts alone.
            }
            if (frontiers) {
                break;
            }
        }
    }
    if (frontiers) {
        count.scheme = CountScheme::Frontiers;
        const auto frontierStart = std::chrono::steady_clock::now();
        const double before = seconds();
        // The share shown never goes back from where the search left it, nor
        // when the first run shows that more are needed.
        double shownShare = last.share;
        const std::int64_t parts = std::max<std::int64_t>(last.parts, 1);
        // The threads meet after every first free cell, so threads beyond the
        // cores only wait for one another (1024 of them on 15 cores took 65 s
        // where 15 take 5).
        const int frontierThreads = std::min(threads, cores);
        const int runs = FrontierRuns(frontiers->Info(), LikelyWraps(*searched.layout, kept.Count(), last.packings));
        try {
            count.packings = frontiers->Count(part ? part->part : 1, part ? part->parts : 1, frontierThreads, [&](double share) {
                const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frontierStart).count();
                shownShare = std::max(shownShare, share);
                // The whole count's seconds: the search's before, and the
                // frontiers' at their pace so far.
                report({0, 0, parts, shownShare, spent >= 10 && share > 0 && share < 1 ? before + spent / share : -1.0});
            }, runs);
        } catch (const std::bad_alloc&) {
            throw CountResourceError("not enough memory for the counts of the box's frontiers");
        } catch (const std::system_error& error) {
            throw CountResourceError("the system would not start the threads of the count by frontiers ("
                                     + error.code().message() + ")");
        }
        reportEnd = [&report, &count, parts] { report({count.packings, parts, parts, 1.0}); };
    }
    try {
        count.fixed = CountFixedPackings(pattern, pieces, part ? part->part : 1, part ? part->parts : 1, tables.fixed);
    } catch (const std::bad_alloc&) {
        throw CountResourceError("not enough memory for the table of the packings that the symmetries keep");
    }
    if (!part && !ClassesOf(count.packings, count.fixed, count.symmetries, count.distinct)) {
        throw std::logic_error("the packings kept by the symmetries do not add up to whole classes");
    }
    reportEnd();
    return count;
}

} // namespace

PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report, const CountTables& tables)
{
    return Count(pattern, pieces, std::nullopt, threads, report, tables);
}

PackingCount CountPackingsPart(const QuiloPattern& pattern, const Polyominoes& pieces, CountPart part, int threads,
                               const std::function<void(const CountProgress&)>& report, const CountTables& tables)
{
    if (part.parts < 1 || part.parts > kMaxCountParts || part.part < 1 || part.part > part.parts) {
        throw std::invalid_argument("a count is split into 1 to " + std::to_string(kMaxCountParts)
                                    + " parts, numbered from 1");
    }
    return Count(pattern, pieces, part, threads, report, tables);
}

CountTrial TryCount(const QuiloPattern& pattern, const Polyominoes& pieces, int threads, double trialSeconds)
{
    using Clock = std::chrono::steady_clock;
    if (std::optional<NoPackingProof> proof = FindNoPackingProof(pattern, pieces)) {
        return {true, 0, 0, 0, std::move(proof->reason)};
    }
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    // The count's own tree, counted as the count counts it, so that the trial
    // runs at the count's own pace on its threads.
    const SearchedImage searched(pattern, pieces, FastestOrientation(pattern, pieces), true);
    const std::vector<std::uint8_t> weights = PlacementWeights(*searched.layout, searched.reduction);
    CountRun run(*searched.layout, weights, CountTables{}, threads);
    CountTally last;
    double lastShare = 0;
    const bool counted = run.Count(std::vector<SearchSubtree>(1), [&](const CountTally& now, std::int64_t, double share) {
        last = now;
        lastShare = share;
        // However slowly the threads go, they enter kLeastTrialNodes nodes.
        return elapsed() < trialSeconds || now.nodes < kLeastTrialNodes;
    });
    CountTrial trial;
    trial.seconds = elapsed();
    if (counted) {
        trial.counted = true;
        trial.packings = run.Tally().packings;
        return trial;
    }
    // The count goes by the search until it has entered kQuickCountSteps
    // nodes, at the trial's pace, and then, where the box has a plan, by
    // frontiers (CountMethod.h): the plan's time, measured here, and its
    // additions, in as many runs as its packings need.
    const double rate = static_cast<double>(std::max<std::uint64_t>(last.nodes, 1)) / std::max(trial.seconds, 1e-3);
    const double searching = std::max(trial.seconds, static_cast<double>(kQuickCountSteps) / rate);
    const double planStart = elapsed();
    if (const std::unique_ptr<FrontierPlan> plan = FrontierPlan::Make(searched.WholeLayout(), WholeCountFrontierLimits())) {
        const bool wraps = LikelyWraps(*searched.layout, BoxSymmetry(pattern, SymmetriesOfSet(pieces)).Count(), last.packings);
        trial.estimatedSeconds = searching + (elapsed() - planStart)
            + FrontierSeconds(plan->Info(), FrontierRuns(plan->Info(), wraps), threads);
        return trial;
    }
    CountEstimate estimate(*searched.layout, run.Share());
    const int paths = CountEstimate::TrialPaths(last.nodes, searched.layout->PieceCount());
    trial.estimatedSeconds = trial.seconds + estimate.SecondsLeft(trial.seconds, lastShare, last.nodes, paths, 1);
    return trial;
}

std::int64_t CountPartSubtrees(const QuiloPattern& pattern, const Polyominoes& pieces, std::int64_t parts)
{
    if (FindNoPackingProof(pattern, pieces)) {
        return 0;
    }
    return PartSplitSize(*SearchedImage(pattern, pieces, FastestOrientation(pattern, pieces)).layout, parts);
}

bool ClassesOf(CountNumber packings, const std::vector<FixedPackings>& fixed, int symmetries, CountNumber& classes)
{
    CountNumber total = packings;
    for (const FixedPackings& kept : fixed) {
        if (!AddCount(total, kept.packings)) {
            return false;
        }
    }
    const auto group = static_cast<CountNumber>(std::max(symmetries, 1));
    if (total % group != 0) {
        return false;
    }
    classes = total / group;
    return true;
}
