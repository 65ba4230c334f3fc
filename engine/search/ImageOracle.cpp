// The image's search of the states the box's own search asks about.
#include "engine/search/ImageOracle.h"

#include "engine/board/QuiloBox.h"
#include "engine/search/PackingLayout.h"
#include "engine/search/SearchedImage.h"
#include "engine/symmetry/GridTransform.h"

#include <algorithm>
#include <bit>

// Translates a state of the box's own search into the image's numbering and has a second search
// try to finish it there. The constructor tables where each cell goes; each question then maps the
// free cells and unused pieces through the tables, restarts the one shared search on them and
// reads its outcome. Questions change the countdown, the scratch words and the per-depth trials,
// so one oracle cannot serve two searches at once.
ImageOracle::ImageOracle(const PackingLayout& ownLayout, const QuiloBox& ownBox, const SearchedImage& image,
                         const std::vector<std::int32_t>& pieceImage, std::uint32_t quietCalls)
    : Image(image.WholeLayout())
    , Search(MakePackingSearch(Image, SearchStart::AnyState))
    , PieceOf(pieceImage.begin(), pieceImage.end())
    , Words(static_cast<std::size_t>(image.WholeLayout().CellWords()), 0)
    , Trials(static_cast<std::size_t>(ownLayout.PieceCount()) + 1)
    , QuietCalls(quietCalls)
{
    // Each cell of the box goes to the cell of the image that the transform
    // takes it to: its rank among the images of all the cells, in the
    // image's reading order.
    std::vector<GridCellPosition> cells;
    std::vector<int> bits;
    for (int bit = 0; bit < ownLayout.BitCount(); ++bit) {
        const std::int32_t index = ownLayout.BoardIndexOf(bit);
        // A grid bit outside the box has no board index; its entry stays -1 and must never turn up
        // among the free cells.
        if (index >= 0) {
            cells.emplace_back(index / ownBox.GetBoxColumns(), index % ownBox.GetBoxColumns());
            bits.push_back(bit);
        }
    }
    const std::vector<std::int32_t> rank = CellMap(image.transform, cells);
    BitOf.assign(static_cast<std::size_t>(ownLayout.BitCount()), -1);
    for (std::size_t k = 0; k < bits.size(); ++k) {
        BitOf[static_cast<std::size_t>(bits[k])] = Image.BitOf(rank[k]);
    }
}

ImageOracle::~ImageOracle() = default;

std::uint64_t ImageOracle::Nodes() const
{
    return Search->NodesEntered();
}

bool ImageOracle::HoldsNoPacking(std::span<const std::uint64_t> free, std::uint64_t unused, int depth,
                                 std::int64_t& work)
{
    // Set before the early returns, since the caller adds it to its steps even when nothing was
    // searched.
    work = 0;
    if (QuietCalls > 0) {
        --QuietCalls;
        return false;
    }
    if (depth < kShallowestDepth || depth >= static_cast<int>(Trials.size()) || std::popcount(unused) < kFewestPiecesLeft) {
        return false;
    }
    Trial& trial = Trials[static_cast<std::size_t>(depth)];
    if (trial.restLeft > 0) {
        --trial.restLeft;
        return false;
    }
    // The words are reused, so cells left from the last question would otherwise count as free.
    std::fill(Words.begin(), Words.end(), 0);
    for (std::size_t w = 0; w < free.size(); ++w) {
        for (std::uint64_t rest = free[w]; rest != 0; rest &= rest - 1) {
            const int bit = BitOf[w * 64 + static_cast<std::size_t>(std::countr_zero(rest))];
            Words[static_cast<std::size_t>(bit >> 6)] |= std::uint64_t{1} << (bit & 63);
        }
    }
    std::uint64_t imageUnused = 0;
    for (std::uint64_t rest = unused; rest != 0; rest &= rest - 1) {
        imageUnused |= std::uint64_t{1} << PieceOf[static_cast<std::size_t>(std::countr_zero(rest))];
    }
    const std::uint64_t before = Search->NodesEntered();
    Search->StartAt(Words, imageUnused);
    // Found and BudgetUsed both mean "not shown dead"; only an exhausted tree proves it.
    const bool dead = Search->Advance(kMaxAnswerNodes) == PackingSearch::Outcome::Exhausted;
    work = static_cast<std::int64_t>(Search->NodesEntered() - before);

    trial.dead += dead ? 1 : 0;
    if (++trial.asked == kTrialAnswers) {
        // With 64 answers, 3 dead ends give 48 < 64 and the depth rests; 4 give 64, which is not
        // less, so asking goes on.
        if (trial.dead * kDeadShare < trial.asked) {
            // Rests run 64, 128, 256 and so on; one good trial brings the next back to 64.
            trial.restLeft = trial.rest;
            trial.rest = std::min(2 * trial.rest, kLongestRest);
        } else {
            trial.rest = kTrialAnswers;
        }
        trial.asked = 0;
        trial.dead = 0;
    }
    return dead;
}
