// Writing and reading the lines of a part output.
#include "PartOutput.h"

#include "BoxSetFingerprint.h"
#include "UserError.h"

#include "TilmeraVersion.h"

#include "engine/counting/FixedPackings.h"
#include "engine/counting/PackingCount.h"
#include "model/ShownText.h"
#include "model/SmallTextFile.h"
#include "model/TextLines.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// A part output is four lines, the second naming up to seven symmetries with
// their counts; anything much larger is not one.
constexpr std::uintmax_t kMaxPartOutputBytes = 4096;
// The longest piece of a refused line that a message quotes, in bytes, before Shown cuts it.
constexpr std::size_t kShownLineLength = 60;

// The fixed words of the four lines, shared by the functions that write them and by
// ParsePartOutput, so a change here alters both sides together. The spaces at the ends belong to
// the words: the reader finds the numbers and names by cutting exactly these lengths away.
constexpr std::string_view kSolutions = " solutions";
constexpr std::string_view kDistinct = " distinct (";
constexpr std::string_view kKept = "kept: ";
constexpr std::string_view kNone = "none";
constexpr std::string_view kBy = " by the ";
constexpr std::string_view kPart = "part ";
constexpr std::string_view kOf = " of ";
constexpr std::string_view kIn = " in the ";
constexpr std::string_view kScheme = " scheme";
constexpr std::string_view kWrittenBy = "written by tilmera-solve ";
constexpr std::string_view kCheck = ", check ";

// A whole number as this program writes one: digits only, and no leading zero
// but in 0 itself. Another way of writing it ("007", "+7") was not written here.
bool Number(std::string_view digits, std::uint64_t& value)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos
        || (digits.size() > 1 && digits.front() == '0')) {
        return false;
    }
    // With digits alone left, the conversion can fail only for a value beyond 64 bits, such as
    // 18446744073709551616; that is refused, not wrapped round.
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && stop == digits.data() + digits.size();
}

bool Count(std::string_view digits, CountNumber& value)
{
    return ParseCount(digits, value);
}

// The symmetries the words in brackets count: "up to the box's K symmetries",
// "up to K of the box's M symmetries, ...", or none but the identity.
std::optional<std::uint64_t> SymmetriesNamed(std::string_view words)
{
    constexpr std::string_view kUpTo = "up to ";
    if (!words.starts_with(kUpTo)) {
        // Words without a number stand for the identity alone. Returning 1 and not 0 lets the
        // caller compare with the number of kept entries plus one in every case.
        return 1;
    }
    words.remove_prefix(kUpTo.size());
    constexpr std::string_view kTheBoxs = "the box's ";
    // Dropping this optional prefix puts K first in both forms: "up to the box's 8 symmetries"
    // gives 8, and "up to 2 of the box's 4 symmetries" gives 2, not 4.
    if (words.starts_with(kTheBoxs)) {
        words.remove_prefix(kTheBoxs.size());
    }
    std::uint64_t count = 0;
    if (!Number(words.substr(0, words.find(' ')), count)) {
        return std::nullopt;
    }
    return count;
}

// FNV-1a of the lines before the check value, each ended by a line feed, and
// of the last line up to ", check ", as 16 lower-case hex digits.
std::string CheckValue(std::string_view checked)
{
    // Sixteen digits and the closing null. The zero padding in the format keeps small values at
    // full width, as IsFingerprint demands when the line is read back.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(Fnv1a64(
                      {reinterpret_cast<const std::uint8_t*>(checked.data()), checked.size()})));
    return hex;
}

// The form shared by the box set's fingerprint and the check value: exactly 16 digits, with
// upper-case letters refused.
bool IsFingerprint(std::string_view text)
{
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Makes text from the file fit for a message. The cut comes before the escaping, so the limit
// counts bytes of the line and not the characters shown.
std::string Shown(std::string_view line)
{
    return line.size() <= kShownLineLength ? EscapedText(line) : EscapedText(line.substr(0, kShownLineLength)) + "...";
}

// The lines of one text with the errors about them, so that each refusal names the file in the
// same way. It holds a reference to the name and views into the text, so both must outlive it;
// ParsePartOutput's own arguments do.
class Lines {
public:
    Lines(const std::string& name, std::string_view text)
        : Name(name)
    {
        if (text.empty()) {
            Fail("it is empty");
        }
        All = TextLines(text);
        if (All.size() > 4) {
            Fail("it has more than four lines");
        }
    }

    // The line at a zero-based index. A text too short for it is refused here, with `form`, the
    // layout expected there, quoted in the message.
    std::string_view At(std::size_t index, const char* form) const
    {
        if (index >= All.size()) {
            Fail("it ends after line " + std::to_string(All.size()) + ", without '" + form + "'");
        }
        return All[index];
    }

    std::size_t Count() const { return All.size(); }

    // The lines up to `index`, each ended by a line feed, however they ended
    // in the file.
    std::string Before(std::size_t index) const
    {
        // CheckLine worked its value out over lines ended by line feeds, so the same bytes must be
        // put together again here for the two values to agree.
        std::string text;
        for (std::size_t k = 0; k < index && k < All.size(); ++k) {
            text.append(All[k]).push_back('\n');
        }
        return text;
    }

    // Reads the line without a bounds check, so it may be called only for an index that At has
    // already returned. Messages count lines from 1.
    [[noreturn]] void Wrong(std::size_t index, const char* form) const
    {
        Fail("line " + std::to_string(index + 1) + " is '" + Shown(All[index]) + "', not '" + form + "'");
    }

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw UserError(Name + " is not the output of a part of a count: " + why);
    }

private:
    const std::string& Name;
    std::vector<std::string_view> All;
};

} // namespace

std::string CountLines(CountNumber packings, CountNumber distinct, const std::string& symmetries)
{
    return CountText(packings) + std::string(kSolutions) + "\n" + CountText(distinct) + std::string(kDistinct)
        + symmetries + ")\n";
}

// The reader takes back only what keeps two rules: `kept` leaves the identity out and follows the
// order of GridTransform, under the names of TransformName, and the words in `symmetries` count
// one symmetry more than `kept` has entries.
std::string PartCountLines(CountNumber packings, const std::vector<std::pair<std::string, CountNumber>>& kept,
                           const std::string& symmetries)
{
    std::string list;
    for (const auto& [name, count] : kept) {
        list += (list.empty() ? "" : ", ") + CountText(count) + std::string(kBy) + name;
    }
    return CountText(packings) + std::string(kSolutions) + "\n" + std::string(kKept)
        + (list.empty() ? std::string(kNone) : list) + " (" + symmetries + ")\n";
}

// Nothing is checked here: ParsePartOutput accepts the line only with a `boxSet` of 16 lower-case
// hex digits and a part from 1 to `parts`.
std::string PartLine(std::int64_t part, std::int64_t parts, const std::string& boxSet, std::string_view scheme)
{
    return std::string(kPart) + std::to_string(part) + "/" + std::to_string(parts) + std::string(kOf) + boxSet
        + std::string(kIn) + std::string(scheme) + std::string(kScheme) + "\n";
}

// `lines` must be the three lines exactly as printed, since each byte enters the check value. The
// words up to the version enter it too, so a version changed by hand no longer matches.
std::string CheckLine(std::string_view lines, std::string_view version)
{
    const std::string written = std::string(kWrittenBy) + std::string(version);
    return written + std::string(kCheck) + CheckValue(std::string(lines) + written) + "\n";
}

// Splits at the first slash, so "3/8" gives 3 and 8, while "3/8/2" fails because "8/2" is not all
// digits. "0/0" passes, which is why the caller has to check the range.
std::optional<PartOfCount> ParsePartOfCount(std::string_view text)
{
    const std::size_t slash = text.find('/');
    PartOfCount numbers;
    if (slash == std::string_view::npos || !Number(text.substr(0, slash), numbers.part)
        || !Number(text.substr(slash + 1), numbers.parts)) {
        return std::nullopt;
    }
    return numbers;
}

// Checks the lines in the order 1, 3, 2, 4 and throws at the first mistake, so an output is
// returned only when all of them hold. The check value is compared last, after the layout and the
// version.
PartOutput ParsePartOutput(const std::string& name, const std::string& text, std::string_view version)
{
    const Lines lines(name, text);
    PartOutput output;

    constexpr const char* kFirst = "P solutions";
    const std::string_view first = lines.At(0, kFirst);
    // The ending is tested before its length is subtracted, so the subtraction cannot wrap on a
    // line shorter than the ending.
    if (!first.ends_with(kSolutions) || !Count(first.substr(0, first.size() - kSolutions.size()), output.packings)) {
        lines.Wrong(0, kFirst);
    }

    // The part line first: it says which scheme the line before it follows.
    constexpr const char* kThird = "part K/N of BOXSET in the kept-packings scheme";
    const std::string_view third = lines.At(2, kThird);
    const std::size_t of = third.find(kOf);
    std::optional<PartOfCount> numbers;
    if (third.starts_with(kPart) && of != std::string_view::npos) {
        numbers = ParsePartOfCount(third.substr(kPart.size(), of - kPart.size()));
    }
    // The fingerprint is found by its fixed width of 16. A line that stops early gives a shorter
    // view, which IsFingerprint then refuses.
    const std::string_view boxSet = of == std::string_view::npos ? std::string_view{} : third.substr(of + kOf.size(), 16);
    std::string_view scheme = kFirstOfClassScheme;
    // In "part 3/8 of 0123456789abcdef in the cover scheme", " of " is at 8, the fingerprint
    // starts at 12 and the rest at 28, which leaves "cover". With nothing after the fingerprint
    // the scheme stays the unnamed first one; a rest of another form gives an empty scheme,
    // refused below.
    if (of != std::string_view::npos && third.size() > of + kOf.size() + 16) {
        const std::string_view named = third.substr(of + kOf.size() + 16);
        scheme = named.starts_with(kIn) && named.ends_with(kScheme)
            ? named.substr(kIn.size(), named.size() - kIn.size() - kScheme.size())
            : std::string_view{};
    }
    if (!numbers || !IsFingerprint(boxSet) || scheme.empty()) {
        lines.Wrong(2, kThird);
    }
    if (scheme != kKeptPackingsScheme && scheme != kFrontierScheme && scheme != kCoverScheme) {
        throw UserError(name + " is a part counted in the " + Shown(scheme) + " scheme"
                        + (scheme == kFirstOfClassScheme ? " of an earlier tilmera-solve" : "")
                        + ", which does not add up with this version's " + std::string(kKeptPackingsScheme) + ", "
                        + std::string(kFrontierScheme) + " and " + std::string(kCoverScheme)
                        + " schemes: count every part again with this version");
    }
    output.scheme = scheme;
    const auto [part, parts] = *numbers;
    // Together these also refuse 0/0, and they bound both numbers by kMaxCountParts, so the signed
    // conversions below keep their values.
    if (part < 1 || part > parts || parts > static_cast<std::uint64_t>(kMaxCountParts)) {
        lines.Fail("it is part " + std::to_string(part) + "/" + std::to_string(parts) + ", but part K of N runs from 1 to N, and N to "
                   + std::to_string(kMaxCountParts));
    }
    output.part = static_cast<std::int64_t>(part);
    output.parts = static_cast<std::int64_t>(parts);
    output.boxSet = boxSet;
    output.scheme = scheme;

    constexpr const char* kSecond = "kept: F by the SYMMETRY, ... (...)";
    const std::string_view second = lines.At(1, kSecond);
    const std::size_t open = second.find(" (");
    // The last test refuses empty brackets: with only "()" at the end, the line is exactly three
    // characters longer than `open`.
    if (!second.starts_with(kKept) || open == std::string_view::npos || !second.ends_with(')')
        || second.size() == open + 3) {
        lines.Wrong(1, kSecond);
    }
    output.symmetries = second.substr(open + 2, second.size() - open - 3);
    std::string_view list = second.substr(kKept.size(), open - kKept.size());
    int next = 1; // the symmetries are listed in the order of GridTransform
    while (list != kNone) {
        const std::size_t by = list.find(kBy);
        // An entry ends at the next ", " or at the end of the list. If " by the " is found only
        // beyond that, as in "5, 3 by the half turn", it belongs to a later entry and this one has
        // no name.
        const std::size_t end = std::min(list.find(", "), list.size());
        CountNumber count = 0;
        if (by == std::string_view::npos || by > end || !Count(list.substr(0, by), count)) {
            lines.Wrong(1, kSecond);
        }
        const std::string_view symmetry = list.substr(by + kBy.size(), end - by - kBy.size());
        // The search only moves forward, and steps past each match, so a name that is repeated or
        // out of order runs to the end and is refused like an unknown one.
        while (next < kGridTransforms && symmetry != TransformName(static_cast<GridTransform>(next))) {
            ++next;
        }
        if (next == kGridTransforms) {
            lines.Fail("line 2 names '" + Shown(symmetry) + "', not a turn or mirror image of the box in its place");
        }
        ++next;
        output.kept.emplace_back(symmetry, count);
        if (end == list.size()) {
            break;
        }
        // Skips the entry and its ", ". A list that ends in a separator leaves an empty entry,
        // which the next round refuses.
        list.remove_prefix(end + 2);
    }
    const std::optional<std::uint64_t> named = SymmetriesNamed(output.symmetries);
    // The identity is counted in the words but has no entry in the list, hence the one added.
    // "none" with words that name no number gives 1 on both sides.
    if (!named || *named != output.kept.size() + 1) {
        lines.Fail("line 2 gives the packings kept by " + std::to_string(output.kept.size())
                   + " symmetries besides the identity, but its words in brackets do not count "
                   + std::to_string(output.kept.size() + 1));
    }

    // The version first, so that a part of another version is refused by its
    // name, whatever check value that version worked out.
    constexpr const char* kFourth = "written by tilmera-solve VERSION, check C";
    // Tested before At, which would report a short file: three good lines without the fourth get a
    // message that says to count the part again.
    if (lines.Count() < 4) {
        throw UserError(name + " has no line '" + kFourth + "' after its part line: it was written by an earlier "
                        + "tilmera-solve, whose parts may not add up with this version's; count it again with this "
                        + "version");
    }
    const std::string_view fourth = lines.At(3, kFourth);
    // The last ", check " is taken, so the version may hold those words itself. A position no
    // further than the opening words would mean an empty version, and is refused.
    const std::size_t check = fourth.rfind(kCheck);
    if (!fourth.starts_with(kWrittenBy) || check == std::string_view::npos || check <= kWrittenBy.size()
        || !IsFingerprint(fourth.substr(check + kCheck.size()))) {
        lines.Wrong(3, kFourth);
    }
    output.version = fourth.substr(kWrittenBy.size(), check - kWrittenBy.size());
    if (output.version != version) {
        throw UserError(name + " was written by tilmera-solve " + Shown(output.version) + ", not by this version "
                        + std::string(version) + ", which may split the search tree another way: count every part "
                        + "with one version");
    }
    // Rebuilds what CheckLine hashed: the first three lines, then the fourth up to but not
    // including ", check ".
    if (CheckValue(lines.Before(3) + std::string(fourth.substr(0, check))) != fourth.substr(check + kCheck.size())) {
        throw UserError(name + " has been changed since tilmera-solve wrote it: its check value does not match "
                        + "its lines");
    }
    return output;
}

// Turns each way the reading can fail into a UserError that names the path, and parses the text
// against this program's own version.
PartOutput ReadPartOutput(const std::string& path)
{
    const SmallTextFile file = ReadSmallTextFile(path, kMaxPartOutputBytes);
    switch (file.problem) {
    case SmallTextFile::Problem::None: return ParsePartOutput(path, file.text, kTilmeraVersion);
    case SmallTextFile::Problem::NoSuchFile: throw UserError("cannot read part output " + path + ": no such file");
    case SmallTextFile::Problem::NotAFile: throw UserError("cannot read part output " + path + ": not a file");
    case SmallTextFile::Problem::TooLarge:
        throw UserError(path + " is not the output of a part of a count: it is too large");
    case SmallTextFile::Problem::CannotOpen:
        throw UserError("cannot read part output " + path + (file.detail.empty() ? "" : ": " + file.detail));
    // Leaves the switch for the throw below it, so no path reaches the end of the function without
    // a result.
    case SmallTextFile::Problem::ReadError: break;
    }
    throw UserError("cannot read part output " + path + ": a read error");
}
