#include "platform/WorkTicket.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <unistd.h>

namespace platform {

namespace {

struct Tickets {
    std::mutex mutex;
    std::condition_variable returned;
    int held = 0;
    bool ending = false;
};

// Never destroyed: work refused at the end still asks for its ticket after `main` returned.
Tickets& tickets()
{
    static auto* state = new Tickets;
    return *state;
}

}  // namespace

WorkTicket::WorkTicket()
{
    Tickets& t = tickets();
    std::lock_guard lock(t.mutex);
    if (t.ending)
        return;
    ++t.held;
    held_ = true;
}

WorkTicket::~WorkTicket()
{
    if (!held_)
        return;
    Tickets& t = tickets();
    std::lock_guard lock(t.mutex);
    if (--t.held == 0)
        t.returned.notify_all();
}

int endOfWork(int status, std::chrono::milliseconds wait)
{
    Tickets& t = tickets();
    std::unique_lock lock(t.mutex);
    t.ending = true;
    if (t.returned.wait_for(lock, wait, [&t] { return t.held == 0; }))
        return status;
    lock.unlock();
    // Only the streams the program writes: flushing every stream would wait for one that another
    // thread reads (a synthesizer reading its sound font), for as long as that read lasts.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

}  // namespace platform
