// tilmera-solve --count BOXFILE: count every packing of a box picture without
// storing any, on every core, and print the total and the number of packings
// that differ by more than a turn or mirror image of the whole box; with
// --part K/N, only part K of the count, followed by the line that --sum reads.
#pragma once

#include <ostream>

struct CommandLine;

int RunCount(const CommandLine& line, std::ostream& out, std::ostream& err, bool showProgress);
