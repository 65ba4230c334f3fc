// The user's box design: grid cells kept sorted in reading order (by row, then by
// column), with room for exactly the number of cells the piece set covers.
#pragma once

#include <cstdint>
#include <vector>

class FileStream;

class QuiloPattern {
public:
    // An empty box that must end up with `capacity` cells.
    explicit QuiloPattern(std::int32_t capacity);
    // Reads a box record: capacity, count, the columns, then the rows. Entries past
    // the stored cells hold -1. The cells are taken as stored, not sorted; a count
    // above the capacity or a capacity out of range raises FileFormatError before
    // anything is allocated, a short stream StreamError.
    explicit QuiloPattern(FileStream& stream);
    // Writes the box record of the stored cells.
    void Write(FileStream& stream) const;

    QuiloPattern(const QuiloPattern&) = delete;
    QuiloPattern& operator=(const QuiloPattern&) = delete;

    // Position at which (x, y) stands or would be inserted.
    std::int32_t FindSlot(std::int32_t x, std::int32_t y) const;
    // 1 when the cell was inserted; 0 when the box is full or holds it already.
    std::int32_t AddCell(std::int32_t x, std::int32_t y);
    // 1 when the cell was removed; 0 when it was absent.
    std::int32_t RemoveCell(std::int32_t x, std::int32_t y);

    std::int32_t GetX(std::int32_t i) const { return X[i]; }
    std::int32_t GetY(std::int32_t i) const { return Y[i]; }
    std::int32_t GetCount() const { return Count; }
    std::int32_t GetCapacity() const { return Capacity; }
    bool IsFull() const { return Count == Capacity; }

    // Smallest rectangle that holds every cell; needs at least one cell.
    void GetBounds(std::int32_t& left, std::int32_t& top, std::int32_t& width, std::int32_t& height) const;

private:
    std::int32_t Capacity = 0;
    std::int32_t Count = 0;
    std::vector<std::int32_t> X;
    std::vector<std::int32_t> Y;
};
