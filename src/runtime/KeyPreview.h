#pragma once
// A window sees every key before its focused control does: the handler gets the key code and
// shift mask of each key pressed in the windows it covers and may set the key code to 0 to take
// the key away from the control. A key the control does not take goes on to its parents; only
// its first delivery counts, so the handler sees each key once. Lives as long as its owner.

#include <QObject>
#include <functional>

class QWidget;

namespace rt {

class KeyPreview : public QObject {
public:
    using Covers = std::function<bool(const QWidget* window)>;
    using Handler = std::function<void(int& keyCode, int& shift)>;
    KeyPreview(QObject* owner, Covers covers, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Covers covers_;
    Handler handler_;
};

}  // namespace rt
