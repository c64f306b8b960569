/*
 * Tests a button that shows its pressed picture while a mouse button is down. Otherwise it shows
 * its open picture when it is set open and has one, and its normal picture when it does not. It
 * reports MouseDown and MouseUp with a button number, a shift mask and a position in twips. Click
 * fires only on a left-button release while the command-enabled test, if one is set, returns true.
 * Events go straight to the unshown widget through QApplication::sendEvent.
 */
#include "runtime/Conversions.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Each call makes a separate pixmap with its own cacheKey, which is what shows() compares.
QPixmap filled(Qt::GlobalColor colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return pixmap;
}

class PictureButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        button.setPictures(normal, pressed, open);
        QObject::connect(&button, &rt::PictureButton::Click, [this] { ++clicks; });
    }

    void mouse(QEvent::Type type, Qt::MouseButton which, Qt::KeyboardModifiers mods = {})
    {
        const QPointF at(4, 6);
        // A press carries its own button as held, and a release carries no held buttons, as a real
        // release would.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(which);
        QMouseEvent event(type, at, button.mapToGlobal(at), which, held, mods);
        QApplication::sendEvent(&button, &event);
    }

    // Comparing cache keys asks whether the very pixmap given, or a copy sharing its data, is the
    // one shown.
    bool shows(const QPixmap& pixmap) const { return button.picture().cacheKey() == pixmap.cacheKey(); }

    QPixmap normal = filled(Qt::red), pressed = filled(Qt::blue), open = filled(Qt::green);
    rt::PictureButton button;
    int clicks = 0;
};

TEST_F(PictureButtonTest, PressedPictureWhileDownThenTheRestingOne)
{
    std::optional<std::tuple<int, int, double, double>> down;
    QObject::connect(&button, &rt::PictureButton::MouseDown,
                     [&](int b, int s, double x, double y) { down = std::make_tuple(b, s, x, y); });
    EXPECT_TRUE(shows(normal));
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(shows(pressed));
    // The press at (4, 6) pixels is reported as 4 and 6 times TwipsPerPixel, and the Ctrl modifier
    // becomes ShiftMaskCtrl.
    EXPECT_EQ(down, std::make_tuple(rt::ButtonLeft, int(rt::ShiftMaskCtrl), 4.0 * rt::TwipsPerPixel,
                                    6.0 * rt::TwipsPerPixel));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(shows(normal));

    // While its window is open the button rests on the open picture.
    button.setOpen(true);
    EXPECT_TRUE(shows(open));
    mouse(QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(shows(pressed));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(shows(open));

    // A button without an open picture keeps its normal one.
    button.setPictures(normal, pressed);
    // setOpen(true) is still in effect, but with no open picture given, the normal one is shown.
    EXPECT_TRUE(shows(normal));
}

TEST_F(PictureButtonTest, ClickOnlyOnALeftReleaseWhileTheCommandIsEnabled)
{
    struct Case {
        Qt::MouseButton which;
        std::optional<bool> enabled;  // the command-enabled test, when set
        int clicks;
    };
    // A missing test counts as enabled: a left release clicks unless the test returns false, and a
    // right or middle release never clicks.
    const Case cases[] = {
        {Qt::LeftButton, std::nullopt, 1}, {Qt::RightButton, std::nullopt, 0}, {Qt::MiddleButton, std::nullopt, 0},
        {Qt::LeftButton, true, 1},         {Qt::LeftButton, false, 0},
    };
    for (const Case& c : cases) {
        if (c.enabled)
            button.setCommandEnabled([v = *c.enabled] { return v; });
        else
            button.setCommandEnabled({});
        clicks = 0;
        int ups = 0, upButton = 0;
        // The connection is dropped at the end of each pass, so a lambda holding this pass's
        // locals never runs in a later one.
        auto connection = QObject::connect(&button, &rt::PictureButton::MouseUp, [&](int b, int, double, double) {
            ++ups;
            upButton = b;
        });
        mouse(QEvent::MouseButtonPress, c.which);
        EXPECT_EQ(clicks, 0) << "nothing runs on the press";
        mouse(QEvent::MouseButtonRelease, c.which);
        EXPECT_EQ(clicks, c.clicks) << c.which;
        // MouseUp fires on every release, whatever the button or the command test.
        EXPECT_EQ(ups, 1);
        EXPECT_EQ(upButton, rt::buttonNumber(c.which));
        EXPECT_FALSE(button.isPressed());
        QObject::disconnect(connection);
    }
}

}  // namespace
