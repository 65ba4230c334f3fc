// libFuzzer target for reading the saved outputs of the parts of a count. Any
// input must either be refused with a UserError or read into a part that
// --sum can trust: K from 1 to N, a fingerprint of 16 hex digits, symmetries
// in order, this version; and that part, written again as the count writes
// it, is the same lines. A check value is hard to come by at random, so an
// input of three lines is also read with the check line this version would
// write after them, to reach what is read after the check.
#include "cli/PartOutput.h"
#include "cli/UserError.h"

#include "engine/counting/PackingCount.h"
#include "model/TextLines.h"

#include "TilmeraVersion.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    for (const std::string_view line : TextLines(text)) {
        lines.emplace_back(line);
    }
    return lines;
}

void ReadAndWrite(const std::string& text)
{
    PartOutput part;
    try {
        part = ParsePartOutput("fuzz.txt", text, kTilmeraVersion);
    } catch (const UserError&) {
        return;
    }
    if (part.part < 1 || part.part > part.parts || part.parts > kMaxCountParts || part.boxSet.size() != 16
        || part.version != kTilmeraVersion || part.kept.size() > 7) {
        std::abort();
    }
    const std::string lines
        = PartCountLines(part.packings, part.kept, part.symmetries) + PartLine(part.part, part.parts, part.boxSet);
    const std::string written = lines + CheckLine(lines, kTilmeraVersion);
    if (LinesOf(written) != LinesOf(text)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAndWrite(text);
    const std::vector<std::string> lines = LinesOf(text);
    if (lines.size() == 3) {
        std::string checked;
        for (const std::string& line : lines) {
            checked += line + "\n";
        }
        ReadAndWrite(checked + CheckLine(checked, kTilmeraVersion));
    }
    return 0;
}
