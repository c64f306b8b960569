#pragma once
// The single-instance rule.

namespace platform {

class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // True when another copy of the program runs (this one could not take the lock).
    virtual bool previousInstance() = 0;
};

}  // namespace platform
