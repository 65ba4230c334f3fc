// libFuzzer target for opening solution files. Any input must either be refused
// with a SolutionFileError or open into objects that are safe to use: the file
// writes back as the bytes it was read from, the box is the one its board was
// built from, and every stored solution lays all its pieces on the board.
#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFile.h"
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/FileStream.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::int32_t CoveredCells(const QuiloBox& board)
{
    std::int32_t covered = 0;
    for (std::int32_t c = 0; c < board.GetCellCount(); ++c) {
        covered += board.GetCell(c) >= 0 ? 1 : 0;
    }
    return covered;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FileStream in = FileStream::FromBytes({data, size});
    SolutionFile file;
    try {
        file = ReadSolutionFile(in, "fuzz.tlm");
    } catch (const SolutionFileError&) {
        return 0;
    }

    FileStream out = FileStream::InMemory();
    WriteSolutionFile(out, *file.pattern, *file.pieces, *file.packer);
    const auto& written = out.Bytes();
    if (written.size() > size || std::memcmp(written.data(), data, written.size()) != 0) {
        std::abort();
    }
    if (!BoxMatchesSearch(*file.pattern, *file.packer)) {
        std::abort();
    }
    const std::int32_t squares = file.pieces->GetCount() * file.pieces->GetPieceSize();
    for (std::int32_t k = 0; k < file.packer->GetSolutionCount(); ++k) {
        file.packer->ShowSolution(k);
        if (CoveredCells(file.packer->GetBoardOnView()) != squares) {
            std::abort();
        }
    }
    return 0;
}
