#include "platform/StrToFloat.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from `at`; returns how many there were.
std::size_t SkipDigits(const std::string& text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at - start;
}

// True when `text` is a number by the rules above, blanks already removed.
bool IsNumber(const std::string& text)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    std::size_t digits = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += SkipDigits(text, at);
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (SkipDigits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

} // namespace

QString InvalidFloatMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

double StrToFloat(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only ASCII can form a number, so a text with anything else fails the check.
    const std::string ascii = trimmed.toLatin1().toStdString();
    if (QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())) != trimmed || !IsNumber(ascii)) {
        throw ConversionError(InvalidFloatMessage(text).toStdString());
    }
    // from_chars takes no leading '+', and reads the same in every locale.
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    if (*first == '+') {
        ++first;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) {
        throw ConversionError(InvalidFloatMessage(text).toStdString());
    }
    return value;
}
