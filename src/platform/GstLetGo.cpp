/*
 * A process-wide registry counts, per source key, how many Busy holders are alive, and how many
 * there are in all. A Busy marks its source when built and unmarks it on release. When a source's
 * count reaches zero, the whenFree waiters queued for it are posted to their contexts. Every
 * release wakes threads blocked in waitFree, holdWhenFree or waitForAll. All registry state is
 * read and changed only under its one mutex.
 */
#include "platform/GstLetGo.h"

#include <QHash>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform::letgo {

namespace {

// A whenFree call kept until its source's count drops to zero.
struct Waiter {
    QByteArray source;
    QObject* context;
    std::function<void()> then;
};

// Never destroyed: a thread let go of may still end while the program exits.
struct Registry {
    std::mutex mutex;
    std::condition_variable changed;
    // Live holders per source; a key is erased at zero, so contains() alone means busy.
    QHash<QByteArray, int> busy;
    // Holders over all sources; waitForAll waits for this to reach zero.
    int held = 0;
    std::vector<Waiter> waiters;
};

Registry& registry()
{
    static auto* state = new Registry;
    return *state;
}

void post(Waiter& waiter)
{
    // Moves `then` out, so the waiter is spent afterwards and each caller drops it at once.
    QMetaObject::invokeMethod(waiter.context, std::move(waiter.then), Qt::QueuedConnection);
}

// Under the registry's lock.
void mark(Registry& r, const QByteArray& source)
{
    ++r.busy[source];
    ++r.held;
}

// Under the registry's lock, which it lets go of while it waits. A waiter cancelled at the moment
// the source comes free is cancelled: it must not go on to open the source for nothing.
bool waitUntilFree(Registry& r, std::unique_lock<std::mutex>& lock, const QByteArray& source,
                   const std::function<bool()>& cancelled)
{
    bool stopped = false;
    r.changed.wait(lock, [&] {
        stopped = cancelled();
        return stopped || !r.busy.contains(source);
    });
    return !stopped;
}

}  // namespace

Busy::Busy(QByteArray source) : source_(std::move(source)), held_(true)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    mark(r, source_);
}

// Takes over the mark holdWhenFree already made; marking here would count the source twice.
Busy::Busy(QByteArray source, Counted) : source_(std::move(source)), held_(true) {}

Busy::Busy(Busy&& other) noexcept
    : source_(std::move(other.source_)), held_(std::exchange(other.held_, false))
{
}

Busy& Busy::operator=(Busy&& other) noexcept
{
    if (this != &other) {
        // Gives up this object's own hold before taking over the other's.
        release();
        source_ = std::move(other.source_);
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

Busy::~Busy()
{
    release();
}

void Busy::release()
{
    // A moved-from or already released Busy does nothing, so each mark is undone once.
    if (!std::exchange(held_, false))
        return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.busy.find(source_);
    // Two holders of one file give a count of 2: the first release leaves 1 and posts nothing, the
    // second erases the key and posts that file's waiters.
    if (it != r.busy.end() && --it.value() == 0) {
        r.busy.erase(it);
        std::erase_if(r.waiters, [this](Waiter& waiter) {
            if (waiter.source != source_)
                return false;
            post(waiter);
            return true;
        });
    }
    --r.held;
    // Wakes on every release, even while the source stays busy: waitForAll watches `held`, and
    // each waiter's cancelled() is asked again.
    r.changed.notify_all();
}

bool busy(const QByteArray& source)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return r.busy.contains(source);
}

void whenFree(const QByteArray& source, QObject* context, std::function<void()> then)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    Waiter waiter{source, context, std::move(then)};
    if (r.busy.contains(source))
        r.waiters.push_back(std::move(waiter));
    else
        post(waiter);
}

void forget(QObject* context)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Only queued waiters are dropped; calls already posted still run.
    std::erase_if(r.waiters, [context](const Waiter& waiter) { return waiter.context == context; });
}

bool waitFree(const QByteArray& source, const std::function<bool()>& cancelled)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    return waitUntilFree(r, lock, source, cancelled);
}

Busy holdWhenFree(const QByteArray& source, const std::function<bool()>& cancelled)
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    if (!waitUntilFree(r, lock, source, cancelled))
        return {};
    // Marked before the lock is let go of, so another waiter woken at the same moment still finds
    // the source busy.
    mark(r, source);
    return Busy(source, Busy::Counted{});
}

void wake()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.changed.notify_all();
}

void waitForAll()
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.changed.wait(lock, [&] { return r.held == 0; });
}

}  // namespace platform::letgo
