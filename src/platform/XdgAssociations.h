#pragma once
// File associations per user on the freedesktop standards: a desktop entry for the program, a
// MIME package for the types the system's database lacks, and the user's default applications.
// Each file is rewritten atomically and only when its text changes; every line of the user's
// files that is not ours stays as it was.

#include "platform/Associations.h"

#include <QStringList>
#include <functional>

namespace platform {

class XdgAssociations : public Associations {
public:
    struct Folders {
        QString dataHome;              // $XDG_DATA_HOME
        QString configHome;            // $XDG_CONFIG_HOME
        QStringList systemDataFolders;  // $XDG_DATA_DIRS: the system's MIME database
    };
    // The full path of a tool, or "" when it is not installed.
    using ToolFinder = std::function<QString(const QString& tool)>;
    // Starts a program with its arguments, without a shell.
    using Runner = std::function<void(const QString& program, const QStringList& arguments)>;

    // The tools' runner of the program: detached, with the signal state a program gets from the system.
    static void startTool(const QString& program, const QStringList& arguments);

    // The folders of the environment, tools from PATH, started with startTool.
    XdgAssociations();
    XdgAssociations(Folders folders, ToolFinder findTool, Runner run);

    bool create(const FileAssociation& association) override;
    void refresh() override;

    QString desktopEntryPath(const QString& fileType) const;
    QString mimePackagePath(const QString& fileType) const;
    QString mimeAppsPath() const;

    // One argument of a desktop entry's Exec key, as the standard asks: quoted only when it holds
    // a reserved character, escaped inside the quotes, with percent signs doubled.
    static QString execArgument(const QString& argument);
    // The program of a command written as a quoted path followed by the quoted "%1", or "".
    static QString programOfCommand(const QString& command);

private:
    // The MIME type the system's database gives this name (aliases resolved), or "" when it
    // does not know it.
    QString systemMimeType(const QString& name) const;
    bool writeMimePackage(const QString& fileType, const QString& mimeType, const QString& extension,
                          const QString& description);
    bool writeDesktopEntry(const QString& fileType, const QString& program, const QString& mimeType);
    bool writeDefaultApplication(const QString& desktopId, const QString& mimeType);

    Folders folders_;
    ToolFinder findTool_;
    Runner run_;
    bool mimeChanged_ = false;
    bool desktopChanged_ = false;
};

}  // namespace platform
