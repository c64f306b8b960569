/*
 * Splits the indexes 0 to n-1 among up to MostThreads threads, which claim chunks of `take` from
 * one shared atomic counter. With RunsEvents the calling thread runs a local event loop, user
 * input excluded, until the last worker queues its quit. With Works the caller claims chunks
 * itself, beside one fewer thread. All threads are joined before forEach returns, so work may
 * refer to the caller's locals.
 */
#include "common/Workers.h"

#include <QEventLoop>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace workers {

void forEach(qsizetype n, qsizetype take, const std::function<void(qsizetype)>& work, Caller caller)
{
    std::atomic<qsizetype> next{0};
    const auto run = [&] {
        // fetch_add hands each chunk to exactly one thread: with n=150 and take=64 the chunks
        // start at 0, 64 and 128, the last cut at 150, and any later claim sees begin >= n and
        // stops.
        for (qsizetype begin; (begin = next.fetch_add(take)) < n;) {
            for (qsizetype i = begin, end = std::min(n, begin + take); i < end; ++i)
                work(i);
        }
    };
    const bool events = caller == Caller::RunsEvents;
    // With Works the caller counts as one of the threads: on 8 cores that is min(8,4)-1 = 3
    // threads plus the caller, and on one core no thread at all.
    const unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 1u, MostThreads) - (events ? 0 : 1);
    QEventLoop loop;
    // Queued, so quit runs on the caller's thread; a quit posted before exec starts is still
    // handled once exec runs.
    const auto quitLoop = [&] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
    // Counted in full before any starts, so the first to finish cannot end the wait early.
    std::atomic<unsigned> running{wanted};
    std::vector<std::thread> threads;
    threads.reserve(wanted);
    for (unsigned t = 0; t < wanted; ++t) {
        try {
            threads.emplace_back([&] {
                run();
                if (running.fetch_sub(1) == 1 && events)
                    quitLoop();
            });
        } catch (const std::system_error&) {
            break;  // no thread to be had: the others do the work
        }
    }
    // Threads that never started come off the count; if every started thread has already finished,
    // the caller quits the loop itself.
    const unsigned missing = wanted - unsigned(threads.size());
    if (missing > 0 && running.fetch_sub(missing) == missing && events)
        quitLoop();
    // With no thread started, or with Works, the caller does the work inline (all of it, or
    // whatever chunks are left).
    if (events && !threads.empty())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    else
        run();
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace workers
