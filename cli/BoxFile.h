// Reading the box picture named on the command line, as the search and count
// commands both need it.
#pragma once

#include "model/BoxDesign.h"

#include <memory>
#include <string>

class Polyominoes;
class QuiloPattern;

// The name that stands for standard input.
inline constexpr const char* kStandardInput = "-";

// A box picture as read, before it is taken as a box of one kind or another.
struct BoxText {
    std::string picture; // without a byte-order mark
    std::string name;    // the file's name in messages: "standard input" for "-"
};

// The picture in the file at `path`, read by ReadBoxPictureFile as the window
// reads it, or on standard input; a UTF-8 byte-order mark at its start is
// skipped. Raises UserError for a file that cannot be read, in the reader's words.
BoxText ReadBoxText(const std::string& path);

// The plain box of a picture, as a pattern of the set's capacity. Raises
// UserError for a picture that is not a box picture, has the wrong number of
// cells for the set, or holds a box that a solution file cannot.
std::unique_ptr<QuiloPattern> PlainBoxPattern(const BoxText& box, const Polyominoes& pieces);

// The design the picture draws, with cells that may stay empty ('+') and fixed
// pieces (letters and digits); raises UserError naming the file for a
// character that is none of them and for a fixed piece in two parts.
BoxDesign BoxDesignOf(const BoxText& box);
