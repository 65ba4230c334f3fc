// The two kinds of error that reading and writing solution files raise.
//
// StreamError carries the stream's own texts, word for word: "Cannot create file
// NAME", "Cannot open file NAME", "Stream read error", "Stream write error", and
// beside them the reason, in the system's words wherever the system gave one ("No
// space left on device", "Is a directory", "not a file" for a device or a pipe).
// FileFormatError says what is wrong with values that were read whole but cannot
// belong to any file this program writes (a count out of range, a cell out of order).
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // `reason` says why; every caller shows it after the text, which stays as it is.
    StreamError(const std::string& text, std::string reason)
        : std::runtime_error(text)
        , Why(std::move(reason))
    {
    }

    const std::string& Reason() const { return Why; }

private:
    std::string Why;
};

// The system's words for an errno value ("No space left on device").
inline std::string SystemReason(int error) { return std::strerror(error); }

// "TEXT: REASON", or the text alone when there is no reason: how the programs
// that report on one line show a stream error.
inline std::string TextWithReason(const StreamError& error)
{
    return error.Reason().empty() ? std::string(error.what()) : std::string(error.what()) + ": " + error.Reason();
}

class FileFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
