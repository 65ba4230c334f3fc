// Writing and reading the lines of a part output.
#include "PartOutput.h"

#include "UserError.h"

#include "engine/PackingCount.h"
#include "model/ShownText.h"
#include "model/SmallTextFile.h"
#include "model/TextLines.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {

// A part output is three short lines; anything much larger is not one.
constexpr std::uintmax_t kMaxPartOutputBytes = 4096;
constexpr std::size_t kShownLineLength = 60;

constexpr std::string_view kSolutions = " solutions";
constexpr std::string_view kDistinct = " distinct (";
constexpr std::string_view kPart = "part ";
constexpr std::string_view kOf = " of ";

// A whole number as this program writes one: digits only, and no leading zero
// but in 0 itself. Another way of writing it ("007", "+7") was not written here.
bool Number(std::string_view digits, std::uint64_t& value)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos
        || (digits.size() > 1 && digits.front() == '0')) {
        return false;
    }
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && stop == digits.data() + digits.size();
}

bool IsFingerprint(std::string_view text)
{
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string Shown(std::string_view line)
{
    return line.size() <= kShownLineLength ? EscapedText(line) : EscapedText(line.substr(0, kShownLineLength)) + "...";
}

class Lines {
public:
    Lines(const std::string& name, std::string_view text)
        : Name(name)
    {
        if (text.empty()) {
            Fail("it is empty");
        }
        All = TextLines(text);
        if (All.size() > 3) {
            Fail("it has more than three lines");
        }
    }

    std::string_view At(std::size_t index, const char* form) const
    {
        if (index >= All.size()) {
            Fail("it ends after line " + std::to_string(All.size()) + ", without '" + form + "'");
        }
        return All[index];
    }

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

std::string CountLines(std::uint64_t packings, std::uint64_t distinct, const std::string& symmetries)
{
    return std::to_string(packings) + std::string(kSolutions) + "\n" + std::to_string(distinct)
        + std::string(kDistinct) + symmetries + ")\n";
}

std::string PartLine(std::int64_t part, std::int64_t parts, const std::string& boxSet)
{
    return std::string(kPart) + std::to_string(part) + "/" + std::to_string(parts) + std::string(kOf) + boxSet + "\n";
}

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

PartOutput ParsePartOutput(const std::string& name, const std::string& text)
{
    const Lines lines(name, text);
    PartOutput output;

    constexpr const char* kFirst = "P solutions";
    const std::string_view first = lines.At(0, kFirst);
    if (!first.ends_with(kSolutions) || !Number(first.substr(0, first.size() - kSolutions.size()), output.packings)) {
        lines.Wrong(0, kFirst);
    }

    constexpr const char* kSecond = "D distinct (...)";
    const std::string_view second = lines.At(1, kSecond);
    const std::size_t open = second.find(kDistinct);
    if (open == std::string_view::npos || !second.ends_with(')') || !Number(second.substr(0, open), output.distinct)
        || second.size() == open + kDistinct.size() + 1) {
        lines.Wrong(1, kSecond);
    }
    output.symmetries = second.substr(open + kDistinct.size(), second.size() - open - kDistinct.size() - 1);
    if (output.distinct > output.packings) {
        lines.Fail("it counts " + std::to_string(output.distinct) + " distinct packings among only "
                   + std::to_string(output.packings));
    }

    constexpr const char* kThird = "part K/N of BOXSET";
    const std::string_view third = lines.At(2, kThird);
    const std::size_t of = third.find(kOf);
    std::optional<PartOfCount> numbers;
    if (third.starts_with(kPart) && of != std::string_view::npos) {
        numbers = ParsePartOfCount(third.substr(kPart.size(), of - kPart.size()));
    }
    if (!numbers || !IsFingerprint(third.substr(of + kOf.size()))) {
        lines.Wrong(2, kThird);
    }
    const auto [part, parts] = *numbers;
    if (part < 1 || part > parts || parts > static_cast<std::uint64_t>(kMaxCountParts)) {
        lines.Fail("it is part " + std::to_string(part) + "/" + std::to_string(parts) + ", but part K of N runs from 1 to N, and N to "
                   + std::to_string(kMaxCountParts));
    }
    output.part = static_cast<std::int64_t>(part);
    output.parts = static_cast<std::int64_t>(parts);
    output.boxSet = third.substr(of + kOf.size());
    return output;
}

PartOutput ReadPartOutput(const std::string& path)
{
    const SmallTextFile file = ReadSmallTextFile(path, kMaxPartOutputBytes);
    switch (file.problem) {
    case SmallTextFile::Problem::None: return ParsePartOutput(path, file.text);
    case SmallTextFile::Problem::NoSuchFile: throw UserError("cannot read part output " + path + ": no such file");
    case SmallTextFile::Problem::NotAFile: throw UserError("cannot read part output " + path + ": not a file");
    case SmallTextFile::Problem::TooLarge:
        throw UserError(path + " is not the output of a part of a count: it is too large");
    case SmallTextFile::Problem::CannotOpen:
        throw UserError("cannot read part output " + path + (file.detail.empty() ? "" : ": " + file.detail));
    case SmallTextFile::Problem::ReadError: break;
    }
    throw UserError("cannot read part output " + path + ": a read error");
}
