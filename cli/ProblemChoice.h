// The packing problem a command line states: the chosen set with its counts in
// the design of the box picture, and which engine runs it. The plain problem
// (each piece used exactly, copies counted, the box covered whole, no piece
// fixed) keeps the packing search and the count it always had, on its set of
// copies and its box; every other problem goes to the cover search
// (engine/problem).
#pragma once

#include "BoxFile.h"
#include "PieceSetChoice.h"

#include "model/PackingProblem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Polyominoes;
class QuiloPattern;

struct ChosenProblem {
    ChosenSet set;
    BoxText box;
    PackingProblem problem; // problem.pieces is set.pieces
    // For the plain problem: its set of copies (PlainPieceSet), its box as a
    // pattern of that set's capacity, and per copy its piece in the set. Null
    // for the others.
    std::unique_ptr<Polyominoes> plainSet;
    std::unique_ptr<QuiloPattern> plainPattern;
    std::vector<std::int32_t> pieceOfCopy;

    bool IsPlain() const { return plainSet != nullptr; }
    // Saved as a solution file (.tlm), else as a problem file (.tlmx).
    bool SavedAsSolutionFile() const { return IsPlain() && FitsSolutionFile(problem); }
};

// Whether any box could make the set with these counts a problem that a
// solution file holds: false says a problem file before the box is read.
bool SetMayFitSolutionFile(const ChosenSet& set);

// Reads the box and states the problem. Raises UserError naming the box file
// for a picture that cannot be read or has a mistake, for a fixed piece that is
// no piece of the set or more than its count allows, for a plain box with
// another number of cells than the set has squares (in the words of today's
// plain box), and for counts whose squares can never match the box: more at
// least than its cells, or fewer at most than its cells to cover.
ChosenProblem ChooseProblem(ChosenSet set, const std::string& boxFile);

// The cells of the box's design: to cover, that may stay empty and the fixed pieces'.
std::size_t DesignCellCount(const PackingProblem& problem);
