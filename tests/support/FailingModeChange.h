#pragma once
// Changes of a file's mode that fail as on a file system that keeps no modes: the kernel answers
// them with an error of the test's choosing, on one thread only and only while it runs.

#include <functional>

namespace testing_support {

// Runs `work` on a thread of its own on which every chmod, fchmod and fchmodat fails with
// `error`; false, and `work` not run, when the kernel would not filter the calls.
bool withModeChangesFailing(int error, const std::function<void()>& work);

}  // namespace testing_support
