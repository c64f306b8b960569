#pragma once
// The program's end. Exit (the File menu's, the tray's) ends it from the event loop. The desktop
// asks for the same end with a signal (SIGTERM and SIGHUP from a logout, a shutdown or the
// session's service manager, SIGINT from a terminal) or with the session manager's quit (Qt's
// Quit event), and gets the same Exit, saves included, run from the event loop: the signal's
// handler only wakes it. A second signal ends the process at once. Asked by the desktop, the end
// takes at most DesktopLimit: a save that a disk that stopped answering holds up is left undone,
// and since every save replaces its file whole, the file stays as it was.
//
// The session manager's commitDataRequest is left alone: it also comes for a save of the session
// that ends nothing; the session's end follows it as the Quit event.

#include <QObject>

#include <chrono>

class QSocketNotifier;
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

    // The start-up is over: an end asked for during it runs once the event loop does. Until then,
    // the message boxes the start-up waits on are closed, so that it goes on.
    void startUpDone();

    // What follows the event loop: the long-lived windows go, then the services (the settings
    // reach the disk, the lock is let go of), then the work still running on threads of its own
    // is waited for a bounded time. Returns main's status, or leaves the process with it.
    int finish(int status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeSignal();
    void request();
    static void closeUnanswered(QWidget* box);

    std::chrono::seconds limit_;
    QSocketNotifier* signalled_ = nullptr;
    bool startedUp_ = false;
    bool pending_ = false;
    bool limited_ = false;
};
