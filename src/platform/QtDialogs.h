/*
 * Implements the Dialogs interface; every call runs its dialog modally and returns only once the
 * user has answered or closed it.
 */
#pragma once
// Message boxes, input boxes and file pickers on Qt's own dialogs.

#include "platform/Dialogs.h"

namespace platform {

class QtDialogs : public Dialogs {
public:
    // A box closed without a button answers Ok for Buttons::Ok, No for YesNo and Cancel otherwise.
    Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons,
                   const QString& title) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QStringList openFiles(QWidget* parent, const FileDialogOptions& options) override;
    QString saveFile(QWidget* parent, const FileDialogOptions& options) override;
    QString pickFolder(QWidget* parent, const QString& prompt) override;
};

}  // namespace platform
