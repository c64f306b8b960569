// The program's one pseudo-random generator.

#include "app/ProgramRandom.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Seeding twice with the same value must give back the same thousand fractions, each in [0, 1), so
// any run seeded with a fixed number repeats draw for draw.
TEST(ProgramRandom, ASeedRepeatsItsSequenceOfFractions)
{
    app::seedRandom(42);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(app::nextRandom());
        ASSERT_GE(first.back(), 0.0);
        ASSERT_LT(first.back(), 1.0);
    }
    app::seedRandom(42);
    for (double value : first)
        EXPECT_EQ(app::nextRandom(), value);
}

TEST(ProgramRandom, RowsAreUniform)
{
    app::seedRandomFromClock();
    // One row's count is binomial, with a standard deviation of sqrt(70000 × 1/7 × 6/7), about
    // 92.6. Five of those is about 463, which rounds up to the 470 allowed below.
    constexpr int Rows = 7, Draws = 70000;
    int counts[Rows] = {};
    for (int i = 0; i < Draws; ++i) {
        const int row = app::randomRow(Rows);
        ASSERT_GE(row, 0);
        ASSERT_LT(row, Rows);
        ++counts[row];
    }
    // About 10,000 each; five standard deviations either way.
    for (int count : counts)
        EXPECT_NEAR(count, Draws / Rows, 470);
    // With a single row there is nothing to choose, so the only row it can return is 0.
    EXPECT_EQ(app::randomRow(1), 0);
}

}  // namespace
