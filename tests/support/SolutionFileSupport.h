// Helpers shared by the solution-file and command-line tests: searches run to a
// given number of solutions, files as bytes and as 32-bit integers, a folder of
// their own that is removed afterwards, and a limit on the size of files.
#pragma once

#include "engine/search/QuiloPacker.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "tests/support/BoxPictures.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <sys/resource.h>

using Bytes = std::vector<std::uint8_t>;
using Ints = std::vector<std::int32_t>;

// A search as the window runs it: a box of the set's capacity, Step(100) until the
// search is over or `maxSolutions` are stored.
struct Solved {
    std::unique_ptr<Polyominoes> pieces;
    std::unique_ptr<QuiloPattern> pattern;
    std::unique_ptr<QuiloPacker> packer;

    Solved(const std::string& picture, int pieceSize, int maxSolutions = QuiloPacker::MAX_SOLUTIONS);
    // The same with any set, such as one read from a file.
    Solved(const std::string& picture, std::unique_ptr<Polyominoes> set,
           int maxSolutions = QuiloPacker::MAX_SOLUTIONS);

    // What Save writes after this search.
    Bytes FileBytes() const;
};

// The bytes of a piece-set record.
Bytes SetRecordBytes(const Polyominoes& set);

Ints ToInts(const Bytes& bytes);
Bytes ToBytes(const Ints& ints);
Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// Record k of a packer as its pairs.
Ints SolutionOf(const QuiloPacker& packer, int k);

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    std::filesystem::path operator/(const std::string& name) const { return Path / name; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const;

private:
    std::filesystem::path Path;
};

// A limit on the size of the files this process writes, for as long as it lives:
// the data stops part way, as on a full disk, and the write fails with the
// system's own EFBIG ("File too large"), the signal that would end the process
// being ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit Old{};
    void (*OldHandler)(int);
};
