#include "common/controls/US_wScrollbar.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int HeightWithoutThumbTwips = 120;

double twipsX(QPointF at)
{
    return at.x() * rt::TwipsPerPixel;
}

double twipsY(QPointF at)
{
    return at.y() * rt::TwipsPerPixel;
}

}  // namespace

namespace controls {

// The track picture over the back colour with the thumb on it; it takes the mouse while visible.
class SliderTrackBox : public QWidget {
public:
    explicit SliderTrackBox(US_wScrollbar* owner) : QWidget(owner), owner_(owner)
    {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), owner_->backColor_);
        if (!owner_->picture_.isNull())
            painter.drawPixmap(0, 0, owner_->picture_);
        if (!owner_->bar_.isNull())
            painter.drawPixmap(owner_->barPos_, 0, owner_->bar_);
    }
    void mousePressEvent(QMouseEvent* event) override { owner_->trackPressed(event); }
    void mouseMoveEvent(QMouseEvent* event) override { owner_->trackMoved(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { owner_->trackReleased(event); }

private:
    US_wScrollbar* owner_;
};

}  // namespace controls

US_wScrollbar::US_wScrollbar(QWidget* parent)
    : QWidget(parent), backColor_(rt::bgr(0x8000000Fu))
{
    setMouseTracking(true);
    picBack_ = new controls::SliderTrackBox(this);
    layoutControls();
}

// --- arithmetic ---

int US_wScrollbar::barPosFromValue(int value, int min, int max, int trackLength)
{
    const double share = (double(value) - double(min)) / (double(max) - double(min));
    return rt::roundToInt(share * trackLength);
}

int US_wScrollbar::valueFromBarPos(int barPos, int min, int max, int trackLength)
{
    return rt::roundToInt(double(barPos) / trackLength * (double(max) - double(min)) + double(min));
}

int US_wScrollbar::dragBarPos(int pointerPx, int trackWidth, int thumbWidth)
{
    const double half = thumbWidth / 2.0;
    int pos = pointerPx;
    if (pos > trackWidth - half)
        pos = rt::roundToInt(trackWidth - half);
    if (half > pos)
        pos = rt::roundToInt(half);
    pos = rt::roundToInt(pos - half);
    // With an odd thumb width the half-to-even roundings above can overshoot the right end by
    // a pixel, which would give a value above Max.
    return std::clamp(pos, 0, std::max(trackWidth - thumbWidth, 0));
}

// --- properties ---

void US_wScrollbar::setMin(int min)
{
    if (min > value_)
        return;
    min_ = min;
    redrawBar(true);
}

void US_wScrollbar::setMax(int max)
{
    if (max < value_)
        return;
    max_ = max;
    redrawBar(true);
}

void US_wScrollbar::setValue(int value)
{
    if (value > max_ || value < min_)
        return;
    value_ = value;
    redrawBar(true);
}

void US_wScrollbar::setBar(const QPixmap& picture)
{
    bar_ = picture;
    layoutControls();
    redrawBar(true);
}

void US_wScrollbar::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    layoutControls();
    redrawBar(true);
}

void US_wScrollbar::setBackColor(const QColor& color)
{
    backColor_ = color;
    redrawBar(true);
}

bool US_wScrollbar::BarVisible() const
{
    return !picBack_->isHidden();
}

void US_wScrollbar::setBarVisible(bool visible)
{
    picBack_->setVisible(visible);
}

QWidget* US_wScrollbar::picBack() const
{
    return picBack_;
}

// --- layout and drawing ---

int US_wScrollbar::trackWidth() const
{
    // The track box always spans the control.
    return width();
}

int US_wScrollbar::thumbWidth() const
{
    return bar_.isNull() ? 0 : bar_.width();
}

bool US_wScrollbar::canPlaceThumb() const
{
    return max_ != min_ && trackWidth() - thumbWidth() > 0;
}

void US_wScrollbar::layoutControls()
{
    const int h = bar_.isNull() ? rt::twipsToPixels(HeightWithoutThumbTwips) : bar_.height();
    if (minimumHeight() != h || maximumHeight() != h)
        setFixedHeight(h);
    picBack_->setGeometry(0, 0, width(), h);
}

void US_wScrollbar::redrawBar(bool recompute)
{
    // Without a range or a track longer than the thumb there is no new place: the thumb stays.
    if (recompute && canPlaceThumb())
        barPos_ = barPosFromValue(value_, min_, max_, trackWidth() - thumbWidth());
    picBack_->update();
    update();
}

void US_wScrollbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
}

void US_wScrollbar::resizeEvent(QResizeEvent*)
{
    layoutControls();
}

// --- mouse over the track box ---

void US_wScrollbar::trackPressed(QMouseEvent* event)
{
    const int button = rt::buttonNumber(event->button());
    const int x = rt::twipsToPixels(twipsX(event->position()));
    if (x >= barPos_ && x <= barPos_ + thumbWidth() && button == rt::ButtonLeft && canPlaceThumb())
        isDraggingBar_ = true;
    pressed(event);
}

void US_wScrollbar::trackMoved(QMouseEvent* event)
{
    if (!followedAlready(event))
        moved(event->position(), event->buttons(), event->modifiers());
}

void US_wScrollbar::trackReleased(QMouseEvent* event)
{
    isDraggingBar_ = false;
    released(event->button(), event->position(), event->modifiers());
}

// --- mouse over the control's own surface (the track box hidden) ---

void US_wScrollbar::mousePressEvent(QMouseEvent* event)
{
    pressed(event);
}

void US_wScrollbar::mouseMoveEvent(QMouseEvent* event)
{
    if (!followedAlready(event))
        moved(event->position(), event->buttons(), event->modifiers());
}

void US_wScrollbar::mouseReleaseEvent(QMouseEvent* event)
{
    released(event->button(), event->position(), event->modifiers());
}

// --- wherever the mouse goes ---

void US_wScrollbar::pressed(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        followLeftPress(true);
    emit MouseDown(rt::buttonNumber(event->button()), rt::shiftMask(event->modifiers()), twipsX(event->position()),
                   twipsY(event->position()));
}

void US_wScrollbar::moved(QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    if (isDraggingBar_ && canPlaceThumb()) {
        barPos_ = dragBarPos(rt::twipsToPixels(twipsX(at)), trackWidth(), thumbWidth());
        redrawBar(false);
        value_ = valueFromBarPos(barPos_, min_, max_, trackWidth() - thumbWidth());
        setValue(value_);  // snaps the thumb to the place of the whole-number value
        emit Change();
    }
    emit MouseMove(rt::buttonMask(buttons), rt::shiftMask(modifiers), twipsX(at), twipsY(at));
}

void US_wScrollbar::released(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers modifiers)
{
    if (button == Qt::LeftButton) {
        // The window saw this release first and ended the press there.
        if (!leftPressHeld_)
            return;
        followLeftPress(false);
        isDraggingBar_ = false;
    }
    emit MouseUp(rt::buttonNumber(button), rt::shiftMask(modifiers), twipsX(at), twipsY(at));
}

void US_wScrollbar::followLeftPress(bool follow)
{
    if (follow == leftPressHeld_)
        return;
    leftPressHeld_ = follow;
    // Qt forgets which widget a press belongs to when that widget is hidden or disabled; every
    // event from the window system reaches one of the program's windows first, so the press is
    // followed there.
    if (follow)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool US_wScrollbar::followedAlready(const QMouseEvent* event) const
{
    return leftPressHeld_ && event->spontaneous();
}

bool US_wScrollbar::eventFilter(QObject* watched, QEvent* event)
{
    if (!leftPressHeld_ || !watched->isWindowType() || !event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QPointF at = mapFromGlobal(mouse->globalPosition());
    // No left button any more: its release came here, or went where the program never saw it.
    if (!mouse->buttons().testFlag(Qt::LeftButton))
        released(Qt::LeftButton, at, mouse->modifiers());
    else if (event->type() == QEvent::MouseMove)
        moved(at, mouse->buttons(), mouse->modifiers());
    return false;
}
