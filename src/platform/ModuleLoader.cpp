#include "platform/ModuleLoader.h"

#include "runtime/MessageText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <mutex>

namespace platform {

namespace {

// One module file from one list of folders.
struct Loaded {
    std::once_flag once;
    std::vector<QFunctionPointer> entryPoints;
};

Loaded& loaded(const QStringList& folders, const char* fileName)
{
    // Guards finding the entry only: loading runs outside it, so one module's load does not hold
    // up another's.
    static std::mutex mutex;
    static std::map<QStringList, Loaded> modules;
    const std::lock_guard lock(mutex);
    return modules[QStringList(folders) << QString::fromUtf8(fileName)];
}

std::vector<QFunctionPointer> load(const QStringList& folders, const ModuleFile& module)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(module.fileName));
        if (!QFileInfo(path).isFile())
            continue;
        if (module.beforeLoad)
            module.beforeLoad();
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            qWarning("The %s module could not be loaded: %s", module.what, qPrintable(library.errorString()));
            return {};
        }
        std::vector<QFunctionPointer> found;
        for (const char* name : module.entryPoints) {
            const QFunctionPointer entry = library.resolve(name);
            if (!entry) {
                qWarning("The %s module %s is not this program's: it lacks %s.", module.what, qPrintable(path), name);
                return {};
            }
            found.push_back(entry);
        }
        return found;
    }
    qWarning("The %s module %s was not found in %s.", module.what, module.fileName,
             qPrintable(folders.join(QStringLiteral(", "))));
    return {};
}

std::function<void(const QString&)>& notice()
{
    static std::function<void(const QString&)> tell;
    return tell;
}

// Notices not yet told, by module file; modules fail on workers too.
struct Untold {
    std::mutex mutex;
    std::map<QByteArray, QString> notices;
};

Untold& untold()
{
    static Untold u;
    return u;
}

// From the event loop, unless the caller that needed the module took the notice first: the call
// may be on a worker, or in the middle of a command.
void tellUser(const ModuleFile& module)
{
    if (module.withoutIt.isEmpty() || !QCoreApplication::instance())
        return;
    const QString problem = QStringLiteral("The %1 module (%2) could not be loaded.")
                                .arg(QLatin1String(module.what), QLatin1String(module.fileName));
    const QByteArray fileName(module.fileName);
    {
        const std::lock_guard lock(untold().mutex);
        untold().notices[fileName] = rt::messageText(problem, module.withoutIt);
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [fileName] {
            const QString text = takeModuleNotice(fileName.constData());
            if (!text.isEmpty() && notice())
                notice()(text);
        },
        Qt::QueuedConnection);
}

}  // namespace

QStringList moduleFolders()
{
    // Worked out once: the media code asks from worker threads.
    static const QStringList folders = [] {
        const QString program = QCoreApplication::applicationDirPath();
        return QStringList{program, QDir::cleanPath(program + QStringLiteral("/" TONEQUILL_MODULE_INSTALL_FOLDER))};
    }();
    return folders;
}

const std::vector<QFunctionPointer>& loadModule(const QStringList& folders, const ModuleFile& module)
{
    Loaded& entry = loaded(folders, module.fileName);
    std::call_once(entry.once, [&] {
        entry.entryPoints = load(folders, module);
        if (entry.entryPoints.empty())
            tellUser(module);
    });
    return entry.entryPoints;
}

void setModuleNotice(std::function<void(const QString& text)> tell)
{
    notice() = std::move(tell);
}

QString takeModuleNotice(const char* fileName)
{
    const std::lock_guard lock(untold().mutex);
    const auto found = untold().notices.find(QByteArray(fileName));
    if (found == untold().notices.end())
        return {};
    QString text = std::move(found->second);
    untold().notices.erase(found);
    return text;
}

}  // namespace platform
