// How long a test waits for something that must come sooner or later: the next
// packing of a running search, a window shown or made active, a timer's tick, a
// program's exit. The tests check what comes, never how soon it comes, so only
// a hang runs this out, however busy the machine is.
#pragma once

inline constexpr int kPatienceSeconds = 5 * 60;
inline constexpr int kPatienceMilliseconds = kPatienceSeconds * 1000;
