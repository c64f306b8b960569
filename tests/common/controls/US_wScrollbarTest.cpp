#include "common/controls/US_wScrollbar.h"

#include "common/controls/ControlPictures.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The volume slider's shape: 735 twips wide with a 10-pixel thumb, so T 49, B 10, L 39.
class US_wScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slider.setBar(controls::sliderThumbPicture());
        slider.setPicture(controls::sliderTrackPicture());
        slider.setBackColor(rt::bgr(8421504));
        slider.resize(rt::twipsToPixels(735), slider.height());
        slider.show();
        QObject::connect(&slider, &US_wScrollbar::Change, [this] { log << QStringLiteral("Change"); });
        auto record = [this](const char* name) {
            return [this, name](int button, int shift, double x, double y) {
                log << QStringLiteral("%1 %2 %3 %4 %5 value %6")
                           .arg(QLatin1String(name))
                           .arg(button)
                           .arg(shift)
                           .arg(x)
                           .arg(y)
                           .arg(slider.Value());
            };
        };
        QObject::connect(&slider, &US_wScrollbar::MouseDown, record("MouseDown"));
        QObject::connect(&slider, &US_wScrollbar::MouseMove, record("MouseMove"));
        QObject::connect(&slider, &US_wScrollbar::MouseUp, record("MouseUp"));
    }

    // A mouse event at pixel x, row 5, of the widget (the track box unless told).
    void mouse(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held, QWidget* to = nullptr)
    {
        QWidget* target = to ? to : slider.picBack();
        const QPointF local(x, 5);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void press(int x, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, x, button, button); }
    void move(int x, Qt::MouseButtons held = Qt::LeftButton) { mouse(QEvent::MouseMove, x, Qt::NoButton, held); }
    void release(int x, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, x, button, {}); }

    US_wScrollbar slider;
    QStringList log;
};

TEST(US_wScrollbarArithmetic, ThumbPlacesAndValues)
{
    // Value 50 of 0..100 on a 39-pixel run: 19.5 goes to the even 20.
    EXPECT_EQ(US_wScrollbar::barPosFromValue(50, 0, 100, 39), 20);
    EXPECT_EQ(US_wScrollbar::barPosFromValue(0, 0, 100, 39), 0);
    EXPECT_EQ(US_wScrollbar::barPosFromValue(100, 0, 100, 39), 39);
    EXPECT_EQ(US_wScrollbar::barPosFromValue(-5, -10, 10, 40), 10);
    EXPECT_EQ(US_wScrollbar::valueFromBarPos(20, 0, 100, 39), 51);
    EXPECT_EQ(US_wScrollbar::valueFromBarPos(39, 0, 100, 39), 100);
    EXPECT_EQ(US_wScrollbar::valueFromBarPos(0, -10, 10, 40), -10);
    // A range wider than an int still converts without overflow.
    EXPECT_EQ(US_wScrollbar::barPosFromValue(0, INT_MIN, INT_MAX, 100), 50);

    // pointer, track, thumb -> thumb's left edge during a drag
    const struct { int pointer, track, thumb, pos; } drags[] = {
        {25, 49, 10, 20},  // centre under the pointer
        {0, 49, 10, 0},    {3, 49, 10, 0},     {-40, 49, 10, 0},  // stops at the left end
        {44, 49, 10, 39},  {200, 49, 10, 39},  // stops at the right end (L)
        {22, 49, 9, 18},   // 22 - 4.5 = 17.5 -> 18
        {60, 50, 9, 41},   // an odd thumb never passes the right end
    };
    for (const auto& d : drags)
        EXPECT_EQ(US_wScrollbar::dragBarPos(d.pointer, d.track, d.thumb), d.pos) << d.pointer << " " << d.thumb;
}

TEST_F(US_wScrollbarTest, CreatedWithDefaultRangeAndTheThumbAtValue)
{
    US_wScrollbar fresh;
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.Max(), 100);
    EXPECT_EQ(fresh.Value(), 0);
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_TRUE(fresh.BarVisible());
    EXPECT_EQ(fresh.height() * rt::TwipsPerPixel, 120);  // no thumb picture

    EXPECT_EQ(slider.height(), 10);  // as tall as its thumb
    slider.setBar(controls::sliderThumbPicture(true));
    EXPECT_EQ(slider.height(), 14);
    slider.resize(slider.width(), 30);
    EXPECT_EQ(slider.height(), 14);
    EXPECT_EQ(slider.picBack()->geometry(), QRect(0, 0, 49, 14));

    slider.setValue(50);
    EXPECT_EQ(slider.BarPos(), 20);
    EXPECT_TRUE(log.isEmpty());  // setting Value raises nothing
}

TEST_F(US_wScrollbarTest, DragMovesTheThumbAndRaisesChangeBeforeMouseMove)
{
    slider.setValue(50);  // thumb over pixels 20..30
    press(25);
    EXPECT_TRUE(slider.IsDraggingBar());
    move(30);  // 30 - 5 = 25 -> value 64 (64.1), snapped back to 25
    EXPECT_EQ(slider.Value(), 64);
    EXPECT_EQ(slider.BarPos(), 25);
    move(200);  // past the right end
    EXPECT_EQ(slider.Value(), 100);
    EXPECT_EQ(slider.BarPos(), 39);
    move(-50);  // past the left end
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(slider.BarPos(), 0);
    release(-50);
    EXPECT_FALSE(slider.IsDraggingBar());
    move(30, Qt::NoButton);  // the drag is over

    EXPECT_EQ(log, QStringList({
                       "MouseDown 1 0 375 75 value 50",
                       "Change", "MouseMove 1 0 450 75 value 64",
                       "Change", "MouseMove 1 0 3000 75 value 100",
                       "Change", "MouseMove 1 0 -750 75 value 0",
                       "MouseUp 1 0 -750 75 value 0",
                       "MouseMove 0 0 450 75 value 0",
                   }));
}

// The owner lets go of the thumb in the middle of a drag: the thumb stays where code puts it and
// the press goes on to its release; the next press on the thumb drags again.
TEST_F(US_wScrollbarTest, AThumbLetGoOfMidDragStaysWhereCodePutsIt)
{
    slider.setValue(50);  // thumb over pixels 20..30
    press(25);
    move(30);
    slider.letGoOfBar();
    EXPECT_FALSE(slider.IsDraggingBar());
    slider.setValue(10);  // thumb over pixels 4..14
    log.clear();
    move(40);
    release(40);
    EXPECT_EQ(slider.Value(), 10);
    EXPECT_EQ(log, QStringList({"MouseMove 1 0 600 75 value 10", "MouseUp 1 0 600 75 value 10"}));

    press(9);
    EXPECT_TRUE(slider.IsDraggingBar());
    move(30);
    release(30);
    EXPECT_EQ(slider.Value(), 64);
}

TEST_F(US_wScrollbarTest, OnlyALeftPressOnTheThumbStartsADrag)
{
    // press place, button -> drag
    const struct { int x; Qt::MouseButton button; bool drags; } presses[] = {
        {19, Qt::LeftButton, false}, {20, Qt::LeftButton, true},  {30, Qt::LeftButton, true},
        {31, Qt::LeftButton, false}, {25, Qt::RightButton, false}, {25, Qt::MiddleButton, false},
    };
    for (const auto& p : presses) {
        slider.setValue(50);
        log.clear();
        press(p.x, p.button);
        EXPECT_EQ(slider.IsDraggingBar(), p.drags) << p.x;
        move(10, p.button);
        EXPECT_EQ(slider.Value(), p.drags ? 13 : 50) << p.x;  // 10 - 5 = 5 -> 12.8
        EXPECT_EQ(log.count(QStringLiteral("Change")), p.drags ? 1 : 0) << p.x;
        // MouseDown comes after the drag test, MouseMove with the buttons held either way.
        EXPECT_EQ(log.first(), QStringLiteral("MouseDown %1 0 %2 75 value 50").arg(rt::buttonNumber(p.button)).arg(p.x * 15));
        EXPECT_EQ(log.last(), QStringLiteral("MouseMove %1 0 150 75 value %2")
                                  .arg(rt::buttonNumber(p.button))
                                  .arg(slider.Value()));
        release(10, p.button);
    }
}

TEST_F(US_wScrollbarTest, OutOfRangeSettingsAreRefused)
{
    slider.setValue(50);
    slider.setValue(101);
    slider.setValue(-1);
    slider.setMax(49);
    slider.setMin(51);
    EXPECT_EQ(slider.Value(), 50);
    EXPECT_EQ(slider.Min(), 0);
    EXPECT_EQ(slider.Max(), 100);
    EXPECT_EQ(slider.BarPos(), 20);

    slider.setMax(200);  // accepted: the thumb moves to 50 of 200
    EXPECT_EQ(slider.BarPos(), 10);
    slider.setMin(50);
    EXPECT_EQ(slider.BarPos(), 0);
}

TEST_F(US_wScrollbarTest, NoDragWithoutARangeOrATrack)
{
    slider.setValue(100);
    EXPECT_EQ(slider.BarPos(), 39);
    slider.setMin(100);  // zero-width range: stored, the thumb stays where it was
    EXPECT_EQ(slider.Min(), 100);
    EXPECT_EQ(slider.BarPos(), 39);
    press(40);
    EXPECT_FALSE(slider.IsDraggingBar());
    move(10);
    release(10);
    EXPECT_EQ(slider.Value(), 100);
    EXPECT_EQ(slider.BarPos(), 39);

    // A track no wider than the thumb (L = 0): values are stored, the thumb does not move.
    slider.setMin(0);
    slider.resize(10, slider.height());
    slider.setValue(70);
    EXPECT_EQ(slider.Value(), 70);
    EXPECT_EQ(slider.BarPos(), 39);
    press(40);
    EXPECT_FALSE(slider.IsDraggingBar());
    move(5);
    release(5);
    EXPECT_EQ(slider.Value(), 70);
    EXPECT_EQ(log.count(QStringLiteral("Change")), 0);
    EXPECT_EQ(log.size(), 6);  // the mouse events still come
}

TEST_F(US_wScrollbarTest, DrawsTheThumbAtItsPlaceOnTheTrack)
{
    slider.setValue(50);
    const QImage image = slider.grab().toImage();
    const QImage thumb = controls::sliderThumbPicture().toImage();
    EXPECT_EQ(image.pixel(20 + 5, 5), thumb.pixel(5, 5));
    EXPECT_EQ(image.pixel(40, 0), qRgb(128, 128, 128));  // the track picture lets the back colour show
    EXPECT_NE(image.pixel(40, 5), qRgb(128, 128, 128));  // the groove
}

TEST_F(US_wScrollbarTest, HiddenTrackLeavesThePlainBackColourThatStillRaisesMouseEvents)
{
    slider.setValue(50);
    slider.setBarVisible(false);
    EXPECT_FALSE(slider.BarVisible());
    const QImage image = slider.grab().toImage();
    for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixel(x, 5), qRgb(128, 128, 128)) << x;
    EXPECT_EQ(slider.childAt(25, 5), nullptr);  // the pointer reaches the control's own surface

    mouse(QEvent::MouseButtonPress, 25, Qt::LeftButton, Qt::LeftButton, &slider);
    mouse(QEvent::MouseMove, 30, Qt::NoButton, Qt::LeftButton, &slider);
    mouse(QEvent::MouseButtonRelease, 30, Qt::LeftButton, {}, &slider);
    EXPECT_EQ(log, QStringList({"MouseDown 1 0 375 75 value 50", "MouseMove 1 0 450 75 value 50",
                                "MouseUp 1 0 450 75 value 50"}));
}

TEST_F(US_wScrollbarTest, DisabledTakesNoMouse)
{
    slider.setValue(50);
    slider.setEnabled(false);
    EXPECT_FALSE(slider.Enabled());
    press(25);
    move(40);
    EXPECT_FALSE(slider.IsDraggingBar());
    EXPECT_TRUE(log.isEmpty());
}

// Through the window system, as the user presses: a left press on the thumb is followed until
// the button comes up, whatever happens to the control meanwhile, and each event is raised once.
TEST_F(US_wScrollbarTest, ALeftPressIsFollowedUntilItsReleaseWhateverHappensMeanwhile)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    QWindow* own = slider.windowHandle();
    QWidget other;
    other.resize(100, 40);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // A modal box over the slider.
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setGeometry(QRect(slider.mapToGlobal(QPoint(0, 0)), QSize(100, 40)));

    const struct {
        const char* name;
        std::function<void()> meanwhile;
        std::function<void()> release;
        int upAt = 35;  // where the end of the press was seen
    } cases[] = {
        {"nothing", {}, [&] { QTest::mouseRelease(own, Qt::LeftButton, {}, {35, 5}); }},
        {"track box hidden", [&] { slider.setBarVisible(false); },
         [&] { QTest::mouseRelease(own, Qt::LeftButton, {}, {35, 5}); }},
        {"track box hidden and shown again",
         [&] {
             slider.setBarVisible(false);
             slider.setBarVisible(true);
         },
         [&] { QTest::mouseRelease(own, Qt::LeftButton, {}, {35, 5}); }},
        {"control disabled", [&] { slider.setEnabled(false); },
         [&] { QTest::mouseRelease(own, Qt::LeftButton, {}, {35, 5}); }},
        {"released over another window", {},
         [&] { QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, {}, other.windowHandle()->mapFromGlobal(own->mapToGlobal(QPoint(35, 5)))); }},
        // The blocked window never hears the release; the next movement shows the button is up.
        {"a modal box opened before the release", {},
         [&] {
             box.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
             QTest::mouseRelease(own, Qt::LeftButton, {}, {35, 5});
             QTest::mouseMove(box.windowHandle(), {40, 5});
         },
         40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slider.setValue(50);  // thumb over pixels 20..30
        QTest::mouseMove(own, {25, 5});
        log.clear();
        QTest::mousePress(own, Qt::LeftButton, {}, {25, 5});
        QTest::mouseMove(own, {30, 5});
        if (c.meanwhile)
            c.meanwhile();
        QTest::mouseMove(own, {35, 5});  // the drag goes on: 35 - 5 = 30 -> 76.9
        c.release();
        EXPECT_FALSE(slider.IsDraggingBar());
        EXPECT_EQ(slider.Value(), 77);
        EXPECT_EQ(log.join(u'\n').toStdString(), QStringList({
                                                      "MouseDown 1 0 375 75 value 50",
                                                      "Change", "MouseMove 1 0 450 75 value 64",
                                                      "Change", "MouseMove 1 0 525 75 value 77",
                                                      QStringLiteral("MouseUp 1 0 %1 75 value 77").arg(c.upAt * 15),
                                                  }).join(u'\n').toStdString());
        box.hide();
        slider.setEnabled(true);
        slider.setBarVisible(true);
        QTest::mouseMove(own, {10, 5});  // over: nothing follows the pointer
        EXPECT_EQ(slider.Value(), 77);
    }
}

}  // namespace
