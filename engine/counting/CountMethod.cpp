// The forecast that chooses a count's method (CountMethod.h).
#include "engine/counting/CountMethod.h"

#include "engine/counting/CountMemory.h"
#include "engine/search/CountingSearch.h"

#include <algorithm>


// Tries a bounded trial search first and builds a frontier plan only if that trial does not
// finish, so the returned scheme is Frontiers exactly when a plan comes with it.
CountMethod ChooseCountMethod(const PackingLayout& searched, std::span<const std::uint8_t> weights,
                              const PackingLayout& whole)
{
    CountMethod method;
    {
        // A small table: the trial's states are few, and it must start quickly.
        const std::unique_ptr<CountingSearch> trial
            = MakeCountingSearch(searched, weights, CountingTables{std::size_t{1} << 20, std::size_t{1} << 20});
        if (trial->Restart({}) && trial->Advance(kQuickCountSteps)) {
            return method;
        }
    }
    method.plan = FrontierPlan::Make(whole);
    // A null plan, as for a layout past the limits, leaves the default kept-packings scheme.
    if (method.plan) {
        method.scheme = CountScheme::Frontiers;
    }
    return method;
}

FrontierLimits WholeCountFrontierLimits()
{
    FrontierLimits limits;
    // A reading of 0 must not reach the min: it would make maxBytes 0 and rule out plans. With 8
    // GiB, the cap is at most 2 GiB.
    if (const std::size_t physical = PhysicalMemoryBytes(); physical > 0) {
        limits.maxBytes = std::min(limits.maxBytes, physical / 4);
    }
    return limits;
}

const char* CountSchemeName(CountScheme scheme)
{
    return scheme == CountScheme::Frontiers ? "frontier" : "kept-packings";
}
