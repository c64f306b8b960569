// Where Qt's own message and input boxes stand: over the window that asked, on its screen.

#include "platform/QtDialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// How the asking window is set up before the box runs: Shown and ChildOfShown expect the box
// centred on the window's frame, NeverShown, Hidden and Nobody expect the middle of the screen's
// available area, and InTheCorner only checks that the box stays inside that area.
enum class Asker { Shown, ChildOfShown, NeverShown, Hidden, InTheCorner, Nobody };

struct BoxCase {
    const char* name;
    Asker asker;
    bool inputBox;
};

const BoxCase BoxCases[] = {
    {"OverTheWindow", Asker::Shown, false},
    {"OverTheWindowOfAControl", Asker::ChildOfShown, false},
    {"InputBoxOverTheWindow", Asker::Shown, true},
    {"NeverShownWindowGivesTheScreensMiddle", Asker::NeverShown, false},
    {"HiddenWindowGivesTheScreensMiddle", Asker::Hidden, false},
    {"WindowInTheCornerKeepsTheBoxOnTheScreen", Asker::InTheCorner, false},
    {"NobodyGivesTheScreensMiddle", Asker::Nobody, false},
};

class QtDialogsPlaceTest : public ::testing::TestWithParam<BoxCase> {};

// Runs the dialog and gives back its frame as it stood on the screen.
QRect frameOfDialogShownBy(const std::function<void()>& show)
{
    QRect frame;
    bool seen = false;
    // The zero-delay timer fires only once the dialog's own modal loop runs inside show(), so the
    // box is then the active modal widget; closing it lets show() return instead of blocking the
    // test.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // With no modal widget, seen stays false and frame stays empty, so the test fails both
        // here and at the emptiness check below.
        if (!box)
            return;
        seen = true;
        frame = box->frameGeometry();
        box->close();
    });
    show();
    EXPECT_TRUE(seen) << "no dialog came up";
    return frame;
}

TEST_P(QtDialogsPlaceTest, BoxStandsOverTheAsker)
{
    const BoxCase& c = GetParam();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto window = std::make_unique<QWidget>();
    window->resize(320, 200);
    // For ChildOfShown this control is the parent handed to the dialog, so the box must be placed
    // by the control's top-level window.
    auto* control = new QWidget(window.get());
    control->setGeometry(10, 10, 40, 20);
    QWidget* parent = window.get();
    switch (c.asker) {
    case Asker::Shown:
    case Asker::ChildOfShown:
        window->move(area.topLeft() + QPoint(60, 80));
        window->show();
        if (c.asker == Asker::ChildOfShown)
            parent = control;
        break;
    case Asker::NeverShown:
        window->move(area.topLeft());
        break;
    case Asker::Hidden:
        window->move(area.topLeft());
        window->show();
        // Shown and then hidden, the window has a place but is not visible, so the screen's middle
        // is expected.
        window->hide();
        break;
    case Asker::InTheCorner:
        // The 320x200 window starts 100 by 60 pixels short of the bottom-right corner, so a box
        // centred on it would run off the screen.
        window->move(area.bottomRight() - QPoint(100, 60));
        window->show();
        break;
    case Asker::Nobody:
        parent = nullptr;
        break;
    }

    platform::QtDialogs dialogs;
    const QRect box = frameOfDialogShownBy([&] {
        if (c.inputBox)
            dialogs.inputBox(parent, QStringLiteral("Name:"), QStringLiteral("Title"), QString());
        else
            dialogs.message(parent, QStringLiteral("Something to say.\r\n\r\nAnd more.\r\n"),
                            platform::Icon::Information, platform::Buttons::Ok, QStringLiteral("Title"));
    });

    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(area.contains(box)) << box.x() << "," << box.y();
    const bool overTheWindow = c.asker == Asker::Shown || c.asker == Asker::ChildOfShown;
    const QPoint middle = overTheWindow ? window->frameGeometry().center() : area.center();
    if (c.asker != Asker::InTheCorner) {
        // Two pixels of slack allow for halving odd widths and heights when taking centres.
        EXPECT_LE((box.center() - middle).manhattanLength(), 2)
            << "box centre " << box.center().x() << "," << box.center().y() << " wanted " << middle.x() << ","
            << middle.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, QtDialogsPlaceTest, ::testing::ValuesIn(BoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
