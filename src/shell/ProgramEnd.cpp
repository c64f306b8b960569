#include "shell/ProgramEnd.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "platform/EndSignals.h"
#include "platform/WorkTicket.h"
#include "shell/FrmExit.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmSettingsLoader.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// How often the end looks whether the loops it closed have returned.
constexpr int RetryMs = 20;

// What the handler writes to, made once and never closed: a handler running late never writes
// into a descriptor that something else has been given since.
int wakeDescriptor()
{
    static const int descriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return descriptor;
}

std::atomic<int> wakeFd{-1};
std::atomic<bool> signalled{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only use lock-free atomics");

void onEndSignal(int signal)
{
    // Asked again: whoever asks will not wait any longer.
    if (signalled.exchange(true))
        ::_exit(128 + signal);
    const int saved = errno;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd.load(), &one, sizeof one);
    errno = saved;
}

// A modal window or a popup menu: what shows one may run a loop until it is answered.
bool waitsForAnAnswer(const QWidget& window)
{
    return window.isWindow() && (window.isModal() || window.windowType() == Qt::Popup);
}

void drain(int descriptor)
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = ::read(descriptor, &count, sizeof count);
}

}  // namespace

ProgramEnd::ProgramEnd(std::chrono::seconds limit, QObject* parent)
    : QObject(parent), limit_(limit), retry_(new QTimer(this))
{
    retry_->setInterval(RetryMs);
    connect(retry_, &QTimer::timeout, this, &ProgramEnd::endWhenBackInMainLoop);
    signalled = false;
    const int descriptor = wakeDescriptor();
    stopWatching_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (descriptor >= 0 && stopWatching_ >= 0) {
        drain(descriptor);  // left by an earlier end of this process
        wakeFd = descriptor;
        struct sigaction action {};
        action.sa_handler = &onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : platform::EndSignals) {
            // A signal ignored by whoever started the program (nohup) stays ignored.
            struct sigaction before {};
            if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
                ::sigaction(signal, &action, nullptr);
        }
        // A signal held since main began is taken as soon as this thread runs.
        watcher_ = std::thread(&ProgramEnd::watchSignals, this);
    }
    QCoreApplication::instance()->installEventFilter(this);
}

ProgramEnd::~ProgramEnd()
{
    if (watcher_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopWatching_, &one, sizeof one);
        watcher_.join();
    }
    if (stopWatching_ >= 0)
        ::close(stopWatching_);
    for (const int signal : platform::EndSignals) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == &onEndSignal)
            std::signal(signal, SIG_DFL);
    }
    if (limited_)
        ::alarm(0);
}

std::chrono::seconds ProgramEnd::limitFromEnvironment()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("TONEQUILL_END_LIMIT", &ok);
    return ok && seconds > 0 ? std::chrono::seconds(seconds) : DesktopLimit;
}

void ProgramEnd::startUpDone()
{
    startedUp_ = true;
    // The loop main runs next.
    mainLoopLevel_ = QThread::currentThread()->loopLevel() + 1;
    if (pending_)
        QMetaObject::invokeMethod(this, &ProgramEnd::endWhenBackInMainLoop, Qt::QueuedConnection);
}

int ProgramEnd::finish(int status)
{
    FrmSettingsLoader::Unload_Long_Lived_Windows();
    // The services go before the application object.
    app::installServices(app::Services{});
    // The saves are done: what is left waits a bounded time of its own.
    finishing_ = true;
    if (limited_)
        ::alarm(0);
    return platform::endOfWork(status);
}

bool ProgramEnd::eventFilter(QObject* watched, QEvent* event)
{
    // The session manager's quit, and a quit asked for by anything but Exit's own end. Left to Qt,
    // it would close every window (the main window only goes to the notification area) and, with
    // none left shown, leave the event loop without any of Exit's saves.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && !app::program().IsExiting) {
        QMetaObject::invokeMethod(this, &ProgramEnd::request, Qt::QueuedConnection);
        return true;
    }
    // Nothing new waits for an answer while the end waits for the loops to return.
    if (pending_ && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        if (waitsForAnAnswer(*shown))
            closeUnanswered(shown);
    }
    return QObject::eventFilter(watched, event);
}

void ProgramEnd::watchSignals()
{
    // The one thread of the process that takes the end signals: it never waits on a disk.
    const sigset_t ends = platform::endSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &ends, nullptr);
    pollfd watched[] = {{wakeFd.load(), POLLIN, 0}, {stopWatching_, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;  // the handler ran here
            return;
        }
        if (watched[1].revents != 0)
            return;
        if (watched[0].revents & POLLIN) {
            drain(watched[0].fd);
            limitFromNow();
            QMetaObject::invokeMethod(this, &ProgramEnd::request, Qt::QueuedConnection);
        }
    }
}

void ProgramEnd::limitFromNow()
{
    if (finishing_ || limited_.exchange(true))
        return;
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGALRM, &standard, nullptr);
    ::alarm(unsigned(limit_.count()));
}

void ProgramEnd::request()
{
    limitFromNow();  // asked by the session's quit: counted from now
    pending_ = true;
    // A box, a dialog or a menu may run its own loop, or the start-up wait on one: what shows is
    // answered as Escape answers it (what shows later, as it shows), and Exit runs once their
    // callers have returned.
    closeLoopsOfTheirOwn();
    endWhenBackInMainLoop();
}

void ProgramEnd::endWhenBackInMainLoop()
{
    if (!pending_)
        return;
    if (!startedUp_ || QThread::currentThread()->loopLevel() > mainLoopLevel_) {
        if (startedUp_)
            retry_->start();  // until the loops closed have returned
        return;
    }
    retry_->stop();
    pending_ = false;
    app::ProgramValues& program = app::program();
    if (program.IsExiting)
        return;  // the end already runs
    if (auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"))) {
        main->mnuExitClick();
        return;
    }
    // No main window: nothing of a session to save.
    program.IsExiting = true;
    FrmExit::endProgram();
}

void ProgramEnd::closeLoopsOfTheirOwn()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && waitsForAnAnswer(*window))
            closeUnanswered(window);
    }
}

void ProgramEnd::closeUnanswered(QWidget* window)
{
    // Closed as its Escape closes it, once its own event is over.
    QTimer::singleShot(0, window, [window] {
        if (window->isVisible())
            window->close();
    });
}
