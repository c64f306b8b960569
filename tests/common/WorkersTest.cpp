// Work spread over threads: every index once, and the calling thread's events kept running
// when it asks for that.

#include "common/Workers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char* name;
    workers::Caller caller;
    qsizetype n;
    qsizetype take;
};

class WorkersEachIndex : public testing::TestWithParam<Case> {};

TEST_P(WorkersEachIndex, IsDoneOnceAndAllAreDoneOnReturn)
{
    const Case c = GetParam();
    const auto hits = std::make_unique<std::atomic<int>[]>(size_t(c.n) + 1);
    workers::forEach(c.n, c.take, [&](qsizetype i) { hits[size_t(i)].fetch_add(1); }, c.caller);
    for (qsizetype i = 0; i < c.n; ++i)
        ASSERT_EQ(hits[size_t(i)].load(), 1) << "index " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WorkersEachIndex,
    testing::Values(Case{"none", workers::Caller::Works, 0, 32}, Case{"one", workers::Caller::Works, 1, 32},
                    Case{"unevenTail", workers::Caller::Works, 1001, 32},
                    Case{"takeOfOne", workers::Caller::Works, 500, 1},
                    Case{"eventsNone", workers::Caller::RunsEvents, 0, 64},
                    Case{"eventsMany", workers::Caller::RunsEvents, 5003, 64}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every worker waits for a timer of the calling thread: it fires only if that thread runs its
// events while it waits.
TEST(Workers, TheCallerThatRunsEventsKeepsItsTimersGoing)
{
    std::atomic<bool> fired{false};
    QTimer::singleShot(0, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    workers::forEach(8, 1, [&](qsizetype) {
        // Only a hang bound: the timer fires within milliseconds.
        while (!fired && clock.elapsed() < 10000)
            std::this_thread::yield();
    }, workers::Caller::RunsEvents);
    EXPECT_TRUE(fired);
}

}  // namespace
