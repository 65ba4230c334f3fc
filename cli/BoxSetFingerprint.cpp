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
    pieces.Write(records);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(records.Bytes())));
    return hex;
}
