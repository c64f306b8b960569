// The video window's frame: its controls and their places in twips, load, the resize layout,
// the main player section, the saved place and unload.

#include "players/video/FrmVideoPlayer.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/controls/ControlPictures.h"
#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "common/modMP3Details.h"
#include "playlists/modBookmarks.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Look.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"
#include "shell/StoredSettings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Colours as numbers the rt helpers take; makeList passes BrightGreen through rt::bgr before it
// goes into a palette, and makeBar passes Green straight to rt::fillBackground.
constexpr std::uint32_t Green = 0x00008000;
constexpr std::uint32_t HeadingGreen = 0x0000C000;
constexpr std::uint32_t BrightGreen = 0x0000FF00;
constexpr std::uint32_t LightGrey = 0x00E0E0E0;
constexpr std::uint32_t White = 0x00FFFFFF;

// Twips of a widget's place, as the layout reads and writes them.
int leftOf(const QWidget* w) { return rt::pixelsToTwips(w->x()); }
// Each reads the widget's pixel place or size and converts it, so the layout in Form_Resize
// computes in twips and rounds through pixels on every read and write.
int topOf(const QWidget* w) { return rt::pixelsToTwips(w->y()); }
int widthOf(const QWidget* w) { return rt::pixelsToTwips(w->width()); }
int heightOf(const QWidget* w) { return rt::pixelsToTwips(w->height()); }

// A layout step that cannot be done (a negative size in a very small window) is left out.
void setWidth(QWidget* w, double twips)
{
    // Form_Resize subtracts margins and offsets from the client or panel size, which can go
    // negative: a panel 2000 twips wide gives List2 (left 2470) a width of 2000 - 2470 - 40 =
    // -510, so List2 keeps its old width.
    if (w && twips >= 0)
        w->resize(rt::twipsToPixels(twips), w->height());
}
void setHeight(QWidget* w, double twips)
{
    if (w && twips >= 0)
        w->resize(w->width(), rt::twipsToPixels(twips));
}
// Only the top changes; the pixel x stays, and a negative top is not refused here.
void setTop(QWidget* w, double twips)
{
    if (w)
        w->move(w->x(), rt::twipsToPixels(twips));
}

// A Green-filled frame placed in twips inside parent, used for the panel's rules and the
// separator; Form_Resize later stretches the widths of the rules and the height of the separator.
QFrame* makeBar(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    rt::fillBackground(bar, Green);
    bar->setGeometry(rt::twipsRect(left, top, width, height));
    return bar;
}

// A list with black base and bright green text, placed in twips; the three playlists all come from
// here.
rt::ListBox* makeList(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, rt::bgr(BrightGreen));
    list->setPalette(palette);
    list->setGeometry(rt::twipsRect(left, top, width, height));
    return list;
}

// Options read during load come from the keys::Settings section with a text fallback; the window's
// place and size come instead from keys::WindowSettings through shell::storedNumber.
QString setting(const QString& key, const QString& fallback)
{
    return app::settings().get(keys::Settings, key, fallback);
}

}  // namespace

// Builds, in order, the menu frame and client, the media control and its video area, the child
// controls, the bindings and the two timers, then registers the window and runs Form_Load last,
// once all controls and menus exist.
FrmVideoPlayer::FrmVideoPlayer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmVideoPlayer"));
    setWindowTitle(QStringLiteral("Video Player - Tonequill"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    const rt::MenuBarFrame frame = rt::makeMenuBarFrame(this);
    menuBar = frame.menuBar;
    menus_ = std::make_unique<rt::MenuSet>(this, menuTable(), menuBar);
    client = frame.client;
    // Minimum client height is the shown panel plus the video margins, 4095 + 240 = 4335 twips;
    // showMainPlayerSection resets it when the section is hidden or shown.
    client->setMinimumSize(rt::twipsSize(MinimumClientWidth, PanelHeightShown + VideoMargins));
    rt::fillBackground(client, 0);
    // A starting size only; Form_Load later resizes the whole window from the stored width and
    // height.
    client->resize(rt::twipsSize(7785, 7140));
    client->installEventFilter(this);

    // The window's own control; its picture is the video area.
    std::unique_ptr<platform::MediaControl> control = app::services().makeMediaControl
        ? app::services().makeMediaControl()
        : nullptr;
    // The service may offer no factory or return nothing; App_Player1 then stays null, and every
    // use in this file checks it first.
    if (control) {
        // The unique_ptr gives up ownership and the window becomes the parent, so the control is
        // destroyed with the window.
        App_Player1 = control.release();
        App_Player1->setParent(this);
        App_Player1->setObjectName(QStringLiteral("App_Player1"));
        // After the end-of-clip handler, refresh runs the ticks once and stops the timers if
        // nothing plays any more.
        connect(App_Player1, &platform::MediaControl::endOfMedia, this, [this](int) {
            App_Player1EndOfStream();
            refresh();
        });
        videoArea = App_Player1->videoWidget();
    }
    // Covers both a missing control and a control whose videoWidget returns null.
    if (!videoArea)
        videoArea = new QWidget;  // a control without a picture: a black area in its place
    // Reparented into the client whatever its source, so its geometry is in client coordinates
    // under the menu bar.
    videoArea->setParent(client);
    videoArea->setObjectName(QStringLiteral("videoArea"));
    rt::fillBackground(videoArea, 0);
    // Left and top of 120 twips stay fixed; Form_Resize derives the area's width and height and
    // the panel's top from them.
    videoArea->setGeometry(rt::twipsRect(120, 120, 5535, 3135));

    buildControls();
    bindCommands();
    bindListEvents();

    // Timer1 runs every 500 ms; after a tick, refresh is called only when nothing plays, and
    // refresh then stops both timers, so they outlast playback by at most one tick.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1Tick();
        if (!App_Player1 || App_Player1->playState() != platform::MediaControl::Playing)
            refresh();
    });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Timer2 runs every 50 ms and stops the same way as Timer1 once play has ended.
    Timer2->setInterval(50);
    connect(Timer2, &QTimer::timeout, this, [this] {
        Timer2Tick();
        if (!App_Player1 || App_Player1->playState() != platform::MediaControl::Playing)
            refresh();
    });

    // Registered under its object name before Form_Load runs; Form_Unload removes the entry.
    app::windows().add(objectName(), this);
    Form_Load();
}

FrmVideoPlayer::~FrmVideoPlayer() = default;

// Creates the client's border, the panel label with its children and the hidden balance label; the
// border is raised last so it draws above the panel.
void FrmVideoPlayer::buildControls()
{
    Shape1 = rt::makeBorder(client, 10);

    Picture1 = new QLabel(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rt::fillBackground(Picture1, 0);
    // Placed at top 3000 with the shown panel's height; Form_Resize moves it under the video area
    // and stretches its width.
    Picture1->setGeometry(rt::twipsRect(80, 3000, 6255, PanelHeightShown));
    Picture1->installEventFilter(this);

    // Never shown: its text carries the balance level that Form_Load reads from settings and
    // Form_Unload saves.
    lblBalanceLevel = new QLabel(QStringLiteral("lblBalanceLevel"), client);
    lblBalanceLevel->setObjectName(QStringLiteral("lblBalanceLevel"));
    lblBalanceLevel->setTextFormat(Qt::PlainText);
    lblBalanceLevel->move(rt::twipsPoint(6480, 2760));
    lblBalanceLevel->hide();

    buildPanel();
    Shape1->raise();
}

// Children of the panel, placed in twips relative to it; the rows above the header strips are the
// main player section that showMainPlayerSection hides and shows.
void FrmVideoPlayer::buildPanel()
{
    Shape4 = makeBar(Picture1, QStringLiteral("Shape4"), 0, 0, 5895, 20);
    const char* titles[] = {"Volume Level:", "Video Length:", "Current Position:"};
    const int titleTops[] = {120, 300, 495};
    // Three headings at tops 120, 300 and 495, each with the event filter installed.
    for (int i = 0; i < 3; ++i) {
        lblTitles[i] = rt::makeLabel(Picture1, QStringLiteral("lblTitles(%1)").arg(i), QString::fromLatin1(titles[i]),
                                     120, titleTops[i], HeadingGreen, true);
        lblTitles[i]->installEventFilter(this);
    }
    lblVolume = rt::makeLabel(Picture1, QStringLiteral("lblVolume"), QStringLiteral("100"), 2040, 120, White);
    Label6 = rt::makeLabel(Picture1, QStringLiteral("Label6"), QStringLiteral("Percent"), 2400, 120, White);
    pgbVolumeSlider = controls::makePlayerSlider(Picture1, QStringLiteral("pgbVolumeSlider"), 3240, 150, 735, false);
    Label9 = rt::makeLabel(Picture1, QStringLiteral("Label9"), QStringLiteral("Informaton"), 2040, 300, LightGrey);
    Label10 = rt::makeLabel(Picture1, QStringLiteral("Label10"), QStringLiteral("Informaton"), 2040, 495, LightGrey);
    // Widened to 3000 twips so the longest time text fits without clipping.
    for (QLabel* readOut : {Label9, Label10})
        readOut->resize(rt::twipsToPixels(3000), readOut->height());  // room for the longest time
    for (QLabel* label : {lblVolume, Label6, Label9, Label10})
        label->installEventFilter(this);
    pgbPositionSlider = controls::makePlayerSlider(Picture1, QStringLiteral("pgbPositionSlider"), 2040, 860, 4290, true);
    Shape2 = makeBar(Picture1, QStringLiteral("Shape2"), 0, 1220, 5895, 90);

    // Pointer-to-member table so one loop makes all seven transport and list buttons at top 1340,
    // each 510 by 435 twips, and stores each in its member.
    const struct {
        rt::PictureButton* FrmVideoPlayer::*control;
        const char* name;
        int left;
        const char* toolTip;
    } buttons[] = {
        {&FrmVideoPlayer::Image1, "Image1", 40, "Previous Track"},
        {&FrmVideoPlayer::Image3, "Image3", 720, "Play"},
        {&FrmVideoPlayer::Image4, "Image4", 1320, "Stop"},
        {&FrmVideoPlayer::Image5, "Image5", 1920, "Pause"},
        {&FrmVideoPlayer::Image7, "Image7", 2600, "Next Track"},
        {&FrmVideoPlayer::Image9, "Image9", 3360, "Add Files To Library"},
        {&FrmVideoPlayer::Image10, "Image10", 3960, "Clear The Playlist"},
    };
    for (const auto& b : buttons) {
        auto* button = new rt::PictureButton(Picture1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.toolTip));
        button->setGeometry(rt::twipsRect(b.left, 1340, 510, 435));
        this->*b.control = button;
    }
    Shape3 = makeBar(Picture1, QStringLiteral("Shape3"), 0, 1800, 5775, 90);

    // The green bar between the saved-playlists list and the playlist; Form_Resize sets its height
    // to the panel's remaining height.
    shpSeperator = makeBar(Picture1, QStringLiteral("shpSeperator"), 2160, 2200, 495, 1290);

    // Builds a green header strip 270 twips high at top 1900 holding a scaled background picture
    // and a caption label; the label gets the pointing cursor, tooltip and event filter, so its
    // presses reach the window.
    auto strip = [this](const QString& name, double left, double width, QLabel*& background, const QString& backName,
                        double backWidth, QLabel*& label, const QString& labelName, const QString& caption) {
        auto* box = new QWidget(Picture1);
        box->setObjectName(name);
        rt::fillBackground(box, Green);
        box->setGeometry(rt::twipsRect(left, 1900, width, 270));
        // A header strip has no menu of its own but its label's; a press on it is not the panel's.
        box->setAttribute(Qt::WA_NoMousePropagation);
        background = new QLabel(box);
        background->setObjectName(backName);
        background->setScaledContents(true);
        background->setGeometry(rt::twipsRect(0, 0, backWidth, 270));
        label = rt::makeLabel(box, labelName, caption, 75, 30, 0);
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(QStringLiteral("Click For Menu"));
        label->installEventFilter(this);
        return box;
    };
    // Picture2 heads List3 on the left; Picture5 heads the playlist and its width is recomputed by
    // Form_Resize.
    Picture2 = strip(QStringLiteral("Picture2"), 10, 2440, Image2, QStringLiteral("Image2"), 2450, Label4,
                     QStringLiteral("Label4"), QStringLiteral("Playlists:"));
    Picture5 = strip(QStringLiteral("Picture5"), 2470, 4215, Image19, QStringLiteral("Image19"), 855, Label11,
                     QStringLiteral("Label11"), QStringLiteral("Loaded Playlist:"));

    // List1 and List2 share one place and only one is shown at a time; Form_Resize gives both the
    // same width, while List3 keeps its fixed width.
    List3 = makeList(Picture1, QStringLiteral("List3"), 30, 2200, 2430, 1575);
    List1 = makeList(Picture1, QStringLiteral("List1"), 2470, 2200, 2670, 1575);
    List2 = makeList(Picture1, QStringLiteral("List2"), 2470, 2200, 2790, 1575);
    // List1 starts hidden because short names are shown by default (step 18); both playlist lists
    // accept dropped files.
    List1->hide();
    List1->setAcceptFileDrops(true);
    List2->setAcceptFileDrops(true);
}

// Numbered steps whose order matters: SetIndexForList stays false from step 7 until step 23 while
// lists are filled and indexed, and the main section is applied before the closing Form_Resize
// reads the panel height.
void FrmVideoPlayer::Form_Load()
{
    // 1. Drag state.
    listMouseUp();
    // 2.
    const bool beta = app::program().IsBetaVersion;
    // The bug-report item and its separator show only in a beta build.
    mnu(QStringLiteral("mnuReportABug")).setVisible(beta);
    mnu(QStringLiteral("mnuLineBreakReportABugSection")).setVisible(beta);
    // 3.
    Is_Scanning = false;
    // 4. Key names after the captions.
    const std::pair<const char*, const char*> legends[] = {
        {"mnuPlay", "P"},
        {"mnuStop", "S"},
        {"mnuPause", "U"},
        {"mnuNextTrack", "N"},
        {"mnuPreviousTrack", "V"},
        {"mnuPlayRandom", "M"},
        {"mnuClose", "Alt+F4"},
        {"mnuMoveSelectedDownOne", "Alt+Down"},
        {"mnuMoveSelectedUpOne", "Alt+Up"},
        {"mnuIncreasePlaylistFontsize", "Alt+Right"},
        {"mnuDecreasePlaylistFontsize", "Alt+Left"},
        {"mnuStartFromBeginning", "B"},
        {"mnuEndofPlaylist", "E"},
    };
    for (const auto& [name, key] : legends) {
        rt::MenuItem& item = mnu(QString::fromLatin1(name));
        // Appends a tab and the key name to each caption; Form_Load runs once per window, from the
        // constructor, so each caption gains its key once.
        item.setCaption(item.Caption() + u'\t' + QString::fromLatin1(key));
    }
    // 5. Pictures.
    const std::pair<rt::PictureButton*, const char*> pictures[] = {
        {Image1, "imgBackTrack"}, {Image3, "imgPlay"},  {Image4, "imgStop"},  {Image5, "imgPause"},
        {Image7, "imgForwardTrack"}, {Image9, "imgEject"}, {Image10, "imgClear"},
    };
    for (const auto& [button, picture] : pictures) {
        const QString pressed = QString::fromLatin1(picture);
        // The first picture is the name with "2" appended, e.g. "imgPlay2", the second the plain
        // name, e.g. "imgPlay".
        button->setPictures(FrmImages::picture(pressed + u'2'), FrmImages::picture(pressed));
    }
    Image19->setPixmap(FrmImages::picture(QStringLiteral("imgBackground")));
    Image2->setPixmap(FrmImages::picture(QStringLiteral("imgBackground")));
    // 6.
    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);
    // 7.
    SetIndexForList = false;
    // 8. Volume.
    const QString volume = setting(keys::VideoVolumeLevel, QStringLiteral("50"));
    // A stored volume that holds no number reads as 50.
    lblVolume->setText(rt::leadingNumber(volume) ? volume : QStringLiteral("50"));
    // The figure is sized to its text before placeVolumeCaption moves Label6 after it; the slider
    // takes the figure's number, 50 when it cannot be read.
    lblVolume->adjustSize();
    pgbVolumeSlider->setValue(rt::toInt(lblVolume->text(), 50));
    placeVolumeCaption();
    VolumeSetting();
    // 9. Balance.
    lblBalanceLevel->setText(setting(keys::VideoBalanceLevel, QStringLiteral("50")));
    BalanceSetting();
    // 10. Saved playlists.
    modBookmarks::Load_Bookmark_Names(*List3);
    modBookmarks::joinRefresh(*List3);
    // The last used record defaults to -1; the list is scrolled only when setListIndex accepts the
    // stored index, and AllowBookmarkSelecting is false only while that index is applied.
    const int lastUsed = rt::toInt(setting(keys::LastPlaylistUsed_VPW, QStringLiteral("-1")), -1);
    if (List3->ListCount() > 0) {
        AllowBookmarkSelecting = false;
        if (List3->setListIndex(lastUsed))
            modMP3Details::Scroll_List_To_Selection(*List3);
    }
    AllowBookmarkSelecting = true;
    // 11. and 12. The default video playlist and its short names.
    if (modCodingPlatform::File_Exists(defaultPlaylistPath()))
        modCodingPlatform::Load_List_From_File(defaultPlaylistPath(), *List1);
    if (List1->ListCount() > 0)
        Sort_Short_Filenames();
    // 13. Time option.
    const bool elapsed = setting(keys::ShowTimeElasped_VideoWindow, QStringLiteral("1")) == u"1";
    const bool remaining = setting(keys::ShowTimeRemaining_VideoWindow, QStringLiteral("0")) == u"1";
    const bool showRemaining = !elapsed && remaining;
    mnu(QStringLiteral("mnuTimeElasped")).setChecked(!showRemaining);
    mnu(QStringLiteral("mnuTimeRemaining")).setChecked(showRemaining);
    // 14. Font size of the three lists.
    const int fontSize = rt::toInt(setting(keys::VideoWindowPlaylistFontSize, QStringLiteral("8")), 8);
    for (rt::ListBox* list : {List1, List2, List3})
        list->setFontSize(fontSize > 0 ? fontSize : 8);
    // 15.
    videoArea->hide();
    // 16. and 17.
    if (List1->ListCount() > 0) {
        // The first row is selected in both lists so path and short name stay on the same row;
        // with an empty List1, CurrentSongIndex takes List1's index unchanged.
        List1->setListIndex(0);
        List2->setListIndex(List1->ListIndex());
    }
    CurrentSongIndex = List1->ListIndex();
    // 18. Short names shown.
    mnu(QStringLiteral("mnuShowNormalPlaylist")).setChecked(true);
    List1->hide();
    List2->show();
    // 19.
    Label9->clear();
    Label10->clear();
    // 20. The shared background.
    if (auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther")); other && other->Image1)
        Picture1->setPixmap(other->Image1->pixmap());
    // 21.
    mnu(QStringLiteral("mnuOpenVideoWindowAtStartUp"))
        .setChecked(rt::toInt(setting(keys::OpenVideoPlayerSection, QStringLiteral("0")), 0) != 0);
    // 22. Place and size: the outer frame's place, the window's own size.
    auto stored = [](const QString& key, int fallback) {
        return shell::storedNumber(keys::WindowSettings, key, fallback);
    };
    const double left = stored(keys::VideoPlayerWindow_Left, DefaultLeft);
    const double top = stored(keys::VideoPlayerWindow_Top, DefaultTop);
    const double height = stored(keys::VideoPlayerWindow_Height, DefaultHeight);
    const double width = stored(keys::VideoPlayerWindow_Width, DefaultWidth);
    resize(rt::windowSizeToPixels(width), rt::windowSizeToPixels(height));
    rt::moveFrame(*this, QPoint(rt::windowPlaceToPixels(left), rt::windowPlaceToPixels(top)));
    // 23.
    SetIndexForList = true;
    // 24.
    pgbPositionSlider->setBarVisible(false);
    // 25.
    const bool section = setting(keys::ShowMainPlayerSectionForVideoPlayer, QStringLiteral("1")) == u"1";
    mnu(QStringLiteral("mnuShowMainPlayerSection")).setChecked(section);
    // Applied before Form_Resize, which reads the panel height this sets.
    showMainPlayerSection(section);
    // 26.
    Form_Resize();
    refresh();
}

// Sets the panel to 4095 twips shown or 2190 hidden, raises the client minimum to panel + 240,
// hides or shows the section's controls and moves the strips and lists up or down.
void FrmVideoPlayer::showMainPlayerSection(bool shown)
{
    const int panelHeight = shown ? PanelHeightShown : PanelHeightHidden;
    // A window too small for the panel grows to hold it.
    client->setMinimumSize(rt::twipsSize(MinimumClientWidth, panelHeight + VideoMargins));
    // Activating the layout applies the new minimum at once, so a window too small for the panel
    // grows before the panel's height is set.
    layout()->activate();
    setHeight(Picture1, panelHeight);
    if (shown) {
        if (auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther")); other && other->Image1)
            Picture1->setPixmap(other->Image1->pixmap());
    } else {
        Picture1->setPixmap(QPixmap());
    }
    QWidget* section[] = {Shape4,   lblTitles[0], lblTitles[1],      lblTitles[2], lblVolume, Label6, pgbVolumeSlider,
                          Label9,   Label10,      pgbPositionSlider, Shape2,       Image1,    Image3, Image4,
                          Image5,   Image7,       Image9,            Image10,      Shape3};
    for (QWidget* w : section)
        w->setVisible(shown);
    // Shown: strips at 1900 and lists at 2200 twips, as built. Hidden: strips at 0 and lists just
    // under them, e.g. 270 + 30 = 300 twips.
    const int stripTop = shown ? 1900 : 0;
    setTop(Picture5, stripTop);
    setTop(Picture2, stripTop);
    const int listTop = shown ? 2200 : heightOf(Picture5) + 30;
    for (rt::ListBox* list : {List1, List2, List3})
        setTop(list, listTop);
}

// Flips the check, stores "1" or "0" for the next load, applies it and re-lays out the window.
void FrmVideoPlayer::mnuShowMainPlayerSectionClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowMainPlayerSection"));
    const bool show = !item.Checked();
    item.setChecked(show);
    app::settings().set(keys::Settings, keys::ShowMainPlayerSectionForVideoPlayer,
                        show ? QStringLiteral("1") : QStringLiteral("0"));
    showMainPlayerSection(show);
    Form_Resize();
}

// Lays out in order: panel width from the client, strips, rules and lists from the panel width,
// list heights from the panel height, then the video takes the rest and the panel moves under it;
// skipped while minimized.
void FrmVideoPlayer::Form_Resize()
{
    if (isMinimized())
        return;
    const int clientWidth = widthOf(client);
    const int clientHeight = heightOf(client);
    // 1.
    if (clientWidth >= 0 && clientHeight >= 0)
        Shape1->resize(client->size());
    // 2. to 6.
    setWidth(Picture1, clientWidth - 2 * leftOf(Picture1));
    // With a client 7785 twips wide and the panel at left 80, the panel is 7785 - 160 = 7625 wide
    // and List2 at left 2470 gets 7625 - 2470 - 40 = 5115.
    const int panelWidth = widthOf(Picture1);
    setWidth(Picture5, panelWidth - leftOf(Picture5) - 30);
    setWidth(Image19, widthOf(Picture5));
    for (QFrame* bar : {Shape2, Shape3, Shape4})
        setWidth(bar, panelWidth + 120);
    for (rt::ListBox* list : {List1, List2})
        setWidth(list, panelWidth - leftOf(list) - 40);
    // 7.
    const int panelHeight = heightOf(Picture1);
    for (rt::ListBox* list : {List1, List2, List3})
        setHeight(list, panelHeight - topOf(list));
    setHeight(shpSeperator, panelHeight - topOf(shpSeperator));
    // 8. to 10. The video takes the height the panel leaves.
    const int videoLeft = leftOf(videoArea);
    const int videoTop = topOf(videoArea);
    setWidth(videoArea, clientWidth - 2 * videoLeft);
    // With client height 7140, panel 4095 and video top 120: 7140 - 4095 - 120 - 120 = 2805, and
    // the panel's top becomes 120 + 2805 = 2925.
    setHeight(videoArea, clientHeight - panelHeight - videoTop - 120);
    setTop(Picture1, videoTop + heightOf(videoArea));
    // 11.
    setWidth(pgbPositionSlider, panelWidth - leftOf(pgbPositionSlider) - 150);
}

// Writes the frame's place and the window's size as twips under the keys Form_Load reads; nothing
// is written while minimized, so the last normal place is kept.
void FrmVideoPlayer::Save_Window_Position()
{
    // The outer frame's place and the window's size, as the load applies them.
    if (isMinimized())
        return;
    platform::SettingsStore& settings = app::settings();
    const QPoint place = pos();
    settings.set(keys::WindowSettings, keys::VideoPlayerWindow_Left, QString::number(rt::pixelsToTwips(place.x())));
    settings.set(keys::WindowSettings, keys::VideoPlayerWindow_Top, QString::number(rt::pixelsToTwips(place.y())));
    settings.set(keys::WindowSettings, keys::VideoPlayerWindow_Height, QString::number(rt::pixelsToTwips(height())));
    settings.set(keys::WindowSettings, keys::VideoPlayerWindow_Width, QString::number(rt::pixelsToTwips(width())));
}

// Runs at most once, guarded by unloaded_; the timers stop first so no tick runs during teardown,
// then settings, the playing clip, the default playlist, the bookmark list, the main window's menu
// state, docking and the registry are handled in turn.
void FrmVideoPlayer::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    Timer1->stop();
    Timer2->stop();
    // 1. and 2.
    Save_Window_Position();
    app::settings().set(keys::Settings, keys::VideoVolumeLevel, lblVolume->text());
    app::settings().set(keys::Settings, keys::VideoBalanceLevel, lblBalanceLevel->text());
    // 3. A paused clip is not stopped first; it ends with the control.
    if (App_Player1 && App_Player1->playState() == platform::MediaControl::Playing)
        App_Player1->stop();
    // 4. to 6.
    Save_Default_Playlist();
    modBookmarks::leaveRefresh(*List3);
    if (auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow")))
        main->Set_Tool_Window_Open(QStringLiteral("mnuPlayVideoFile"), false);
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
    app::windows().remove(objectName());
}

// Runs both ticks once so texts and menus show the current state at once, then keeps the timers
// running only while the window is visible and a clip plays; after unload it does nothing, so the
// stopped timers stay stopped.
void FrmVideoPlayer::refresh()
{
    if (unloaded_)
        return;
    Timer1Tick();
    Timer2Tick();
    const bool playing = App_Player1 && App_Player1->playState() == platform::MediaControl::Playing;
    if (isVisible() && playing) {
        if (!Timer1->isActive())
            Timer1->start();
        if (!Timer2->isActive())
            Timer2->start();
    } else {
        Timer1->stop();
        Timer2->stop();
    }
}

void FrmVideoPlayer::closeEvent(QCloseEvent* event)
{
    // Unload runs before the close is accepted; WA_DeleteOnClose then destroys the window.
    Form_Unload();
    event->accept();
}

void FrmVideoPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Activate runs the layout too.
    Form_Resize();
    refresh();
}

void FrmVideoPlayer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Timers stay off while hidden; showEvent's refresh starts them again.
    Timer1->stop();
    Timer2->stop();
}

void FrmVideoPlayer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The window is laid out again each time it becomes the active window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Resize();
}
