#pragma once
// The windows of the running program by name. Asking for a window never creates it;
// a window that closed reads as null.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace app {

class WindowRegistry {
public:
    static WindowRegistry& instance();

    void add(const QString& name, QWidget* window);
    void remove(const QString& name);
    QWidget* window(const QString& name) const;
    bool isOpen(const QString& name) const;  // exists and is visible

    template <class T>
    T* get(const QString& name) const { return qobject_cast<T*>(window(name)); }

    void clear();

private:
    QHash<QString, QPointer<QWidget>> windows_;
};

inline WindowRegistry& windows() { return WindowRegistry::instance(); }

}  // namespace app
