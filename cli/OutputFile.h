// The checks of an --out name made before a search, so that a name that cannot
// take the file is refused before a long search and not after it.
#pragma once

#include <string>

struct PieceSetOptions;

// Refuses a name that cannot be written, with the system's reason where the
// words cannot tell it. Nothing is created or changed at the name.
void CheckOutputName(const std::string& path);

// Refuses a name that is one of the files the search reads (the box file, the
// pieces file, the file of the set), compared by device and inode.
void CheckOutputIsNoInput(const std::string& path, const std::string& boxFile, const PieceSetOptions& set);

// Refuses a name ending in the other file's extension: ".tlmx" for a problem
// saved as a solution file, ".tlm" for one saved as a problem file, naming the
// right one; `why` says why the problem is saved as a problem file. Other
// names are taken as they are.
void CheckOutputExtension(const std::string& path, bool solutionFile, const std::string& why);
