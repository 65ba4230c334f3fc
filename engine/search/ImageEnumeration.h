// The first phase of the stored search of a wide or a symmetric box: every
// packing is found in the box's narrowest image (SearchOrientation.h), where
// the search is quick, and in a symmetric box only some of them, the rest being
// their turns and mirror images (SymmetryReduction.h). Each is turned back into
// the box's solution record, and the smallest records in the box's own order
// are kept; once the image is searched to its end they are sorted, and the
// packer hands them out one a step as if its own search had found them. The
// records are those the search of the box itself stores, in the same order: a
// record is the placements at successive first free cells, and the search
// visits them in lexicographic order. Since the image is searched to its end,
// whatever the store holds, the phase also counts every packing of the box and,
// where it searched up to the box's symmetries, the classes they fall into.
//
// The image's search is not always the quicker: the packer searches the box
// itself beside it and abandons the phase when the image's search is forecast
// to take longer (QuiloPacker.cpp). The decision rests on node counts alone,
// never on time, so it is the same on every run.
#pragma once

#include "engine/board/QuiloBox.h"
#include "engine/search/PackingSearch.h"
#include "engine/search/SearchOrientation.h"
#include "engine/search/SearchedImage.h"
#include "engine/symmetry/GridTransform.h"

#include <cstdint>
#include <memory>
#include <vector>

class Polyominoes;
class QuiloPattern;

class ImageEnumeration {
public:
    enum class State { Running, Done, Abandoned };

    // True when the box is worth this phase: it is wider than high, or has
    // symmetries that keep the set.
    static bool Suits(const QuiloPattern& pattern, const Polyominoes& pieces);

    // Searches the image of the box (`box` is the box's board) under
    // `transform` (the identity for the box itself); keeps up to `capacity`
    // records of 2 * PieceCount integers in `store`, which must stay in place.
    // Throws std::invalid_argument when the image is too large to search.
    ImageEnumeration(const QuiloPattern& pattern, const QuiloBox& box, const Polyominoes& pieces,
                     GridTransform transform, std::int32_t capacity, std::int32_t* store);

    ~ImageEnumeration();
    ImageEnumeration(const ImageEnumeration&) = delete;
    ImageEnumeration& operator=(const ImageEnumeration&) = delete;

    // At most `budget` steps of the image's search; allocates nothing. Once
    // Done, the first Count() records of the store are the smallest in order.
    State Advance(std::int64_t budget);
    std::int32_t Count() const { return static_cast<std::int32_t>(Kept.size()); }
    // The packings of the box met so far, the store's or not, each found one with
    // the turns and mirror images it stands for; once Done, every packing there is.
    std::uint64_t PackingCount() const { return Packings; }
    // The classes those packings fall into under the box's turns and mirror images
    // that keep the set (SolutionClasses.h), or -1 where the phase does not tell:
    // a symmetric box whose search is not reduced by its symmetries.
    std::int64_t ClassCount() const;
    // False when it searches the box itself in full: the box has symmetries
    // that keep the set, but no piece can be kept to the first places of its
    // orbits (every piece has a copy, or some symmetry moves it to another).
    // The phase then repeats the box's own search and is not worth running.
    bool Narrows() const { return Image.transform != GridTransform::Identity || Image.reduction.Active(); }
    // The image searched; for a turned or mirrored image, its whole layout
    // too, for the box's own search to ask about its states (ImageOracle.h).
    const SearchedImage& Searched() const { return Image; }
    double Progress() const { return Search->Progress(); }
    // Stops a running phase for good: Advance returns Abandoned from then on.
    void Abandon();
    std::uint64_t Nodes() const { return Search->NodesEntered(); }
    void DisablePruning() { Search->DisablePruning(); }
    TreeEstimate EstimateTree(int paths, std::uint64_t seed) { return Search->EstimateTree(paths, seed); }

private:
    bool Less(std::int32_t a, std::int32_t b) const;
    std::int32_t* Record(std::int32_t slot) const { return Store + static_cast<std::size_t>(slot) * RecordLength; }
    void Keep();
    void KeepRecord(const TransformedRecords& records);
    // The symmetries in `stabiliser` (those that keep the place of the reduction's
    // piece) that map the packing found onto itself, the identity among them.
    std::int32_t SymmetriesKeeping(GridTransformSet stabiliser);
    void SortStore();

    SearchedImage Image;
    std::unique_ptr<PackingSearch> Search;
    // Per transform h of the reduction's group: the packing found, moved by h^-1
    // and turned back into the box.
    std::vector<std::unique_ptr<TransformedRecords>> Records;
    std::int32_t Capacity;
    std::int32_t* Store;
    std::size_t RecordLength;
    std::vector<std::int32_t> Kept;    // slots of the store, a heap with the largest record on top
    std::vector<std::int32_t> Scratch; // one record
    std::vector<std::int32_t> Itself;  // the record of the packing found, to compare its images with
    std::uint64_t Packings = 0;
    // Per packing found, the symmetries that keep it times the packings it stands
    // for: by the orbit-stabiliser theorem each class adds up to the group's order.
    std::uint64_t ClassWeight = 0;
    std::int32_t GroupOrder = 1;
    State Now = State::Running;
};
