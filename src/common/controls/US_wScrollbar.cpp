#include "common/controls/US_wScrollbar.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int HeightWithoutThumbTwips = 120;

double twipsX(const QMouseEvent* event)
{
    return event->position().x() * rt::TwipsPerPixel;
}

double twipsY(const QMouseEvent* event)
{
    return event->position().y() * rt::TwipsPerPixel;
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
    const int x = rt::twipsToPixels(twipsX(event));
    if (x >= barPos_ && x <= barPos_ + thumbWidth() && button == rt::ButtonLeft && canPlaceThumb())
        isDraggingBar_ = true;
    emit MouseDown(button, rt::shiftMask(event->modifiers()), twipsX(event), twipsY(event));
}

void US_wScrollbar::trackMoved(QMouseEvent* event)
{
    if (isDraggingBar_ && canPlaceThumb()) {
        barPos_ = dragBarPos(rt::twipsToPixels(twipsX(event)), trackWidth(), thumbWidth());
        redrawBar(false);
        value_ = valueFromBarPos(barPos_, min_, max_, trackWidth() - thumbWidth());
        setValue(value_);  // snaps the thumb to the place of the whole-number value
        emit Change();
    }
    emit MouseMove(rt::buttonMask(event->buttons()), rt::shiftMask(event->modifiers()), twipsX(event),
                   twipsY(event));
}

void US_wScrollbar::trackReleased(QMouseEvent* event)
{
    isDraggingBar_ = false;
    emit MouseUp(rt::buttonNumber(event->button()), rt::shiftMask(event->modifiers()), twipsX(event),
                 twipsY(event));
}

// --- mouse over the control's own surface (the track box hidden) ---

void US_wScrollbar::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(rt::buttonNumber(event->button()), rt::shiftMask(event->modifiers()), twipsX(event),
                   twipsY(event));
}

void US_wScrollbar::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(rt::buttonMask(event->buttons()), rt::shiftMask(event->modifiers()), twipsX(event),
                   twipsY(event));
}

void US_wScrollbar::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(rt::buttonNumber(event->button()), rt::shiftMask(event->modifiers()), twipsX(event),
                 twipsY(event));
}
