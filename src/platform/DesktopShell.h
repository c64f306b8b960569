#pragma once
// Opens local files and folders, web pages and mail links with the desktop's programs.

#include "platform/Shell.h"

#include <QUrl>
#include <optional>

namespace platform {

class DesktopShell : public Shell {
public:
    // The address open() hands to the desktop: an existing absolute local path as a file URL,
    // an http(s) address with a host, or a mailto link; nothing for anything else.
    static std::optional<QUrl> urlFor(const QString& target);

    bool open(const QString& target) override;
    void about(QWidget* owner, const QString& programName, const QString& extraText,
               const QIcon& icon) override;
};

}  // namespace platform
