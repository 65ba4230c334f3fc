#include "BoxSetFingerprint.h"

#include "model/FileStream.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <cstdio>

std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3;
    }
    return hash;
}

std::string BoxSetFingerprint(const QuiloPattern& pattern, const Polyominoes& pieces)
{
    FileStream records = FileStream::InMemory();
    pattern.Write(records);
    if (pieces.HasOneSize()) {
        pieces.Write(records);
    } else {
        // A set of several sizes has no set record; it is hashed in the same
        // layout with 0 for the piece size, which no set record holds, and each
        // piece's record giving its own size.
        records.WriteInt32(0);
        records.WriteInt32(pieces.GetCount());
        for (std::int32_t j = 0; j < pieces.GetCount(); ++j) {
            pieces.GetPiece(j).Write(records);
        }
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(records.Bytes())));
    return hex;
}
