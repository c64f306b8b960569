#pragma once
// Pipelines and disc readers let go of by their players. Stopping a pipeline waits for its
// streaming threads, and one of those may sit in a read from a disk or share that stopped
// answering for any length of time: the waiting is done on a thread of its own, never by the
// window. What is let go of counts as busy with its source (the file, the drive) until it is
// freed, so that a new start from the same source waits for it instead of stacking another
// reader, and another copy of whatever it loads, behind one that is stuck.

#include <QByteArray>
#include <QObject>
#include <functional>

namespace platform::letgo {

// Counts `source` busy for as long as it lives; moves, never copies.
class Busy {
public:
    Busy() = default;
    explicit Busy(QByteArray source);
    Busy(Busy&& other) noexcept;
    Busy& operator=(Busy&& other) noexcept;
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy();

    void release();
    bool held() const { return held_; }

private:
    friend Busy holdWhenFree(const QByteArray& source, const std::function<bool()>& cancelled);
    struct Counted {};
    Busy(QByteArray source, Counted);  // marked already, under the registry's lock

    QByteArray source_;
    bool held_ = false;
};

bool busy(const QByteArray& source);
// Runs `then` on `context`'s thread once `source` is not busy: queued, even when it is free now.
// Until then `context` must outlive the wait or end it with forget().
void whenFree(const QByteArray& source, QObject* context, std::function<void()> then);
void forget(QObject* context);
// Blocks until `source` is not busy or `cancelled` holds; `cancelled` is asked again whenever
// something let go of ends or wake() is called. True when the source is free and the wait was
// not cancelled.
bool waitFree(const QByteArray& source, const std::function<bool()>& cancelled);
// Waits as waitFree does and marks `source` busy in the same step, so that of two waiters only
// one finds it free. Not held when the wait was cancelled.
Busy holdWhenFree(const QByteArray& source, const std::function<bool()>& cancelled);
void wake();
// Blocks until nothing is busy.
void waitForAll();

}  // namespace platform::letgo
