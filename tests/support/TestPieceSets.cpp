/*
 * Builds piece sets for tests from a piece size, from template strings, from pictures or example
 * files, or by a round trip through an in-memory set record. MakeTestSet picks one of these ways
 * and builds a new set for the caller at each call, so a test that changes its set disturbs no
 * other. CodesOf flattens a set into nested lists that compare with ==, and the PrintTo overloads
 * are what GoogleTest calls to show a value.
 */
#include "tests/support/TestPieceSets.h"

#include "model/FileStream.h"
#include "model/PiecesFile.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

std::unique_ptr<Polyominoes> MakeTestSet(TestSet set)
{
    // The views point at string literals, which outlive the call; the vector behind the span lives
    // only until the set is built.
    const auto copies = [](std::size_t count, std::string_view piece) {
        const std::vector<std::string_view> templates(count, piece);
        return std::make_unique<Polyominoes>(std::span<const std::string_view>(templates));
    };
    switch (set) {
    case TestSet::Tetrominoes: return std::make_unique<Polyominoes>(4);
    case TestSet::Pentominoes: return std::make_unique<Polyominoes>(5);
    case TestSet::Hexominoes: return std::make_unique<Polyominoes>(6);
    case TestSet::Dominoes4: return copies(4, "XX");
    case TestSet::Dominoes6: return copies(6, "XX");
    case TestSet::Dominoes10: return copies(10, "XX");
    case TestSet::Dominoes64: return copies(64, "XX");
    case TestSet::StraightTetrominoes5: return copies(5, "XXXX");
    case TestSet::PentominoesFirstFour: return WithFirstOrientations(Polyominoes(5), 4);
    case TestSet::SmallPieces: {
        std::vector<Polyomino> pieces;
        // A template is read in rows as wide as the piece has squares: "XXX  X  " has four, so its
        // rows are "XXX " and " X  ", the T. The trailing blanks fill the last row.
        for (const std::string_view piece : {"X", "XX", "XXX", "XX X  ", "XXXX", "XXX  X  ", "X   XXX ", "XX   XX ",
                                             "XX  XX  "}) {
            pieces.emplace_back(piece);
        }
        return std::make_unique<Polyominoes>(std::move(pieces));
    }
    case TestSet::FewSmallPieces: {
        std::vector<Polyomino> pieces;
        for (const std::string_view piece : {"X", "XX", "XX X  ", "XXX  X  ", "XX   XX "}) {
            pieces.emplace_back(piece);
        }
        return std::make_unique<Polyominoes>(std::move(pieces));
    }
    case TestSet::OneSidedTetrominoes:
        // The path is joined from adjacent literals, so TILMERA_EXAMPLES has to be a string
        // literal itself.
        return ReadPiecesFile(TILMERA_EXAMPLES "/pieces-one-sided-tetrominoes.txt", Turning::TurnOnly);
    case TestSet::OneSidedPentominoes:
        return ReadPiecesFile(TILMERA_EXAMPLES "/pieces-one-sided-pentominoes.txt", Turning::TurnOnly);
    case TestSet::TwoTetrominoSets:
        return ReadPiecesFile(TILMERA_EXAMPLES "/pieces-two-tetromino-sets.txt", Turning::TurnAndMirror);
    case TestSet::PentominoesAndSquare:
        return ReadPiecesFile(TILMERA_EXAMPLES "/pieces-pentominoes-and-square.txt", Turning::TurnAndMirror);
    case TestSet::OnePentomino: return ParsePieces(".##\n##.\n.#.\n", "F", Turning::TurnAndMirror);
    case TestSet::OneSidedLJAndSquare:
        return ParsePieces("#.\n#.\n##\n\n.#\n.#\n##\n\n##\n##\n", "L, J and square", Turning::TurnOnly);
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // of an enumerator left out above.
    return nullptr;
}

std::unique_ptr<Polyominoes> WithFirstOrientations(const Polyominoes& pieces, int keep)
{
    FileStream record = FileStream::InMemory();
    record.WriteInt32(pieces.GetPieceSize());
    record.WriteInt32(pieces.GetCount());
    for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
        const Polyomino& piece = pieces.GetPiece(j);
        // With keep 4, a piece of eight orientations is cut to four, while the straight pentomino
        // keeps its two. The count written must match the codes that follow, or the reader would
        // take codes for the next piece's header.
        const std::int32_t kept = std::min(keep, piece.GetOrientationCount());
        record.WriteInt32(piece.GetSquareCount());
        record.WriteInt32(kept);
        for (std::int32_t k = 0; k < kept; ++k) {
            for (std::int32_t m = 0; m < piece.GetSquareCount(); ++m) {
                record.WriteInt32(piece.GetCode(k, m));
            }
        }
    }
    FileStream in = FileStream::FromBytes(record.Bytes());
    return std::make_unique<Polyominoes>(in);
}

SetCodes CodesOf(const Polyominoes& set)
{
    // Sized beforehand, so that list j belongs to piece j.
    SetCodes codes(static_cast<std::size_t>(set.GetCount()));
    for (int j = 0; j < set.GetCount(); ++j) {
        const Polyomino& piece = set.GetPiece(j);
        for (int k = 0; k < piece.GetOrientationCount(); ++k) {
            std::vector<int> orientation;
            for (int m = 0; m < piece.GetSquareCount(); ++m) {
                orientation.push_back(piece.GetCode(k, m));
            }
            codes[static_cast<std::size_t>(j)].push_back(orientation);
        }
    }
    return codes;
}

void PrintTo(const PieceCount& count, std::ostream* out) { *out << PieceCountText(count); }

void PrintTo(const GridCell& cell, std::ostream* out) { *out << "(" << cell.x << ", " << cell.y << ")"; }
