#include "platform/EndSignals.h"

#include <pthread.h>

namespace platform {

sigset_t endSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndSignals)
        sigaddset(&set, signal);
    return set;
}

void holdEndSignals()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : EndSignals) {
        // A blocked signal is kept pending even when ignored: an ignored one is left unblocked.
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN)
            sigaddset(&held, signal);
    }
    ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

StartedProgramSignals::StartedProgramSignals()
{
    const sigset_t set = endSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, &before_);
}

StartedProgramSignals::~StartedProgramSignals()
{
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace platform
