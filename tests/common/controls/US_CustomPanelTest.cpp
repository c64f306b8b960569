/*
 * Exercises US_CustomPanel, a surface framed by four strip child widgets whose thickness comes
 * from a border width in twips. The fixture shows a 100x40 panel, collects the strip geometries in
 * top, bottom, left, right order, and logs the panel's Click and mouse signals as text. It also
 * sends synthetic mouse events straight to a chosen widget. The tests check strip geometry and the
 * uncovered corner, separate colours for surface and strips, hidden strips, mouse coordinates in
 * twips relative to the widget that got the event, and key values the panel's handlers can change
 * before the strip sees them.
 */
#include "common/controls/US_CustomPanel.h"

#include "runtime/Conversions.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class US_CustomPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.resize(100, 40);
        // Shown so the strips are visible children that childAt and grab can find.
        panel.show();
    }

    // The order top, bottom, left, right matches the case table.
    QList<QRect> strips() const
    {
        return {panel.lTop()->geometry(), panel.lBottom()->geometry(), panel.lLeft()->geometry(),
                panel.lRight()->geometry()};
    }

    void recordEvents()
    {
        QObject::connect(&panel, &US_CustomPanel::Click, [this] { log << QStringLiteral("Click"); });
        // Each mouse signal is logged as name, button number, shift state and x, y in twips, so
        // one string comparison checks all four arguments.
        auto record = [this](const char* name) {
            return [this, name](int button, int shift, double x, double y) {
                log << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(button).arg(shift).arg(x).arg(y);
            };
        };
        QObject::connect(&panel, &US_CustomPanel::MouseDown, record("MouseDown"));
        QObject::connect(&panel, &US_CustomPanel::MouseMove, record("MouseMove"));
        QObject::connect(&panel, &US_CustomPanel::MouseUp, record("MouseUp"));
    }

    static void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // sendEvent delivers straight to the given widget, so no real window is needed and the
        // event reaches exactly that child, not whatever lies under the pointer.
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    US_CustomPanel panel;
    QStringList log;
};

TEST_F(US_CustomPanelTest, StripsFollowTheEdgesAndLeaveTheCornerSquare)
{
    // panel size, border twips -> top, bottom, left, right
    const struct { QSize size; int border; QList<QRect> strips; } cases[] = {
        {{100, 40}, 30, {{0, 0, 98, 2}, {0, 38, 98, 2}, {0, 0, 2, 38}, {98, 0, 2, 38}}},
        {{60, 20}, 150, {{0, 0, 50, 10}, {0, 10, 50, 10}, {0, 0, 10, 10}, {50, 0, 10, 10}}},
        {{60, 20}, 0, {{0, 0, 60, 0}, {0, 20, 60, 0}, {0, 0, 0, 20}, {60, 0, 0, 20}}},
        {{60, 20}, -45, {{0, 0, 60, 0}, {0, 20, 60, 0}, {0, 0, 0, 20}, {60, 0, 0, 20}}},
        // smaller than its strips: the sizes stop at 0
        {{8, 6}, 150, {{0, 0, 0, 10}, {0, -4, 0, 10}, {0, 0, 10, 0}, {-2, 0, 10, 0}}},
    };
    for (const auto& c : cases) {
        // The border is set before the resize, so the new size lays out the strips. For 30 twips =
        // 2 pixels on 100x40, top and bottom are 100 - 2 = 98 wide and left and right are 40 - 2 =
        // 38 tall. No strip then covers the 2x2 square at (98,38).
        panel.setBorderWidth(c.border);
        // With 10-pixel strips on an 8x6 panel, the lengths stop at 0, while bottom and right
        // start at 6 - 10 = -4 and 8 - 10 = -2.
        panel.resize(c.size);
        EXPECT_EQ(strips(), c.strips) << c.size.width() << " " << c.border;
        // A negative border width is stored as 0.
        EXPECT_EQ(panel.BorderWidth(), std::max(c.border, 0)) << c.border;
    }

    panel.setBorderWidth(30);
    panel.resize(100, 40);
    EXPECT_EQ(panel.childAt(99, 39), nullptr);  // the corner square shows the surface
    // Each strip stops at the corner square from its own side.
    EXPECT_EQ(panel.childAt(97, 39), panel.lBottom());
    EXPECT_EQ(panel.childAt(99, 37), panel.lRight());
}

TEST_F(US_CustomPanelTest, ColoursOfSurfaceAndStripsStayApart)
{
    // The surface and all four strips start with the same colour.
    const QColor face = rt::bgr(0x8000000F);
    EXPECT_EQ(panel.BackColor(), face);
    EXPECT_EQ(panel.LineLeftColor(), face);

    // Setting the surface colour leaves the strips alone, and each strip setter changes only its
    // own strip.
    panel.setBackColor(rt::bgr(0x00000000));
    panel.setLineTopColor(rt::bgr(0x000000FF));     // red
    panel.setLineRightColor(rt::bgr(0x00FF0000));   // blue
    EXPECT_EQ(panel.BackColor(), QColor(0, 0, 0));
    EXPECT_EQ(panel.LineTopColor(), QColor(255, 0, 0));
    EXPECT_EQ(panel.LineRightColor(), QColor(0, 0, 255));
    EXPECT_EQ(panel.LineBottomColor(), face);

    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixel(50, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(99, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(50, 39), face.rgb());
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 0, 0));
    // The corner takes the surface colour because no strip covers it.
    EXPECT_EQ(image.pixel(99, 39), qRgb(0, 0, 0));  // the corner square
}

TEST_F(US_CustomPanelTest, HiddenBordersLeaveTheSurfaceAsTheOnlySource)
{
    EXPECT_TRUE(panel.BorderVisible());
    // Before hiding, a pixel in the top two rows belongs to the top strip. Afterwards childAt
    // finds no child there, so the pointer reaches the panel itself.
    EXPECT_EQ(panel.childAt(50, 1), panel.lTop());
    panel.setBorderVisible(false);
    EXPECT_FALSE(panel.BorderVisible());
    for (QWidget* strip : {panel.lTop(), panel.lBottom(), panel.lLeft(), panel.lRight()})
        EXPECT_TRUE(strip->isHidden());
    EXPECT_EQ(panel.childAt(50, 1), nullptr);
    EXPECT_EQ(panel.childAt(99, 20), nullptr);
}

TEST_F(US_CustomPanelTest, MouseEventsOfEverySourceInItsOwnTwips)
{
    recordEvents();
    // The panel and each of its four strips must raise the same panel signals.
    QWidget* const sources[] = {&panel, panel.lTop(), panel.lBottom(), panel.lLeft(), panel.lRight()};
    for (QWidget* source : sources) {
        log.clear();
        mouse(source, QEvent::MouseMove, {1, 1}, Qt::NoButton, {});
        mouse(source, QEvent::MouseButtonPress, {1, 1}, Qt::RightButton, Qt::RightButton);
        mouse(source, QEvent::MouseButtonRelease, {1, 1}, Qt::RightButton, {});
        // Pixel (1,1) is 15,15 twips in the source's own coordinates, wherever it sits in the
        // panel. The right button is reported as 2, and Click follows MouseUp.
        EXPECT_EQ(log, QStringList({"MouseMove 0 0 15 15", "MouseDown 2 0 15 15", "MouseUp 2 0 15 15", "Click"}))
            << source->geometry().x() << "," << source->geometry().y();
    }

    // A release outside the area that got the press is no click.
    log.clear();
    mouse(panel.lLeft(), QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
    mouse(panel.lLeft(), QEvent::MouseButtonRelease, {50, 1}, Qt::LeftButton, {});
    // x 50 lies outside the 2-pixel-wide left strip, yet it is reported as 750 twips relative to
    // that strip.
    EXPECT_EQ(log, QStringList({"MouseDown 1 0 15 15", "MouseUp 1 0 750 15"}));
}

TEST_F(US_CustomPanelTest, KeyEventsReachTheOwnerAndItsChangesReachTheStrip)
{
    QStringList seen;
    // The owner's handlers turn A into B and the typed "a" into "b".
    QObject::connect(&panel, &US_CustomPanel::KeyDown, [&](int* code, int* shift) {
        // Code and shift arrive through pointers, so what this handler writes is what the strip's
        // own KeyDown receives.
        seen << QStringLiteral("panel KeyDown %1 %2").arg(*code).arg(*shift);
        *code = rt::key::letter('B');
    });
    QObject::connect(&panel, &US_CustomPanel::KeyPress, [&](int* ascii) {
        seen << QStringLiteral("panel KeyPress %1").arg(*ascii);
        *ascii = 'b';
    });
    QObject::connect(&panel, &US_CustomPanel::KeyUp, [&](int* code, int* shift) {
        seen << QStringLiteral("panel KeyUp %1 %2").arg(*code).arg(*shift);
        *code = 0;
    });
    // What the strip's own events hold once the panel's handlers have run.
    controls::PanelArea* strip = panel.lLeft();
    QObject::connect(strip, &controls::PanelArea::KeyDown,
                     [&](int* code, int*) { seen << QStringLiteral("strip KeyDown %1").arg(*code); });
    QObject::connect(strip, &controls::PanelArea::KeyPress,
                     [&](int* ascii) { seen << QStringLiteral("strip KeyPress %1").arg(*ascii); });
    QObject::connect(strip, &controls::PanelArea::KeyUp,
                     [&](int* code, int*) { seen << QStringLiteral("strip KeyUp %1").arg(*code); });

    // Key_A arrives as 65, the text a as 97, and Shift as 1.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("a"));
    // The panel's handler runs first, and the strip's signal carries the changed value, as 66, 98
    // and 0 show.
    QApplication::sendEvent(strip, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("a"));
    QApplication::sendEvent(strip, &up);

    EXPECT_EQ(seen, QStringList({"panel KeyDown 65 1", "strip KeyDown 66", "panel KeyPress 97", "strip KeyPress 98",
                                 "panel KeyUp 65 1", "strip KeyUp 0"}));
    // The strip accepts the key press after the handlers have run.
    EXPECT_TRUE(down.isAccepted());
}

}  // namespace
