// Reading a small text file whole, such as a box picture or a set of drawn
// pieces: only a regular file, and never more than a limit, even when the file
// grows while it is read. Each caller words its own messages from the problem.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SmallTextFile {
    enum class Problem {
        None,
        NoSuchFile,
        NotAFile,   // a folder, a device or a pipe
        TooLarge,   // more than the limit
        CannotOpen, // `detail` holds the system's reason when it gave one
        ReadError,
    };

    Problem problem = Problem::None;
    std::string detail;
    std::string text; // the whole file when problem is None
};

SmallTextFile ReadSmallTextFile(const std::string& path, std::uintmax_t maxBytes);

// `text` without the UTF-8 byte-order mark that some editors put at the start
// of a text; it is no part of what the text draws.
std::string_view WithoutByteOrderMark(std::string_view text);
