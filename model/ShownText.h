// Bytes from the user's files and command lines as messages show them. A message
// stays one readable line, whole, whatever the bytes: a control character (NUL
// among them) would cut it short, break it or steer the terminal, and a byte that
// begins no UTF-8 character would print as garbage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The character that starts at `at`, quoted, as a message about that one
// character shows it: 'Q' for printable ASCII, a C escape for a control
// character ('\t', '\x00'), the code point of a character outside ASCII
// (U+25A0), and '\xNN' for a byte that begins no UTF-8 character.
std::string ShownCharacter(std::string_view text, std::size_t at);

// The number of bytes of the character that starts at `at`: that of a whole
// UTF-8 character, 1 for anything else.
std::size_t CharacterLength(std::string_view text, std::size_t at);

// `text` with each control character as its C escape ("\t", "\x1b") and each
// byte that belongs to no UTF-8 character as "\xNN"; the rest, UTF-8 text
// included, as it is.
std::string EscapedText(std::string_view text);
