// What a count prints, and the saved output of one part of a count read back
// for --sum; the layout is described in cli/FORMAT.md.
#pragma once

#include <cstdint>
#include <string>

struct PartOutput {
    std::uint64_t packings = 0;
    std::uint64_t distinct = 0;
    std::string symmetries; // the words in brackets after the distinct count
    std::int64_t part = 0;
    std::int64_t parts = 0;
    std::string boxSet;
};

// "P solutions\nD distinct (WORDS)\n", as a whole count and a sum print them.
std::string CountLines(std::uint64_t packings, std::uint64_t distinct, const std::string& symmetries);
// "part K/N of BOXSET\n".
std::string PartLine(std::int64_t part, std::int64_t parts, const std::string& boxSet);

// The part output in `text`; `name` names it in messages. Raises UserError for
// anything that is not one.
PartOutput ParsePartOutput(const std::string& name, const std::string& text);
// The part output saved at `path`; raises UserError for a file that cannot be
// read or is not one.
PartOutput ReadPartOutput(const std::string& path);
