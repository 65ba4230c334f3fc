#include "model/ShownText.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// The code point of the UTF-8 character that starts at `at` and its length in
// bytes; a length of 0 when the bytes there are not one (overlong forms and
// surrogates are let through: they are only ever shown, never taken as text).
std::pair<std::uint32_t, std::size_t> Utf8Character(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    }
    if (length == 0 || at + length > text.size()) {
        return {0, 0};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (next < 0x80 || next > 0xBF) {
            return {0, 0};
        }
        point = (point << 6) | (next & 0x3Fu);
    }
    return {point, length};
}

std::string HexEscape(unsigned char byte)
{
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", byte);
    return code;
}

// A control character as its C escape; empty for any other byte.
std::string ControlEscape(unsigned char byte)
{
    switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: break;
    }
    return byte < 0x20 || byte == 0x7F ? HexEscape(byte) : std::string();
}

// `shown` between single quotes; built up in place, since GCC 12 warns falsely
// of overlapping copies in "'" + text + "'".

std::string Quoted(const std::string& shown)
{
    std::string quoted(1, '\'');
    quoted += shown;
    quoted += '\'';
    return quoted;
}

} // namespace

std::string ShownCharacter(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (const std::string escape = ControlEscape(byte); !escape.empty()) {
        return Quoted(escape);
    }
    if (byte < 0x80) {
        return Quoted(std::string(1, static_cast<char>(byte)));
    }
    if (const auto [point, length] = Utf8Character(text, at); length > 0) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
        return code;
    }
    return Quoted(HexEscape(byte));
}

std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const std::size_t length = Utf8Character(text, at).second;
    return length > 0 ? length : 1;
}

std::string EscapedText(std::string_view text)
{
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (const std::string escape = ControlEscape(byte); !escape.empty()) {
            shown += escape;
            ++at;
        } else if (byte < 0x80) {
            shown += static_cast<char>(byte);
            ++at;
        } else if (const std::size_t length = Utf8Character(text, at).second; length > 0) {
            shown += text.substr(at, length);
            at += length;
        } else {
            shown += HexEscape(byte);
            ++at;
        }
    }
    return shown;
}
