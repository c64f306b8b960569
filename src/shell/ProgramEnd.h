#pragma once
// The program's end. Exit (the File menu's, the tray's) ends it from the event loop. The desktop
// asks for the same end with a signal (SIGTERM and SIGHUP from a logout, a shutdown or the
// session's service manager, SIGINT from a terminal) or with the session manager's quit (Qt's
// Quit event), and gets the same Exit, saves included, run from the main event loop once whatever
// runs a loop of its own (a message box, a dialog, a menu) has been closed as Escape closes it and
// has returned: what its caller holds stays alive until then.
//
// The signals are taken by a thread of their own, which never waits on a disk: from the signal's
// arrival the end takes at most its limit, whatever the window's thread waits for, and a second
// signal ends the process at once. A save that a disk that stopped answering holds up past the
// limit is left undone; every save replaces its file whole, so the file stays as it was.
//
// The session manager's commitDataRequest is left alone: it also comes for a save of the session
// that ends nothing; the session's end follows it as the Quit event.

#include <QObject>

#include <atomic>
#include <chrono>
#include <thread>

class QTimer;
class QWidget;

class ProgramEnd : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds DesktopLimit{4};

    // Made once the application object exists and before the start-up: the desktop's requests are
    // taken from then on, restored to the system's defaults when it goes. Once one came, the
    // process is ended as it stands after `limit`, unless finish() has come first.
    explicit ProgramEnd(std::chrono::seconds limit = DesktopLimit, QObject* parent = nullptr);
    ~ProgramEnd() override;

    // The limit the program runs with: DesktopLimit, or a whole number of seconds from
    // TONEQUILL_END_LIMIT (for tests on slow machines).
    static std::chrono::seconds limitFromEnvironment();

    // The start-up is over and the main event loop follows: an end asked for during it runs once
    // that loop does. Until then, the message boxes the start-up waits on are closed, so that it
    // goes on.
    void startUpDone();

    // Whether an end asked for by the desktop waits to run.
    bool asked() const { return pending_; }

    // What follows the event loop: the long-lived windows go, then the services (the settings
    // reach the disk, the lock is let go of), then the work still running on threads of its own
    // is waited for a bounded time. Returns main's status, or leaves the process with it.
    int finish(int status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchSignals();
    void limitFromNow();
    void request();
    void endWhenBackInMainLoop();
    static void closeLoopsOfTheirOwn();
    static void closeUnanswered(QWidget* box);

    std::chrono::seconds limit_;
    int stopWatching_ = -1;
    std::thread watcher_;
    QTimer* retry_ = nullptr;
    int mainLoopLevel_ = 0;
    bool startedUp_ = false;
    bool pending_ = false;
    std::atomic<bool> limited_{false};
    std::atomic<bool> finishing_{false};
};
