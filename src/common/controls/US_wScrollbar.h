#pragma once
// The horizontal slider of the player windows: a track picture filling the control and a thumb
// picture drawn on it where the value puts it. Only a left-button drag that starts on the thumb
// moves it; there is no keyboard handling and no click-to-jump.
//
// Mouse events carry the button (1 left, 2 right, 4 middle; for MouseMove the buttons held),
// the shift mask and X, Y in twips. A drag raises Change, once per movement, before MouseMove,
// so an owner's MouseMove handler reads the value the drag has just set.
//
// A left press on the control is followed until the button comes up, whatever happens to the
// control meanwhile: hidden track box, disabled or hidden control, a window in between. Its moves
// go on dragging and its release raises MouseUp, wherever the pointer is then.

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace controls {
class SliderTrackBox;
}

class US_wScrollbar : public QWidget {
    Q_OBJECT
public:
    explicit US_wScrollbar(QWidget* parent = nullptr);

    // Properties. Min <= Value <= Max is kept: a setting that would break it is ignored.
    int Min() const { return min_; }
    void setMin(int min);
    int Max() const { return max_; }
    void setMax(int max);
    int Value() const { return value_; }
    void setValue(int value);

    // The thumb picture; the control is always exactly as tall as it (8 pixels without one).
    const QPixmap& Bar() const { return bar_; }
    void setBar(const QPixmap& picture);
    // The track picture, drawn at its own size from the top-left corner over the back colour.
    const QPixmap& Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& color);

    // A disabled control gets no mouse input (setEnabled is QWidget's).
    bool Enabled() const { return isEnabled(); }

    // Hidden, the track and thumb give way to a plain rectangle in the back colour, which still
    // raises the mouse events.
    bool BarVisible() const;
    void setBarVisible(bool visible);

    // Left edge of the thumb in pixels from the track's left edge.
    int BarPos() const { return barPos_; }
    bool IsDraggingBar() const { return isDraggingBar_; }
    // Ends a drag of the thumb with the button still down: the pointer moves it no more, and the
    // press is still followed to its release, which raises MouseUp.
    void letGoOfBar() { isDraggingBar_ = false; }
    // The track box that shows the pictures and receives the mouse while it is visible.
    QWidget* picBack() const;

    // The arithmetic of thumb places; trackLength is the track width less the thumb width.
    // Thumb place of a value; the range must not be empty (max != min).
    static int barPosFromValue(int value, int min, int max, int trackLength);
    // Value of a thumb place; trackLength must be above 0.
    static int valueFromBarPos(int barPos, int min, int max, int trackLength);
    // Thumb place during a drag with the pointer at pointerPx: the thumb's centre follows the
    // pointer and the thumb stays on the track.
    static int dragBarPos(int pointerPx, int trackWidth, int thumbWidth);

signals:
    void Change();
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class controls::SliderTrackBox;

    int trackWidth() const;
    int thumbWidth() const;
    // The range has a width and the track is wider than the thumb: values and places convert.
    bool canPlaceThumb() const;
    void layoutControls();
    void redrawBar(bool recompute);
    void trackPressed(QMouseEvent* event);
    void trackMoved(QMouseEvent* event);
    void trackReleased(QMouseEvent* event);
    // Press, movement and release wherever they came in; at is in pixels of the control.
    void pressed(QMouseEvent* event);
    void moved(QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void released(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers modifiers);
    void followLeftPress(bool follow);
    // A window's event that the left press's follower has already taken.
    bool followedAlready(const QMouseEvent* event) const;

    controls::SliderTrackBox* picBack_ = nullptr;
    QPixmap bar_;
    QPixmap picture_;
    QColor backColor_;
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    int barPos_ = 0;
    bool isDraggingBar_ = false;
    bool leftPressHeld_ = false;
};
