#include "platform/QtDialogs.h"

#include "runtime/WindowPlace.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace platform {

namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The answer when the box was closed without a button (no escape button to stand in).
Answer closedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: break;
    }
    return Answer::Cancel;
}

// Start folder and suggested name as one path for the file dialog.
QString startPath(const FileDialogOptions& options)
{
    if (options.fileName.isEmpty())
        return options.folder;
    if (options.folder.isEmpty())
        return options.fileName;
    return options.folder.endsWith(u'/') ? options.folder + options.fileName
                                          : options.folder + u'/' + options.fileName;
}

// Centres the dialog over the window that asked, kept on that window's screen. Qt would centre
// it over the asking window's last place even when that window is hidden (in the tray, or never
// shown), which can be a corner of the screen: then it goes to the middle of the screen.
void centreOverAsker(QWidget& dialog)
{
    QWidget* asker = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const bool askerShows = asker && asker->isVisible() && !asker->isMinimized();
    QScreen* screen = askerShows ? QGuiApplication::screenAt(asker->frameGeometry().center()) : nullptr;
    if (!screen)
        screen = asker ? asker->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect box(QPoint(), dialog.frameGeometry().size());
    box.moveCenter(askerShows ? asker->frameGeometry().center() : area.center());
    rt::moveFrame(dialog, rt::nearestPlaceInside(box, area));
}

// A dialog placed by centreOverAsker once it has its final size, just before it shows.
template <class Dialog>
class Centred : public Dialog {
public:
    explicit Centred(QWidget* parent) : Dialog(parent) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event);  // a message box takes its size here
        if (!event->spontaneous())
            centreOverAsker(*this);
    }
};

}  // namespace

Answer QtDialogs::message(QWidget* parent, const QString& text, Icon icon, Buttons buttons,
                          const QString& title)
{
    Centred<QMessageBox> box(parent);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(boxIcon(icon));
    box.setWindowTitle(title);
    // Messages are built with CR LF line ends; a bare CR would show as a stray blank.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);

    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }

    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return closedAnswer(buttons);
    }
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& defaultText)
{
    Centred<QInputDialog> dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QStringList QtDialogs::openFiles(QWidget* parent, const FileDialogOptions& options)
{
    const QString start = startPath(options);
    if (options.multiSelect)
        return QFileDialog::getOpenFileNames(parent, options.title, start, options.filter, nullptr,
                                             QFileDialog::DontUseNativeDialog);
    const QString chosen = QFileDialog::getOpenFileName(parent, options.title, start, options.filter,
                                                        nullptr, QFileDialog::DontUseNativeDialog);
    return chosen.isEmpty() ? QStringList() : QStringList{chosen};
}

QString QtDialogs::saveFile(QWidget* parent, const FileDialogOptions& options)
{
    return QFileDialog::getSaveFileName(parent, options.title, startPath(options), options.filter,
                                        nullptr, QFileDialog::DontUseNativeDialog);
}

QString QtDialogs::pickFolder(QWidget* parent, const QString& prompt)
{
    return QFileDialog::getExistingDirectory(
        parent, prompt, QString(), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

}  // namespace platform
