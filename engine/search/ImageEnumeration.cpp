#include "engine/search/ImageEnumeration.h"

#include "engine/symmetry/BoxSymmetry.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <algorithm>
#include <bit>

bool ImageEnumeration::Suits(const QuiloPattern& pattern, const Polyominoes& pieces)
{
    return FastestOrientation(pattern, pieces) != GridTransform::Identity
        || BoxSymmetry(pattern, SymmetriesOfSet(pieces)).Count() > 1;
}

ImageEnumeration::ImageEnumeration(const QuiloPattern& pattern, const QuiloBox& box, const Polyominoes& pieces,
                                   GridTransform transform, std::int32_t capacity, std::int32_t* store)
    : Image(pattern, pieces, transform, transform != GridTransform::Identity)
    , Search(MakePackingSearch(*Image.layout))
    , Records(kGridTransforms)
    , Capacity(capacity)
    , Store(store)
    , RecordLength(2 * static_cast<std::size_t>(pieces.GetCount()))
{
    for (int t = 0; t < kGridTransforms; ++t) {
        const GridTransform h = static_cast<GridTransform>(t);
        if ((Image.reduction.Group() & TransformBit(h)) != 0) {
            // Box to image, then h within the image.
            Records[static_cast<std::size_t>(t)]
                = std::make_unique<TransformedRecords>(box, Image.board, pieces, Composed(transform, h));
        }
    }
    Kept.reserve(static_cast<std::size_t>(capacity));
    Scratch.resize(RecordLength);
    Itself.resize(RecordLength);
    GroupOrder = std::popcount(static_cast<unsigned>(Image.reduction.Group()));
}

std::int64_t ImageEnumeration::ClassCount() const
{
    if (Image.reduction.Active()) {
        return static_cast<std::int64_t>(ClassWeight / static_cast<std::uint64_t>(GroupOrder));
    }
    return GroupOrder == 1 ? static_cast<std::int64_t>(Packings) : -1;
}

ImageEnumeration::~ImageEnumeration() = default;

namespace {

// Records in stored order: by their placement indexes, in turn (the anchors
// follow from the placements before them).
bool RecordBefore(const std::int32_t* x, const std::int32_t* y, std::size_t length)
{
    // The step of 2 skips the anchors: {3, 9, 7, 1} comes after {3, 9, 5, 8} because 7 > 5. Equal
    // records give false, as the heap and sort functions require of an ordering.
    for (std::size_t k = 0; k < length; k += 2) {
        if (x[k] != y[k]) {
            return x[k] < y[k];
        }
    }
    return false;
}

} // namespace

bool ImageEnumeration::Less(std::int32_t a, std::int32_t b) const
{
    return RecordBefore(Record(a), Record(b), RecordLength);
}

ImageEnumeration::State ImageEnumeration::Advance(std::int64_t budget)
{
    // Once Done, the heap order is gone and the records are in place, so nothing more may be kept.
    if (Now != State::Running) {
        return Now;
    }
    switch (Search->Advance(budget)) {
    case PackingSearch::Outcome::Found: Keep(); break;
    case PackingSearch::Outcome::Exhausted:
        SortStore();
        Now = State::Done;
        return Now;
    case PackingSearch::Outcome::BudgetUsed: break;
    }
    return Now;
}

void ImageEnumeration::Abandon()
{
    // A phase that is already Done stays Done, and its sorted records remain valid.
    if (Now == State::Running) {
        Now = State::Abandoned;
    }
}

void ImageEnumeration::Keep()
{
    if (!Image.reduction.Active()) {
        ++Packings;
        KeepRecord(*Records[static_cast<std::size_t>(GridTransform::Identity)]);
        return;
    }
    const SymmetryReduction::Orbit& orbit = Image.reduction.OrbitOf(*Search);
    const auto images = static_cast<std::uint64_t>(orbit.inverses.size());
    Packings += images;
    ClassWeight += images * static_cast<std::uint64_t>(SymmetriesKeeping(orbit.stabiliser));
    for (const GridTransform h : orbit.inverses) {
        KeepRecord(*Records[static_cast<std::size_t>(h)]);
    }
}

// A symmetry that keeps a packing keeps the place of the reduction's piece, which
// has no copies and is traded with no other; so only the stabiliser of that
// place is tried. Records are compared in the box, where each packing has one.
std::int32_t ImageEnumeration::SymmetriesKeeping(GridTransformSet stabiliser)
{
    std::int32_t keeping = 1;
    if (stabiliser == TransformBit(GridTransform::Identity)) {
        return keeping;
    }
    Records[static_cast<std::size_t>(GridTransform::Identity)]->RecordOf(*Search, Itself.data());
    for (int t = 1; t < kGridTransforms; ++t) {
        if ((stabiliser & TransformBit(static_cast<GridTransform>(t))) == 0) {
            continue;
        }
        Records[static_cast<std::size_t>(t)]->RecordOf(*Search, Scratch.data());
        if (std::equal(Scratch.begin(), Scratch.end(), Itself.begin())) {
            ++keeping;
        }
    }
    return keeping;
}

void ImageEnumeration::KeepRecord(const TransformedRecords& records)
{
    const auto less = [this](std::int32_t a, std::int32_t b) { return Less(a, b); };
    if (static_cast<std::int32_t>(Kept.size()) < Capacity) {
        const auto slot = static_cast<std::int32_t>(Kept.size());
        // The record is written before its slot enters the heap, since the heap compares slots by
        // reading the store.
        records.RecordOf(*Search, Record(slot));
        Kept.push_back(slot);
        std::push_heap(Kept.begin(), Kept.end(), less);
        return;
    }
    // Full: the new record takes the place of the largest kept, if it is smaller.
    records.RecordOf(*Search, Scratch.data());
    // A record that is not smaller than the largest kept cannot be among the first Capacity
    // records, so it is dropped.
    if (!RecordBefore(Scratch.data(), Record(Kept.front()), RecordLength)) {
        return;
    }
    // pop_heap moves the slot of the largest record to the back, where its contents can be
    // overwritten without disturbing the rest of the heap; push_heap then sifts the same slot to
    // its new place.
    std::pop_heap(Kept.begin(), Kept.end(), less);
    std::copy(Scratch.begin(), Scratch.end(), Record(Kept.back()));
    std::push_heap(Kept.begin(), Kept.end(), less);
}

// Puts the kept records in order in the store's first slots: the slots sorted,
// then the records moved along the cycles of that permutation.
void ImageEnumeration::SortStore()
{
    std::sort(Kept.begin(), Kept.end(), [this](std::int32_t a, std::int32_t b) { return Less(a, b); });
    // Kept[i] is now the slot whose record belongs in slot i.
    for (std::int32_t start = 0; start < Count(); ++start) {
        if (Kept[static_cast<std::size_t>(start)] == start) {
            continue;
        }
        // The first record of a cycle is saved, as the next copy overwrites it. With Kept = {2, 0,
        // 1}, record 2 goes to slot 0, record 1 to slot 2, and the saved record 0 to slot 1.
        std::copy(Record(start), Record(start) + RecordLength, Scratch.begin());
        std::int32_t slot = start;
        while (Kept[static_cast<std::size_t>(slot)] != start) {
            const std::int32_t from = Kept[static_cast<std::size_t>(slot)];
            std::copy(Record(from), Record(from) + RecordLength, Record(slot));
            // Marking the slot as settled makes the outer loop pass over it later, so each cycle
            // is moved once.
            Kept[static_cast<std::size_t>(slot)] = slot;
            slot = from;
        }
        std::copy(Scratch.begin(), Scratch.end(), Record(slot));
        Kept[static_cast<std::size_t>(slot)] = slot;
    }
}
