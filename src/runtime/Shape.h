#pragma once
// The shape control: a rectangle outline or a filled bar drawn on its window, under the other
// controls, never taking the mouse. An outline is borderWidth pixels wide, inside its rectangle.

#include <QRect>
#include <QString>
#include <cstdint>

class QFrame;
class QWidget;

namespace rt {

// colour is a BGR literal; geometry in pixels.
QFrame* makeShape(QWidget* parent, const QString& name, const QRect& geometry, std::uint32_t colour,
                  int borderWidth = 1, bool filled = false);

}  // namespace rt
