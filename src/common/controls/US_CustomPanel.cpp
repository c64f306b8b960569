/*
 * PanelArea turns Qt mouse and key events into the panel's signals, with mouse coordinates in
 * twips. US_CustomPanel is itself a PanelArea. It owns four PanelArea strips, and each strip's
 * signals are connected straight to the panel's own. The colour and border setters store their
 * values in the strips' and panel's palettes and geometry rather than in fields. Each setter and
 * each resize then calls layoutStrips, which lays the strips out again from the panel's current
 * size.
 */
#include "common/controls/US_CustomPanel.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

namespace {

// The system-colour value that rt::bgr turns into the starting colour of the surface and of all
// four strips.
constexpr std::uint32_t ButtonFace = 0x8000000Fu;
constexpr int DefaultBorderWidthTwips = 30;

double twipsX(const QMouseEvent* event)
{
    // Multiplying the pixel position by the twips-per-pixel factor keeps any fraction the event
    // position carries.
    return event->position().x() * rt::TwipsPerPixel;
}

double twipsY(const QMouseEvent* event)
{
    return event->position().y() * rt::TwipsPerPixel;
}

QColor areaColor(const QWidget* area)
{
    // The colour is read from the Window role, which autoFillBackground paints.
    return area->palette().color(QPalette::Window);
}

void setAreaColor(QWidget* area, const QColor& color)
{
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, color);
    area->setPalette(pal);
}

}  // namespace

namespace controls {

// --- PanelArea ---

PanelArea::PanelArea(QWidget* parent) : QWidget(parent)
{
    // Auto-fill makes the palette's Window colour paint the area, which is how the colour setters
    // take effect.
    setAutoFillBackground(true);
    setMouseTracking(true);  // MouseMove while no button is held, too
}

void PanelArea::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    emit MouseDown(rt::buttonNumber(event->button()), rt::shiftMask(event->modifiers()), twipsX(event),
                   twipsY(event));
}

void PanelArea::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(rt::buttonMask(event->buttons()), rt::shiftMask(event->modifiers()), twipsX(event),
                   twipsY(event));
}

void PanelArea::mouseReleaseEvent(QMouseEvent* event)
{
    // A Click needs a press on this same area and a release inside its rectangle. A press that is
    // dragged off and released outside gives MouseUp but no Click.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    // While other buttons are still held, the area stays pressed. So with left and right both
    // pressed, releasing each of them inside the area raises a Click for each release.
    pressed_ = event->buttons() != Qt::NoButton;
    emit MouseUp(rt::buttonNumber(event->button()), rt::shiftMask(event->modifiers()), twipsX(event),
                 twipsY(event));
    if (click)
        emit Click();
}

void PanelArea::keyPressEvent(QKeyEvent* event)
{
    int code = rt::keyCode(*event);
    int shift = rt::shiftMask(event->modifiers());
    // A key code of 0 raises no KeyDown.
    if (code != 0)
        emit KeyDown(&code, &shift);
    const QString text = event->text();
    if (!text.isEmpty()) {
        // KeyPress gets the first UTF-16 unit of the key's text. Keys without text, such as
        // arrows, raise only KeyDown.
        int ascii = text.at(0).unicode();
        emit KeyPress(&ascii);
    }
    // The area handles its keys, as the focused control does: they go no further.
    event->accept();
}

void PanelArea::keyReleaseEvent(QKeyEvent* event)
{
    int code = rt::keyCode(*event);
    int shift = rt::shiftMask(event->modifiers());
    if (code != 0)
        emit KeyUp(&code, &shift);
    // Accepting the release keeps it from reaching the parent, as with presses.
    event->accept();
}

}  // namespace controls

using controls::PanelArea;

// --- US_CustomPanel ---

US_CustomPanel::US_CustomPanel(QWidget* parent) : PanelArea(parent)
{
    // Click focus on the panel itself lets a click on the surface give it the keyboard, so the key
    // signals can fire.
    setFocusPolicy(Qt::ClickFocus);
    // The creation order sets the stacking order. In the top-left corner, where the top and left
    // strips overlap, the later-created left strip is drawn over the top one.
    lTop_ = addStrip();
    lBottom_ = addStrip();
    lLeft_ = addStrip();
    lRight_ = addStrip();

    setLineTopColor(rt::bgr(ButtonFace));
    setLineBottomColor(rt::bgr(ButtonFace));
    setLineRightColor(rt::bgr(ButtonFace));
    setLineLeftColor(rt::bgr(ButtonFace));
    setBackColor(rt::bgr(ButtonFace));
    // The width is set before visibility, so that the 0x0 strips from addStrip get their thickness
    // first. The layoutStrips calls then give them their lengths.
    setBorderWidth(DefaultBorderWidthTwips);
    setBorderVisible(true);
}

PanelArea* US_CustomPanel::addStrip()
{
    auto* strip = new PanelArea(this);
    // Strong focus lets a strip take the keyboard by Tab as well as by click, so key events can
    // come from a strip as well as from the surface.
    strip->setFocusPolicy(Qt::StrongFocus);
    strip->setGeometry(0, 0, 0, 0);
    // Connecting signal to signal forwards each strip event unchanged. The mouse coordinates stay
    // relative to the strip, not to the panel.
    connect(strip, &PanelArea::Click, this, &PanelArea::Click);
    connect(strip, &PanelArea::MouseDown, this, &PanelArea::MouseDown);
    connect(strip, &PanelArea::MouseMove, this, &PanelArea::MouseMove);
    connect(strip, &PanelArea::MouseUp, this, &PanelArea::MouseUp);
    connect(strip, &PanelArea::KeyDown, this, &PanelArea::KeyDown);
    connect(strip, &PanelArea::KeyPress, this, &PanelArea::KeyPress);
    connect(strip, &PanelArea::KeyUp, this, &PanelArea::KeyUp);
    return strip;
}

bool US_CustomPanel::BorderVisible() const
{
    // isHidden reports the setting even while the panel itself is not yet shown, which isVisible
    // would not.
    return !lTop_->isHidden();
}

void US_CustomPanel::setBorderVisible(bool visible)
{
    for (PanelArea* strip : {lTop_, lBottom_, lLeft_, lRight_})
        strip->setVisible(visible);
    layoutStrips();
}

int US_CustomPanel::BorderWidth() const
{
    // The width is read back from whole pixels, so a twips value that is not a whole number of
    // pixels can read back different from what was set.
    return rt::pixelsToTwips(lTop_->height());
}

void US_CustomPanel::setBorderWidth(int twips)
{
    // Below 0 becomes 0. Only the thickness is set here, and the lengths come from layoutStrips.
    const int px = std::max(rt::twipsToPixels(twips), 0);
    lTop_->resize(lTop_->width(), px);
    lBottom_->resize(lBottom_->width(), px);
    lLeft_->resize(px, lLeft_->height());
    lRight_->resize(px, lRight_->height());
    layoutStrips();
}

QColor US_CustomPanel::BackColor() const
{
    return areaColor(this);
}

void US_CustomPanel::setBackColor(const QColor& color)
{
    // The strips have colours of their own, so they do not take this one on.
    setAreaColor(this, color);
    layoutStrips();
}

QColor US_CustomPanel::LineTopColor() const
{
    return areaColor(lTop_);
}

void US_CustomPanel::setLineTopColor(const QColor& color)
{
    setAreaColor(lTop_, color);
    layoutStrips();
}

QColor US_CustomPanel::LineBottomColor() const
{
    return areaColor(lBottom_);
}

void US_CustomPanel::setLineBottomColor(const QColor& color)
{
    setAreaColor(lBottom_, color);
    layoutStrips();
}

QColor US_CustomPanel::LineRightColor() const
{
    return areaColor(lRight_);
}

void US_CustomPanel::setLineRightColor(const QColor& color)
{
    setAreaColor(lRight_, color);
    layoutStrips();
}

QColor US_CustomPanel::LineLeftColor() const
{
    return areaColor(lLeft_);
}

void US_CustomPanel::setLineLeftColor(const QColor& color)
{
    setAreaColor(lLeft_, color);
    layoutStrips();
}

void US_CustomPanel::resizeEvent(QResizeEvent*)
{
    // Each resize lays the strips out again along the new edges.
    layoutStrips();
}

void US_CustomPanel::layoutStrips()
{
    // Top and bottom strips run from the left edge to the right strip, left and right strips
    // from the top edge down to the bottom strip; the bottom-right square shows the surface.
    const int w = width();
    const int h = height();
    // Example: on a 100x50-pixel panel with 2-pixel strips, bottom lands at y 48 and is 98 wide,
    // right at x 98 and 48 high, left 48 high and top 98 wide. The 2x2 square at the bottom right
    // is left to the surface. The max calls keep lengths at 0 when the panel is thinner than the
    // strips.
    lBottom_->move(lBottom_->x(), h - lBottom_->height());
    lRight_->move(w - lRight_->width(), lRight_->y());
    lRight_->resize(lRight_->width(), std::max(h - lBottom_->height(), 0));
    lLeft_->resize(lLeft_->width(), std::max(h - lBottom_->height(), 0));
    lBottom_->resize(std::max(w - lRight_->width(), 0), lBottom_->height());
    lTop_->resize(std::max(w - lRight_->width(), 0), lTop_->height());
}
