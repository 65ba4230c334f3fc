// Saving a problem that a solution file cannot hold as a problem file
// (engine/problemfile/FORMAT.md), to a name or to standard output, with the
// packings its search stored.
#pragma once

#include "model/PackingProblem.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

struct ChosenProblem;
class Polyominoes;
class QuiloPacker;

// Why the problem is saved as a problem file rather than as a solution file,
// in a few words ("some of its cells may stay empty").
std::string WhyProblemFile(const PackingProblem& problem);

// The packings stored by the packing search of a plain problem on its set of
// copies, as a problem file holds them: each copy named by its piece in the
// set (`pieceOfCopy`), each anchor as a grid cell.
std::vector<ProblemPacking> PlainSearchPackings(const QuiloPacker& packer, const Polyominoes& copies,
                                                const std::vector<std::int32_t>& pieceOfCopy);

// Refuses, before the search, a problem that a problem file cannot hold,
// naming `path` and the rule it breaks.
void CheckProblemCanBeSaved(const ChosenProblem& chosen, const std::string& path);

// Saves the problem and the packings to `path`, whole or not at all, or writes
// the file's text to `out` when `path` is kStandardOutput. Raises UserError
// with the reason a save failed.
void SaveProblem(const ChosenProblem& chosen, std::span<const ProblemPacking> packings, const std::string& path,
                 std::ostream& out);
