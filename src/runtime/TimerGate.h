#pragma once
// A polling timer that wakes the program only while its window is shown and a tick could change
// something. The owner calls refresh() after every event that can change the answer; showing and
// hiding the window refresh by themselves.

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace rt {

class TimerGate : public QObject {
public:
    // `needed` answers whether a tick could change what the window shows; it is asked only while
    // the window is shown.
    TimerGate(QTimer* timer, QWidget* window, std::function<bool()> needed);

    // Starts or stops the timer as the window and `needed` say now. A running timer keeps its
    // phase.
    void refresh();
    bool running() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* timer_;
    QWidget* window_;
    std::function<bool()> needed_;
};

}  // namespace rt
