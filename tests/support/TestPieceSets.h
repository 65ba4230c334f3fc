// Piece sets the tests share: the built-in ones, sets of dominoes, and sets as a
// solution file may hold them, with fewer orientations than their pieces have;
// and how a failure shows the counts and cells of a problem.
#pragma once

#include "model/BoxPicture.h"
#include "model/PieceCount.h"
#include "model/Polyominoes.h"

#include <memory>
#include <ostream>
#include <vector>

enum class TestSet {
    Tetrominoes,
    Pentominoes,
    Hexominoes,
    Dominoes4,
    Dominoes6,
    Dominoes10,
    Dominoes64,
    StraightTetrominoes5, // five straight pieces of four squares
    // The pentominoes with only the first four orientations of each piece: its
    // turns, but no mirror images.
    PentominoesFirstFour,
    // Nine different pieces of one to four squares, 29 squares in all: a set
    // of several sizes that packs a small box in very many ways.
    SmallPieces,
    // Five of them: a monomino, a domino, the L tromino, the T and the skew
    // tetromino, 14 squares.
    FewSmallPieces,
    // The sets drawn in the example pieces files: the seven tetrominoes turned
    // but never mirrored, each tetromino twice, the pentominoes and the 2 x 2
    // square.
    OneSidedTetrominoes,
    TwoTetrominoSets,
    // The eighteen one-sided pentominoes of the example pieces file.
    OneSidedPentominoes,
    PentominoesAndSquare,
    // A set of one piece, the F pentomino.
    OnePentomino,
    // The L and J tetrominoes and the 2 x 2 square, turned but never mirrored:
    // a mirror trades the L and the J.
    OneSidedLJAndSquare,
};

std::unique_ptr<Polyominoes> MakeTestSet(TestSet set);

// The set read back from a set record in which every piece keeps only its first
// `keep` orientations.
std::unique_ptr<Polyominoes> WithFirstOrientations(const Polyominoes& pieces, int keep);

// Every piece's orientation lists, code by code, in set order: what makes two
// sets the same set for the records.
using SetCodes = std::vector<std::vector<std::vector<int>>>;
SetCodes CodesOf(const Polyominoes& set);

// A count by its text form ("0-2"), a grid cell as (x, y).
void PrintTo(const PieceCount& count, std::ostream* out);
void PrintTo(const GridCell& cell, std::ostream* out);
