// A box as a packing problem states it: the cells that must be covered, the
// cells that may stay empty, and the cells of pieces fixed in place, each
// fixed piece a group of cells marked with one character of its own.
//
// Box pictures draw all three: '#' or 'X' for a cell that must be covered,
// '+' for a cell that may stay empty, and a letter or digit (other than 'X')
// for each cell of a fixed piece, the cells of one piece sharing their
// character; '.' or a space is no cell. A picture with '#', 'X', '.' and
// spaces only is a plain box, read exactly as ParseBoxPicture reads it.
#pragma once

#include "model/BoxPicture.h"

#include <string>
#include <string_view>
#include <vector>

struct FixedPieceMark {
    char mark = 0;                 // the character its cells are drawn with
    std::vector<GridCell> cells;   // in reading order
    std::int32_t line = 0;         // the picture's line of its first cell, from 1
};

struct BoxDesign {
    std::vector<GridCell> cells;        // must be covered, in reading order
    std::vector<GridCell> mayStayEmpty; // in reading order
    std::vector<FixedPieceMark> fixed;  // in the reading order of their first cells

    // No cell may stay empty and no piece is fixed: the box of a plain packing.
    bool IsPlain() const { return mayStayEmpty.empty() && fixed.empty(); }
    // Every cell of the design: those to cover, those that may stay empty and
    // those of the fixed pieces.
    std::size_t CellTotal() const;
};

// True for the characters that mark the cells of a fixed piece.
bool IsFixedPieceMark(char c);

// The design a picture draws. Throws std::invalid_argument naming the line and
// column of an unknown character, and the line of a fixed piece whose cells
// are not joined edge to edge.
BoxDesign ParseBoxDesign(std::string_view picture);

// The picture of a design, moved to its top-left corner, so that
// ParseBoxDesign gives it back: '#', '+', each fixed piece's mark and '.', each
// line ended by LF. A plain design gives BoxPictureText's picture.
std::string BoxDesignText(const BoxDesign& design);

// The design the box picture file at `path` draws. The file is read as
// ReadBoxPictureFile reads it, raising std::runtime_error in its words; a
// picture that ParseBoxDesign refuses raises std::invalid_argument with the
// path first ("box.txt: unexpected character ...").
BoxDesign ReadBoxDesignFile(const std::string& path);
