// Opening a solution file named on the command line, for --open and for
// --set FILE.tlm alike, so that both report a bad file in the same words.
#pragma once

#include "engine/solutionfile/SolutionFile.h"

#include <string>

// The file at `path`, checked whole; raises UserError with the loader's own text
// ("Cannot open file NAME", "NAME: Stream read error: ...", "NAME: not a valid
// solution file: ...").
SolutionFile OpenSolutionFile(const std::string& path);
