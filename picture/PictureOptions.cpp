// Option parsing: "--cell N" or "--cell=N", and three operands in order.
#include "picture/PictureOptions.h"

#include <charconv>
#include <climits>
#include <optional>

namespace {

// Parses with std::from_chars, which ignores the locale and takes a minus sign but neither leading
// spaces nor a plus sign. Returns nothing for text that is no number or does not fit in 32 bits.
std::optional<std::int32_t> WholeNumber(const std::string& text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops without an error at the first character it cannot use, so "24px" gives 24
    // with stop at the 'p'; comparing stop with end is what refuses it.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::int32_t CellSize(const std::string& text)
{
    const std::optional<std::int32_t> value = WholeNumber(text);
    if (!value || *value < kMinPictureCellSize || *value > kMaxPictureCellSize) {
        throw PictureUserError("--cell needs a whole number from " + std::to_string(kMinPictureCellSize) + " to "
                               + std::to_string(kMaxPictureCellSize) + ", not '" + text + "'");
    }
    return *value;
}

std::int32_t SolutionNumber(const std::string& text)
{
    const std::optional<std::int32_t> value = WholeNumber(text);
    // There is no upper limit here, since the number of solutions is known only once the file has
    // been read; the drawing functions check it then.
    if (!value || *value < 1) {
        throw PictureUserError("the solution number needs to be a whole number from 1, not '" + text + "'");
    }
    return *value;
}

} // namespace

// Walks the arguments once, so options may stand before, between or after the operands, and a
// later --cell replaces an earlier one. Help and version return at once, before the operands are
// counted, but an error in an argument before them is still raised first.
PictureOptions ParsePictureOptions(const std::vector<std::string>& arguments)
{
    PictureOptions options;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.action = PictureOptions::Action::Help;
            return options;
        }
        if (argument == "--version") {
            options.action = PictureOptions::Action::Version;
            return options;
        }
        // A lone "-" and anything not starting with "-" are operands.
        if (argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--cell") {
            if (i + 1 >= arguments.size()) {
                throw PictureUserError("--cell needs a value");
            }
            // The increment consumes the value, so the loop does not meet it again as an operand.
            options.cellSize = CellSize(arguments[++i]);
        } else if (argument.rfind("--cell=", 0) == 0) {
            options.cellSize = CellSize(argument.substr(7));
        } else {
            throw PictureUserError("unknown option " + argument + " (see tilmera-picture --help)");
        }
    }
    if (operands.size() != 3) {
        throw PictureUserError("give a solution file, a solution number and a picture file (see tilmera-picture --help)");
    }
    options.solutionFile = operands[0];
    options.solution = SolutionNumber(operands[1]);
    options.pictureFile = operands[2];
    return options;
}

std::string PictureUsageText()
{
    // The cell sizes are written out here, not built from the constants CellSize checks against,
    // so a change to those needs one here too.
    return "Usage: tilmera-picture [--cell N] FILE.tlm K OUT.svg|OUT.png\n"
           "       tilmera-picture [--cell N] FILE.tlmx K OUT.svg|OUT.png\n"
           "\n"
           "Draws solution K (from 1) of the solution file FILE.tlm, or of the problem\n"
           "file FILE.tlmx, as a picture: each piece filled in its own colour, pieces\n"
           "that touch always in different colours, outlined in a dark line, with a\n"
           "white margin round the box. Cells that no piece covers (those a problem\n"
           "lets stay empty) are white, and pieces fixed in place are hatched with\n"
           "thin dark lines rising to the right. The ending of OUT says the format:\n"
           ".svg for SVG, .png for PNG.\n"
           "\n"
           "  --cell N    the side of one cell in pixels, from 4 to 200 (default 24)\n"
           "  --version   print the version and stop\n"
           "  --help      print this text and stop\n";
}
