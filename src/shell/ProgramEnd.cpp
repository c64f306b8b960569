#include "shell/ProgramEnd.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "platform/WorkTicket.h"
#include "shell/FrmExit.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmSettingsLoader.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};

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

}  // namespace

ProgramEnd::ProgramEnd(std::chrono::seconds limit, QObject* parent) : QObject(parent), limit_(limit)
{
    signalled = false;
    const int descriptor = wakeDescriptor();
    if (descriptor >= 0) {
        wakeFd = descriptor;
        signalled_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(signalled_, &QSocketNotifier::activated, this, &ProgramEnd::takeSignal);
        struct sigaction action {};
        action.sa_handler = &onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : EndSignals) {
            // A signal ignored by whoever started the program (nohup) stays ignored.
            struct sigaction before {};
            if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
                ::sigaction(signal, &action, nullptr);
        }
    }
    QCoreApplication::instance()->installEventFilter(this);
}

ProgramEnd::~ProgramEnd()
{
    for (const int signal : EndSignals) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == &onEndSignal)
            std::signal(signal, SIG_DFL);
    }
    if (limited_)
        ::alarm(0);
}

void ProgramEnd::startUpDone()
{
    startedUp_ = true;
    if (std::exchange(pending_, false))
        QMetaObject::invokeMethod(this, &ProgramEnd::request, Qt::QueuedConnection);
}

int ProgramEnd::finish(int status)
{
    FrmSettingsLoader::Unload_Long_Lived_Windows();
    // The services go before the application object.
    app::installServices(app::Services{});
    // The saves are done: what is left waits a bounded time of its own.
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
    if (pending_ && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        if (shown->isWindow() && shown->isModal())
            closeUnanswered(shown);
    }
    return QObject::eventFilter(watched, event);
}

void ProgramEnd::closeUnanswered(QWidget* box)
{
    // Closed as its Escape closes it, once its own event is over.
    QTimer::singleShot(0, box, [box] { box->close(); });
}

void ProgramEnd::takeSignal()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = ::read(wakeFd.load(), &count, sizeof count);
    request();
}

void ProgramEnd::request()
{
    if (!limited_) {
        limited_ = true;
        std::signal(SIGALRM, SIG_DFL);
        ::alarm(unsigned(limit_.count()));
    }
    if (!startedUp_) {
        // The start-up may wait on a message box (no notification area, another copy running)
        // that nobody answers now: closed, the start-up goes on, and Exit follows it.
        pending_ = true;
        if (QWidget* box = QApplication::activeModalWidget())
            closeUnanswered(box);
        return;
    }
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
