#include "runtime/DialogControls.h"

#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace rt {

void setDialogFont(QWidget& window, double points)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    window.setFont(font);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                        double width)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(twipsRect(left, top, width, 375));
    return button;
}

QLabel* makeDialogPicture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(
        parent->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(twipsSize(480, 480)));
    picture->setGeometry(twipsRect(120, 120, 480, 480));
    return picture;
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    // Before the desktop has framed the window its frame is not known: the opener's frame, drawn
    // by the same desktop, tells how far it reaches beyond the inside.
    const QWidget* opener = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (frame == window.geometry() && opener && opener->isVisible()) {
        const QRect outer = opener->frameGeometry();
        const QRect inner = opener->geometry();
        frame += QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                          outer.bottom() - inner.bottom());
    }
    frame.moveCenter(screen->geometry().center());
    moveFrame(window, frame.topLeft());
}

}  // namespace rt
