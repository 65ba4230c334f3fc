// A problem file's contents as plain values, between the JSON text and the
// program's objects: what the reader takes from the text before anything is
// built from it, and what the writer writes. The checks of a valid file work
// on it, so opening and saving hold a file to the same rules.
//
// Pieces, orientations and entries are numbered from 0 here, as in the model;
// the text numbers them from 1 (FORMAT.md), and so do messages.
#pragma once

#include "model/PackingProblem.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct StoredPiece {
    std::int32_t squares = 0;
    std::int32_t orientations = 0;
    std::vector<std::int32_t> codes; // orientations * squares, orientation by orientation
    PieceCount count;
};

struct StoredProblem {
    std::vector<StoredPiece> pieces;
    std::vector<GridCell> cells;        // must be covered
    std::vector<GridCell> mayStayEmpty;
    std::vector<FixedPiece> fixed;
    std::string setName;
};

// What the reader takes from a text: the problem and its packings.
struct StoredProblemFile {
    StoredProblem problem;
    std::vector<ProblemPacking> packings;
};

// Parses the JSON text and takes every value to its place, checking the keys,
// the types, the version and the limits that bound what is allocated (the
// checks of what the values mean are CheckStoredProblem's). Raises
// FileFormatError (model/FileErrors.h) saying what is wrong, without the file's name.
StoredProblemFile ParseStoredProblem(std::string_view text);

// Every rule a valid problem file keeps (FORMAT.md, "What opening checks"),
// past the shape of the text: limits, orientations, counts, cells, fixed
// pieces and packings. Raises FileFormatError saying what is wrong and where.
void CheckStoredProblem(const StoredProblem& problem, std::span<const ProblemPacking> packings);

// The text of a problem that CheckStoredProblem accepts, laid out as FORMAT.md shows.
std::string StoredProblemText(const StoredProblem& problem, std::span<const ProblemPacking> packings);

// How an entry of a packing or a fixed piece reads in the text and in messages:
// "[2, 1, 8, 4]", numbered from 1.
std::string PlacedPieceText(const PlacedPiece& placed);
