// The two kinds of error that reading and writing solution files raise.
//
// StreamError carries the stream's own texts, word for word: "Cannot create file
// NAME", "Cannot open file NAME", "Stream read error", "Stream write error", and
// where it is known the reason behind them.
// FileFormatError says what is wrong with values that were read whole but cannot
// belong to any file this program writes (a count out of range, a cell out of order).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // `reason` says why, for the callers that show more than the stream's text
    // (the command-line solver); the window shows the text alone.
    StreamError(const std::string& text, std::string reason)
        : std::runtime_error(text)
        , Why(std::move(reason))
    {
    }

    const std::string& Reason() const { return Why; }

private:
    std::string Why;
};

class FileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
