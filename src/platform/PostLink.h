#pragma once
// The way back from a worker thread to an object of the window's thread that may be gone before
// the worker ends: the object cuts the link as it goes, and what is posted after that is dropped.

#include <QMetaObject>
#include <mutex>

namespace platform {

template <typename Target>
struct PostLink {
    std::mutex mutex;
    Target* target = nullptr;

    // Runs `then(target)` on the target's thread, unless the link was cut.
    template <typename Then>
    void post(Then then)
    {
        std::lock_guard lock(mutex);
        if (Target* self = target)
            QMetaObject::invokeMethod(self, [self, then] { then(*self); }, Qt::QueuedConnection);
    }

    void cut()
    {
        std::lock_guard lock(mutex);
        target = nullptr;
    }
};

}  // namespace platform
