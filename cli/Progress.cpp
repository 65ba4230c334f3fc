#include "Progress.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::chrono::milliseconds kInterval{200};

} // namespace

Progress::Progress(std::ostream& out, bool enabled)
    : Out(out)
    , Enabled(enabled)
{
}

Progress::~Progress()
{
    Finish();
}

double Progress::Due()
{
    if (!Enabled) {
        return -1;
    }
    const Clock::time_point now = Clock::now();
    if (now - LastShown < kInterval) {
        return -1;
    }
    LastShown = now;
    return std::chrono::duration<double>(now - Start).count();
}

void Progress::Update(std::int32_t solutions)
{
    if (const double seconds = Due(); seconds >= 0) {
        char line[80];
        Draw(line,
             std::snprintf(line, sizeof line, "%d solutions stored, %.1f s", static_cast<int>(solutions), seconds));
    }
}

void Progress::UpdateCount(std::uint64_t packings, std::int64_t partsDone, std::int64_t parts)
{
    if (const double seconds = Due(); seconds >= 0) {
        char line[120];
        Draw(line, std::snprintf(line, sizeof line, "%llu packings counted, %lld of %lld parts done, %.1f s",
                                 static_cast<unsigned long long>(packings), static_cast<long long>(partsDone),
                                 static_cast<long long>(parts), seconds));
    }
}

void Progress::Draw(const char* line, int length)
{
    const std::string text(line, static_cast<std::size_t>(length));
    // Pad over the end of a longer line drawn before.
    Out << '\r' << text << std::string(ShownWidth > text.size() ? ShownWidth - text.size() : 0, ' ') << std::flush;
    ShownWidth = text.size();
}

void Progress::Finish()
{
    if (Enabled && ShownWidth > 0) {
        Out << '\r' << std::string(ShownWidth, ' ') << '\r' << std::flush;
        ShownWidth = 0;
    }
}
