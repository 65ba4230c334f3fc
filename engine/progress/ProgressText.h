// The share of a search done, as the window and the command-line solver show it.
#pragma once

#include <string>

// "37.2%"; below 1 % three decimals, "0.042%", so that a long search is seen to
// move; "under 0.001%" for less.
std::string PercentageText(double share);
