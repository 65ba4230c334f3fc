// Counting packings on several threads: the nodes at the first levels of the
// search tree (SearchSplit.h) are searched to their ends by whichever thread is
// free.
#include "engine/PackingCount.h"

#include "engine/BoxSymmetry.h"
#include "engine/PackingLabels.h"
#include "engine/PackingProofs.h"
#include "engine/PackingSearch.h"
#include "engine/PieceSetSymmetry.h"
#include "engine/QuiloBox.h"
#include "engine/SearchOrientation.h"
#include "engine/SearchedImage.h"
#include "engine/SearchSplit.h"
#include "engine/SymmetryReduction.h"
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
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kReportInterval{100};
// Steps between two updates of a running subtree's progress.
constexpr std::int64_t kSliceSteps = 1 << 16;

// What a packing the search finds adds to the count: itself, or, when the
// search is reduced by the box's symmetries (SymmetryReduction.h), the
// packings it stands for; and whether it is the one of its class that counts
// as distinct: the first among its images under the symmetries that keep the
// reduced piece's place, as every other packing of its class with that piece
// there is one of those images.
class Tally {
public:
    Tally(const QuiloPattern& pattern, const QuiloBox& box, const Polyominoes& pieces,
          const SymmetryReduction& reduction)
        : Labeller(box, pieces)
        , Set(SymmetriesOfSet(pieces))
        , Whole(pattern, Set)
        , Reduction(reduction)
        , Kept(std::size_t{1} << kGridTransforms)
    {
        for (const SymmetryReduction::Orbit& orbit : reduction.Places()) {
            if (!Kept[orbit.stabiliser]) {
                Kept[orbit.stabiliser] = std::make_unique<BoxSymmetry>(pattern, Set, orbit.stabiliser);
            }
        }
    }

    std::size_t CellCount() const { return Labeller.CellCount(); }
    int Symmetries() const { return Whole.Count(); }

    void Add(const PackingSearch& search, std::vector<std::int32_t>& labels, std::vector<std::int32_t>& scratch,
             std::uint64_t& packings, std::uint64_t& distinct) const
    {
        for (int i = 0; i < search.PathLength(); ++i) {
            Labeller.Lay(search.PathPlacement(i), search.PathAnchor(i), labels);
        }
        if (!Reduction.Active()) {
            ++packings;
            distinct += Whole.IsFirstOfItsImages(labels, scratch) ? 1 : 0;
            return;
        }
        const SymmetryReduction::Orbit& orbit = Reduction.OrbitOf(search);
        packings += static_cast<std::uint64_t>(orbit.images);
        distinct += Kept[orbit.stabiliser]->IsFirstOfItsImages(labels, scratch) ? 1 : 0;
    }

private:
    PackingLabels Labeller;
    SetSymmetries Set;
    BoxSymmetry Whole;
    const SymmetryReduction& Reduction;
    std::vector<std::unique_ptr<BoxSymmetry>> Kept; // per stabiliser of a place of the reduced piece
};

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
    std::atomic<std::uint64_t> packings{0};
    std::atomic<std::uint64_t> distinct{0};
    std::mutex mutex;
    std::condition_variable subtreeDone;
    std::exception_ptr failure;
    double doneShare = 0; // the shares of the subtrees done; under the mutex
    std::vector<RunningSubtree> running;
};

void CountSubtrees(const PackingLayout& layout, const Tally& tally, const std::vector<SearchSubtree>& subtrees,
                   SharedCount& shared, RunningSubtree& running)
{
    try {
        const std::unique_ptr<PackingSearch> search = MakePackingSearch(layout);
        std::vector<std::int32_t> labels(tally.CellCount());
        std::vector<std::int32_t> scratch(tally.CellCount());
        for (std::size_t k = shared.next++; k < subtrees.size(); k = shared.next++) {
            if (!search->Restart(subtrees[k].prefix)) {
                throw std::logic_error("a subtree of the split search is not a node of the search");
            }
            running.progress = 0;
            running.share = subtrees[k].share;
            std::uint64_t packings = 0;
            std::uint64_t distinct = 0;
            for (PackingSearch::Outcome outcome = search->Advance(kSliceSteps);
                 outcome != PackingSearch::Outcome::Exhausted; outcome = search->Advance(kSliceSteps)) {
                running.progress.store(search->Progress(), std::memory_order_relaxed);
                if (outcome != PackingSearch::Outcome::Found) {
                    continue;
                }
                tally.Add(*search, labels, scratch, packings, distinct);
                // Keep the shown count moving on subtrees that hold many packings.
                if (packings >= 4096) {
                    shared.packings += packings;
                    shared.distinct += distinct;
                    packings = 0;
                    distinct = 0;
                }
            }
            shared.packings += packings;
            shared.distinct += distinct;
            {
                const std::lock_guard lock(shared.mutex);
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
                   int threads, const std::function<void(const CountProgress&)>& report)
{
    // Only the turns and mirror images that map the set onto itself turn a
    // packing into another packing of the set.
    const int boxSymmetries = BoxSymmetry(pattern).Count();
    if (std::optional<NoPackingProof> proof = FindNoPackingProof(pattern, pieces)) {
        report({0, 0, 0, 1.0});
        return {0, 0, BoxSymmetry(pattern, SymmetriesOfSet(pieces)).Count(), boxSymmetries, std::move(proof->reason)};
    }
    // The box's narrowest image that the set allows, and a symmetric box only for
    // its packings up to its symmetries. Every part of a count splits this same tree.
    const SearchedImage searched(pattern, pieces, FastestOrientation(pattern, pieces));
    const Tally tally(*searched.pattern, searched.board, pieces, searched.reduction);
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
        {
            const std::lock_guard lock(shared.mutex);
            double done = shared.doneShare;
            for (const RunningSubtree& running : shared.running) {
                done += running.share.load() * running.progress.load();
            }
            shownShare = std::max(shownShare, allShares > 0 ? std::min(done / allShares, 1.0) : 1.0);
        }
        report({shared.packings.load(), shared.done.load(), static_cast<std::int64_t>(subtrees.size()), shownShare});
    };
    progress();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(CountSubtrees, std::cref(*searched.layout), std::cref(tally), std::cref(subtrees),
                             std::ref(shared), std::ref(shared.running[static_cast<std::size_t>(t)]));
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
    shownShare = 1;
    progress();
    return {shared.packings.load(), shared.distinct.load(), tally.Symmetries(), boxSymmetries, {}};
}

} // namespace

PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report)
{
    return Count(
        pattern, pieces, {}, [](const PackingLayout& layout, CountPart, int threads) { return SplitForThreads(layout, threads); },
        threads, report);
}

PackingCount CountPackingsPart(const QuiloPattern& pattern, const Polyominoes& pieces, CountPart part, int threads,
                               const std::function<void(const CountProgress&)>& report)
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
        threads, report);
}

std::int64_t CountPartSubtrees(const QuiloPattern& pattern, const Polyominoes& pieces, std::int64_t parts)
{
    if (FindNoPackingProof(pattern, pieces)) {
        return 0;
    }
    return PartSplitSize(*SearchedImage(pattern, pieces, FastestOrientation(pattern, pieces)).layout, parts);
}
