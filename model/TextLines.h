// Splitting a small text file into its lines. Files reach users from every kind
// of system, so a line may end in LF (Unix), CR LF (Windows) or a lone CR (old
// Macintosh editors, and some tools' exports); each counts as one line end.
#pragma once

#include <string_view>
#include <vector>

// The lines of `text` without their ends. A text that ends in a line end has no
// empty line after it; an empty text has no lines.
std::vector<std::string_view> TextLines(std::string_view text);
