#pragma once
// A panel that holds other controls, with four coloured border strips along its edges. The
// clicks, mouse and key events of its surface and of each strip are raised as the panel's own.
//
// Mouse events carry the button (1 left, 2 right, 4 middle; for MouseMove the buttons held),
// the shift mask and X, Y in twips in the coordinates of the area that got the event. Key events
// pass their arguments by pointer: a handler that changes them changes them for the strip or
// surface that raised them (and for every handler after it).

#include <QColor>
#include <QFont>
#include <QWidget>

namespace controls {

// The surface of the panel and each of its strips: an area that raises the events the panel
// passes on. A press and release of any button over the same area is a Click (after MouseUp).
class PanelArea : public QWidget {
    Q_OBJECT
public:
    explicit PanelArea(QWidget* parent = nullptr);

signals:
    void Click();
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void KeyDown(int* keyCode, int* shift);
    void KeyPress(int* keyAscii);
    void KeyUp(int* keyCode, int* shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace controls

class US_CustomPanel : public controls::PanelArea {
    Q_OBJECT
public:
    explicit US_CustomPanel(QWidget* parent = nullptr);

    // Whether the four strips show (read from lTop).
    bool BorderVisible() const;
    void setBorderVisible(bool visible);
    // Thickness of the four strips in twips (read from lTop's height); below 0 counts as 0.
    int BorderWidth() const;
    void setBorderWidth(int twips);

    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor LineTopColor() const;
    void setLineTopColor(const QColor& color);
    QColor LineBottomColor() const;
    void setLineBottomColor(const QColor& color);
    QColor LineRightColor() const;
    void setLineRightColor(const QColor& color);
    QColor LineLeftColor() const;
    void setLineLeftColor(const QColor& color);

    // setFont and setEnabled are QWidget's; they only apply the value.
    QFont Font() const { return font(); }
    bool Enabled() const { return isEnabled(); }

    controls::PanelArea* lTop() const { return lTop_; }
    controls::PanelArea* lBottom() const { return lBottom_; }
    controls::PanelArea* lLeft() const { return lLeft_; }
    controls::PanelArea* lRight() const { return lRight_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    controls::PanelArea* addStrip();
    void layoutStrips();

    controls::PanelArea* lTop_ = nullptr;
    controls::PanelArea* lBottom_ = nullptr;
    controls::PanelArea* lLeft_ = nullptr;
    controls::PanelArea* lRight_ = nullptr;
};
