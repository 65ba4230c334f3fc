#include "StandardOutput.h"

#include "UserError.h"

#include <cerrno>
#include <cstring>
#include <string>

void WriteStandardOutput(std::ostream& out, std::string_view bytes)
{
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Written out now: a message on standard error, which is tied to standard
    // output, would flush it and take the reason with it.
    out.flush();
    if (!out) {
        const int code = errno;
        throw UserError(std::string("cannot write standard output") + (code != 0 ? ": " : "")
                        + (code != 0 ? std::strerror(code) : ""));
    }
}
