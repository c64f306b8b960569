#pragma once
// The pieces the small dialogs are built from: their font, push buttons placed in twips, the
// picture at their top left, and their place in the middle of the screen.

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

// Puts the window's outer frame in the middle of the whole primary screen, whichever window
// opens it. Called before the window is first shown, which then keeps the place.
void centreOnScreen(QWidget& window);

}  // namespace rt
