// Which way a count goes: the search's count mode (the kept-packings scheme,
// PackingCount.h), or the frontiers of the box (the frontier scheme,
// FrontierCount.h).
//
// A whole count starts with the search on its threads and goes by frontiers
// once the search has entered kQuickCountSteps nodes, where the box's plan
// keeps within FrontierLimits (the frontiers of a box 6 or 7 wide, the
// multisets of up to about 24 kinds of piece, the arrays within their
// memory): the 12 pentominoes in 6 x 10 take 236 thousand nodes, and never
// pay for a plan. A part must take the same way on every machine, so it asks
// ChooseCountMethod, which counts with the search on one thread for as many
// steps first.
#pragma once

#include "engine/counting/FrontierCount.h"
#include "engine/tables/CountNumber.h"

#include <cstdint>
#include <memory>
#include <span>

class PackingLayout;

enum class CountScheme { KeptPackings, Frontiers };

inline constexpr std::int64_t kQuickCountSteps = std::int64_t{1} << 21;

struct CountMethod {
    CountScheme scheme = CountScheme::KeptPackings;
    // The frontier scheme's plan.
    std::unique_ptr<FrontierPlan> plan;
};

// The frontier scheme where the search, on the layout it counts on
// (`searched`, symmetry-reduced, with its placements' `weights`), does not end
// within kQuickCountSteps steps and the same image with every placement
// (`whole`) has a plan.
CountMethod ChooseCountMethod(const PackingLayout& searched, std::span<const std::uint8_t> weights,
                              const PackingLayout& whole);

// The limits of a whole count's plan: the arrays within a quarter of the
// machine's memory as well (CountMemory.h). A part's plan keeps the fixed
// limits, so that every machine counts it the same way.
FrontierLimits WholeCountFrontierLimits();

// The scheme's name as a part output gives it ("kept-packings").
const char* CountSchemeName(CountScheme scheme);
