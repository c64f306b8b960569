#include "app/ProgramRandom.h"

#include <QTime>
#include <chrono>
#include <random>

namespace app {

namespace {

// The fixed start of every run.
constexpr std::uint64_t FirstSeed = 5489u;

std::mt19937_64& generator()
{
    static std::mt19937_64 g(FirstSeed);
    return g;
}

}  // namespace

void seedRandomFromClock()
{
    // Milliseconds of the day, refined by the steady clock's nanoseconds: two seeds within the
    // same millisecond still differ.
    const auto ms = std::uint64_t(QTime::currentTime().msecsSinceStartOfDay());
    const auto ns = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    seedRandom(ms * 1000003u ^ ns);
}

void seedRandom(std::uint64_t seed)
{
    generator().seed(seed);
}

double nextRandom()
{
    // The top 53 bits as a fraction: never 1.0.
    return double(generator()() >> 11) * 0x1.0p-53;
}

int randomRow(int rows)
{
    if (rows <= 0)
        return 0;
    const int row = int(nextRandom() * rows);
    return row < rows ? row : rows - 1;
}

}  // namespace app
