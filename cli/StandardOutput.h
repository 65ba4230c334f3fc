// Writing a long text or a file to standard output so that a failed write is
// reported with the system's reason. The stream's buffer takes a short text
// whole, and the final flush (Run.cpp) gives the reason of its failure; a text
// longer than the buffer is written while it is put out, and the reason is
// only known right then.
#pragma once

#include <ostream>
#include <string_view>

// Writes `bytes` to `out`; raises UserError ("cannot write standard output:
// REASON") when the stream fails.
void WriteStandardOutput(std::ostream& out, std::string_view bytes);
