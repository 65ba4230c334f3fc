// The whole of tilmera-picture apart from its entry point: the options, the
// solution file, the picture, and the one-line error reports.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Returns the exit status: 0 when the picture was written (or help or the version
// printed), 2 after a mistake of the user's, 1 after an internal error.
int RunTilmeraPicture(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
