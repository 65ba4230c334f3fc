// Counting packings on several threads: the nodes at the first levels of the
// search tree (SearchSplit.h) are counted to their ends by whichever thread is
// free, each thread with its own table of counts; then the packings each
// symmetry keeps, for the classes.
#include "engine/counting/PackingCount.h"

#include "engine/counting/SearchSplit.h"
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
#include <optional>
#include <span>
#include <stdexcept>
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
};

struct SharedCount {
    explicit SharedCount(int threads)
        : running(static_cast<std::size_t>(threads))
    {
    }

    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::mutex mutex;
    std::condition_variable subtreeDone;
    std::exception_ptr failure;
    CountNumber packings = 0; // under the mutex
    double doneShare = 0;     // the shares of the subtrees done; under the mutex
    std::vector<RunningSubtree> running;
};

void CountSubtrees(const PackingLayout& layout, std::span<const std::uint8_t> weights, const CountTables& tables,
                   const std::vector<SearchSubtree>& subtrees, SharedCount& shared, RunningSubtree& running)
{
    try {
        const std::unique_ptr<CountingSearch> search
            = MakeCountingSearch(layout, weights, tables.packings, tables.trials);
        for (std::size_t k = shared.next++; k < subtrees.size(); k = shared.next++) {
            if (!search->Restart(subtrees[k].prefix)) {
                throw std::logic_error("a subtree of the split search is not a node of the search");
            }
            running.progress = 0;
            running.share = subtrees[k].share;
            while (!search->Advance(kSliceSteps)) {
                running.progress.store(search->Progress(), std::memory_order_relaxed);
            }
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

using Splitter = std::vector<SearchSubtree> (*)(const PackingLayout& layout, CountPart part, int threads);

PackingCount Count(const QuiloPattern& pattern, const Polyominoes& pieces, CountPart part, Splitter split,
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
    const SearchedImage searched(pattern, pieces, FastestOrientation(pattern, pieces));
    const std::vector<std::uint8_t> weights = PlacementWeights(*searched.layout, searched.reduction);
    threads = std::max(threads, 1);
    const std::vector<SearchSubtree> subtrees = split(*searched.layout, part, threads);

    threads = static_cast<int>(std::min(subtrees.size(), static_cast<std::size_t>(threads)));
    SharedCount shared(threads);
    double allShares = 0;
    for (const SearchSubtree& subtree : subtrees) {
        allShares += subtree.share;
    }
    // The subtrees done and the estimates inside the running ones, each weighed
    // by its subtree's share; never less than shown before.
    double shownShare = 0;
    const auto progress = [&] {
        CountNumber packings = 0;
        {
            const std::lock_guard lock(shared.mutex);
            double done = shared.doneShare;
            for (const RunningSubtree& running : shared.running) {
                done += running.share.load() * running.progress.load();
            }
            shownShare = std::max(shownShare, allShares > 0 ? std::min(done / allShares, 1.0) : 1.0);
            packings = shared.packings;
        }
        report({packings, shared.done.load(), static_cast<std::int64_t>(subtrees.size()), shownShare});
    };
    progress();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(CountSubtrees, std::cref(*searched.layout), std::span<const std::uint8_t>(weights),
                             std::cref(tables), std::cref(subtrees), std::ref(shared),
                             std::ref(shared.running[static_cast<std::size_t>(t)]));
    }
    {
        std::unique_lock lock(shared.mutex);
        while (shared.done < static_cast<std::int64_t>(subtrees.size()) && !shared.failure) {
            shared.subtreeDone.wait_for(lock, kReportInterval);
            lock.unlock();
            progress();
            lock.lock();
        }
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (shared.failure) {
        std::rethrow_exception(shared.failure);
    }
    PackingCount count{shared.packings, 0, kept.Count(), boxSymmetries, {}, {}};
    count.fixed = CountFixedPackings(pattern, pieces, part.part, part.parts, tables.fixed);
    if (part.parts == 1 && !ClassesOf(count.packings, count.fixed, count.symmetries, count.distinct)) {
        throw std::logic_error("the packings kept by the symmetries do not add up to whole classes");
    }
    shownShare = 1;
    progress();
    return count;
}

} // namespace

PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report, const CountTables& tables)
{
    return Count(
        pattern, pieces, {}, [](const PackingLayout& layout, CountPart, int threads) { return SplitForThreads(layout, threads); },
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
        pattern, pieces, part,
        [](const PackingLayout& layout, CountPart part, int threads) {
            return SplitForPart(layout, part.part, part.parts, threads);
        },
        threads, report, tables);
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
