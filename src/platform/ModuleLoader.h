#pragma once
// Parts of the program that only some uses need (the web engine, the media code, printing) live
// in modules of their own, loaded on first use, so that a start that does not use them pays
// nothing for their libraries.

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace platform {

// Where modules are looked for: beside the executable (the build tree), then the install's
// library folder.
QStringList moduleFolders();

// The entry points named, from the module file `fileName` in the first of the folders that holds
// it; empty, with a warning naming the module by `what`, when no folder holds it, it does not load
// or it lacks an entry point. Every symbol is bound at load, so a module from another build fails
// here, not later. `beforeLoad` runs just before the library loads. A module is never unloaded.
std::vector<QFunctionPointer> loadModule(const QStringList& folders, const char* fileName, const char* what,
                                         std::initializer_list<const char*> entryPoints,
                                         const std::function<void()>& beforeLoad = {});

// A new object from the module's entry point `entryPoint` (a function that takes nothing and
// returns a new T); null, with loadModule's warning, when the module does not load.
template <class T>
std::unique_ptr<T> makeFromModule(const QStringList& folders, const char* fileName, const char* what,
                                  const char* entryPoint)
{
    const std::vector<QFunctionPointer> entry = loadModule(folders, fileName, what, {entryPoint});
    return entry.empty() ? nullptr : std::unique_ptr<T>(reinterpret_cast<T* (*)()>(entry.front())());
}

// What a stand-in hands its calls on to: made the first time it is needed, and only then; a maker
// that fails is not asked again.
template <class T>
class MadeOnFirstUse {
public:
    using Maker = std::function<std::unique_ptr<T>()>;

    explicit MadeOnFirstUse(Maker make) : make_(std::move(make)) {}

    // Makes it when this is the first time; null when it could not be made.
    T* get()
    {
        if (!tried_) {
            tried_ = true;
            made_ = make_ ? make_() : nullptr;
        }
        return made_.get();
    }
    // Null until get() made it.
    T* ifMade() const { return made_.get(); }

private:
    Maker make_;
    bool tried_ = false;
    std::unique_ptr<T> made_;
};

}  // namespace platform
