#pragma once
// Opens local files and folders, web pages and mail links with the desktop's programs.

#include "platform/Shell.h"

#include <QStringList>
#include <QUrl>
#include <optional>

namespace platform {

class DesktopShell : public Shell {
public:
    // The address open() hands to the desktop: an existing absolute local path as a file URL,
    // an http(s) address with a host, or a mailto link; nothing for anything else.
    static std::optional<QUrl> urlFor(const QString& target);

    // The lines that describe the system in its About box: the system's name, its kernel and
    // the Qt version the program runs on.
    static QStringList systemDescription();

    bool open(const QString& target) override;
    void about(QWidget* owner, const QString& programName, const QString& extraText,
               const QIcon& icon) override;
};

}  // namespace platform
