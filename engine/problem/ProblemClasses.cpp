/*
 * Gives each packing a key that is the same for all its images under the cover problem's
 * symmetries, and numbers the classes by looking that key up. The constructor states the problem
 * once and derives its tables from it: grid cell to cover cell, piece to kind, and the squares of
 * each orientation. Add gets the key from SmallestImage, which paints the packing on the cover
 * cells, carries it through each symmetry and keeps the smallest labelling that RankPieces makes.
 * Packings have to arrive in stored order, since a packing's number is simply the count of those
 * sorted before it.
 */
#include "engine/problem/ProblemClasses.h"

#include "engine/problem/GridProblem.h"
#include "engine/symmetry/PieceSetSymmetry.h"
#include "model/Polyominoes.h"

#include <algorithm>

namespace {

// A cell no piece covers, and a number of the lattice that is no cell.
constexpr std::int32_t kLeftEmpty = -1;
// Both markers are negative, so they cannot collide with kind * kRanks + rank, which starts at 0.
constexpr std::int32_t kNoCell = -2;
// Pieces on a cell are told by kind * kRanks + rank; a box holds fewer pieces.
constexpr std::int32_t kRanks = 1024;

// The labels with each piece's rank renumbered by its first cell in cell order.
void RankPieces(std::vector<std::int32_t>& kinds, const std::vector<std::int32_t>& pieces,
                std::vector<std::int32_t>& key, std::vector<std::int32_t>& rankOf)
{
    // The scratch array is shared by all images of a packing, so the ranks of the image before
    // must be cleared first.
    std::fill(rankOf.begin(), rankOf.end(), -1);
    std::int32_t next = 0;
    key.resize(kinds.size());
    for (std::size_t c = 0; c < kinds.size(); ++c) {
        if (pieces[c] < 0) {
            key[c] = kinds[c];
            continue;
        }
        std::int32_t& rank = rankOf[static_cast<std::size_t>(pieces[c])];
        if (rank < 0) {
            rank = next++;
        }
        // Ranks follow the cells, so the order of pieces in the packing drops out: cells held by
        // pieces 5, 5 and 2, all of kind 1, get the keys 1024, 1024 and 1025.
        key[c] = kinds[c] * kRanks + rank;
    }
}

} // namespace

ProblemClassIndex::ProblemClassIndex(const PackingProblem& problem)
    : Grid(std::make_unique<GridProblem>(problem))
{
    const Polyominoes& pieces = *problem.pieces;
    for (int c = 0; c < Grid->Cover().CellCount(); ++c) {
        const GridCell cell = Grid->CellOnGrid(c);
        if (cell.x >= 0) {
            CellAt.emplace(std::make_pair(cell.y, cell.x), c);
        }
    }
    std::vector<std::vector<ShapeMask>> kindShapes;
    for (const PieceKind& kind : Grid->Kinds()) {
        kindShapes.push_back(ShapesOf(pieces, kind.piece));
    }
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        // Pieces are matched to kinds by shape, so copies of a piece share a kind and swapping two
        // copies leaves the key as it was.
        const auto kind = std::find(kindShapes.begin(), kindShapes.end(), ShapesOf(pieces, j));
        KindOfPiece.push_back(static_cast<std::int32_t>(kind - kindShapes.begin()));
        Offsets.push_back(OrientationOffsets(pieces.GetPiece(j)));
    }
}

ProblemClassIndex::~ProblemClassIndex() = default;

// The cover problem's list leaves out the identity, hence the one added.
int ProblemClassIndex::Symmetries() const { return static_cast<int>(Grid->Cover().Symmetries().size()) + 1; }

std::vector<std::int32_t> ProblemClassIndex::SmallestImage(const ProblemPacking& packing)
{
    const auto cells = static_cast<std::size_t>(Grid->Cover().CellCount());
    std::vector<std::int32_t> kinds(cells, kLeftEmpty);
    std::vector<std::int32_t> pieces(cells, -1);
    for (std::size_t c = 0; c < cells; ++c) {
        if (Grid->CellOnGrid(static_cast<int>(c)).x < 0) {
            kinds[c] = kNoCell;
        }
    }
    for (std::size_t i = 0; i < packing.size(); ++i) {
        const PlacedPiece& placed = packing[i];
        for (const GridCell& offset : Offsets[static_cast<std::size_t>(placed.piece)]
                                             [static_cast<std::size_t>(placed.orientation)]) {
            const auto at = CellAt.find({placed.anchor.y + offset.y, placed.anchor.x + offset.x});
            if (at != CellAt.end()) {
                kinds[static_cast<std::size_t>(at->second)] = KindOfPiece[static_cast<std::size_t>(placed.piece)];
                pieces[static_cast<std::size_t>(at->second)] = static_cast<std::int32_t>(i);
            }
        }
    }
    std::vector<std::int32_t> rankOf(packing.size());
    std::vector<std::int32_t> smallest;
    // The packing as it stands is the first candidate, which accounts for the identity.
    RankPieces(kinds, pieces, smallest, rankOf);
    std::vector<std::int32_t> imageKinds(cells);
    std::vector<std::int32_t> imagePieces(cells);
    std::vector<std::int32_t> key;
    for (const CoverProblem::Symmetry& symmetry : Grid->Cover().Symmetries()) {
        for (std::size_t c = 0; c < cells; ++c) {
            const auto to = static_cast<std::size_t>(symmetry.cell[c]);
            // The kind is mapped along with the cell, because a symmetry may take one kind onto
            // another; the negative markers have no kind and move unchanged.
            imageKinds[to] = kinds[c] >= 0 ? symmetry.kind[static_cast<std::size_t>(kinds[c])] : kinds[c];
            imagePieces[to] = pieces[c];
        }
        RankPieces(imageKinds, imagePieces, key, rankOf);
        if (key < smallest) {
            // The swap leaves the old labelling in key, where the next round overwrites every
            // entry.
            smallest.swap(key);
        }
    }
    return smallest;
}

void ProblemClassIndex::Update(std::span<const ProblemPacking> packings)
{
    // With 3 packings sorted and 5 given, only packings 3 and 4 are added.
    for (auto k = static_cast<std::size_t>(SolutionCount()); k < packings.size(); ++k) {
        Add(packings[k]);
    }
}

void ProblemClassIndex::Add(const ProblemPacking& packing)
{
    // An image already known keeps its class number; ClassCount() is taken before FirstSolution
    // grows, so a new class gets the next free number.
    const auto [entry, added] = ClassOfImage.try_emplace(SmallestImage(packing), ClassCount());
    if (added) {
        // ClassOfSolution grows last, so SolutionCount() is still this packing's own number here.
        FirstSolution.push_back(SolutionCount());
        ClassSize.push_back(0);
    }
    ++ClassSize[static_cast<std::size_t>(entry->second)];
    ClassOfSolution.push_back(entry->second);
}
