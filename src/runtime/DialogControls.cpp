#include "runtime/DialogControls.h"

#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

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
    // Before the desktop has framed the window its frame is not known: the program's framed
    // windows, drawn by the same desktop, tell how far a frame reaches beyond the inside.
    if (frame == window.geometry()) {
        QMargins widest;
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other == &window || !other->isVisible())
                continue;
            const QRect outer = other->frameGeometry();
            const QRect inner = other->geometry();
            widest.setLeft(std::max(widest.left(), inner.left() - outer.left()));
            widest.setTop(std::max(widest.top(), inner.top() - outer.top()));
            widest.setRight(std::max(widest.right(), outer.right() - inner.right()));
            widest.setBottom(std::max(widest.bottom(), outer.bottom() - inner.bottom()));
        }
        frame += widest;
    }
    frame.moveCenter(screen->geometry().center());
    moveFrame(window, frame.topLeft());
}

}  // namespace rt
