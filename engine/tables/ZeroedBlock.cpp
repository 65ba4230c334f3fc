// Zeroed memory straight from the system: anonymous pages on Linux, calloc
// elsewhere.
#include "engine/tables/ZeroedBlock.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// The size of a huge page on x86-64 and AArch64 Linux.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

void* AlignUp(void* p, std::size_t alignment)
{
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    return reinterpret_cast<void*>((address + alignment - 1) & ~std::uintptr_t{alignment - 1});
}

} // namespace

ZeroedBlock::ZeroedBlock(std::size_t bytes, std::size_t alignment, std::size_t smallFirst)
{
    if (bytes == 0) {
        return;
    }
#ifdef __linux__
    if (bytes >= kHugePage) {
        // Room to start on a huge-page boundary; the kernel can then back the
        // block with huge pages as it is touched.
        Length = bytes + kHugePage;
        Base = mmap(nullptr, Length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (Base == MAP_FAILED) {
            Base = nullptr;
            throw std::bad_alloc();
        }
        Aligned = AlignUp(Base, kHugePage);
        // Only advice: without transparent huge pages the block still works.
        if (smallFirst < bytes) {
            const std::size_t from = (smallFirst + kHugePage - 1) / kHugePage * kHugePage;
            if (from < bytes) {
                madvise(static_cast<char*>(Aligned) + from, bytes - from, MADV_HUGEPAGE);
            }
        }
        return;
    }
#endif
    Base = std::calloc(bytes + alignment, 1);
    if (Base == nullptr) {
        throw std::bad_alloc();
    }
    Aligned = AlignUp(Base, alignment);
}

ZeroedBlock::~ZeroedBlock()
{
#ifdef __linux__
    if (Length != 0) {
        munmap(Base, Length);
        return;
    }
#endif
    std::free(Base);
}
