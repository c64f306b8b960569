#pragma once
// The program's one pseudo-random generator. Random song choices and the video window's random
// play seed it from the clock before they draw; Shuffle draws without seeding, so until a seed
// its sequence is the same in every run.

#include <cstdint>

namespace app {

// Seeds the generator from the time of day (seconds since midnight with their fraction).
void seedRandomFromClock();
// Seeds the generator with a fixed value (tests).
void seedRandom(std::uint64_t seed);
// The next value, uniform in [0, 1).
double nextRandom();
// A row among `rows` (> 0): the whole part of nextRandom() x rows.
int randomRow(int rows);

}  // namespace app
