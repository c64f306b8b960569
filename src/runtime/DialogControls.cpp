/*
 * Builds and places the parts of small fixed-layout dialogs, sizing them in twips through the
 * Twips helpers and centring the finished window's outer frame on the primary screen.
 */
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
    // The height is fixed, so buttons in a row line up by giving only left, top and width.
    button->setGeometry(twipsRect(left, top, width, 375));
    return button;
}

QLabel* makeDialogPicture(QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QStringLiteral("Image1"));
    // A standard style icon rendered at the size of its 480-twip square, so it fills the label
    // without scaling.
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
    // Made first, the native window knows its frame where the platform can tell it before it shows.
    window.winId();
    // The frame margins are added so the outer frame, not only the client area, is centred; with
    // no primary screen the window keeps its place.
    QRect frame = window.geometry().marginsAdded(frameMargins(window));
    frame.moveCenter(screen->geometry().center());
    moveFrame(window, frame.topLeft());
}

}  // namespace rt
