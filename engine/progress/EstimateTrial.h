// The least a trial enters before an estimate of a whole search or count is
// made from it (tilmera-solve --estimate). The trial runs for about a second,
// and on a machine busy with other work until it has entered this many nodes
// all the same, so that the estimate has as much of the tree to go on on any
// machine, and a search or count of fewer nodes is always seen to its end
// within its trial.
#pragma once

#include <cstdint>

inline constexpr std::uint64_t kLeastTrialNodes = 100'000;
