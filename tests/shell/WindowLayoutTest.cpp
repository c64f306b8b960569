// Every window's controls lie inside it, at its default size and at the sizes it can be given,
// and the green frames round the windows are as wide as designed.

#include "shell/StartupFixture.h"

#include "players/cd/FrmCDPlayer.h"
#include "playlists/FrmAMPlaylist.h"
#include "playlists/FrmAddPB.h"
#include "playlists/FrmModifiyBookmarks.h"
#include "playlists/FrmQuickSongSelect.h"
#include "playlists/FrmSongQueue.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCheckForUpdates.h"
#include "shell/FrmMusicPopUpBox.h"
#include "shell/FrmPreferences.h"
#include "shell/FrmTQSA.h"
#include "shell/FrmUpdatesFound.h"

#include <QFrame>
#include <QLabel>
#include <functional>

namespace {

class WindowLayoutTest : public testing_support::StartupEnv {};

// Drawn under the controls and allowed past their parents' edges as designed: the shapes and
// the stretched header backgrounds.
bool isDecoration(const QWidget& w)
{
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return label->hasScaledContents();
    return w.metaObject() == &QFrame::staticMetaObject;
}

QString describe(const QWidget& w)
{
    const QRect r = w.geometry();
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
        .arg(w.objectName(), QString::fromLatin1(w.metaObject()->className()))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Every shown control that lies partly outside its parent, and every picture button whose
// picture is larger than the button, one line each.
std::string controlsOutside(QWidget& window)
{
    QStringList faults;
    std::function<void(QWidget&)> walk = [&](QWidget& parent) {
        for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || child->isHidden())
                continue;
            if (!isDecoration(*child) && !parent.rect().contains(child->geometry()))
                faults << describe(*child) + QStringLiteral(" outside ") + describe(parent);
            if (auto* button = qobject_cast<rt::PictureButton*>(child)) {
                const QSize picture = button->picture().deviceIndependentSize().toSize();
                if (picture.width() > button->width() || picture.height() > button->height())
                    faults << describe(*child) + QStringLiteral(" shows a picture of %1x%2")
                                                     .arg(picture.width())
                                                     .arg(picture.height());
            }
            walk(*child);
        }
    };
    walk(window);
    return faults.join(u'\n').toStdString();
}

// How many green pixels the frame shows from each edge inward, through the middle:
// left, top, right, bottom.
std::array<int, 4> frameWidths(QWidget& shape)
{
    const QImage image = shape.grab().toImage();
    const QColor green = rt::bgr(0x00008000);
    auto run = [&](QPoint from, QPoint step) {
        int n = 0;
        for (QPoint p = from; image.valid(p) && image.pixelColor(p) == green; p += step)
            ++n;
        return n;
    };
    const int w = image.width(), h = image.height();
    return {run({0, h / 2}, {1, 0}), run({w / 2, 0}, {0, 1}), run({w - 1, h / 2}, {-1, 0}),
            run({w / 2, h - 1}, {0, -1})};
}

TEST_F(WindowLayoutTest, EveryControlLiesInsideItsWindowAtEverySizeItCanHave)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(controlsOutside(*loader), "");  // the start-up's own window
    EXPECT_EQ(controlsOutside(main()), "");
    EXPECT_EQ(controlsOutside(other()), "");

    FrmPlaylist& p = playlist();
    ASSERT_TRUE(p.isVisible());
    const QSize defaultSize = p.size();
    for (const bool bars : {true, false}) {
        if (!bars) {
            // Both bars closed with their close boxes.
            p.closeBoxUp(*p.Image21, rt::ButtonLeft);
            p.closeBoxUp(*p.Image8, rt::ButtonLeft);
        }
        for (const QSize size : {defaultSize, p.minimumSize(), defaultSize * 2, QSize(1, 1)}) {
            SCOPED_TRACE(QStringLiteral("playlist %1x%2, bars %3").arg(size.width()).arg(size.height()).arg(bars)
                             .toStdString());
            p.resize(size);
            EXPECT_EQ(controlsOutside(p), "");
        }
    }

    auto* queue = new FrmSongQueue();
    queue->show();
    for (const QSize size : {queue->size(), queue->minimumSize(), queue->size() * 2, QSize(1, 1)}) {
        SCOPED_TRACE(QStringLiteral("song queue %1x%2").arg(size.width()).arg(size.height()).toStdString());
        queue->resize(size);
        EXPECT_EQ(controlsOutside(*queue), "");
    }
    queue->close();

    // The windows of a fixed size, the dialogs and the hidden forms.
    FrmMusicPopUpBox popUp;
    FrmAddPB playlistName;
    FrmModifiyBookmarks bookmarks;
    FrmAMPlaylist bookmark(bookmarks);
    FrmQuickSongSelect quickSongs;
    FrmCDPlayer cdPlayer;
    FrmAbout about;
    FrmPreferences preferences;
    FrmCheckForUpdates updateCheck;
    FrmUpdatesFound updatesFound;
    FrmTQSA keeper;
    for (QWidget* form : std::initializer_list<QWidget*>{&popUp, &playlistName, &bookmarks, &bookmark, &quickSongs,
                                                         &cdPlayer, &about, &preferences, &updateCheck,
                                                         &updatesFound, &keeper}) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        EXPECT_EQ(controlsOutside(*form), "");
        form->hide();
    }
}

TEST_F(WindowLayoutTest, TheGreenFramesAreTenPixelsWide)
{
    ASSERT_TRUE(start());
    auto* queue = new FrmSongQueue();
    queue->show();
    FrmMusicPopUpBox popUp;
    popUp.show();
    FrmCDPlayer cdPlayer;
    cdPlayer.show();
    const std::pair<const char*, QWidget*> frames[] = {
        {"main window", main().centralWidget()->findChild<QFrame*>(QStringLiteral("Shape1"))},
        {"playlist window", playlist().shpBorder},
        {"song queue", queue->Shape1},
        {"song pop-up", popUp.Shape1},
        {"CD player", cdPlayer.Shape1},
    };
    for (const auto& [window, shape] : frames) {
        SCOPED_TRACE(window);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(frameWidths(*shape), (std::array<int, 4>{10, 10, 10, 10}));
    }
    queue->close();
}

}  // namespace
