// Every window's controls lie inside it, at its default size and at the sizes it can be given,
// the green frames round the windows are as wide as designed, and every window that keeps its
// place opens with its title bar on a screen.

#include "shell/StartupFixture.h"

#include "moods/FrmVibrasort.h"
#include "players/cd/FrmCDPlayer.h"
#include "players/video/FrmVideoPlayer.h"
#include "playlists/FrmAMPlaylist.h"
#include "playlists/FrmAddPB.h"
#include "playlists/FrmModifiyBookmarks.h"
#include "playlists/FrmQuickSongSelect.h"
#include "playlists/FrmSongQueue.h"
#include "library/FrmMediaLibrary.h"
#include "runtime/Conversions.h"
#include "runtime/Look.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCheckForUpdates.h"
#include "shell/FrmMusicPopUpBox.h"
#include "shell/FrmPreferences.h"
#include "shell/FrmTQSA.h"
#include "shell/FrmUpdatesFound.h"
#include "shell/WindowOpeners.h"
#include "tags/FrmID3Editor.h"
#include "tags/FrmMassID3TagEditor.h"
#include "tags/FrmRename.h"
#include "tags/FrmSelectPlaylist.h"
#include "tools/FrmCreateDir.h"
#include "tools/FrmCrop.h"
#include "tools/FrmExtendedArtistInfo.h"
#include "tools/FrmGenerateHTML.h"
#include "tools/FrmJumpToSong.h"
#include "tools/FrmMiniBrowser.h"
#include "tools/FrmOrganiseMusic.h"
#include "tools/FrmPlaylistBuild.h"
#include "tools/FrmTotalPlayTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <functional>
#include <optional>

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

// The caption of a label or button that does not fit it: a label's text wider than the label
// (word-wrapping and eliding labels excepted) or a button narrower than it asks for, by more
// than a few pixels of style slack.
std::optional<QString> cutCaption(const QWidget& w)
{
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->wordWrap() || label->hasScaledContents() || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
            dynamic_cast<const rt::ElidingLabel*>(label))
            return std::nullopt;
        const QString text = QString(label->text()).remove(u'&');
        const int wanted = label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() + 2 * label->frameWidth();
        if (wanted > label->width())
            return QStringLiteral(" shows \"%1\" %2 pixels wide").arg(text).arg(wanted);
        return std::nullopt;
    }
    // A push button's own size hint holds a style minimum of 80 pixels: measure the caption
    // with the button's margins instead.
    int wanted = 0;
    if (auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (button->text().isEmpty())
            return std::nullopt;
        const QStyle* style = button->style();
        wanted = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
                 (button->icon().isNull() ? 0 : button->iconSize().width() + 4) +
                 style->pixelMetric(QStyle::PM_ButtonMargin) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    } else if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        wanted = w.sizeHint().width();
    }
    if (wanted > w.width() + 4)
        return QStringLiteral(" wants %1 pixels").arg(wanted);
    return std::nullopt;
}

// Every shown control that lies partly outside its parent, every caption cut off, and every
// picture button whose picture is larger than the button, one line each.
std::string controlsOutside(QWidget& window)
{
    QStringList faults;
    std::function<void(QWidget&)> walk = [&](QWidget& parent) {
        for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || child->isHidden())
                continue;
            if (!isDecoration(*child) && !parent.rect().contains(child->geometry()))
                faults << describe(*child) + QStringLiteral(" outside ") + describe(parent);
            if (const auto cut = cutCaption(*child))
                faults << describe(*child) + *cut;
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

// A sizable window at its default size, its smallest, twice its default and smaller than allowed.
void walkSizes(QWidget& window, const QSize& defaultSize, const char* what)
{
    for (const QSize size : {defaultSize, window.minimumSize(), defaultSize * 2, QSize(1, 1)}) {
        SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(QLatin1String(what)).arg(size.width()).arg(size.height())
                         .toStdString());
        window.resize(size);
        EXPECT_EQ(controlsOutside(window), "");
    }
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
    walkSizes(p, defaultSize, "playlist, bars shown");
    // Both bars closed with their close boxes.
    p.closeBoxUp(*p.Image21, rt::ButtonLeft);
    p.closeBoxUp(*p.Image8, rt::ButtonLeft);
    walkSizes(p, defaultSize, "playlist, bars closed");

    auto* queue = new FrmSongQueue();
    queue->show();
    walkSizes(*queue, queue->size(), "song queue");
    queue->close();

    auto* moods = new FrmVibrasort();
    moods->show();
    const QSize moodsDefault = moods->size();
    walkSizes(*moods, moodsDefault, "mood window, genre mode");
    moods->mnuShowMoodTypesClick();
    walkSizes(*moods, moodsDefault, "mood window, mood mode");
    moods->close();

    // The video window with its picture shown, as while a clip plays, with and without the player
    // section, and the section shown again in the smallest window without it.
    auto* video = new FrmVideoPlayer();
    video->show();
    video->videoArea->show();
    const QSize videoDefault = video->size();
    walkSizes(*video, videoDefault, "video window, player section shown");
    video->mnuShowMainPlayerSectionClick();
    walkSizes(*video, videoDefault, "video window, player section hidden");
    video->mnuShowMainPlayerSectionClick();
    EXPECT_EQ(controlsOutside(*video), "");
    video->close();

    auto* library = new FrmMediaLibrary();
    library->show();
    const QSize libraryDefault = library->size();
    walkSizes(*library, libraryDefault, "media library, tag view");
    library->mnuShowNormalPlaylistClick();
    walkSizes(*library, libraryDefault, "media library, file-name view");
    library->close();

    auto* massEditor = new FrmMassID3TagEditor();
    massEditor->show();
    walkSizes(*massEditor, massEditor->size(), "mass tag editor");

    auto* browser = new FrmMiniBrowser();
    browser->show();
    walkSizes(*browser, browser->size(), "mini browser");
    browser->close();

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
    FrmID3Editor songTags;
    FrmRename rename;
    FrmSelectPlaylist selectPlaylist(*massEditor);
    FrmGenerateHTML html;
    FrmTotalPlayTime playTime(QStringLiteral("FrmMainWindow"));
    FrmJumpToSong jump;
    FrmCrop crop;
    FrmExtendedArtistInfo artistInfo(QStringLiteral("FrmMainWindow"));
    FrmOrganiseMusic organise;
    FrmPlaylistBuild creator;
    FrmCreateDir createDir(creator);
    for (QWidget* form : std::initializer_list<QWidget*>{
             &popUp, &playlistName, &bookmarks, &bookmark, &quickSongs, &cdPlayer, &about, &preferences,
             &updateCheck, &updatesFound, &keeper, &songTags, &rename, &selectPlaylist, &html, &playTime, &jump,
             &crop, &artistInfo, &organise, &creator, &createDir}) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        EXPECT_EQ(controlsOutside(*form), "");
        form->hide();
    }
    // Each page of the preferences.
    preferences.show();
    for (auto [page, label] : {std::pair{preferences.picGeneral, preferences.Label7},
                               {preferences.picPlayback, preferences.Label8},
                               {preferences.picAdvanced, preferences.Label9},
                               {preferences.picAssociations, preferences.Label10}}) {
        SCOPED_TRACE(page->objectName().toStdString());
        preferences.Load_P_Section(page, label);
        EXPECT_EQ(controlsOutside(preferences), "");
    }
    massEditor->close();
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
    auto* moods = new FrmVibrasort();
    moods->show();
    const std::pair<const char*, QWidget*> frames[] = {
        {"main window", main().centralWidget()->findChild<QFrame*>(QStringLiteral("Shape1"))},
        {"playlist window", playlist().shpBorder},
        {"song queue", queue->Shape1},
        {"song pop-up", popUp.Shape1},
        {"CD player", cdPlayer.Shape1},
        {"mood window", moods->Shape1},
    };
    for (const auto& [window, shape] : frames) {
        SCOPED_TRACE(window);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(frameWidths(*shape), (std::array<int, 4>{10, 10, 10, 10}));
    }
    queue->close();
    moods->close();
}

// Every window that keeps the place of its outer frame, by its keys in "WindowSettings"; the
// windows of fixed size keep no size.
struct PlacedWindow {
    const char* window;
    const char* left;
    const char* top;
    const char* width = nullptr;
    const char* height = nullptr;
};
const PlacedWindow PlacedWindows[] = {
    {"FrmMainWindow", "MainWindow_Left", "MainWindow_Top"},
    {"FrmPlaylist", "PlaylistWindow_Left", "PlaylistWindow_Top", "PlaylistWindow_Width", "PlaylistWindow_Height"},
    {"FrmSongQueue", "SongQueueWindow_Left", "SongQueueWindow_Top", "SongQueueWindow_Width", "SongQueueWindow_Height"},
    {"FrmMediaLibrary", "MediaLibraryWindow_Left", "MediaLibraryWindow_Top", "MediaLibraryWindow_Width",
     "MediaLibraryWindow_Height"},
    {"FrmVibrasort", "VibrasortWindow_Left", "VibrasortWindow_Top", "VibrasortWindow_Width", "VibrasortWindow_Height"},
    {"FrmCDPlayer", "CDPlayerWindow_Left", "CDPlayerWindow_Top"},
    {"FrmMassID3TagEditor", "MassTagEditorWindow_Left", "MassTagEditorWindow_Top", "MassTagEditorWindow_Width",
     "MassTagEditorWindow_Height"},
    {"FrmVideoPlayer", "VideoPlayerWindow_Left", "VideoPlayerWindow_Top", "VideoPlayerWindow_Width",
     "VideoPlayerWindow_Height"},
    {"FrmMiniBrowser", "MiniBrowserWindow_Left", "MiniBrowserWindow_Top", "MiniBrowserWindow_Width",
     "MiniBrowserWindow_Height"},
};

// A stored place (twips) with its title bar on the screen is kept exactly; one with its title bar off
// every screen or partly above it (edited by hand, or left by a screen that is gone) opens on the
// screen and is saved there. The main window has no title bar: its menu bar must show. A stored
// size whose frame is larger than the screen's area (a laptop taken from a large monitor) is made
// to fit it, its side put at the screen's edge, and saved as it shows; a size that fits is kept
// exactly. The windows of fixed size keep theirs. Rows without a width or height open the windows
// at their default sizes, the media library's below the smallest its layout allows.
TEST_F(WindowLayoutTest, EveryWindowThatKeepsItsPlaceOpensWithItsTitleBarOnAScreen)
{
    constexpr int Fits = -1;  // the largest inside whose frame fits the screen's area
    struct Place {
        const char* name;
        int left;
        int top;
        bool kept;      // by the windows with a title bar
        bool mainKept;  // by the main window, whose menu bar's captions begin at its left edge
        int width = 0;  // twips; 0: none stored
        int height = 0;
    };
    const Place places[] = {
        {"on the screen", 1500, 1200, true, true},
        {"far to the left", -50000, 1500, false, false},
        {"far to the right and below", 400000, 400000, false, false},
        {"title bar above the screen", 1500, -3000, false, false},
        {"a little above and left", -300, -300, false, false},
        {"a little above", 1500, -300, false, false},
        {"at the top edge", 1500, 0, true, true},
        {"a little left", -300, 1500, true, false},
        {"far above and left", -50000, -50000, false, false},
        {"wider than the screen", 300, 300, true, true, 30000, 9000},
        {"taller than the screen", 300, 300, true, true, 10800, 30000},
        {"larger than the screen", 300, 300, true, true, 30000, 30000},
        {"as large as the screen", 0, 0, true, true, Fits, Fits},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget probe;  // framed as the windows are
    probe.winId();
    const QSize room = area.size().shrunkBy(rt::frameMargins(probe));
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QSize asked = place.width == Fits ? room : rt::twipsSize(place.width, place.height);
        for (const PlacedWindow& w : PlacedWindows) {
            set(QStringLiteral("WindowSettings"), QString::fromLatin1(w.left), QString::number(place.left));
            set(QStringLiteral("WindowSettings"), QString::fromLatin1(w.top), QString::number(place.top));
            if (w.width && place.width != 0) {
                set(QStringLiteral("WindowSettings"), QString::fromLatin1(w.width),
                    QString::number(rt::pixelsToTwips(asked.width())));
                set(QStringLiteral("WindowSettings"), QString::fromLatin1(w.height),
                    QString::number(rt::pixelsToTwips(asked.height())));
            }
        }
        ASSERT_TRUE(start());
        struct Shown {
            const PlacedWindow* w;
            QRect frame;
            QSize size;
        };
        std::vector<Shown> frames;
        for (const PlacedWindow& w : PlacedWindows) {
            SCOPED_TRACE(w.window);
            const QString name = QString::fromLatin1(w.window);
            QWidget* window = app::windows().window(name);  // the main and playlist windows: opened at start-up
            if (name == u"FrmSongQueue") {
                window = new FrmSongQueue();
                window->show();
            } else if (!window) {
                window = window_openers::open(name);
            }
            ASSERT_NE(window, nullptr);
            const QRect frame = window->frameGeometry();
            frames.push_back({&w, frame, window->size()});
            if (w.width && place.width != 0) {
                // Each side that fits keeps its size and place; one too large spans the screen's area.
                EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                  << frame.height();
                const QPoint at = rt::twipsPoint(place.left, place.top);
                if (asked.width() <= room.width()) {
                    EXPECT_EQ(window->width(), asked.width());
                    EXPECT_EQ(frame.left(), at.x());
                } else {
                    EXPECT_EQ(frame.width(), area.width());
                }
                if (asked.height() <= room.height()) {
                    EXPECT_EQ(window->height(), asked.height());
                    EXPECT_EQ(frame.top(), at.y());
                } else {
                    EXPECT_EQ(frame.height(), area.height());
                }
                continue;
            }
            const bool frameless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
            if (frameless ? place.mainKept : place.kept) {
                EXPECT_EQ(frame.topLeft(), rt::twipsPoint(place.left, place.top));
                continue;
            }
            // The top edge of the title bar lies on the screen, as far across as the screen is wide; the
            // main window, without a title bar, shows its whole menu bar.
            QRect bar(frame.topLeft(), QSize(std::min(frame.width(), area.width()), 1));
            if (frameless) {
                const QMenuBar* menu = main().menuBar();
                bar = QRect(menu->mapToGlobal(QPoint()), QSize(std::min(menu->width(), area.width()), menu->height()));
            }
            EXPECT_TRUE(area.contains(bar)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        }
        // Closed, and then the program ended: each place and size is saved as the window stood.
        for (const Shown& shown : frames) {
            QWidget* window = app::windows().window(QString::fromLatin1(shown.w->window));
            if (window != &main() && window != &playlist())
                window->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main().mnuExitClick();
        for (const Shown& shown : frames) {
            SCOPED_TRACE(shown.w->window);
            const auto saved = [&](const char* key) {
                return stored(QStringLiteral("WindowSettings"), QString::fromLatin1(key));
            };
            EXPECT_EQ(saved(shown.w->left), QString::number(rt::pixelsToTwips(shown.frame.x())));
            EXPECT_EQ(saved(shown.w->top), QString::number(rt::pixelsToTwips(shown.frame.y())));
            if (shown.w->width) {
                EXPECT_EQ(saved(shown.w->width), QString::number(rt::pixelsToTwips(shown.size.width())));
                EXPECT_EQ(saved(shown.w->height), QString::number(rt::pixelsToTwips(shown.size.height())));
            }
        }
        loader.reset();
        FrmSettingsLoader::Unload_Long_Lived_Windows();
    }
}

}  // namespace
