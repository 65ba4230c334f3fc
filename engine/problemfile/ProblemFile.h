// engine/problemfile: problem files, the packing problems that a solution file
// cannot hold with the packings found for them, saved and opened whole or not
// at all as JSON text laid out in FORMAT.md.
//
// A solution file (.tlm) holds a set of pieces of one size, each used once, in
// a box covered whole. A problem file holds every other problem: pieces used
// any number of times or within a range, cells that may stay empty, pieces
// fixed in place, and sets whose pieces differ in size; with the set's
// orientation lists exactly as stored, and up to kMaxProblemPackings packings.
//
// Opening is whole or nothing: the text is parsed, and every key, type, limit,
// orientation, count, cell, fixed piece and packing checked, before any object
// is handed over, so a caller that assigns the result keeps what it held when
// a file is refused. Saving checks the same things first, so the program never
// writes a file that it would refuse to open.
#pragma once

#include "model/PackingProblem.h"
#include "model/Polyominoes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kProblemFileExtension = ".tlmx";
// What the file's "format" key says, and the version of the layout this
// program writes and reads; a file of a later version is refused by name.
inline constexpr const char* kProblemFileFormat = "tilmera-problem";
inline constexpr std::int32_t kProblemFileVersion = 1;
// As many packings as a search stores.
inline constexpr std::int32_t kMaxProblemPackings = 10000;
// The longest file the program writes is under 120 MB (10000 packings of 512
// pieces of one square, far out on the grid); a file past this bound is
// refused without being read.
inline constexpr std::uintmax_t kMaxProblemFileBytes = std::uintmax_t{128} << 20;
// A set's name is shown beside the box; a name longer than this is not one.
inline constexpr std::size_t kMaxSetNameBytes = 4096;

// A file that cannot be read, saved or is not a valid problem file; the text is
// one line that names the file and says what is wrong, and where
// ("box.tlmx: not a valid problem file: packing 17, entry 3 [2, 1, 8, 4]: its
// square (9, 4) is no cell of the box").
class ProblemFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProblemFileContents {
    std::unique_ptr<Polyominoes> pieces;
    PackingProblem problem; // problem.pieces points at *pieces
    std::vector<ProblemPacking> packings;
    std::string setName; // for display; empty when the file gives none
};

// True when both hold the same problem and packings: the same pieces code for
// code, counts, cells, fixed pieces, packings in the same order and set name.
bool SameProblemFileContents(const ProblemFileContents& a, const ProblemFileContents& b);

// The text of a problem file. Raises ProblemFileError ("cannot be saved as a
// problem file: ...") when the problem or a packing breaks a rule that opening
// checks.
std::string ProblemFileText(const PackingProblem& problem, std::span<const ProblemPacking> packings,
                            std::string_view setName);

// The contents of a problem file's text; `name` stands for the file in messages.
ProblemFileContents ParseProblemFile(std::string_view text, std::string_view name);

// Saves the text to `path` whole or not at all, as solution files are saved
// (ReplaceFileContents in model/FileReplacement.h): a failed or killed save
// leaves the old file as it was, or no file. Raises ProblemFileError for a
// problem that cannot be saved (before anything is created) and for a file
// that cannot be created or written ("Cannot create file PATH: reason").
void WriteProblemFile(const std::string& path, const PackingProblem& problem,
                      std::span<const ProblemPacking> packings, std::string_view setName);

// Opens a problem file: only a regular file of at most kMaxProblemFileBytes is
// read. Raises ProblemFileError naming the file ("PATH: no such file").
ProblemFileContents ReadProblemFile(const std::string& path);
