#pragma once
// Key preview: a window's key handler sees every key meant for it before the focused control
// does. A key the control does not take travels on to its parents; only its first delivery
// counts, so a key runs its command once. A handler that takes the key sets the key code to 0,
// and the control never sees it.

#include <QObject>
#include <functional>

class QWidget;

namespace rt {

class KeyPreview : public QObject {
public:
    // covers: whether keys of that top-level window go to the handler (key code, shift mask).
    using Covers = std::function<bool(const QWidget* window)>;
    using Handler = std::function<void(int& keyCode, int& shift)>;

    // Lives as long as owner.
    KeyPreview(QObject* owner, Covers covers, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Covers covers_;
    Handler handler_;
};

}  // namespace rt
