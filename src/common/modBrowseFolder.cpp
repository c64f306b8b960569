/*
 * Asks the dialog service for a folder with a fixed prompt and returns its answer unchanged.
 */
#include "common/modBrowseFolder.h"

#include "app/Services.h"

namespace modBrowseFolder {

QString Browse_For_Folder(QWidget* owner)
{
    return app::dialogs().pickFolder(
        owner, QStringLiteral("Please select the directory that your MP3 Music files are stored in."));
}

}  // namespace modBrowseFolder
