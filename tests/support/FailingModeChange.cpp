/*
 * Runs test code on a fresh thread under a seccomp filter that makes the kernel fail mode-change
 * system calls with a chosen errno and allows every other call. The filter is a classic BPF
 * program built per call. withModeChangesFailing installs it on the worker thread only and joins
 * that thread, so the caller's thread is never filtered.
 */
#include "support/FailingModeChange.h"

#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

namespace testing_support {

namespace {

#if defined(__x86_64__)
constexpr __u32 NativeArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr __u32 NativeArch = AUDIT_ARCH_AARCH64;
#else
// On other architectures no filter is built, and withModeChangesFailing declines.
constexpr __u32 NativeArch = 0;
#endif

std::vector<sock_filter> modeChangesFailWith(int error)
{
    std::vector<long> calls{__NR_fchmod, __NR_fchmodat};
#ifdef __NR_chmod
    calls.push_back(__NR_chmod);
#endif
#ifdef __NR_fchmodat2
    calls.push_back(__NR_fchmodat2);
#endif
    // Calls from another architecture's ABI are allowed before the syscall number is read, since
    // numbers differ between ABIs.
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, NativeArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    // Each comparison jumps to the failing return past the ones after it and the allowing one.
    for (std::size_t i = 0; i < calls.size(); ++i)
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(calls[i]), __u8(calls.size() - i), 0));
    // With three listed calls, the first comparison jumps 3, past the other two and this allow,
    // onto the errno return; the last one jumps 1.
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    // The error is masked to the SECCOMP_RET_DATA bits, which carry the errno the call returns.
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (__u32(error) & SECCOMP_RET_DATA)));
    return program;
}

}  // namespace

bool withModeChangesFailing(int error, const std::function<void()>& work)
{
    if (NativeArch == 0)
        return false;
    std::vector<sock_filter> filter = modeChangesFailWith(error);
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    bool filtered = false;
    // A filter stays with its thread until the thread ends, and no other thread gets it.
    std::thread worker([&] {
        // No-new-privs must be set first, or an unprivileged thread cannot install the filter.
        filtered = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
                   && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
        if (filtered)
            work();
    });
    worker.join();
    return filtered;
}

}  // namespace testing_support
