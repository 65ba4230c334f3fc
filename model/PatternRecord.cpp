// The box record of a solution file: reading it into a pattern and writing it.
#include "model/QuiloPattern.h"

#include "model/FileStream.h"
#include "model/RecordLimits.h"

#include <span>
#include <string>

// Reads and writes a box as its capacity, its cell count, then all X values followed by all Y
// values. The reader checks both numbers and the bytes left before it sizes the arrays, and the
// writer emits the same order, so the two must change together.
QuiloPattern::QuiloPattern(FileStream& stream)
{
    const std::int32_t capacity = stream.ReadInt32();
    const std::int32_t count = stream.ReadInt32();
    if (capacity < 1 || capacity > MAX_BOX_CAPACITY) {
        throw FileFormatError("the box record gives a capacity of " + std::to_string(capacity)
                              + " cells; a box has room for 1 to " + std::to_string(MAX_BOX_CAPACITY));
    }
    if (count < 0 || count > capacity) {
        throw FileFormatError("the box record holds " + std::to_string(count) + " cells but has room for "
                              + std::to_string(capacity));
    }
    if (!stream.HasInt32s(2 * std::int64_t{count})) {
        throw StreamError("Stream read error");
    }
    Capacity = capacity;
    Count = count;
    // Only the first `count` slots are filled from the stream; the rest keep -1. Capacity 5 with
    // count 2 reads 4 coordinates and leaves 3 slots at -1 in each array.
    X.assign(static_cast<std::size_t>(capacity), -1);
    Y.assign(static_cast<std::size_t>(capacity), -1);
    stream.ReadInt32s(std::span(X.data(), static_cast<std::size_t>(count)));
    stream.ReadInt32s(std::span(Y.data(), static_cast<std::size_t>(count)));
}

void QuiloPattern::Write(FileStream& stream) const
{
    stream.WriteInt32(Capacity);
    stream.WriteInt32(Count);
    stream.WriteInt32s(std::span(X.data(), static_cast<std::size_t>(Count)));
    stream.WriteInt32s(std::span(Y.data(), static_cast<std::size_t>(Count)));
}
