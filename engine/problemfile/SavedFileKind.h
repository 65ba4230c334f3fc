// Which of the program's two saved files a name holds: a solution file (.tlm,
// binary records) or a problem file (.tlmx, JSON text), for the commands that
// open either.
#pragma once

#include <string>
#include <string_view>

enum class SavedFileKind {
    SolutionFile,
    ProblemFile,
};

// Whether the name ends in ".tlmx" or in ".tlm", in any case.
bool HasProblemFileExtension(std::string_view name);
bool HasSolutionFileExtension(std::string_view name);

// A name ending in ".tlmx" is a problem file and one ending in ".tlm" a
// solution file. Any other name is told by its first bytes: a problem file is
// a JSON object, so after an optional UTF-8 byte-order mark and white space it
// starts with '{' and, after white space, the '"' of its first key; a solution
// file starts with its box's 32-bit cell count, whose second byte is 0 for
// every box it may hold, so no solution file starts so. A name that is no
// regular file, or that cannot be read, counts as a solution file, whose
// loader then says why in its words.
SavedFileKind SavedFileKindOf(const std::string& path);
