/*
 * Shows one of three pixmaps and turns mouse events into MouseDown, MouseUp and Click. A press
 * sets the pressed state, which makes picture() return the pressed image. A release clears it,
 * emits MouseUp, and then emits Click only for the left button, and only while the optional
 * enabled test is absent or returns true.
 */
#include "runtime/PictureButton.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace rt {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {}

void PictureButton::setPictures(const QPixmap& normal, const QPixmap& pressed, const QPixmap& open)
{
    normal_ = normal;
    pressed_ = pressed;
    open_ = open;
    update();
}

void PictureButton::setOpen(bool open)
{
    // Setting the same state again causes no repaint.
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    update();
}

bool PictureButton::isOpen() const
{
    return isOpen_;
}

bool PictureButton::isPressed() const
{
    return isPressed_;
}

const QPixmap& PictureButton::picture() const
{
    // The pressed picture wins over the open one, and a missing open picture falls back to the
    // normal one.
    if (isPressed_)
        return pressed_;
    if (isOpen_ && !open_.isNull())
        return open_;
    return normal_;
}

void PictureButton::setCommandEnabled(std::function<bool()> test)
{
    commandEnabled_ = std::move(test);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = picture();
    // When the chosen pixmap is null, nothing is drawn over the widget.
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the press from travelling to the parent widget.
    event->accept();
    isPressed_ = true;
    update();
    // Pixel positions are multiplied by TwipsPerPixel to report twips.
    emit MouseDown(buttonNumber(event->button()), shiftMask(event->modifiers()),
                   event->position().x() * TwipsPerPixel, event->position().y() * TwipsPerPixel);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    isPressed_ = false;
    update();
    const int button = buttonNumber(event->button());
    emit MouseUp(button, shiftMask(event->modifiers()), event->position().x() * TwipsPerPixel,
                 event->position().y() * TwipsPerPixel);
    // Click comes after MouseUp, so MouseUp handlers have already run when the command starts.
    if (event->button() == Qt::LeftButton && (!commandEnabled_ || commandEnabled_()))
        emit Click();
}

}  // namespace rt
