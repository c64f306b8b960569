#pragma once
// The place of a sizable secondary window in settings section "WindowSettings", in twips.

#include <QString>

class QWidget;

namespace windowPlace {

// The window's four keys ("Name_Left", "Name_Top", "Name_Width", "Name_Height").
struct Keys {
    QString left;
    QString top;
    QString width;
    QString height;
};
struct Defaults {
    int left;
    int top;
    int width;
    int height;
};

// Width, height, left and top from the stored values; a value that is no number keeps its default.
void restore(QWidget& window, const Keys& keys, const Defaults& defaults);
// Writes left, top, width and height, in that order, unless the window is minimised.
void save(const QWidget& window, const Keys& keys);

}  // namespace windowPlace
