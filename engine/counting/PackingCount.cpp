// Counting packings on several threads: the nodes at the first levels of the
// search tree (SearchSplit.h) are counted to their ends by whichever thread is
// free, each thread with its own table of counts, the tables sharing one
// budget (CountMemory.h); then the packings each symmetry keeps, for the
// classes.
#include "engine/counting/PackingCount.h"

#include "engine/counting/CountEstimate.h"
#include "engine/counting/CountMemory.h"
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

struct SharedCount {
    explicit SharedCount(int threads)
        : running(static_cast<std::size_t>(threads))
    {
    }

    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false}; // the count is given up: every thread leaves at once
    std::mutex mutex;
    std::condition_variable subtreeDone;
    std::exception_ptr failure;
    CountNumber packings = 0; // under the mutex
    double doneShare = 0;     // the shares of the subtrees done; under the mutex
    std::vector<RunningSubtree> running;
};

std::string ThreadOf(std::size_t thread, std::size_t threads)
{
    return "thread " + std::to_string(thread + 1) + " of " + std::to_string(threads);
}

// Counts subtrees on thread `thread` of the count, with tables of the sizes
// given.
void CountSubtrees(const PackingLayout& layout, std::span<const std::uint8_t> weights, CountingTables tables,
                   const std::vector<SearchSubtree>& subtrees, SharedCount& shared, std::size_t thread)
{
    RunningSubtree& running = shared.running[thread];
    try {
        std::unique_ptr<CountingSearch> search;
        try {
            search = MakeCountingSearch(layout, weights, tables);
        } catch (const std::bad_alloc&) {
            throw CountResourceError("not enough memory for the search tables of "
                                     + ThreadOf(thread, shared.running.size()));
        }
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

// The subtrees of a split count, counted on worker threads, each thread with
// its own table of counts or none, all of them within one budget. Given up, and
// its threads joined, when it goes out of scope before Finish.
class SubtreeCount {
public:
    SubtreeCount(const PackingLayout& layout, std::span<const std::uint8_t> weights, const CountTables& tables,
                 const std::vector<SearchSubtree>& subtrees, int threads)
        : Subtrees(subtrees)
        , Shared(static_cast<int>(std::min(subtrees.size(), static_cast<std::size_t>(std::max(threads, 1)))))
    {
        const std::size_t workers = Shared.running.size();
        const CountMemory budget = CountMemoryBudget(PhysicalMemoryBytes());
        const std::vector<std::size_t> tableBytes = tables.packings
            ? std::vector<std::size_t>(workers, *tables.packings)
            : ShareCountMemory(budget.counts, static_cast<int>(workers));
        const std::size_t deadEndBytes = tables.deadEnds.value_or(DeadEndShare(budget.deadEnds, static_cast<int>(workers)));
        for (const SearchSubtree& subtree : subtrees) {
            AllShares += subtree.share;
        }
        Shown = CountShare(AllShares);
        // A thread the system would not start: the ones started leave first.
        const auto giveUp = [&](const std::string& why) {
            Shared.stop = true;
            Join();
            throw CountResourceError(why);
        };
        for (std::size_t thread = 0; thread < workers; ++thread) {
            try {
                Workers.emplace_back(CountSubtrees, std::cref(layout), weights,
                                     CountingTables{tableBytes[thread], deadEndBytes, tables.trials},
                                     std::cref(Subtrees), std::ref(Shared), thread);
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

    // The share of the search tree that the subtrees hold.
    double TreeShare() const { return AllShares; }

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

    struct Snapshot {
        CountNumber packings = 0; // in the subtrees done
        double share = 0;         // of the subtrees' tree, never less than before
        std::uint64_t nodes = 0;  // entered on every thread
    };
    Snapshot Now()
    {
        Snapshot now;
        const std::lock_guard lock(Shared.mutex);
        double inside = 0;
        for (const RunningSubtree& running : Shared.running) {
            inside += running.share.load() * running.progress.load();
            now.nodes += running.nodes.load(std::memory_order_relaxed);
        }
        now.share = Shown.Now(Shared.doneShare, inside);
        now.packings = Shared.packings;
        return now;
    }
    std::int64_t SubtreesDone() const { return Shared.done.load(); }

    // Waits for every subtree to be counted; their packings. Rethrows a
    // thread's failure.
    CountNumber Finish()
    {
        Join();
        if (Shared.failure) {
            std::rethrow_exception(Shared.failure);
        }
        return Shared.packings;
    }

    // Gives the count up, once the threads have left their subtrees. Rethrows
    // a thread's failure.
    void Stop()
    {
        Shared.stop = true;
        Join();
        if (Shared.failure) {
            std::rethrow_exception(Shared.failure);
        }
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
    double AllShares = 0;
    CountShare Shown{0};
    std::vector<std::thread> Workers;
};

using Splitter = std::vector<SearchSubtree> (*)(const PackingLayout& layout, CountPart part, int threads);

// `asPart`: a part of a count, even the one part of one, whose method must
// be the same on every machine.
PackingCount Count(const QuiloPattern& pattern, const Polyominoes& pieces, CountPart part, bool asPart, Splitter split,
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
    // A part takes the method that a short count on one thread forecasts, the
    // same on every machine; a whole count starts with the search, on its
    // threads, and goes by the box's frontiers once the search has run past as
    // many nodes, where the frontiers are few enough (CountMethod.h).
    std::unique_ptr<FrontierPlan> frontiers;
    if (asPart && !tables.packings) {
        frontiers = ChooseCountMethod(*searched.layout, weights, searched.WholeLayout()).plan;
    }
    PackingCount count{0, 0, kept.Count(), boxSymmetries, {}, {}};
    const std::vector<SearchSubtree> subtrees = frontiers ? std::vector<SearchSubtree>{} : split(*searched.layout, part, threads);
    const auto parts = frontiers ? std::int64_t{1} : static_cast<std::int64_t>(subtrees.size());
    // The first report comes before any thread starts, so it always says that
    // nothing is counted yet.
    report({0, 0, parts, 0.0});
    std::function<void(bool)> progress;
    // The share shown never goes back, also when the search starts again.
    double shown = 0;
    const auto reportUp = [&report, &shown](CountProgress now) {
        now.share = std::max(now.share, shown);
        shown = now.share;
        report(now);
    };
    if (!frontiers) {
        std::shared_ptr<SubtreeCount> run;
        const auto startSearch = [&] {
            run = std::make_shared<SubtreeCount>(*searched.layout, weights, tables, subtrees, threads);
            const auto start = std::chrono::steady_clock::now();
            auto estimate = std::make_shared<CountEstimate>(*searched.layout, run->TreeShare());
            progress = [&reportUp, run, estimate, start, parts](bool ended) {
                const SubtreeCount::Snapshot now = run->Now();
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const double share = ended ? 1.0 : now.share;
                reportUp({now.packings, run->SubtreesDone(), parts, share, estimate->Update(seconds, share, now.nodes)});
            };
        };
        startSearch();
        bool asked = asPart || tables.packings.has_value();
        while (run->Running(kReportInterval)) {
            progress(false);
            if (!asked && run->Now().nodes >= static_cast<std::uint64_t>(kQuickCountSteps)) {
                // On one or two threads the search goes on while the plan is
                // made, and stops only if there is one (16 hexominoes in 12 x
                // 8 have none, and lose nothing); on more, so many threads
                // would search in vain for the plan's time that they stop
                // first, and where there is no plan, the search starts again.
                asked = true;
                const bool stopFirst = threads > 2;
                if (stopFirst) {
                    run->Stop();
                }
                frontiers = FrontierPlan::Make(searched.WholeLayout());
                if (frontiers) {
                    if (!stopFirst) {
                        run->Stop();
                    }
                    break;
                }
                if (stopFirst) {
                    startSearch();
                }
            }
        }
        if (!frontiers) {
            progress(false);
            count.packings = run->Finish();
        }
    }
    if (frontiers) {
        const auto start = std::chrono::steady_clock::now();
        count.scheme = CountScheme::Frontiers;
        try {
            count.packings = frontiers->Count(part.part, part.parts, threads, [&](double share) {
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                reportUp({0, 0, parts, share, seconds >= 10 && share > 0 && share < 1 ? seconds / share : -1.0});
            });
        } catch (const std::bad_alloc&) {
            throw CountResourceError("not enough memory for the counts of the box's frontiers");
        } catch (const std::system_error& error) {
            throw CountResourceError("the system would not start the threads of the count by frontiers ("
                                     + error.code().message() + ")");
        }
        progress = [&reportUp, &count, parts](bool ended) {
            reportUp({count.packings, ended ? parts : 0, parts, ended ? 1.0 : 0.0});
        };
    }
    try {
        count.fixed = CountFixedPackings(pattern, pieces, part.part, part.parts, tables.fixed);
    } catch (const std::bad_alloc&) {
        throw CountResourceError("not enough memory for the table of the packings that the symmetries keep");
    }
    if (part.parts == 1 && !ClassesOf(count.packings, count.fixed, count.symmetries, count.distinct)) {
        throw std::logic_error("the packings kept by the symmetries do not add up to whole classes");
    }
    progress(true);
    return count;
}

} // namespace

PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report, const CountTables& tables)
{
    return Count(
        pattern, pieces, {}, false, [](const PackingLayout& layout, CountPart, int threads) { return SplitForThreads(layout, threads); },
        threads, report, tables);
}

PackingCount CountPackingsPart(const QuiloPattern& pattern, const Polyominoes& pieces, CountPart part, int threads,
                               const std::function<void(const CountProgress&)>& report, const CountTables& tables)
{
    if (part.parts < 1 || part.parts > kMaxCountParts || part.part < 1 || part.part > part.parts) {
        throw std::invalid_argument("a count is split into 1 to " + std::to_string(kMaxCountParts)
                                    + " parts, numbered from 1");
    }
    return Count(
        pattern, pieces, part, true,
        [](const PackingLayout& layout, CountPart part, int threads) {
            return SplitForPart(layout, part.part, part.parts, threads);
        },
        threads, report, tables);
}

CountTrial TryCount(const QuiloPattern& pattern, const Polyominoes& pieces, int threads, double trialSeconds)
{
    using Clock = std::chrono::steady_clock;
    if (std::optional<NoPackingProof> proof = FindNoPackingProof(pattern, pieces)) {
        return {true, 0, 0, 0, std::move(proof->reason)};
    }
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    // The count's own tree, split as the count splits it, so that the trial
    // runs at the count's own pace on its threads.
    const SearchedImage searched(pattern, pieces, FastestOrientation(pattern, pieces), true);
    const std::vector<std::uint8_t> weights = PlacementWeights(*searched.layout, searched.reduction);
    const std::vector<SearchSubtree> subtrees = SplitForThreads(*searched.layout, std::max(threads, 1));
    const CountTables tables;
    SubtreeCount run(*searched.layout, weights, tables, subtrees, threads);
    // However slowly the threads go, they enter kLeastTrialNodes nodes.
    while ((elapsed() < trialSeconds || run.Now().nodes < kLeastTrialNodes) && run.Running(kReportInterval)) {
    }
    CountTrial trial;
    const SubtreeCount::Snapshot now = run.Now();
    trial.seconds = elapsed();
    if (run.SubtreesDone() == static_cast<std::int64_t>(subtrees.size())) {
        trial.counted = true;
        trial.packings = run.Finish();
        return trial;
    }
    run.Stop();
    // A count that goes by frontiers (CountMethod.h) takes about the time of
    // its plan's additions.
    if (const std::unique_ptr<FrontierPlan> plan = FrontierPlan::Make(searched.WholeLayout())) {
        trial.estimatedSeconds = elapsed() + plan->Info().work * kFrontierSecondsPerEntry;
        return trial;
    }
    CountEstimate estimate(*searched.layout, run.TreeShare());
    // At least 100 paths, however few nodes the trial entered, for an estimate
    // worth printing once.
    const int paths = std::max(100, EstimateSchedule::PathsFor(now.nodes, searched.layout->PieceCount()));
    trial.estimatedSeconds = trial.seconds + estimate.SecondsLeft(trial.seconds, now.share, now.nodes, paths, 1);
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
