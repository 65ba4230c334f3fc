// Writing a long text or a file to standard output so that a failed write is
// reported with the system's reason. The final flush (Run.cpp) gives the
// reason of a short text's failure, but a text longer than the stream's buffer
// is written while it is put out, and a message on standard error (tied to
// standard output) flushes it: the reason is only known right then.
#pragma once

#include <ostream>
#include <string_view>

// The --out value that sends the solution file or the problem file to standard output.
inline constexpr const char* kStandardOutput = "-";

// Writes `bytes` to `out` and flushes it; raises UserError ("cannot write standard output:
// REASON") when the stream fails.
void WriteStandardOutput(std::ostream& out, std::string_view bytes);
