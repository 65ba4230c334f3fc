/*
 * Keeps one status line up to date on a stream by returning to its start and writing over it. Both
 * kinds of update ask first whether a redraw is due, then format and draw; the width last drawn is
 * remembered so that leftovers can be covered and the line finally wiped.
 */
#include "Progress.h"

#include "engine/progress/ProgressText.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::chrono::milliseconds kInterval{200};

} // namespace

Progress::Progress(std::ostream& out, bool enabled)
    : Out(out)
    , IsEnabled(enabled)
{
}

Progress::~Progress()
{
    Finish();
}

double Progress::Due()
{
    if (!IsEnabled) {
        return -1;
    }
    const Clock::time_point now = Clock::now();
    // LastShown begins at the start time, so work that ends within the first interval draws
    // nothing.
    if (now - LastShown < kInterval) {
        return -1;
    }
    // Asking uses up the turn: a caller given a time must draw, or the line waits another
    // interval.
    LastShown = now;
    return std::chrono::duration<double>(now - Start).count();
}

void Progress::Update(std::int32_t solutions, double share, const std::string& estimate)
{
    if (const double seconds = Due(); seconds >= 0) {
        char line[160];
        const int length = std::snprintf(line, sizeof line, "%s searched, %d solutions stored, %.1f s%s%s",
                                         PercentageText(share).c_str(), static_cast<int>(solutions), seconds,
                                         estimate.empty() ? "" : ", ", estimate.c_str());
        // snprintf returns the length the full text would have had, so a cut line is held to the
        // 159 characters in the buffer.
        Draw(line, std::min(length, static_cast<int>(sizeof line) - 1));
    }
}

double Progress::Seconds() const
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

void Progress::UpdateCount(std::uint64_t packings, double share, const std::string& estimate)
{
    if (const double seconds = Due(); seconds >= 0) {
        char line[160];
        const int length = std::snprintf(line, sizeof line, "%s searched, %llu packings counted, %.1f s%s%s",
                                         PercentageText(share).c_str(), static_cast<unsigned long long>(packings),
                                         seconds, estimate.empty() ? "" : ", ", estimate.c_str());
        Draw(line, std::min(length, static_cast<int>(sizeof line) - 1));
    }
}

void Progress::Draw(const char* line, int length)
{
    const std::string text(line, static_cast<std::size_t>(length));
    // Pad over the end of a longer line drawn before.
    Out << '\r' << text << std::string(ShownWidth > text.size() ? ShownWidth - text.size() : 0, ' ') << std::flush;
    // The text's own width is kept, without padding: after 40 characters, a line of 35 gets 5
    // spaces and leaves 35 here.
    ShownWidth = text.size();
}

void Progress::Finish()
{
    // Zero width means nothing is on show, so a second call, such as the destructor's, writes
    // nothing.
    if (IsEnabled && ShownWidth > 0) {
        Out << '\r' << std::string(ShownWidth, ' ') << '\r' << std::flush;
        ShownWidth = 0;
    }
}
