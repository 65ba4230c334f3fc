// The two kinds of error that reading and writing solution files raise.
//
// StreamError carries the stream's own texts, word for word: "Cannot create file
// NAME", "Cannot open file NAME", "Stream read error", "Stream write error".
// FileFormatError says what is wrong with values that were read whole but cannot
// belong to any file this program writes (a count out of range, a cell out of order).
#pragma once

#include <stdexcept>

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
