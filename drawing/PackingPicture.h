// drawing: pictures of a packing on its board, drawn through the canvas without
// Qt: the text picture with a letter for each piece, and the picture to share,
// each piece filled in a colour that its neighbours do not have.
//
// A picture of a packing to share: every piece filled with its palette colour
// (PieceColours.h), the outlines of the pieces and of the box in a dark line over
// the fills, box cells that no piece covers left white, and a white margin round
// the box. It is drawn through the canvas, so the same drawing goes to an image,
// to an SVG file or to a recording canvas in the tests.
//
// A problem's packing may hold pieces fixed in place before the search: they
// are filled as the others are and hatched over their fill with thin diagonal
// lines in the outline's colour, rising to the right, so that they stand apart
// by their texture, whatever colours the eye tells apart; cells a packing
// leaves empty are box cells that no piece covers, and stay white.
//
// Geometry, for cell size s: a margin of s / 2 on every side; the box's column c
// (0 for its leftmost) spans x = margin + c * s to margin + (c + 1) * s, and rows
// likewise; outlines are max(1, s / 12) pixels wide, centred on the cell edges.
// The hatch's lines are max(1, s / 16) pixels wide, s / 4 apart along a row
// (at least 3 pixels), and run on from cell to cell of a fixed piece.
#pragma once

#include "canvas/Canvas.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

class QuiloBox;

inline constexpr std::int32_t kDefaultPictureCellSize = 24;
inline constexpr std::int32_t kMinPictureCellSize = 4;
inline constexpr std::int32_t kMaxPictureCellSize = 200;
// The line the pieces are outlined with: a dark grey that stands out on every
// palette colour and on white.
inline constexpr Rgb kPictureOutline{0x33, 0x33, 0x33};

// A picture larger than PackingPicture allows; the text gives its size.
class PictureSizeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PackingPicture {
public:
    // Neither side may exceed kMaxSide pixels, nor the whole kMaxPixels, so that
    // an image of it can always be made.
    static constexpr std::int64_t kMaxSide = 32767;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

    // Pictures what `board` holds: pieces 0 to pieceCount - 1 where they lie,
    // of which pieces 0 to fixedCount - 1 are fixed in place (a problem's
    // board, ProblemPacker.h, labels its fixed pieces first). Keeps a reference
    // to the board. Raises std::invalid_argument for a cell size outside
    // kMinPictureCellSize to kMaxPictureCellSize, PictureSizeError for a
    // picture larger than allowed.
    PackingPicture(const QuiloBox& board, std::int32_t pieceCount, std::int32_t cellSize, std::int32_t fixedCount = 0);

    std::int32_t Width() const { return PictureWidth; }
    std::int32_t Height() const { return PictureHeight; }
    std::int32_t CellSize() const { return Cell; }
    std::int32_t Margin() const { return Cell / 2; }
    std::int32_t OutlineWidth() const;
    std::int32_t HatchWidth() const;
    std::int32_t HatchSpacing() const;
    // The fill of every piece, by piece index.
    const std::vector<Rgb>& Colours() const { return Fills; }

    // Draws the whole picture with its top-left corner at the canvas's (0, 0).
    void Draw(Canvas& canvas) const;

private:
    void DrawHatch(Canvas& canvas, std::int32_t x, std::int32_t y) const;

    const QuiloBox& Board;
    std::int32_t Cell;
    std::int32_t Fixed;
    std::int32_t PictureWidth = 0;
    std::int32_t PictureHeight = 0;
    std::vector<Rgb> Fills;
};
