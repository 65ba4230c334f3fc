// Telling the box's own search which of its states hold no packing, by
// searching them in the box's narrowest image.
//
// A wide box is searched slowly in its own order: the first free cell runs
// along a long, ragged frontier, and a state that cannot be completed is often
// found out only deep below it. The same state, turned into the narrow image,
// is found out quickly. The stored search of a wide box keeps its own order,
// for that is the order of the records, but asks before it enters a state
// whether a search of that state in the image ends without a packing; if so,
// the state is a dead end and is left out. The answer is exact: the image's
// search of a state stops at its first packing or searches its whole tree, and
// one that runs longer than kMaxAnswerNodes is taken to have a packing, so
// only dead ends are cut and the records stay the same. The own search then
// walks little more than the states that lead to packings (the 18 one-sided
// pentominoes in 15 x 6: 34 million nodes in all, against 486 million).
//
// The image's search keeps its own dead-end table, keyed by whole states
// (SearchStart::AnyState), from one question to the next. The first kQuietCalls
// questions are not asked: a short search is over before the answers pay for
// the memory their table touches (the first packing of the 9 x 7 box with its
// corners cut: 1.38 to 1.24 ms of task-clock, whole process). A state with
// fewer than kFewestPiecesLeft pieces to lay is not asked about, as the own
// search finds its dead ends about as quickly, nor one with fewer than
// kShallowestDepth pieces laid, whose answers cost more than the deeper ones
// that find the same dead ends (on the 12 pentominoes in 9 x 7, 5.2 million
// nodes in all from depth 4 on, 5.8 million from depth 3, 5.9 million from the
// root; the 18 one-sided ones in 15 x 6 and 18 x 5 about the same from depth 3
// or 4, a few per cent more from depth 5). At each depth the answers are tried:
// after kTrialAnswers questions of which fewer than 1 in kDeadShare found a
// dead end (at the first levels nearly every state has packings), that depth is
// not asked about for a rest that doubles each time, up to kLongestRest states,
// and is then tried again.
#pragma once

#include "engine/search/PackingSearch.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class PackingLayout;
class QuiloBox;
struct SearchedImage;

class ImageOracle final : public DeadStateOracle {
public:
    // `ownLayout` on `ownBox` is the layout of the box's own search; `image`
    // one of its turns or mirror images, whose whole layout is searched;
    // `pieceImage` the piece each piece of the set becomes in the image
    // (PieceSetSymmetry.h). Each must outlive the oracle. The first
    // `quietCalls` questions are let by unasked (tests ask from the first).
    ImageOracle(const PackingLayout& ownLayout, const QuiloBox& ownBox, const SearchedImage& image,
                const std::vector<std::int32_t>& pieceImage, std::uint32_t quietCalls = kQuietCalls);
    ~ImageOracle() override;
    ImageOracle(const ImageOracle&) = delete;
    ImageOracle& operator=(const ImageOracle&) = delete;

    bool HoldsNoPacking(std::span<const std::uint64_t> free, std::uint64_t unused, int depth,
                        std::int64_t& work) override;

    // The nodes the image's searches have entered, a part of the own search's work.
    std::uint64_t Nodes() const;

    static constexpr std::uint32_t kQuietCalls = 4096;
    static constexpr std::int64_t kMaxAnswerNodes = std::int64_t{1} << 16;
    static constexpr int kFewestPiecesLeft = 4;
    static constexpr int kShallowestDepth = 4;
    static constexpr std::uint32_t kTrialAnswers = 64;
    static constexpr std::uint32_t kDeadShare = 16;
    static constexpr std::uint32_t kLongestRest = std::uint32_t{1} << 20;

private:
    // A depth's answers since its last trial began, and the states it lets by.
    struct Trial {
        std::uint32_t asked = 0;
        std::uint32_t dead = 0;
        std::uint32_t restLeft = 0;
        std::uint32_t rest = kTrialAnswers;
    };

    const PackingLayout& Image;
    std::unique_ptr<PackingSearch> Search; // made up front: a question allocates nothing
    std::vector<int> BitOf;                // per bit of the own layout: its bit in the image's
    std::vector<int> PieceOf;              // per piece: the piece it is in the image
    std::vector<std::uint64_t> Words;      // the state in the image's cell words
    std::vector<Trial> Trials;             // per depth
    std::uint32_t QuietCalls;              // questions let by unasked, counted down
};
