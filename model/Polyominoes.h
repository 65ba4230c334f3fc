// A piece set: the 5 tetrominoes, the 12 pentominoes or the 35 hexominoes, in a
// fixed order. A piece's position in the set is its piece index on the board, and
// orientations are numbered across the whole set (the placement index) piece by
// piece in set order.
#pragma once

#include "model/Polyomino.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class FileStream;

class Polyominoes {
public:
    // Builds the built-in set of pieces with pieceSize squares (4, 5 or 6);
    // any other size throws std::invalid_argument.
    explicit Polyominoes(std::int32_t pieceSize);
    // A set of other pieces, from templates that all have the same number of
    // squares (at least one template); otherwise throws std::invalid_argument.
    explicit Polyominoes(std::span<const std::string_view> templates);
    // A set of the user's own, in the given order: at least one piece, else
    // std::invalid_argument. Pieces of different sizes are allowed (GetPieceSize()
    // is then 0), but such a set cannot be written to a solution file.
    explicit Polyominoes(std::vector<Polyomino> pieces);
    // Reads a set record: piece size, piece count, then each piece's record. Every
    // piece must have the set's piece size; counts out of range raise
    // FileFormatError before anything is allocated, a short stream StreamError.
    explicit Polyominoes(FileStream& stream);
    // Writes the set record; the orientation total is not written.
    void Write(FileStream& stream) const;

    Polyominoes(const Polyominoes&) = delete;
    Polyominoes& operator=(const Polyominoes&) = delete;

    // The number of squares of every piece, or 0 when the pieces differ in size.
    std::int32_t GetPieceSize() const { return PieceSize; }
    bool HasOneSize() const { return PieceSize > 0; }
    std::int32_t GetLargestPieceSize() const { return LargestPieceSize; }
    // The squares of all the pieces together: the cells of a box they pack.
    std::int32_t GetSquareTotal() const { return SquareTotal; }
    std::int32_t GetCount() const { return Count; }
    std::int32_t GetOrientationTotal() const { return OrientationTotal; }
    const Polyomino& GetPiece(std::int32_t j) const { return Items[j]; }

    std::int32_t GetOrientationCount(std::int32_t j) const { return Items[j].GetOrientationCount(); }
    std::int32_t GetColumn(std::int32_t j, std::int32_t k, std::int32_t m) const { return Items[j].GetColumn(k, m); }
    std::int32_t GetRow(std::int32_t j, std::int32_t k, std::int32_t m) const { return Items[j].GetRow(k, m); }

private:
    std::vector<Polyomino> Items;
    // Sets the sizes and the orientation total from the pieces.
    void CountSquares();

    std::int32_t PieceSize = 0;
    std::int32_t LargestPieceSize = 0;
    std::int32_t SquareTotal = 0;
    std::int32_t OrientationTotal = 0;
    std::int32_t Count = 0;
};
