// The count of the problems beyond the plain one (ProblemChoice.h), by the
// cover search's count (ProblemCount.h): whole or in parts, on threads, with
// the classes of packings under the symmetries of the box and the set; and the
// short trial behind --count --estimate.
#pragma once

#include "engine/counting/PackingCount.h"

#include <functional>
#include <ostream>
#include <string>

struct ChosenProblem;

// Part `part` of the count, or the whole for 0 of 0. Raises UserError for a
// problem the search cannot state, naming the box file.
PackingCount CountChosenProblem(const ChosenProblem& chosen, int threads, CountPart part,
                                const std::function<void(const CountProgress&)>& report);

// Counts on one thread for about a second and at least kLeastTrialNodes nodes,
// then says how long the whole count is estimated to need on `threads`
// threads, or what it counted if it ended; a proof's reason goes to `err`.
std::string ProblemCountEstimateLine(const ChosenProblem& chosen, int threads, std::ostream& err);

// The fingerprint of the problem for the part line (cli/FORMAT.md): FNV-1a of
// the problem file's text of the problem without packings or set name.
std::string ProblemFingerprint(const ChosenProblem& chosen);
