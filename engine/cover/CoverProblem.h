// engine/cover: packing problems stated without their geometry, as an exact
// cover with multiplicities, and the search that packs, counts and classifies
// them.
//
// A cover problem has cells, each one that must be covered or one that may stay
// empty; placements, each a set of cells that one piece of one kind covers; and
// kinds, each to be used between its least and its most number of times. A
// packing is a set of placements, pairwise disjoint, that covers every cell
// that must be covered, with each kind used within its range. The grid, the
// pieces' shapes and their turns stay above this (engine/problem), so that
// other grids, or boxes in three dimensions, need no other search.
//
// The cells are numbered in the order the search covers them; a placement's
// first cell is its lowest. The cells next to each cell (those a piece can
// reach from it in one step) are given too: pieces are connected through them,
// so a piece lies in one connected part of the free cells, which the search's
// tests of free regions rely on. Where the cells lie on a lattice, numbered
// row by row, the neighbours may also be given as shifts of the numbering
// (one row of the square grid: +1 and -1 within a row, and plus and minus the
// row's length), which the search then follows with a few word operations;
// the numbering may then leave holes, cells outside the problem that are never
// free.
//
// Symmetries are maps of cells that take the problem onto itself: must cells
// to must cells, cells that may stay empty to such cells, every placement to a
// placement and its kind to a kind of the same range. They give the classes
// of packings that differ by a symmetry of the box (Burnside's lemma).
#pragma once

#include "model/PieceCount.h"

#include <cstdint>
#include <span>
#include <vector>

class CoverProblem {
public:
    static constexpr std::int32_t kNoBound = PieceCount::kNoBound;
    // The most cells and placements a problem may have.
    static constexpr int kMaxCells = 512;
    static constexpr int kMaxPlacements = 1 << 20;

    struct Kind {
        std::int32_t least = 1;
        std::int32_t most = 1; // kNoBound: no upper bound
        std::int32_t squares = 0; // the cells of each of its placements
    };

    // A map of cells that takes the problem onto itself, with what it does to
    // the placements and the kinds.
    struct Symmetry {
        std::vector<std::int32_t> cell;      // per cell: its image
        std::vector<std::int32_t> placement; // per placement: its image
        std::vector<std::int32_t> kind;      // per kind: its image
        std::int32_t name = 0;               // what the geometry calls it (a GridTransform)
    };

    // An empty problem of `cells` cells, all to be covered, and the given kinds;
    // placements, neighbours and symmetries are added after.
    CoverProblem(int cells, std::vector<Kind> kinds);

    void SetMayStayEmpty(int cell, bool may = true);
    // A number of the lattice that is no cell of the problem: never free, never covered.
    void SetOutside(int cell);
    // The neighbours of every cell c with from[c] set include c + shift.
    void AddNeighbourShift(std::int32_t shift, std::vector<std::uint8_t> from);
    // Adds the placement of `kind` on `cells` (at least one, each once, each
    // below CellCount()); returns its index. Placements are numbered in the
    // order added, which is the order the search tries them at a cell.
    // `shape`, where the cells lie on a lattice, names the placement's shape:
    // placements of one shape are one another moved along the numbering (the
    // same cells, counted from each one's lowest), and then the search finds
    // the shapes that fit at a cell all at once, from the free cells after it.
    std::int32_t AddPlacement(std::int32_t kind, std::span<const std::int32_t> cells, std::int32_t shape = -1);
    // Makes the two cells neighbours (both ways).
    void AddNeighbours(std::int32_t a, std::int32_t b);
    void AddSymmetry(Symmetry symmetry);

    int CellCount() const { return Cells; }
    bool MayStayEmpty(int cell) const { return Optional[static_cast<std::size_t>(cell)] == 1; }
    bool IsOutside(int cell) const { return Optional[static_cast<std::size_t>(cell)] == 2; }
    int MustCellCount() const;

    struct NeighbourShift {
        std::int32_t shift = 0;
        std::vector<std::uint8_t> from; // per cell: 1 when cell + shift is a neighbour
    };
    std::span<const NeighbourShift> NeighbourShifts() const { return Shifts; }
    int KindCount() const { return static_cast<int>(Kinds.size()); }
    const Kind& KindAt(int kind) const { return Kinds[static_cast<std::size_t>(kind)]; }
    int PlacementCount() const { return static_cast<int>(KindOf.size()); }
    std::int32_t KindOfPlacement(int placement) const { return KindOf[static_cast<std::size_t>(placement)]; }
    // The placement's cells, ascending; the first is its lowest.
    std::span<const std::int32_t> CellsOf(int placement) const;
    // The placements whose lowest cell is `cell`, in the order added.
    std::span<const std::int32_t> PlacementsAt(int cell) const;
    std::span<const std::int32_t> NeighboursOf(int cell) const;
    std::span<const Symmetry> Symmetries() const { return Maps; }
    // The shapes (0 when not every placement has one, or when placements of
    // one shape are not one another moved), and each placement's.
    int ShapeCount() const { return Shapes; }
    std::int32_t ShapeOf(int placement) const { return ShapeOfPlacement[static_cast<std::size_t>(placement)]; }

    // Call once every placement is added and before the problem is searched:
    // sorts the lists by cell. Idempotent.
    void Finish();

private:
    int Cells = 0;
    std::vector<std::uint8_t> Optional; // per cell: 0 must be covered, 1 may stay empty, 2 outside
    std::vector<NeighbourShift> Shifts;
    std::vector<Kind> Kinds;
    std::vector<std::int32_t> KindOf;      // per placement
    std::vector<std::int32_t> CellStart;   // per placement: its first entry in CellList
    std::vector<std::int32_t> CellList;
    std::vector<std::int32_t> AtStart;     // per cell: its first entry in AtList
    std::vector<std::int32_t> AtList;
    std::vector<std::vector<std::int32_t>> Adjacent;
    std::vector<Symmetry> Maps;
    std::vector<std::int32_t> ShapeOfPlacement;
    int Shapes = 0;
    bool Finished = false;
};
