#pragma once
// Registering file types with the desktop (per user).

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform {

struct FileAssociation {
    std::vector<std::pair<QString, QString>> verbs;  // verb name, command
    QString extension;                               // without the dot, e.g. "mp3"
    QString fileType;
    QString description;
    QString contentType;                             // MIME type
    QString iconPath;
    int iconIndex = 0;
};

class Associations {
public:
    virtual ~Associations() = default;
    // Writes the association when it differs from what is stored; false on a failed write.
    // Nothing else of the user's associations is removed or changed.
    virtual bool create(const FileAssociation& association) = 0;
    // Tells the desktop that associations changed; its databases are rebuilt only when something
    // was written since the last refresh.
    virtual void refresh() = 0;
};

}  // namespace platform
