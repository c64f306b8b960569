#pragma once
// Work of ours left to run on threads of its own (the look at a file and its play time, the
// discoverer, a pipeline's worker, the CD reader, the sound server's held sink, a name lookup)
// may load a GStreamer plugin or other code, or call into GStreamer. Once `main` has returned,
// the libraries' finalizers run, and a plugin loaded after them brings the process down. Such
// work holds a ticket for as long as it runs, the program's end takes no new one, and it waits
// for the held ones a bounded time.

#include <chrono>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>

namespace platform {

class WorkTicket {
public:
    // Held unless the program is ending: the work then does not start.
    WorkTicket();
    WorkTicket(WorkTicket&& other) noexcept : held_(std::exchange(other.held_, false)) {}
    WorkTicket& operator=(WorkTicket&&) = delete;
    WorkTicket(const WorkTicket&) = delete;
    WorkTicket& operator=(const WorkTicket&) = delete;
    ~WorkTicket();

    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
};

// Runs work(args...) on a thread of its own, left to end by itself, holding a ticket until it
// returns; runs nothing once the program is ending. Throws std::system_error when no thread can be
// had, as std::thread does.
template <typename Work, typename... Args>
void detachWork(Work&& work, Args&&... args)
{
    WorkTicket ticket;
    if (!ticket)
        return;
    std::thread(
        [ticket = std::move(ticket)](std::decay_t<Work> run, std::decay_t<Args>... values) {
            std::invoke(std::move(run), std::move(values)...);
        },
        std::forward<Work>(work), std::forward<Args>(args)...)
        .detach();
}

// How long the end waits for the work still running: a healthy pipeline stops in milliseconds,
// one whose read stopped answering may never.
inline constexpr std::chrono::milliseconds EndOfWorkWait{500};

// The end of a program, once everything it saves is on disk: no ticket is given any more, and the
// work that holds one is waited for up to `wait`. Returns `status` for main to return when all of
// it ended; otherwise the process leaves at once with `status`, without the finalizers, once what
// it wrote to standard output and error is out.
int endOfWork(int status, std::chrono::milliseconds wait = EndOfWorkWait);

}  // namespace platform
