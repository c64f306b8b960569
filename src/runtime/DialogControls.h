#pragma once
// The pieces the small dialogs are built from: their font, push buttons placed in twips, and the
// picture at their top left.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace rt {

// Verdana at the given size, for the window and the controls that do not set their own.
void setDialogFont(QWidget& window, double points = 8.25);

// A push button placed in twips, 375 twips high. It never becomes the default button by taking
// the focus; the dialog names its default button itself.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                        double width);

// The picture at a dialog's top left, named Image1.
QLabel* makeDialogPicture(QWidget* parent);

}  // namespace rt
