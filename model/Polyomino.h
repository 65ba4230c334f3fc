// One free polyomino and the list of its distinct fixed orientations.
//
// An orientation is n cell codes r * n + c (row r, column c of its bounding box),
// stored ascending; it touches row 0 and column 0, so its first code is the
// leftmost square of the top row, the anchor square that the search lays on the
// first free cell. The order in which the template constructor generates the
// orientations is part of the meaning of every stored solution: solutions name
// orientations by their position.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class FileStream;

// How a piece may be laid: turned and mirrored (a free piece), or only turned
// (a one-sided piece, as of a set cut from a board coloured on one side).
enum class Turning { TurnAndMirror, TurnOnly };

class Polyomino {
public:
    // Room for eight orientations: four quarter turns of the template and of its mirror image.
    static constexpr std::int32_t MAX_ORIENTATIONS = 8;

    // Decodes a template (one character per bounding-box position, n to a row,
    // space for an empty position) and generates its distinct orientations: of
    // the eight slots (four quarter turns, then those of the mirror image) only
    // the first four when the piece is only turned. Throws std::invalid_argument
    // for a template without squares (empty or all spaces).
    explicit Polyomino(std::string_view pattern, Turning turning = Turning::TurnAndMirror);
    // Reads a piece record: square count, orientation count, then the codes of every
    // orientation, taken as stored (nothing is regenerated or reordered). Counts
    // out of range raise FileFormatError before anything is allocated; a short
    // stream raises StreamError.
    explicit Polyomino(FileStream& stream);
    // Writes the piece record of the valid orientations.
    void Write(FileStream& stream) const;

    Polyomino(Polyomino&&) noexcept = default;
    Polyomino& operator=(Polyomino&&) noexcept = default;
    Polyomino(const Polyomino&) = delete;
    Polyomino& operator=(const Polyomino&) = delete;

    std::int32_t GetSquareCount() const { return SquareCount; }
    std::int32_t GetOrientationCount() const { return OrientationCount; }
    // Cell code of square m of orientation k.
    std::int32_t GetCode(std::int32_t k, std::int32_t m) const { return Cells[k * SquareCount + m]; }
    std::int32_t GetColumn(std::int32_t k, std::int32_t m) const { return GetCode(k, m) % SquareCount; }
    std::int32_t GetRow(std::int32_t k, std::int32_t m) const { return GetCode(k, m) / SquareCount; }

private:
    void CopyOrientation(std::int32_t dest, std::int32_t src);
    void SwapOrientations(std::int32_t a, std::int32_t b);
    std::int32_t SameOrientation(std::int32_t a, std::int32_t b) const;
    void SortOrientation(std::int32_t k);
    void TurnOrientation(std::int32_t k);
    void MirrorOrientation(std::int32_t k);
    std::int32_t LastRow(std::int32_t k) const;

    std::vector<std::int32_t> Cells;
    std::int32_t SquareCount = 0;
    std::int32_t OrientationCount = 0;
};

// True when the two pieces have the same orientation lists, code for code: the
// same piece for the records, and copies of one another within a set.
bool SameOrientations(const Polyomino& a, const Polyomino& b);
