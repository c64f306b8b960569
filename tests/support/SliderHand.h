#pragma once
// A hand on a slider's thumb, through the window system: the press, the moves and the release
// reach the slider's window as the pointer's do, so the slider follows them as it follows a user.

#include "common/controls/US_wScrollbar.h"

#include <QPoint>
#include <QTest>
#include <QWindow>

namespace testing_support {

class SliderHand {
public:
    explicit SliderHand(US_wScrollbar* slider) : slider_(slider) {}

    // The pointer to the thumb's centre, then the left button down there.
    void pressThumb()
    {
        x_ = slider_->BarPos() + slider_->Bar().width() / 2;
        QTest::mouseMove(window(), at());
        QTest::mousePress(window(), Qt::LeftButton, {}, at());
    }
    // The pointer dx pixels along the track, the button as it is.
    void moveBy(int dx)
    {
        x_ += dx;
        QTest::mouseMove(window(), at());
    }
    void release() { QTest::mouseRelease(window(), Qt::LeftButton, {}, at()); }

private:
    QWindow* window() const { return slider_->window()->windowHandle(); }
    QPoint at() const { return slider_->picBack()->mapTo(slider_->window(), QPoint(x_, 2)); }

    US_wScrollbar* slider_;
    int x_ = 0;
};

}  // namespace testing_support
