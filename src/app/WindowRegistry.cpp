/*
 * Stores each window under its name as a QPointer, so a destroyed window reads back as null
 * without ever being removed. Looking a name up never creates a window.
 */
#include "app/WindowRegistry.h"

namespace app {

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry r;
    return r;
}

void WindowRegistry::add(const QString& name, QWidget* window)
{
    // insert replaces any window already stored under the same name.
    windows_.insert(name, QPointer<QWidget>(window));
}

void WindowRegistry::remove(const QString& name)
{
    windows_.remove(name);
}

QWidget* WindowRegistry::window(const QString& name) const
{
    const auto it = windows_.constFind(name);
    return it == windows_.constEnd() ? nullptr : it->data();
}

bool WindowRegistry::isOpen(const QString& name) const
{
    const QWidget* w = window(name);
    return w && w->isVisible();
}

void WindowRegistry::clear()
{
    windows_.clear();
}

}  // namespace app
