#pragma once
// Parts of the program that only some uses need (the web engine, the media code, printing) live
// in modules of their own, loaded on first use, so that a start that does not use them pays
// nothing for their libraries.

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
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

}  // namespace platform
