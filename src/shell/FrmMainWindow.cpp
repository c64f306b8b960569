/*
 * Builds the frameless main window: a black body of fixed design size with a green border. Inside
 * it, Picture7 holds the titled information rows, sliders and transport buttons, and Picture4
 * inside Picture7 holds a column of tool buttons. The constructor also makes the menus, the media
 * control when the services offer a factory, and three timers that it does not start, then binds
 * the command groups. eventFilter serves the now-playing label and both panels: right presses
 * report panelRightClicked, and a left drag on Picture7 moves the window, with panelDrag_ tracking
 * the drag until the release.
 */
#include "shell/FrmMainWindow.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/TagLooks.h"
#include "platform/MediaControl.h"
#include "platform/SystemMove.h"
#include "common/controls/US_CustomPanel.h"
#include "common/controls/US_wScrollbar.h"
#include "common/controls/ControlPictures.h"
#include "runtime/Look.h"
#include "runtime/Conversions.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmImages.h"
#include "shell/HelpCommands.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace {

constexpr std::uint32_t Green = 0x00008000;
constexpr int FrameLineWidth = 10;  // pixels
constexpr std::uint32_t TitleGreen = 0x0000C000;
constexpr std::uint32_t NowPlayingGreen = 0x0000FF00;
constexpr std::uint32_t LightGrey = 0x00E0E0E0;

using rt::makeLabel;

void setBlackBackground(QWidget* widget)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, Qt::black);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

}  // namespace

FrmMainWindow::FrmMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMainWindow"));
    setWindowTitle(QStringLiteral("Tonequill"));
    // Without the desktop's frame there is no title bar to drag, so eventFilter lets a drag on
    // Picture7 move the window instead.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setWindowIcon(QIcon(FrmImages::picture(QStringLiteral("tonequill"))));

    menus_ = std::make_unique<rt::MenuSet>(this, menuTable(), menuBar());
    bindQuickSongAndBookmarkCommands();

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("FormBody"));
    body->setFixedSize(rt::twipsSize(DesignWidth, DesignHeight));
    setBlackBackground(body);
    // The green frame round the whole form.
    rt::makeBorder(body, FrameLineWidth);
    setCentralWidget(body);

    Picture7 = new QWidget(body);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    Picture7->setGeometry(rt::twipsRect(70, 70, 6450, 2700));
    setBlackBackground(Picture7);
    buildPanel();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(150);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(Timer3Ms);
    tmrSongMover = new QTimer(this);
    tmrSongMover->setObjectName(QStringLiteral("tmrSongMover"));
    tmrSongMover->setInterval(50);

    lblBandName = new QLabel(this);
    lblBandName->setObjectName(QStringLiteral("lblBandName"));
    lblBandName->hide();
    lblSongTitle = new QLabel(this);
    lblSongTitle->setObjectName(QStringLiteral("lblSongTitle"));
    lblSongTitle->hide();

    // Without a factory, player_ stays empty, App_Player1 stays null and the player connections
    // below are skipped. When there is one, App_Player1 points into player_, which owns it.
    if (app::services().makeMediaControl) {
        player_ = app::services().makeMediaControl();
        App_Player1 = player_.get();
    }
    // The player's own look at a song it loads brings the song's tag; a click or the tick asks
    // for one. Either way the labels show the song once the tag is kept.
    if (App_Player1) {
        // Every look the player reports goes to the tag cache, and the lambda keeps the path in
        // playerLooked_ only when lastBytes is set. The cache's looked signal is connected whether
        // or not there is a player.
        connect(App_Player1, &platform::MediaControl::fileLooked, &tagcache::looks(), &tagcache::TagLooks::land);
        connect(App_Player1, &platform::MediaControl::fileLooked, this, [this](const platform::FileLook& look) {
            if (look.lastBytes)
                playerLooked_ = look.path;
        });
    }
    connect(&tagcache::looks(), &tagcache::TagLooks::looked, this, &FrmMainWindow::tagLooked);

    // SetFixedSize holds the window at its layout's size hint, so with the body of fixed size the
    // user cannot resize the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    app::windows().add(objectName(), this);
    bindPlaybackCommands();
    bindShellCommands();
    bindPlaylistFileCommands();
    bindPlaylistEditing();
    bindOrganiseCommands();
    bindTagCommands();
    bindToolCommands();
    help_commands::Bind(*menus_, *this, QStringLiteral("mnuAboutWindows2"));
}

FrmMainWindow::~FrmMainWindow() = default;

void FrmMainWindow::buildPanel()
{
    static const char* const Titles[] = {"Playing:", "Artist:", "Title:", "Album:", "Year:",
                                         "Volume/Balance:", "Track Length:", "Current Position:"};
    // Rows are 195 twips (13 pixels) apart, starting at 90: row 1 is at 90 and row 8 at 1455. This
    // loop leaves index 0 of lblTitles unset.
    for (int i = 1; i <= 8; ++i) {
        lblTitles[i] = makeLabel(Picture7, QStringLiteral("lblTitles%1").arg(i), QString::fromLatin1(Titles[i - 1]),
                                 120, 90 + 195 * (i - 1), TitleGreen, true);
    }

    US_CustomPanel2 = new US_CustomPanel(Picture7);
    US_CustomPanel2->setObjectName(QStringLiteral("US_CustomPanel2"));
    US_CustomPanel2->setGeometry(rt::twipsRect(2160, 90, 3495, 195));
    US_CustomPanel2->setBackColor(Qt::black);
    US_CustomPanel2->setBorderVisible(false);
    US_CustomPanel2->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    lblCurrentlyPlaying = makeLabel(US_CustomPanel2, QStringLiteral("lblCurrentlyPlaying"),
                                    QStringLiteral("Not Playing"), 0, 0, NowPlayingGreen);
    lblCurrentlyPlaying->setToolTip(QStringLiteral("Click For Menu"));
    lblCurrentlyPlaying->setCursor(Qt::PointingHandCursor);

    // These labels are placed by row, not by name. Label3 sits on the Artist row (285), Label2 on
    // Title (480), Label4 on Album, Label5 on Year, Label9 on Track Length and Label10 on Current
    // Position. Each is later widened to 3600 twips (240 pixels), so it ends at 5760 twips.
    Label3 = makeLabel(Picture7, QStringLiteral("Label3"), QStringLiteral("Informaton"), 2160, 285, LightGrey);
    Label2 = makeLabel(Picture7, QStringLiteral("Label2"), QStringLiteral("Informaton"), 2160, 480, LightGrey);
    Label4 = makeLabel(Picture7, QStringLiteral("Label4"), QStringLiteral("Informaton"), 2160, 675, LightGrey);
    Label5 = makeLabel(Picture7, QStringLiteral("Label5"), QStringLiteral("Informaton"), 2160, 870, LightGrey);
    lblVolume = makeLabel(Picture7, QStringLiteral("lblVolume"), QStringLiteral("100"), 2160, 1065, 0x00FFFFFF);
    Label6 = makeLabel(Picture7, QStringLiteral("Label6"), QStringLiteral("%"), 2520, 1065, 0x00FFFFFF);
    lblBalance = makeLabel(Picture7, QStringLiteral("lblBalance"), QStringLiteral("100"), 3720, 1065, 0x00FFFFFF);
    Label7 = makeLabel(Picture7, QStringLiteral("Label7"), QStringLiteral("%"), 4080, 1065, 0x00FFFFFF);
    Label9 = makeLabel(Picture7, QStringLiteral("Label9"), QStringLiteral("Informaton"), 2160, 1260, LightGrey);
    Label10 = makeLabel(Picture7, QStringLiteral("Label10"), QStringLiteral("Informaton"), 2160, 1455, LightGrey);
    // The song texts run up to the tool-button column, whatever their length.
    for (QLabel* info : {Label2, Label3, Label4, Label5, Label9, Label10})
        info->resize(rt::twipsToPixels(5760 - 2160), info->height());

    auto makeSlider = [this](const QString& name, double left, double top, double width, bool tall) {
        return controls::makePlayerSlider(Picture7, name, left, top, width, tall);
    };
    // The volume and balance sliders follow their "%" labels on the Volume/Balance row. The tall
    // position slider lies below the last title row.
    pgbVolumeSlider = makeSlider(QStringLiteral("pgbVolumeSlider"), 2760, 1095, 735, false);
    pgbBalanceSlider = makeSlider(QStringLiteral("pgbBalanceSlider"), 4320, 1095, 735, false);
    pgbPositionSlider = makeSlider(QStringLiteral("pgbPositionSlider"), 2160, 1785, 4170, true);

    // It starts 120 twips left of the panel and is 6615 wide, so it ends at 6495, past the
    // 6450-twip panel on both sides; the panel clips it to a line across its full width.
    Shape2 = rt::makeShape(Picture7, QStringLiteral("Shape2"), rt::twipsRect(-120, 2115, 6615, 90), Green, 1, true);

    imgPrevoiusTrack = makeButton(Picture7, QStringLiteral("imgPrevoiusTrack"), 45, 2235, 510, 435, QStringLiteral("Previous Track"));
    imgPlay = makeButton(Picture7, QStringLiteral("imgPlay"), 720, 2235, 510, 435, QStringLiteral("Play"));
    imgStop = makeButton(Picture7, QStringLiteral("imgStop"), 1320, 2235, 510, 435, QStringLiteral("Stop"));
    imgPause = makeButton(Picture7, QStringLiteral("imgPause"), 1920, 2235, 510, 435, QStringLiteral("Pause"));
    imgNextTrack = makeButton(Picture7, QStringLiteral("imgNextTrack"), 2595, 2235, 510, 435, QStringLiteral("Next Track"));
    imgAddFiles = makeButton(Picture7, QStringLiteral("imgAddFiles"), 3360, 2235, 510, 435, QStringLiteral("Add Files To Playlist"));
    imgClearPLaylist = makeButton(Picture7, QStringLiteral("imgClearPLaylist"), 3960, 2235, 510, 435, QStringLiteral("Clear The Playlist"));

    // Each button gets the picture named with "2" appended first and the plain name second. The
    // names need not match the members: imgAddFiles uses imgEject, and imgClearPLaylist uses
    // imgClear.
    const std::pair<rt::PictureButton*, const char*> transport[] = {
        {imgPrevoiusTrack, "imgBackTrack"}, {imgPlay, "imgPlay"}, {imgStop, "imgStop"}, {imgPause, "imgPause"},
        {imgNextTrack, "imgForwardTrack"}, {imgAddFiles, "imgEject"}, {imgClearPLaylist, "imgClear"}};
    for (const auto& [button, picture] : transport) {
        const QString name = QString::fromLatin1(picture);
        button->setPictures(FrmImages::picture(name + u'2'), FrmImages::picture(name));
    }

    Picture4 = new QWidget(Picture7);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    // Picture4 is watched on its own, so a right press there also reports panelRightClicked. Its
    // left presses pass on and start no drag.
    Picture4->setGeometry(rt::twipsRect(5860, 120, 470, 1460));
    setBlackBackground(Picture4);
    Picture4->installEventFilter(this);
    const std::tuple<rt::PictureButton**, const char*, const char*, const char*> tools[] = {
        {&Image14, "Image14", "Media Library", "imgML"},
        {&Image15, "Image15", "Vibrasort", "imgVS"},
        {&Image16, "Image16", "Mini-Browser", "imgMB"},
        {&Image22, "Image22", "Mass ID3 Tag Editor", "imgME"},
        {&Image23, "Image23", "Video Player", "imgVP"}};
    // The buttons are 255 twips high and 300 apart, so the fifth runs from 1200 to 1455, inside
    // Picture4's 1460. Tool buttons also take a third picture, named with "3".
    int top = 0;
    for (const auto& [member, name, tip, picture] : tools) {
        *member = makeButton(Picture4, QString::fromLatin1(name), 0, top, 465, 255, QString::fromLatin1(tip));
        const QString base = QString::fromLatin1(picture);
        (*member)->setPictures(FrmImages::picture(base + u'2'), FrmImages::picture(base), FrmImages::picture(base + u'3'));
        top += 300;
    }

    Picture7->installEventFilter(this);
}

rt::PictureButton* FrmMainWindow::makeButton(QWidget* parent, const QString& name, double left, double top,
                                             double width, double height, const QString& toolTip)
{
    auto* button = new rt::PictureButton(parent);
    button->setObjectName(name);
    button->setGeometry(rt::twipsRect(left, top, width, height));
    button->setToolTip(toolTip);
    return button;
}

bool FrmMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Double-clicks and releases are swallowed as well, so no mouse event of the label gets past
    // this filter; other events pass on.
    if (watched == lblCurrentlyPlaying) {
        // The label's presses stop here, as the panel around it keeps its own (no window drag,
        // no menu of the panel behind).
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            lblCurrentlyPlayingMouseDown(rt::buttonNumber(static_cast<QMouseEvent*>(event)->button()));
            return true;
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return QMainWindow::eventFilter(watched, event);
        }
    }
    if (watched != Picture7 && watched != Picture4)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A right press on either panel reports the global position and stops here. A left press
        // on Picture4, and any middle press, go on to the base class.
        if (me->button() == Qt::RightButton) {
            emit panelRightClicked(me->globalPosition().toPoint());
            return true;
        }
        if (me->button() == Qt::LeftButton && watched == Picture7) {
            // The window has no frame: dragging its panel moves it. The move starts once the
            // pointer has moved a drag's distance with the button held, so a click alone never
            // starts one.
            panelDrag_ = PanelDrag::Pressed;
            pressPoint_ = me->globalPosition().toPoint();
            // The offset keeps the same spot of the window under the pointer. A press at (500,
            // 300) on a frame at (400, 200) gives (100, 100), and the pointer at (520, 310) then
            // puts the frame at (420, 210).
            dragOffset_ = pressPoint_ - frameGeometry().topLeft();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint at = me->globalPosition().toPoint();
        if (panelDrag_ == PanelDrag::Pressed) {
            // Moves shorter than the drag distance, counted as |dx| + |dy| from the press point,
            // are swallowed without moving the window.
            if ((at - pressPoint_).manhattanLength() < QApplication::startDragDistance())
                return true;
            // The window catches up with the pointer, then the window manager's own move takes
            // over where it offers one.
            move(at - dragOffset_);
            // If startSystemMove reports success, the window manager handles the rest of the drag.
            // Otherwise the state becomes Moving, and this filter moves the window on each later
            // move event.
            if (windowHandle() && platform::startSystemMove(*windowHandle())) {
                panelDrag_ = PanelDrag::SystemMove;
                return true;
            }
            panelDrag_ = PanelDrag::Moving;
        }
        if (panelDrag_ == PanelDrag::Moving) {
            move(at - dragOffset_);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // A release with no drag goes on to the base class. A press that never moved far enough is
        // also reset to None here and its release swallowed, so a plain click on the panel does
        // nothing.
        if (panelDrag_ == PanelDrag::None)
            break;
        // The release reached this window, not the window manager: its move, if it took one
        // over too late, ends here.
        if (panelDrag_ == PanelDrag::SystemMove && windowHandle())
            platform::cancelSystemMove(*windowHandle());
        panelDrag_ = PanelDrag::None;
        return true;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
