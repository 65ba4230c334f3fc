// The live progress line of a search or a count on standard error: the share of
// the search done as a percentage, solutions stored (or packings counted) and
// time elapsed,
// redrawn in place at most a few times a second, and wiped at the end. Does
// nothing unless enabled (standard error is a terminal).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

class Progress {
public:
    Progress(std::ostream& out, bool enabled);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();

    // `share` is the estimated share of the search done, from 0 to 1;
    // `estimate`, when not empty, is shown after the rest (SearchEstimate.h).
    void Update(std::int32_t solutions, double share, const std::string& estimate = {});
    void UpdateCount(std::uint64_t packings, double share, const std::string& estimate = {});
    void Finish();
    bool Enabled() const { return IsEnabled; }
    // Seconds since the progress began.
    double Seconds() const;

private:
    using Clock = std::chrono::steady_clock;

    // The seconds since the start when the line is due to be redrawn, else a
    // negative number.
    double Due();
    void Draw(const char* line, int length);

    std::ostream& Out;
    bool IsEnabled;
    Clock::time_point Start = Clock::now();
    Clock::time_point LastShown = Start;
    std::size_t ShownWidth = 0;
};
