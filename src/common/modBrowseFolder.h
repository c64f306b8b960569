#pragma once
// The folder picker every window uses to choose where the music lies.

#include <QString>

class QWidget;

namespace modBrowseFolder {

// The chosen folder's whole path; "" when the user cancels.
QString Browse_For_Folder(QWidget* owner);

}  // namespace modBrowseFolder
