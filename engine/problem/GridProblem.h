// engine/problem: packing problems of the square grid, stated for the cover
// search, and the search, count and store of their packings.
//
// A problem of the square grid as a cover problem (engine/cover): the box's
// cells, those that must be covered and those that may stay empty, numbered
// in reading order of one of the box's eight images; every placement of every
// kind of piece that lies on them, kind by kind in set order, orientation by
// orientation in stored order, anchor by anchor in reading order; cells next
// to one another on the grid as neighbours; and the turns and mirror images
// of the grid that take the whole design onto itself (its cells, the cells
// that may stay empty, and every fixed piece onto a fixed piece of a kind
// with the same count) and every kind onto a kind with the same count.
//
// Fixed pieces take their cells out of the cover problem and one piece each
// from their kind's count. Copies of a piece are one kind, their counts added.
#pragma once

#include "engine/cover/CoverProblem.h"
#include "engine/symmetry/GridTransform.h"
#include "model/PackingProblem.h"

#include <cstdint>
#include <span>
#include <vector>

class GridProblem {
public:
    struct GridPlacement {
        std::int32_t piece = 0;       // the first piece of its kind in the set
        std::int32_t orientation = 0; // of that piece
        GridCell anchor;              // the grid cell of the orientation's first square, as the box is drawn
    };

    // The problem in image `image` of the box (the cells numbered in reading
    // order of that image; records come back as the box is drawn). Throws
    // ProblemError for a box without cells or larger than a cover problem
    // may be.
    explicit GridProblem(const PackingProblem& problem, GridTransform image = GridTransform::Identity);
    GridProblem(const GridProblem&) = delete;
    GridProblem& operator=(const GridProblem&) = delete;

    const CoverProblem& Cover() const { return Problem; }
    GridTransform Image() const { return ImageTransform; }
    const GridPlacement& PlacementOnGrid(std::int32_t placement) const
    {
        return Placements[static_cast<std::size_t>(placement)];
    }
    // Cover cell `cell` as the box is drawn ({-1, -1} for a hole of the numbering).
    GridCell CellOnGrid(std::int32_t cell) const { return CellsOnGrid[static_cast<std::size_t>(cell)]; }
    // The kinds of the set, in the cover problem's order (KindsOf).
    const std::vector<PieceKind>& Kinds() const { return KindList; }
    // The packing that a path of decisions (CoverSearch::PathDecision) lays.
    ProblemPacking PackingOf(std::span<const std::int32_t> decisions) const;
    // The turns and mirror images that take the box's design onto itself
    // (its cells, the cells that may stay empty and the fixed pieces' cells),
    // whether or not they keep the set, the identity among them.
    int BoxSymmetryCount() const { return BoxSymmetries; }
    // Per cover cell, the weights of the colourings that proofs use: the
    // chessboard, alternate columns and alternate rows, as the box is drawn.
    std::vector<std::vector<std::int8_t>> Colourings() const;

private:
    struct Numbering;
    static Numbering NumberCells(const PackingProblem& problem, GridTransform image);
    GridProblem(const PackingProblem& problem, GridTransform image, const Numbering& numbering);
    void UseNumbering(const Numbering& numbering);
    void AddPlacements(const PackingProblem& problem);
    void AddNeighbours();
    void AddSymmetries(const PackingProblem& problem);
    std::int32_t CellAt(GridCell cell) const;

    CoverProblem Problem;
    GridTransform ImageTransform;
    std::vector<PieceKind> KindList;
    std::vector<GridCell> CellsOnGrid;              // per cover cell
    std::vector<std::pair<GridCell, std::int32_t>> Lookup; // grid cell to cover cell, sorted
    std::vector<GridPlacement> Placements;          // per cover placement
    int BoxSymmetries = 1;
    int Columns = 0; // the numbering's row length, or 0 for the box cells alone
};
