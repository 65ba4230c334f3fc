// The memory of the tables of a count, and the dead-end tables' shares of it.
#include "engine/counting/CountMemory.h"

#include "engine/search/CountingSearch.h"

#include <algorithm>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

std::size_t PhysicalMemoryBytes()
{
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
    }
#endif
    return 0;
}

CountMemory CountMemoryBudget(std::size_t physical)
{
    // At most three eighths of the machine, the rest left to the count's
    // other memory, its threads and whatever else runs there.
    if (physical == 0) {
        return {kCountMemoryBytes, kDeadEndMemoryBytes};
    }
    return {std::min(kCountMemoryBytes, physical / 4), std::min(kDeadEndMemoryBytes, physical / 8)};
}

std::size_t DeadEndShare(std::size_t budget, int threads)
{
    return budget / static_cast<std::size_t>(std::max(threads, 1));
}
