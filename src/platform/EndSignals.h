#pragma once
// The signals by which the desktop ends a program: SIGTERM and SIGHUP from a logout, a shutdown or
// the session's service manager, SIGINT from a terminal. The kernel hands a signal sent to the
// process to one thread that does not block it, and a thread waiting in a read from a disk takes
// it only once the read returns; so every thread blocks them but the one that takes them.

#include <csignal>

namespace platform {

inline constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// All of them, as a set.
sigset_t endSignalSet();

// Blocks the end signals in the calling thread, and so in every thread it starts afterwards. Called
// first in main, before any thread exists. A signal ignored by whoever started the program
// (nohup) stays ignored, and is not blocked.
void holdEndSignals();

// While it lives, the calling thread leaves the end signals unblocked, so that a program started
// from it (through the desktop's opener or a tool) starts with them as the system gives them. A
// signal that comes meanwhile goes to the handler as on the thread that takes them.
class StartedProgramSignals {
public:
    StartedProgramSignals();
    ~StartedProgramSignals();
    StartedProgramSignals(const StartedProgramSignals&) = delete;
    StartedProgramSignals& operator=(const StartedProgramSignals&) = delete;

private:
    sigset_t before_;
};

}  // namespace platform
