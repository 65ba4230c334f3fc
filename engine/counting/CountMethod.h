// Which way a count goes: the search's count mode (the kept-packings scheme,
// PackingCount.h), or the frontiers of the box (the frontier scheme,
// FrontierCount.h), chosen by a forecast that is the same on every machine,
// so that every part of a count takes the same way.
//
// The search's count is tried first for kQuickCountSteps steps on one thread:
// one that ends within them (the 12 pentominoes in 6 x 10 take 236 thousand
// nodes) is quick, and its count is kept. Otherwise the box is counted by
// frontiers where its plan keeps within the limits (FrontierLimits: the
// frontiers of a box 6 or 7 wide, the multisets of up to about 24 kinds of
// piece, the arrays within the count's memory), and by the search where not.
#pragma once

#include "engine/counting/FrontierCount.h"
#include "engine/tables/CountNumber.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class PackingLayout;

enum class CountScheme { KeptPackings, Frontiers };

inline constexpr std::int64_t kQuickCountSteps = std::int64_t{1} << 21;

struct CountMethod {
    CountScheme scheme = CountScheme::KeptPackings;
    // The search's whole count, when it ended within the trial.
    std::optional<CountNumber> quick;
    // The frontier scheme's plan.
    std::unique_ptr<FrontierPlan> plan;
};

// `searched`: the layout the search counts on (symmetry-reduced, with its
// placements' `weights`); `whole`: the same image with every placement.
// Throws std::overflow_error when the search's trial counts past
// kMaxCountNumber.
CountMethod ChooseCountMethod(const PackingLayout& searched, std::span<const std::uint8_t> weights,
                              const PackingLayout& whole);

// The scheme's name as a part output gives it ("kept-packings").
const char* CountSchemeName(CountScheme scheme);
