#pragma once
// Opening documents, folders, web pages and mail links with the desktop's programs.

#include <QString>

class QIcon;
class QWidget;

namespace platform {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a local file or folder, or an http(s)/mailto address, with its associated program.
    // Never runs a command line.
    virtual bool open(const QString& target) = 0;
    // The system's About box, modal: program name, extra text, icon.
    virtual void about(QWidget* owner, const QString& programName, const QString& extraText,
                       const QIcon& icon) = 0;
};

}  // namespace platform
