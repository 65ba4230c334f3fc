// The piece-set record of a solution file and the piece records inside it.
#include "model/Polyomino.h"
#include "model/Polyominoes.h"

#include "model/FileStream.h"
#include "model/RecordLimits.h"

#include <span>
#include <stdexcept>
#include <string>

// Reads and writes a piece set as its piece size and count followed by the piece records, each of
// which carries its own square and orientation counts before its cells. The set's constructor
// builds its pieces straight from the stream, one after another, so each piece must consume
// exactly its own record for the next to start in the right place. Counts are checked against
// their limits and the bytes left before room is made for what they announce.
Polyomino::Polyomino(FileStream& stream)
{
    const std::int32_t squares = stream.ReadInt32();
    const std::int32_t orientations = stream.ReadInt32();
    if (squares < 1 || squares > MAX_PIECE_SIZE) {
        throw FileFormatError("it has " + std::to_string(squares) + " squares; a piece has 1 to "
                              + std::to_string(MAX_PIECE_SIZE));
    }
    if (orientations < 1 || orientations > MAX_ORIENTATIONS) {
        throw FileFormatError("it has " + std::to_string(orientations) + " orientations; a piece has 1 to "
                              + std::to_string(MAX_ORIENTATIONS));
    }
    // Widening one factor makes the product 64-bit. A piece of 5 squares in 8 orientations needs
    // 40 more integers, 160 bytes.
    if (!stream.HasInt32s(std::int64_t{orientations} * squares)) {
        throw StreamError("Stream read error");
    }
    SquareCount = squares;
    OrientationCount = orientations;
    Cells.assign(static_cast<std::size_t>(orientations * squares), 0);
    stream.ReadInt32s(Cells);
}

void Polyomino::Write(FileStream& stream) const
{
    stream.WriteInt32(SquareCount);
    stream.WriteInt32(OrientationCount);
    stream.WriteInt32s(std::span(Cells.data(), static_cast<std::size_t>(OrientationCount * SquareCount)));
}

Polyominoes::Polyominoes(FileStream& stream)
{
    const std::int32_t pieceSize = stream.ReadInt32();
    const std::int32_t count = stream.ReadInt32();
    if (pieceSize < 1 || pieceSize > MAX_PIECE_SIZE) {
        throw FileFormatError("the piece-set record gives a piece size of " + std::to_string(pieceSize)
                              + "; pieces have 1 to " + std::to_string(MAX_PIECE_SIZE) + " squares");
    }
    if (count < 1 || count > MAX_PIECE_COUNT) {
        throw FileFormatError("the piece-set record gives " + std::to_string(count) + " pieces; a set has 1 to "
                              + std::to_string(MAX_PIECE_COUNT));
    }
    // Every piece record holds at least its two counts and one orientation.
    if (!stream.HasInt32s(std::int64_t{count} * (2 + pieceSize))) {
        // For 12 pieces of 5 squares the least is 12 * 7 = 84 integers, or 336 bytes. This is only
        // a lower bound; each piece checks its real length once its orientation count is known.
        throw StreamError("Stream read error");
    }
    PieceSize = pieceSize;
    Count = count;
    Items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t j = 0; j < count; ++j) {
        const std::string piece = "piece " + std::to_string(j + 1) + " of the set: ";
        try {
            // The piece does not know its place in the set, so its message starts with "it has"
            // and the catch below puts the number in front, counted from 1.
            Items.emplace_back(stream);
        } catch (const FileFormatError& error) {
            throw FileFormatError(piece + error.what());
        }
        // The piece's own count has passed only the general limits, so a piece of 4 squares in a
        // set of 5 gets this far and is refused here.
        if (Items.back().GetSquareCount() != PieceSize) {
            throw FileFormatError(piece + "it has " + std::to_string(Items.back().GetSquareCount())
                                  + " squares, but the set's pieces have " + std::to_string(PieceSize));
        }
    }
    CountSquares();
}

// The size check comes before the first write, so a refused set leaves the stream as it was.
void Polyominoes::Write(FileStream& stream) const
{
    // The record holds one piece size for the whole set.
    if (!HasOneSize()) {
        throw std::logic_error("a set of pieces of different sizes has no set record");
    }
    stream.WriteInt32(PieceSize);
    stream.WriteInt32(Count);
    for (const Polyomino& piece : Items) {
        piece.Write(stream);
    }
}
