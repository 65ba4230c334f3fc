// Option parsing: "--name value" or "--name=value", then checks that the options
// given make one command.
#include "CommandLine.h"

#include "PartOutput.h"
#include "UserError.h"

#include "engine/counting/PackingCount.h"
#include "engine/search/QuiloPacker.h"
#include "model/PieceCount.h"
#include "model/PieceSetName.h"

#include <charconv>
#include <climits>
#include <optional>
#include <set>

namespace {

// More threads than this would only share the same few cores.
constexpr std::int32_t kMaxThreads = 1024;

// Reads a decimal number that must fill the whole text and lie from low to high, both included.
// The option's name serves the error message alone.
std::int32_t ParseNumber(const std::string& option, const std::string& text, std::int32_t low, std::int32_t high)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with stop short of
    // end and is refused here. A number too large for 32 bits comes back as an error, and a
    // leading space or '+' is not accepted either.
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high) {
        throw UserError(option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high)
                        + ", not '" + text + "'");
    }
    return value;
}

// "K/N", 1 <= K <= N <= kMaxCountParts.
void ParsePart(const std::string& text, CommandLine& line)
{
    // Part is tested against parts and parts against the limit, so together the tests bound both
    // numbers. 3/8 passes, while 0/8 and 9/8 are refused.
    const std::optional<PartOfCount> numbers = ParsePartOfCount(text);
    if (!numbers || numbers->part < 1 || numbers->part > numbers->parts
        || numbers->parts > static_cast<std::uint64_t>(kMaxCountParts)) {
        throw UserError("--part needs K/N, part K of N parts, with 1 <= K <= N <= " + std::to_string(kMaxCountParts)
                        + ", not '" + text + "'");
    }
    // The casts to signed come after the checks, when both numbers are known to be at least 1 and
    // at most kMaxCountParts.
    line.part = static_cast<std::int64_t>(numbers->part);
    line.parts = static_cast<std::int64_t>(numbers->parts);
}

} // namespace

// Works in two stages. The loop reads the arguments from left to right, checks each value by
// itself and notes which options were given; the checks after it decide whether these options go
// together. Keeping the combinations for the end makes the order of the options irrelevant to
// them. Anything refused raises UserError, so a returned line has passed every check that applies
// to its command.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    // Names of the options that reach the end of the loop body; a branch that ends in continue
    // keeps its option out. The checks on --count, --estimate and --open search this list.
    std::vector<std::string> solveOptions;
    bool showGiven = false;
    bool countGiven = false;
    bool threadsGiven = false;
    bool setGiven = false;
    bool partGiven = false;
    bool sumGiven = false;
    std::vector<std::string> otherOptions; // every option but --sum
    std::set<std::string> given;           // every option, to refuse one given again
    std::vector<std::string> files;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Returns at once, so nothing after --help is read or checked, but a mistake before it is
        // still reported. After an option that is waiting for its value, as in "--out --help", the
        // word is taken as that value and does not get here.
        if (argument == "--help" || argument == "-h") {
            line.command = Command::Help;
            return line;
        }
        if (argument == "--version") {
            line.command = Command::Version;
            return line;
        }
        // The length test lets a lone "-" through as a file name, which stands for standard input.
        // An empty argument also lands among the files.
        if (argument.size() < 2 || argument[0] != '-') {
            files.push_back(argument);
            continue;
        }

        std::string name = argument;
        std::optional<std::string> value;
        // Splits at the first '=', so "--out=a=b.tlm" gives the name --out and the value
        // "a=b.tlm". "--out=" gives an empty value, which differs from no value: takeValue then
        // returns the empty string instead of reading the next argument.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // A second value would silently replace the first (--out a.tlm --out
        // b.tlm wrote only b.tlm), so an option given again is refused, whatever
        // its values. (An unknown name is refused the first time.)
        if (!given.insert(name).second) {
            throw UserError(name + " is given twice; each option goes once");
        }
        if (name != "--sum") {
            otherOptions.push_back(name);
        }
        // Gives the value after '=' if there is one, else the next argument, moving i on so that
        // the loop does not read that argument again. Call it once per option, as a second call
        // could swallow one argument more. The next argument is taken even when it starts with
        // '-', which lets "--out -" work.
        const auto takeValue = [&]() -> std::string {
            if (value) {
                return *value;
            }
            if (i + 1 >= arguments.size()) {
                throw UserError(name + " needs a value");
            }
            return arguments[++i];
        };

        if (name == "--set") {
            // A set's name is that built-in set even when a file of that name exists.
            const std::string set = takeValue();
            if (set.empty()) {
                throw UserError("--set needs a piece set name or a solution file");
            }
            // A size of 0 means that the name is no built-in set, so the text is kept as a file
            // name and pieceSize stays as it was. Otherwise the file name is left empty.
            const std::int32_t size = PieceSizeForSetName(set);
            line.pieceSize = size == 0 ? line.pieceSize : size;
            line.pieceSetFile = size == 0 ? set : std::string();
            setGiven = true;
        } else if (name == "--pieces") {
            line.piecesFile = takeValue();
            if (line.piecesFile.empty()) {
                throw UserError("--pieces needs a pieces file");
            }
        } else if (name == "--each") {
            const std::string text = takeValue();
            std::string why;
            // On failure the parser's reason in why completes the message.
            line.each = ParsePieceCount(text, why);
            if (!line.each) {
                throw UserError("--each needs a count: " + why);
            }
        } else if (name == "--one-sided") {
            // Without this check "--one-sided=no" would switch the option on. The other options
            // without a value are guarded in the same way.
            if (value) {
                throw UserError("--one-sided takes no value");
            }
            line.oneSided = true;
        } else if (name == "--out") {
            line.outFile = takeValue();
            if (line.outFile.empty()) {
                throw UserError("--out needs a file name");
            }
        } else if (name == "--max") {
            line.maxSolutions = ParseNumber(name, takeValue(), 1, QuiloPacker::MAX_SOLUTIONS);
        } else if (name == "--budget") {
            line.budget = ParseNumber(name, takeValue(), 1, INT32_MAX);
        } else if (name == "--open") {
            // The command is set here, but --count may still follow, so the clash between the two
            // is looked for after the loop. Skipping solveOptions leaves that list with just the
            // options that --open must refuse.
            line.openFile = takeValue();
            line.command = Command::Open;
            continue;
        } else if (name == "--estimate") {
            if (value) {
                throw UserError("--estimate takes no value");
            }
            line.estimateOnly = true;
        } else if (name == "--count") {
            if (value) {
                throw UserError("--count takes no value");
            }
            // Noted for now and turned into the command after the loop, when it is known whether
            // --open was given as well.
            countGiven = true;
            continue;
        } else if (name == "--threads") {
            line.threads = ParseNumber(name, takeValue(), 1, kMaxThreads);
            threadsGiven = true;
            continue;
        } else if (name == "--part") {
            ParsePart(takeValue(), line);
            partGiven = true;
            continue;
        } else if (name == "--sum") {
            if (value) {
                throw UserError("--sum takes no value, but the part outputs after it");
            }
            // The part outputs are plain arguments and gather in files, so they may stand before
            // or after --sum.
            sumGiven = true;
            continue;
        } else if (name == "--show") {
            line.show = ParseNumber(name, takeValue(), 1, QuiloPacker::MAX_SOLUTIONS);
            showGiven = true;
            continue;
        } else {
            throw UserError("unknown option " + name + " (see tilmera-solve --help)");
        }
        // Reached by --set, --pieces, --each, --one-sided, --out, --max, --budget and --estimate.
        solveOptions.push_back(name);
    }

    // Handled before the other checks because a sum takes several files and no box, both of which
    // are refused further down.
    if (sumGiven) {
        // Everything a sum needs is in the part outputs.
        if (!otherOptions.empty()) {
            throw UserError("--sum does not go with " + otherOptions.front());
        }
        if (files.empty()) {
            throw UserError("--sum needs the saved outputs of the parts to add up");
        }
        line.command = Command::Sum;
        line.partFiles = files;
        return line;
    }
    if (files.size() > 1) {
        throw UserError("one box file at a time, not both " + files[0] + " and " + files[1]);
    }
    if (!files.empty()) {
        line.boxFile = files.front();
    }
    // An empty --pieces name was refused in the loop, so a non-empty piecesFile shows that the
    // option was given.
    if (setGiven && !line.piecesFile.empty()) {
        throw UserError("--set does not go with --pieces: one piece set at a time");
    }
    if (line.oneSided && line.piecesFile.empty()) {
        throw UserError("--one-sided needs --pieces FILE");
    }

    if (countGiven) {
        if (line.command == Command::Open) {
            throw UserError("--open does not go with --count");
        }
        // The options that choose the set are the search options that a count uses.
        for (const std::string& option : solveOptions) {
            // What remains to be refused is --out, --max and --budget, which belong to a search
            // that stores its packings.
            if (option != "--set" && option != "--pieces" && option != "--one-sided" && option != "--each"
                && option != "--estimate") {
                throw UserError("--count does not go with " + option);
            }
        }
        line.command = Command::Count;
    } else if (threadsGiven) {
        // Without --count these two would have no effect, so they are refused rather than ignored.
        throw UserError("--threads needs --count");
    } else if (partGiven) {
        throw UserError("--part needs --count");
    }

    // Applies to a search and to a count alike. For a count, --out and --max were already refused
    // above, so the loop below matters for a search; --budget passes there.
    if (line.estimateOnly) {
        // The estimate is of the whole count, for choosing how many parts to run.
        if (partGiven) {
            throw UserError("--estimate does not go with --part: it estimates the whole count");
        }
        for (const std::string& option : solveOptions) {
            if (option == "--out" || option == "--max") {
                throw UserError("--estimate does not go with " + option);
            }
        }
    }

    // By now --count, --threads and --part cannot be present: the first clashes with --open and
    // the others need --count. With the search options refused here as well, --show is the one
    // option that may go with --open.
    if (line.command == Command::Open) {
        if (!solveOptions.empty()) {
            throw UserError("--open does not go with " + solveOptions.front());
        }
        if (!line.boxFile.empty()) {
            throw UserError("--open does not go with a box file (" + line.boxFile + ")");
        }
        if (line.openFile.empty()) {
            throw UserError("--open needs a file name");
        }
    } else {
        if (showGiven) {
            throw UserError("--show needs --open FILE.tlm");
        }
        // Applies to searches, counts and estimates. It also catches an empty argument given as
        // the box file, while "-" passes.
        if (line.boxFile.empty()) {
            throw UserError("no box file given (see tilmera-solve --help)");
        }
    }
    return line;
}

std::string UsageText()
{
    // One string made of adjacent literals, so a piece without its "\n" would run into the next
    // line. The limits and defaults, such as 10000 solutions and 100 steps, are typed in as text
    // and do not follow the constants: change them here too. The cell counts are pieces times
    // squares: 5 x 4 = 20, 12 x 5 = 60 and 35 x 6 = 210.
    return "Usage: tilmera-solve [SET] [--out FILE.tlm|FILE.tlmx] [--max N] [--budget N]\n"
           "                     BOXFILE\n"
           "       tilmera-solve --estimate [SET] BOXFILE\n"
           "       tilmera-solve --count [SET] [--threads N] [--part K/N | --estimate]\n"
           "                     BOXFILE\n"
           "       tilmera-solve --sum PARTFILE...\n"
           "       tilmera-solve --open FILE.tlm|FILE.tlmx [--show K]\n"
           "       tilmera-solve --help | --version\n"
           "where SET is [--set NAME|FILE.tlm|FILE.tlmx | --pieces FILE [--one-sided]]\n"
           "              [--each COUNT]\n"
           "\n"
           "Finds every way to pack a piece set into the box drawn in BOXFILE ('-' reads\n"
           "standard input): one line per grid row, '#' or 'X' for a cell to cover, '.'\n"
           "or a space for the rest; '+' for a cell that may stay empty, and a letter or\n"
           "digit other than X for the cells of a piece fixed in place there (one mark\n"
           "per fixed piece). Each piece is used once unless counts say otherwise; a box\n"
           "of '#' alone needs as many cells as the set has squares (20, 60 or 210 for\n"
           "the built-in sets). Prints 'N solutions'.\n"
           "\n"
           "  --set NAME    the piece set: tetrominoes, pentominoes (the default) or\n"
           "                hexominoes\n"
           "  --set FILE    the piece set stored in a solution file, exactly as stored;\n"
           "                or the set of a problem file (.tlmx) with its counts (the box\n"
           "                still comes from BOXFILE)\n"
           "  --pieces FILE the pieces drawn in a pieces file, one after another with a\n"
           "                blank line between: '#' or 'X' for a square, '.' or a space\n"
           "                for none, ';' at the start of a comment line; pieces may\n"
           "                differ in size; a line 'count 2', 'count 0-2', 'count any'\n"
           "                or 'count 1+' right above a piece says how often it is used\n"
           "  --one-sided   with --pieces, turn the pieces but never mirror them\n"
           "  --each COUNT  use every piece of the set COUNT times: a number (2), a range\n"
           "                (0-2), 'any' or a least number and '+' (1+); not with a file\n"
           "                that gives counts of its own\n"
           "  --out FILE    save box, set and solutions: as a solution file (.tlm) for\n"
           "                a box covered whole by pieces of one size each used exactly,\n"
           "                else as a problem file (.tlmx); a name ending in the other\n"
           "                file's extension is refused. Checked before the search,\n"
           "                replaced only once the search is over; '-' writes it to\n"
           "                standard output and the count to standard error\n"
           "  --max N       stop when N solutions are stored (at most 10000, the default)\n"
           "  --estimate    search for a second, then print how long the whole search\n"
           "                (to its end or to 10000 solutions) is estimated to need;\n"
           "                with --count, count for a second and estimate the whole\n"
           "                count on the threads it would use\n"
           "  --budget N    search steps between progress checks (default 100)\n"
           "  --count       count every packing instead, storing none (no limit), and\n"
           "                those different up to turning and mirroring the whole box\n"
           "  --threads N   with --count, count on N threads (default: every core)\n"
           "  --part K/N    with --count, count only part K of N (from 1), for running a\n"
           "                count on many machines; prints 'part K/N of BOXSET' after\n"
           "                the counts, BOXSET a fingerprint of the box and the set,\n"
           "                then the version and a check value of the lines\n"
           "  --sum         add up the saved outputs of every part of one count\n"
           "  --open FILE   describe a solution file or a problem file instead\n"
           "  --show K      with --open, draw solution K (from 1), one letter per piece;\n"
           "                in a problem file, fixed pieces in lower case ('*' in a set\n"
           "                of more than 26 pieces) and '+' for a cell left empty\n"
           "  --version     print the version\n"
           "\n"
           "Examples of the problems beyond each piece once:\n"
           "  tilmera-solve --count --set tetrominoes --each any \\\n"
           "      examples/tetrominoes-any-8x8.txt\n"
           "      tetrominoes of any shapes, any number of each: 19077209438 tilings\n"
           "  tilmera-solve --count --pieces examples/pieces-ranges.txt \\\n"
           "      examples/tetrominoes-ranges-6x6.txt\n"
           "      each tetromino 0 to 2 times ('count 0-2'): 3704\n"
           "  tilmera-solve examples/pentominoes-8x8-four-spare.txt --out spare.tlmx\n"
           "      the 12 pentominoes in 8 x 8, '+' for every cell, 4 left over:\n"
           "      the first 10000 packings stored\n"
           "  tilmera-solve --count examples/pentominoes-8x8-centre-or-corners.txt\n"
           "      the same with 4 of the centre's and the corners' cells left: 220712\n"
           "  tilmera-solve --count examples/pentomino-6x10-x-fixed.txt\n"
           "      the X pentomino fixed where 'x' marks it in 6 x 10: 262\n";
}
