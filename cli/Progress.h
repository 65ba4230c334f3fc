// The live progress line of a search or a count on standard error: solutions
// stored (or packings counted and parts of the count done) and time elapsed,
// redrawn in place at most a few times a second, and wiped at the end. Does
// nothing unless enabled (standard error is a terminal).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>

class Progress {
public:
    Progress(std::ostream& out, bool enabled);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();

    void Update(std::int32_t solutions);
    void UpdateCount(std::uint64_t packings, std::int64_t partsDone, std::int64_t parts);
    void Finish();

private:
    using Clock = std::chrono::steady_clock;

    // The seconds since the start when the line is due to be redrawn, else a
    // negative number.
    double Due();
    void Draw(const char* line, int length);

    std::ostream& Out;
    bool Enabled;
    Clock::time_point Start = Clock::now();
    Clock::time_point LastShown = Start;
    std::size_t ShownWidth = 0;
};
