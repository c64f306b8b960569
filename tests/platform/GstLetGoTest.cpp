// Sources held by what was let go of: a start waits for them, and one start at a time goes on.

#include "platform/GstLetGo.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace letgo = platform::letgo;

namespace {

// A start stopped while it waits must not go on to open the source, even when the earlier
// reader lets go at the same moment.
TEST(GstLetGoTest, AStoppedWaitIsNeverToldTheSourceIsFree)
{
    const QByteArray source = "letgo-test:stopped";
    for (const bool freedWhileWaiting : {false, true}) {
        SCOPED_TRACE(freedWhileWaiting ? "freed while it waits" : "free already");
        for (const bool holds : {false, true}) {
            SCOPED_TRACE(holds ? "holdWhenFree" : "waitFree");
            std::atomic<bool> stopped{!freedWhileWaiting};
            letgo::Busy earlier;
            if (freedWhileWaiting)
                earlier = letgo::Busy(source);
            bool told = true;
            std::thread waiter([&] {
                const auto cancelled = [&stopped] { return stopped.load(); };
                told = holds ? letgo::holdWhenFree(source, cancelled).held() : letgo::waitFree(source, cancelled);
            });
            // Stopped and freed before the waiter looks again: both hold when it wakes.
            stopped = true;
            earlier.release();
            waiter.join();
            EXPECT_FALSE(told);
            EXPECT_FALSE(letgo::busy(source));
        }
    }
}

// Starts that wait for the same source go on one at a time: the one that finds it free marks it
// busy before another can look.
TEST(GstLetGoTest, WaitersOnASourceHoldItOneAtATime)
{
    const QByteArray source = "letgo-test:one-at-a-time";
    constexpr int Rounds = 200;
    constexpr int Waiters = 3;
    int overlaps = 0;
    for (int round = 0; round < Rounds; ++round) {
        letgo::Busy earlier(source);
        std::atomic<int> inside{0};
        std::atomic<bool> overlapped{false};
        std::vector<std::thread> waiters;
        for (int i = 0; i < Waiters; ++i) {
            waiters.emplace_back([&] {
                letgo::Busy held = letgo::holdWhenFree(source, [] { return false; });
                if (++inside > 1)
                    overlapped = true;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                --inside;
            });
        }
        earlier.release();
        for (std::thread& t : waiters)
            t.join();
        overlaps += overlapped ? 1 : 0;
    }
    EXPECT_EQ(overlaps, 0) << "rounds in which two waiters held the source at once";
    EXPECT_FALSE(letgo::busy(source));
}

}  // namespace
