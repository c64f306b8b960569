#pragma once
// The closing form of the exit: loaded, never shown. Its load removes the tray icon, takes the
// main window out of edge snapping and tells the desktop about file types; half a second later
// its timer writes the settings to disk once and ends the program.
//
// Ending the program goes through a replaceable hook, so tests can run the whole exit without
// the test process ending.

#include <QWidget>
#include <functional>

class QTimer;

class FrmExit : public QWidget {
    Q_OBJECT
public:
    static constexpr int EndDelayMs = 500;

    // The form lives as long as its owner (the main window) and is never shown.
    explicit FrmExit(QWidget* owner);
    ~FrmExit() override;

    QTimer* Timer1 = nullptr;  // single shot, EndDelayMs after the load

    // Timer1's work: the settings go to disk and the program ends. Runs once.
    void Timer1_Timer();

    // How the program ends. The default quits the application's event loop once control is
    // back in it; an empty hook restores the default.
    static void setProgramEnd(std::function<void()> end);
    static void endProgram();

private:
    void Form_Load();
    bool ended_ = false;
};
