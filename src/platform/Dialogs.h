#pragma once
// Message boxes, input boxes, file and folder pickers.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialogOptions {
    QString title;
    QString folder;     // starting folder; empty for the dialog's own choice
    QString fileName;   // suggested file name (save dialogs)
    QString filter;     // Qt filter text, e.g. "Playlists (*.plf);;All Files (*)"
    bool multiSelect = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message; title, text and icon as given, shown as plain text.
    virtual Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons,
                           const QString& title) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& prompt,
                                            const QString& title, const QString& defaultText) = 0;
    // Chosen files, empty when cancelled.
    virtual QStringList openFiles(QWidget* parent, const FileDialogOptions& options) = 0;
    // Chosen file, empty when cancelled.
    virtual QString saveFile(QWidget* parent, const FileDialogOptions& options) = 0;
    // Chosen folder, empty when cancelled.
    virtual QString pickFolder(QWidget* parent, const QString& prompt) = 0;
};

}  // namespace platform
