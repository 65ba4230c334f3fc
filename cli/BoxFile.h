// Reading the box picture named on the command line, as the search and count
// commands both need it.
#pragma once

#include <memory>
#include <string>

class Polyominoes;
class QuiloPattern;

// The name that stands for standard input.
inline constexpr const char* kStandardInput = "-";

// The box drawn in the file at `path` (or on standard input), as a pattern of the
// set's capacity; a UTF-8 byte-order mark at its start is skipped. Raises
// UserError for a file that cannot be read, is not a box picture, has the wrong
// number of cells for the set, or holds a box that a solution file cannot.
std::unique_ptr<QuiloPattern> ReadBoxFile(const std::string& path, const Polyominoes& pieces);
