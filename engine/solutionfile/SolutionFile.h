// engine/solutionfile: solution files, a box with its piece set and the solutions
// found, opened and saved whole or not at all, byte for byte as FORMAT.md lays
// them out.
//
// Opening and saving solution files: a box, its piece set and the solutions found
// for them, as three records one after the other (the layout is in FORMAT.md).
//
// Opening is whole or nothing: all three records are read into new objects and
// checked against each other, and only a consistent file is handed over, so a
// caller that assigns the result keeps what it held when a file is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class FileStream;
class Polyominoes;
class QuiloPacker;
class QuiloPattern;

// A file cut short or inconsistent; the text names the file and says what is wrong.
class SolutionFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SolutionFile {
    std::unique_ptr<QuiloPattern> pattern;
    std::unique_ptr<Polyominoes> pieces;
    // Built from pattern and pieces, holding the file's solutions; it is over, so
    // Step returns -1.
    std::unique_ptr<QuiloPacker> packer;
};

// Raises StreamError "Cannot open file NAME", or SolutionFileError for a file that
// is short ("NAME: Stream read error: ...") or inconsistent ("NAME: not a valid
// solution file: ..."). Bytes after the solution record are not read.
SolutionFile LoadSolutionFile(const std::string& path);
// The same from an open stream; `name` stands for the file in messages.
SolutionFile ReadSolutionFile(FileStream& stream, const std::string& name);

// Writes the box record, the set record and the solution record, in that order.
void WriteSolutionFile(FileStream& stream, const QuiloPattern& pattern, const Polyominoes& pieces,
                       const QuiloPacker& packer);

// The bytes SaveSolutionFile writes, with the same checks; for a file that goes
// elsewhere than to a name (standard output).
std::vector<std::uint8_t> SolutionFileBytes(const QuiloPattern& pattern, const Polyominoes& pieces,
                                            const QuiloPacker& packer);

// Saves the three records to `path`, replacing any file there (ReplaceFileContents
// in model/FileReplacement.h): through a symbolic link, or a chain of them, the
// file at the end gets the data and the links stay; an existing file keeps its
// permission bits; the data goes to a new file with a short name beside the real
// target that takes its place only once it is written whole and synced, so a failed
// save leaves no partial file and an existing file untouched. Raises
// SolutionFileError, before creating anything, when the box or the set is not the
// one the packer searched (the box was edited after its search); StreamError
// "Cannot create file PATH" when the file cannot be made or replaced (also for a
// folder, a read-only file or a missing folder), "Stream write error" when the data
// does not reach the disk whole.
void SaveSolutionFile(const std::string& path, const QuiloPattern& pattern, const Polyominoes& pieces,
                      const QuiloPacker& packer);
