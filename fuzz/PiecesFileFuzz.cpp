// libFuzzer target for reading pieces files, and for writing them back. Any
// input must either be refused with a PiecesFileError or read into a set
// within the limits of model/RecordLimits.h that, written as a pieces file and
// read again, gives the same pieces with the same orientation lists, and
// writes again as the same text; both turnings are tried.
#include "model/PiecesFile.h"
#include "model/PiecesFileWriter.h"
#include "model/Polyominoes.h"
#include "model/RecordLimits.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

bool SamePieces(const Polyominoes& a, const Polyominoes& b)
{
    if (a.GetCount() != b.GetCount()) {
        return false;
    }
    for (std::int32_t j = 0; j < a.GetCount(); ++j) {
        if (!SameOrientations(a.GetPiece(j), b.GetPiece(j))) {
            return false;
        }
    }
    return true;
}

void ReadAndWrite(std::string_view text, Turning turning)
{
    std::unique_ptr<Polyominoes> set;
    try {
        set = ParsePieces(text, "fuzz.txt", turning);
    } catch (const PiecesFileError&) {
        return;
    }
    if (set->GetCount() < 1 || set->GetCount() > MAX_PIECE_COUNT || set->GetSquareTotal() > MAX_BOX_CAPACITY
        || set->GetLargestPieceSize() > MAX_PIECE_SIZE) {
        std::abort();
    }
    const std::string written = PiecesFileText(*set, turning);
    std::unique_ptr<Polyominoes> again;
    try {
        again = ParsePieces(written, "written.txt", turning);
    } catch (const PiecesFileError&) {
        std::abort(); // what the writer writes, the reader reads
    }
    if (!SamePieces(*set, *again) || PiecesFileText(*again, turning) != written) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndWrite(text, Turning::TurnAndMirror);
    ReadAndWrite(text, Turning::TurnOnly);
    return 0;
}
