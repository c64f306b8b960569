#pragma once
// Building blocks of the windows' look: colour fills, plain-text labels placed in twips, and the
// green border drawn along a window's edges.

#include <QLabel>
#include <QRect>
#include <QString>
#include <cstdint>

class QFrame;
class QMenuBar;
class QVBoxLayout;
class QWidget;

namespace rt {

// Fills the widget's background with a colour literal (&H00BBGGRR&).
void fillBackground(QWidget* w, std::uint32_t colour);

// A label of plain text (outside text is never markup) at a place in twips, sized to its
// caption, in a colour literal, bold when asked.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                  std::uint32_t colour, bool bold = false);

// Sets a control's width and height in twips; a negative one is not applied (the control keeps
// that size) and the other is still set.
void resizeTwips(QWidget* w, int width, int height);

// A shape: a rectangle outline borderWidth pixels wide, drawn inside its rectangle, or a filled
// bar, in a colour literal, letting the mouse through. geometry in pixels.
QFrame* makeShape(QWidget* parent, const QString& name, const QRect& geometry, std::uint32_t colour,
                  int borderWidth = 1, bool filled = false);

// "Shape1": a green frame of the given width in pixels along the edges of the whole parent,
// drawn over the controls created before it and letting the mouse through.
QFrame* makeBorder(QWidget* parent, int width);

// A player window's frame: its font (Verdana 8.25 point), the menu bar on top and the client
// area under it ("client"), on which the window places its controls in twips.
struct MenuBarFrame {
    QVBoxLayout* layout;
    QMenuBar* menuBar;
    QWidget* client;
};
MenuBarFrame makeMenuBarFrame(QWidget* window);

// A one-line label whose caption may be wider than the label: it keeps the caption whole but shows
// it with its middle elided, so both ends (a name and a count) stay readable.
class ElidingLabel : public QLabel {
public:
    using QLabel::QLabel;
    // What the label shows at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rt
