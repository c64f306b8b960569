#pragma once
// One running copy per user: a lock file in the runtime folder, held while the program runs.

#include "platform/InstanceGuard.h"

#include <QLockFile>
#include <optional>

namespace platform {

class LockFileInstanceGuard : public InstanceGuard {
public:
    explicit LockFileInstanceGuard(const QString& runtimeFolder);

    // Takes the lock on the first call and keeps it; true only while a live process holds it.
    bool previousInstance() override;

    QString lockPath() const { return path_; }

private:
    QString path_;
    QLockFile lock_;
    std::optional<bool> previous_;
};

}  // namespace platform
