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

void Progress::Update(std::int32_t solutions)
{
    if (!Enabled) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - LastShown < kInterval) {
        return;
    }
    LastShown = now;
    char line[80];
    const double seconds = std::chrono::duration<double>(now - Start).count();
    const int length = std::snprintf(line, sizeof line, "%d solutions stored, %.1f s", static_cast<int>(solutions), seconds);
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
