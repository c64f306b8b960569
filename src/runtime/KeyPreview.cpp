/*
 * Previews key presses for chosen windows through one application-wide event filter. Each press in
 * a covered window reaches the handler once, at its first receiver, and is swallowed when the
 * handler sets the key code to 0; a change the handler makes to the shift mask is not passed on.
 */
#include "runtime/KeyPreview.h"

#include "runtime/Conversions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace rt {

KeyPreview::KeyPreview(QObject* owner, Covers covers, Handler handler)
    : QObject(owner), covers_(std::move(covers)), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* window = widget->window();
    if (!covers_(window))
        return false;
    // With no focused control the window itself receives the key first; the same press forwarded
    // later to a parent fails this test and is not seen again.
    QWidget* firstReceiver = window->focusWidget() ? window->focusWidget() : window;
    if (widget != firstReceiver)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int code = keyCode(*key);
    if (code == 0)
        return false;
    int shift = shiftMask(key->modifiers());
    handler_(code, shift);
    return code == 0;  // the handler took the key
}

}  // namespace rt
