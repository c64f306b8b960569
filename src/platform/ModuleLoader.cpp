#include "platform/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace platform {

QStringList moduleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir::cleanPath(program + QStringLiteral("/" TONEQUILL_MODULE_INSTALL_FOLDER))};
}

std::vector<QFunctionPointer> loadModule(const QStringList& folders, const char* fileName, const char* what,
                                         std::initializer_list<const char*> entryPoints,
                                         const std::function<void()>& beforeLoad)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(fileName));
        if (!QFileInfo(path).isFile())
            continue;
        if (beforeLoad)
            beforeLoad();
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            qWarning("The %s module could not be loaded: %s", what, qPrintable(library.errorString()));
            return {};
        }
        std::vector<QFunctionPointer> found;
        for (const char* name : entryPoints) {
            const QFunctionPointer entry = library.resolve(name);
            if (!entry) {
                qWarning("The %s module %s is not this program's: it lacks %s.", what, qPrintable(path), name);
                return {};
            }
            found.push_back(entry);
        }
        return found;
    }
    qWarning("The %s module %s was not found in %s.", what, fileName, qPrintable(folders.join(QStringLiteral(", "))));
    return {};
}

}  // namespace platform
