/*
 * Helpers that build the tag dialogs' labels and text boxes from twip coordinates, and give a
 * dialog its title, window flags, fixed size, font and place. escapeCloses is meant to be called
 * from a dialog's keyPressEvent before QDialog sees the key.
 */
#include "tags/DialogParts.h"

#include "runtime/Twips.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>

namespace tags {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(rt::twipsPoint(left, top));
    // Sizes the label to the caption set above, so the caption must be in place first.
    label->adjustSize();
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(rt::twipsRect(left, top, width, height));
    return box;
}

void setDialogFrame(QDialog& dialog, const QString& caption, double width, double height)
{
    dialog.setWindowTitle(caption);
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but turns off the default
    // system menu and buttons.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setFixedSize(rt::twipsSize(width, height));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    dialog.setFont(font);
    // Centred on the screen, not on the window that opens it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Uses the size just fixed, so this must come after setFixedSize.
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
}

bool escapeCloses(QDialog& dialog, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Escape)
        return false;
    // reject ends the dialog as Rejected; returning true tells the caller not to pass the key on.
    dialog.reject();
    return true;
}

}  // namespace tags
