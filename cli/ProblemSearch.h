// The stored search of the problems beyond the plain one (ProblemChoice.h):
// pieces used within ranges or any number of times, cells that may stay empty,
// pieces fixed in place. It runs the cover search's packer (ProblemPacker.h)
// as the plain search runs its own: in budgeted steps up to --max packings,
// with its progress on a terminal and --estimate, and saves a problem file.
#pragma once

#include <ostream>

struct ChosenProblem;
struct SolveOptions;

int SolveProblem(const SolveOptions& options, const ChosenProblem& chosen, std::ostream& out, std::ostream& err,
                 bool showProgress);
