// tilmera-solve BOXFILE: search a box picture to the end (or to --max solutions),
// save the solutions with --out, print "N solutions".
#pragma once

#include <ostream>

struct CommandLine;

int RunSolve(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress, bool outIsTerminal);
