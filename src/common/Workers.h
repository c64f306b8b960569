#pragma once
// Work over a long list of files spread over a few threads, each index given to one of them.

#include <QtGlobal>

#include <functional>

namespace workers {

// The most threads a walk over files uses: the disk and the caches gain little from more.
inline constexpr unsigned MostThreads = 4;

enum class Caller {
    Works,        // the calling thread takes indexes too; no events run meanwhile
    RunsEvents,   // the calling thread keeps painting and running its timers (user input waits)
};

// work(i) for every i below n, each thread taking the next `take` indexes in turn; returns when
// all are done. Where no thread can be started, the calling thread does all the work.
void forEach(qsizetype n, qsizetype take, const std::function<void(qsizetype)>& work, Caller caller);

}  // namespace workers
