// The solution record of a solution file: the packer's stored solutions written
// out and read back.
#include "engine/search/QuiloPacker.h"

#include "model/FileStream.h"

#include <span>
#include <string>

void QuiloPacker::WriteSolutions(FileStream& stream) const
{
    stream.WriteInt32(SolutionCount);
    stream.WriteInt32s(std::span<const std::int32_t>(Solutions.get(), RecordOffset(SolutionCount)));
}

void QuiloPacker::ReadSolutions(FileStream& stream)
{
    const std::int32_t count = stream.ReadInt32();
    if (count < 0 || count > MAX_SOLUTIONS) {
        throw FileFormatError("the solution record gives " + std::to_string(count)
                              + " solutions; a file holds 0 to " + std::to_string(MAX_SOLUTIONS));
    }
    const std::size_t values = RecordOffset(count);
    if (!stream.HasInt32s(static_cast<std::int64_t>(values))) {
        throw StreamError("Stream read error");
    }
    stream.ReadInt32s(std::span(Solutions.get(), values));
    SolutionCount = count;
    // Solutions read from a file are never searched on from.
    Finished = true;
    ShownSolution = -1;
}
