#pragma once
// Parts of the program that only some uses need (the web engine, the media code, printing,
// downloads) live in modules of their own, loaded on first use, so that a start that does not use
// them pays nothing for their libraries.

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Where modules are looked for: beside the executable (the build tree), then the install's
// library folder.
QStringList moduleFolders();

// A module file and what the program takes from it.
struct ModuleFile {
    const char* fileName;  // libtonequill_<name>.so
    const char* what;      // its name in messages: "media", "printing"
    std::vector<const char*> entryPoints;
    // What the user cannot do without it, told once in a message box when it does not load;
    // empty when what needs it says so itself.
    QString withoutIt;
    // Runs just before the library loads.
    std::function<void()> beforeLoad;
};

// The module's entry points, in the order named, from the first of the folders that holds its
// file. The first call for that file and those folders loads it, from whichever thread; the others
// wait for it and get the same. Empty when no folder holds it, it does not load or it lacks an
// entry point: then a warning names the module, and the user is told once. Every symbol is bound
// at load, so a module from another build fails here, not later. A module is never unloaded.
const std::vector<QFunctionPointer>& loadModule(const QStringList& folders, const ModuleFile& module);

// How the user is told that a module did not load; called on the UI thread after the call that
// needed it. Unset, only the error output says so.
void setModuleNotice(std::function<void(const QString& text)> tell);

// What the user has not yet been told of a module file that did not load, taken, so that it is
// told once: a caller on the UI thread that needed the module tells it over its own window in
// place of the notice. Empty when the module loaded or its notice went out already.
QString takeModuleNotice(const char* fileName);

// A new object from the module's one entry point (a function that takes nothing and returns a new
// T); null when the module does not load.
template <class T>
std::unique_ptr<T> makeFromModule(const QStringList& folders, const ModuleFile& module)
{
    const std::vector<QFunctionPointer>& entry = loadModule(folders, module);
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
