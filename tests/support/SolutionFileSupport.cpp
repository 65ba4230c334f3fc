/*
 * Runs packing searches for the tests and turns sets, solution files and single solutions into
 * bytes or integers that can be compared and altered. Both Solved constructors end in the one that
 * takes a set, which makes the pattern from the set and the packer from both. ToInts and ToBytes
 * convert with the low byte first, whatever the machine's own order. TempFolder and FileSizeLimit
 * tie a folder and a process-wide limit to the life of an object.
 */
#include "tests/support/SolutionFileSupport.h"

#include "engine/solutionfile/SolutionFile.h"
#include "model/BoxPicture.h"
#include "model/FileStream.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

Solved::Solved(const std::string& picture, int pieceSize, int maxSolutions)
    : Solved(picture, std::make_unique<Polyominoes>(pieceSize), maxSolutions)
{
}

// Members are initialised in the order they are declared, so pieces, pattern and packer must keep
// that order. `set` is empty once moved from, which is why the pattern asks `pieces` for the
// total.
Solved::Solved(const std::string& picture, std::unique_ptr<Polyominoes> set, int maxSolutions)
    : pieces(std::move(set))
    , pattern(PatternFromPicture(picture, pieces->GetSquareTotal()))
    , packer(std::make_unique<QuiloPacker>(*pattern, *pieces))
{
    // A step may end with the count unchanged, and the loop then simply goes on. A maxSolutions of
    // 0 runs no step at all.
    for (int count = 0; count != -1 && count < maxSolutions;) {
        count = packer->Step(100);
    }
}

Bytes SetRecordBytes(const Polyominoes& set)
{
    FileStream stream = FileStream::InMemory();
    set.Write(stream);
    return stream.Bytes();
}

Bytes Solved::FileBytes() const
{
    FileStream stream = FileStream::InMemory();
    WriteSolutionFile(stream, *pattern, *pieces, *packer);
    return stream.Bytes();
}

Ints ToInts(const Bytes& bytes)
{
    Ints ints;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        // The bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. The top byte is widened to unsigned first,
        // since a shift by 24 as int could reach the sign bit. A tail of fewer than four bytes is
        // dropped: 10 bytes give 2 integers.
        const std::uint32_t bits = bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | std::uint32_t{bytes[i + 3]} << 24;
        ints.push_back(static_cast<std::int32_t>(bits));
    }
    return ints;
}

Bytes ToBytes(const Ints& ints)
{
    Bytes bytes;
    for (std::int32_t value : ints) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    return bytes;
}

// A file that cannot be opened gives no bytes, just as an empty one does.
Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Ints SolutionOf(const QuiloPacker& packer, int k)
{
    const std::int32_t* record = packer.GetSolution(k);
    // Each piece takes two integers, so 12 pieces give 24; they are copied out of the packer.
    return Ints(record, record + 2 * packer.GetPieceCount());
}

// mkdtemp makes the folder under a name no other process holds, trying
// another name as long as one is taken, so neither a test running at the same
// time (in this run or another on the same machine) nor a folder left behind
// by a test that was killed can take a test's folder.
TempFolder::TempFolder()
{
    std::string name = (std::filesystem::temp_directory_path() / "tilmera-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in this buffer, so Path can be set only
    // afterwards.
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot create " + name + ": " + std::strerror(errno));
    }
    Path = name;
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports failure without a filesystem exception, which would
    // end the process if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

std::vector<std::string> TempFolder::Files() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directories are listed in no fixed order, so tests can compare the names only once sorted.
    // Hidden names are among them.
    std::sort(names.begin(), names.end());
    return names;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
    : OldHandler(std::signal(SIGXFSZ, SIG_IGN))
{
    getrlimit(RLIMIT_FSIZE, &Old);
    rlimit limit = Old;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
    // limit again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit is lifted before the handler returns, so no write can meet the limit with the
    // signal in force again.
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
}
