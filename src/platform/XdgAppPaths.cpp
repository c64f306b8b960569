/*
 * Works out the program's folders once, at construction: data and settings both under
 * $TONEQUILL_HOME when it is set, otherwise in the standard generic data and config locations;
 * resources beside the executable or in an installed share folder; runtime files in the runtime
 * location or, when there is none, the temporary folder.
 */
#include "platform/XdgAppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString cleanAbsolute(const QString& path)
{
    // A relative $TONEQUILL_HOME resolves against the current folder at the time of construction.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString findResourceFolder()
{
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const QString beside = exeFolder + QStringLiteral("/resources");
    if (QFileInfo(beside).isDir())
        return beside;
    // An installed program: <prefix>/bin/tonequill and <prefix>/share/tonequill.
    const QString shared = QDir::cleanPath(exeFolder + QStringLiteral("/../share/tonequill"));
    if (QFileInfo(shared).isDir())
        return shared;
    // Neither folder exists, so the executable's own folder is used.
    return exeFolder;
}

}  // namespace

XdgAppPaths::XdgAppPaths()
{
    const QString home = qEnvironmentVariable("TONEQUILL_HOME");
    if (!home.isEmpty()) {
        dataFolder_ = cleanAbsolute(home);
        // With TONEQUILL_HOME=/ the settings file is /Tonequill.ini, not //Tonequill.ini.
        settingsFile_ = (dataFolder_ == u"/" ? QString() : dataFolder_) + QStringLiteral("/Tonequill.ini");
    } else {
        dataFolder_ = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                      + QStringLiteral("/Tonequill");
        settingsFile_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + QStringLiteral("/Tonequill/Tonequill.ini");
    }
    resourceFolder_ = findResourceFolder();
    runtimeFolder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeFolder_.isEmpty())
        runtimeFolder_ = QDir::tempPath();
}

QString XdgAppPaths::executablePath() const
{
    return QCoreApplication::applicationFilePath();
}

}  // namespace platform
