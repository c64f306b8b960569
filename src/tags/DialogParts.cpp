#include "tags/DialogParts.h"

#include "common/modCodingPlatform.h"
#include "runtime/Twips.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tags {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                        double width, double height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(rt::twipsRect(left, top, width, height));
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(rt::twipsPoint(left, top));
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
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setFixedSize(rt::twipsSize(width, height));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    dialog.setFont(font);
    // Centred on the screen, not on the window that opens it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
}

void FocusColouring::watch(QLineEdit& box)
{
    box.installEventFilter(this);
}

bool FocusColouring::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            modCodingPlatform::Select_All_Text(*box);
        } else if (event->type() == QEvent::FocusOut) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, Qt::white);
            box->setPalette(palette);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tags
