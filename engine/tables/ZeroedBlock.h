// A large block of zeroed memory for a table that is read at random: taken from
// the system in one piece, so that pages never touched cost nothing, and on
// Linux asked for in huge pages, so that random lookups do not spend their time
// on address translation.
#pragma once

#include <cstddef>

class ZeroedBlock {
public:
    // At least `bytes` bytes, all zero, aligned to `alignment` (a power of two no
    // larger than a page). The first `smallFirst` bytes are left in ordinary
    // pages, for a table that starts small and grows: touching them then zeroes
    // a few pages instead of a whole huge page. Throws std::bad_alloc when the
    // system has no room. A block of 0 bytes takes nothing (Data() is null).
    ZeroedBlock(std::size_t bytes, std::size_t alignment, std::size_t smallFirst = 0);
    ~ZeroedBlock();

    ZeroedBlock(const ZeroedBlock&) = delete;
    ZeroedBlock& operator=(const ZeroedBlock&) = delete;

    void* Data() const { return Aligned; }

private:
    void* Base = nullptr;
    std::size_t Length = 0;
    void* Aligned = nullptr;
};
