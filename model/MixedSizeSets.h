// The text that refuses to save a set of pieces of several sizes, in the window
// and in tilmera-solve alike: a solution file's set record holds one piece size
// for all its pieces (engine/solutionfile/FORMAT.md), so such a set is searched
// but never saved.
#pragma once

inline constexpr const char* kMixedSizesCannotBeSaved =
    "The pieces of this set differ in size, and a solution file holds pieces of one size only.";
