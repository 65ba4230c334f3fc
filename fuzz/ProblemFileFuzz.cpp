// libFuzzer target for opening problem files. Any input must either be refused
// with a ProblemFileError or open into contents that round-trip: written as
// text and parsed again they give the same contents, and the text written
// from those is the same text. A failure of either aborts.
#include "engine/problemfile/ProblemFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ProblemFileContents contents;
    try {
        contents = ParseProblemFile(text, "fuzz.tlmx");
    } catch (const ProblemFileError&) {
        return 0;
    }
    if (contents.pieces == nullptr || contents.problem.pieces != contents.pieces.get()) {
        std::abort();
    }
    try {
        const std::string written = ProblemFileText(contents.problem, contents.packings, contents.setName);
        const ProblemFileContents again = ParseProblemFile(written, "written.tlmx");
        if (!SameProblemFileContents(contents, again)
            || ProblemFileText(again.problem, again.packings, again.setName) != written) {
            std::abort();
        }
    } catch (const ProblemFileError&) {
        // A file that opens must save, and what is saved must open.
        std::abort();
    }
    return 0;
}
