// Counting the packings of a problem of the square grid (GridProblem.h)
// without storing any: a proof first (CoverProofs.h), then the count in the
// box's narrowest image, whose states are fewest (the first free cell's
// stretch of cells that pieces may already cover is shortest there), and the
// packings that each symmetry of the box and the set keeps, from which the
// classes follow. Whole, in parts, on any number of threads.
#pragma once

#include "engine/counting/PackingCount.h"
#include "model/PackingProblem.h"

#include <functional>
#include <optional>
#include <string>

class GridProblem;

// Why the problem has no packing, when a proof shows it, in one sentence.
std::optional<std::string> ProblemProof(const GridProblem& problem);

// The image of the box a count runs in: the one with the fewest columns.
GridTransform CountImage(const PackingProblem& problem);

// Counts a problem's packings, or part `part` of them (parts of 0: the whole;
// a part's kept packings are its shares, and it has no classes). Throws
// ProblemError for a problem the search cannot state, std::overflow_error
// for a count past kMaxCountNumber, std::invalid_argument for a part out of
// range.
PackingCount CountProblem(const PackingProblem& problem, int threads,
                          const std::function<void(const CountProgress&)>& report, CountPart part = {0, 0});
