// Counting packings on several threads: the nodes at the first levels of the
// search tree become parts, each searched to its end by whichever thread is free.
#include "engine/PackingCount.h"

#include "engine/BoxSymmetry.h"
#include "engine/PackingLabels.h"
#include "engine/PackingProofs.h"
#include "engine/PackingSearch.h"
#include "engine/PieceSetSymmetry.h"
#include "engine/QuiloBox.h"
#include "engine/SearchOrientation.h"
#include "engine/SymmetryReduction.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Prefix = std::vector<std::int32_t>;

constexpr std::chrono::milliseconds kReportInterval{100};
// Enough parts per thread that threads finishing early find more work.
constexpr std::size_t kPartsPerThread = 32;
constexpr int kMaxSplitDepth = 6;
constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();
// Steps between two updates of a running part's progress.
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

// A node of the search tree whose subtree is counted on its own, with the share
// of the whole tree the progress estimate gives it.
struct Part {
    Prefix prefix;
    double share = 1;
};

std::vector<Part> NodesAtDepth(const PackingLayout& layout, int depth)
{
    const std::unique_ptr<PackingSearch> search = MakePackingSearch(layout);
    search->SetDepthLimit(depth);
    std::vector<Part> nodes;
    while (search->Advance(kUnlimited) == PackingSearch::Outcome::Found) {
        Part& part = nodes.emplace_back();
        for (int i = 0; i < search->PathLength(); ++i) {
            part.prefix.push_back(search->PathPlacement(i));
        }
        part.share = search->PathShare();
    }
    return nodes;
}

// The nodes of the shallowest level that gives every thread enough parts.
std::vector<Part> SplitSearch(const PackingLayout& layout, int threads)
{
    std::vector<Part> parts{Part{}};
    const std::size_t wanted = kPartsPerThread * static_cast<std::size_t>(threads);
    for (int depth = 1; depth < layout.PieceCount() && depth <= kMaxSplitDepth && parts.size() < wanted; ++depth) {
        parts = NodesAtDepth(layout, depth);
    }
    return parts;
}

// What one thread is counting: the share of its part and how far into it it is.
struct RunningPart {
    std::atomic<double> share{0};
    std::atomic<double> progress{0};
};

struct SharedCount {
    explicit SharedCount(int threads)
        : running(static_cast<std::size_t>(threads))
    {
    }

    std::atomic<std::size_t> nextPart{0};
    std::atomic<std::int64_t> partsDone{0};
    std::atomic<std::uint64_t> packings{0};
    std::atomic<std::uint64_t> distinct{0};
    std::mutex mutex;
    std::condition_variable partDone;
    std::exception_ptr failure;
    double doneShare = 0; // the shares of the parts done; under the mutex
    std::vector<RunningPart> running;
};

void CountParts(const PackingLayout& layout, const Tally& tally, const std::vector<Part>& parts, SharedCount& shared,
                RunningPart& running)
{
    try {
        const std::unique_ptr<PackingSearch> search = MakePackingSearch(layout);
        std::vector<std::int32_t> labels(tally.CellCount());
        std::vector<std::int32_t> scratch(tally.CellCount());
        for (std::size_t part = shared.nextPart++; part < parts.size(); part = shared.nextPart++) {
            if (!search->Restart(parts[part].prefix)) {
                throw std::logic_error("a part of the split search is not a node of the search");
            }
            running.progress = 0;
            running.share = parts[part].share;
            std::uint64_t packings = 0;
            std::uint64_t distinct = 0;
            for (PackingSearch::Outcome outcome = search->Advance(kSliceSteps);
                 outcome != PackingSearch::Outcome::Exhausted; outcome = search->Advance(kSliceSteps)) {
                running.progress.store(search->Progress(), std::memory_order_relaxed);
                if (outcome != PackingSearch::Outcome::Found) {
                    continue;
                }
                tally.Add(*search, labels, scratch, packings, distinct);
                // Keep the shown count moving on parts that hold many packings.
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
                ++shared.partsDone;
                shared.doneShare += parts[part].share;
                running.share = 0;
            }
            shared.partDone.notify_one();
        }
    } catch (...) {
        const std::lock_guard lock(shared.mutex);
        if (!shared.failure) {
            shared.failure = std::current_exception();
        }
        // Leave no part for anyone, so that every thread stops soon.
        shared.nextPart = std::numeric_limits<std::size_t>::max() / 2;
        shared.partDone.notify_one();
    }
}

} // namespace

PackingCount CountPackings(const QuiloPattern& pattern, const Polyominoes& pieces, int threads,
                           const std::function<void(const CountProgress&)>& report)
{
    // Only the turns and mirror images that map the set onto itself turn a
    // packing into another packing of the set.
    const int boxSymmetries = BoxSymmetry(pattern).Count();
    if (std::optional<NoPackingProof> proof = FindNoPackingProof(pattern, pieces)) {
        report({0, 0, 0, 1.0});
        return {0, 0, BoxSymmetry(pattern, SymmetriesOfSet(pieces)).Count(), boxSymmetries, std::move(proof->reason)};
    }
    // The box's image that is quickest to search has as many packings, and as
    // many different ones.
    const GridTransform turn = FastestOrientation(pattern, pieces);
    const std::unique_ptr<QuiloPattern> image = turn == GridTransform::Identity ? nullptr : TransformedPattern(pattern, turn);
    const QuiloPattern& searched = image ? *image : pattern;
    const QuiloBox box(searched, pieces.GetLargestPieceSize());
    const std::unique_ptr<PackingLayout> layout = MakePackingLayout(box, pieces);
    if (!layout) {
        throw std::invalid_argument("the box or the piece set is too large to search");
    }
    // A symmetric box is searched for its packings up to its symmetries.
    const SymmetryReduction reduction(searched, box, pieces, *layout);
    const Tally tally(searched, box, pieces, reduction);
    threads = std::max(threads, 1);
    const std::vector<Part> parts = SplitSearch(*layout, threads);

    threads = static_cast<int>(std::min(parts.size(), static_cast<std::size_t>(threads)));
    SharedCount shared(threads);
    double allShares = 0;
    for (const Part& part : parts) {
        allShares += part.share;
    }
    // The parts done and the estimates inside the running parts, each weighed
    // by its part's share; never less than shown before.
    double shownShare = 0;
    const auto progress = [&] {
        {
            const std::lock_guard lock(shared.mutex);
            double done = shared.doneShare;
            for (const RunningPart& part : shared.running) {
                done += part.share.load() * part.progress.load();
            }
            shownShare = std::max(shownShare, allShares > 0 ? std::min(done / allShares, 1.0) : 1.0);
        }
        report({shared.packings.load(), shared.partsDone.load(), static_cast<std::int64_t>(parts.size()), shownShare});
    };
    progress();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(CountParts, std::cref(*layout), std::cref(tally), std::cref(parts), std::ref(shared),
                             std::ref(shared.running[static_cast<std::size_t>(t)]));
    }
    {
        std::unique_lock lock(shared.mutex);
        while (shared.partsDone < static_cast<std::int64_t>(parts.size()) && !shared.failure) {
            shared.partDone.wait_for(lock, kReportInterval);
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
