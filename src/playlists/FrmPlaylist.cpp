/*
 * Builds and drives the playlist editor tool window. It has a saved-playlists bar with its list on
 * the left, the loaded playlist's song lists on the right, and a search bar at the bottom with a
 * status line and three picture buttons. Most commands are not handled here; they are forwarded to
 * main-window menu items, and the main window is looked up by name through the window registry on
 * each use. Form_Resize lays the controls out again in twips on every resize and activation. A
 * timer, stopped at its first tick, folds bursts of list changes into one status-line update.
 * Closing only hides the window unless the program is exiting.
 */
#include "playlists/FrmPlaylist.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "common/modMP3Details.h"
#include "app/SettingsKeys.h"
#include "runtime/Look.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

constexpr std::uint32_t Green = 0x00008000;
constexpr std::uint32_t ListText = 0x0000FF00;
constexpr std::uint32_t SearchBarBack = 0x00022807;
constexpr std::uint32_t White = 0x00FFFFFF;
constexpr int FrameLineWidth = 10;  // pixels

// Places and sizes of controls in twips.
int leftOf(const QWidget* w) { return rt::pixelsToTwips(w->x()); }
int topOf(const QWidget* w) { return rt::pixelsToTwips(w->y()); }
int widthOf(const QWidget* w) { return rt::pixelsToTwips(w->width()); }
int heightOf(const QWidget* w) { return rt::pixelsToTwips(w->height()); }

void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(rt::twipsRect(left, top, width, height));
}

// A size that would be negative cannot be set: that step is skipped.
void setWidth(QWidget* w, double width)
{
    if (width >= 0)
        w->resize(rt::twipsToPixels(width), w->height());
}

void setHeight(QWidget* w, double height)
{
    if (height >= 0)
        w->resize(w->width(), rt::twipsToPixels(height));
}

void setLeft(QWidget* w, double left)
{
    // Only the x position changes; y keeps its current pixel value.
    w->move(rt::twipsToPixels(left), w->y());
}

using rt::fillBackground;
using rt::makeLabel;

// The picture is stretched over the size given. Callers pass a width of their own, such as 3015
// twips for the 2440-wide playlists bar, and the parent widget clips whatever runs past its edge.
QLabel* makeBackground(QWidget* parent, const QString& name, double width, double height)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setScaledContents(true);
    image->setPixmap(FrmImages::picture(QStringLiteral("imgBackground")));
    place(image, 0, 0, width, height);
    return image;
}

// A green frame (or a filled bar) drawn behind the controls; sizes in twips.
QFrame* makeShape(QWidget* parent, const QString& name, double left, double top, double width, double height,
                  bool filled, int lineWidth = 1)
{
    QFrame* shape = rt::makeShape(parent, name, rt::twipsRect(left, top, width, height), Green, lineWidth, filled);
    // New children are stacked above older ones, so a shape lowered at creation can still end up
    // above later widgets; see the second lowering in the constructor.
    shape->lower();
    return shape;
}

rt::ListBox* makeList(QWidget* parent, const QString& name)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, rt::bgr(ListText));
    list->setPalette(pal);
    list->setFrameShape(QFrame::NoFrame);
    list->setAcceptFileDrops(true);
    return list;
}

}  // namespace

FrmPlaylist::FrmPlaylist(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmPlaylist"));
    setWindowTitle(QStringLiteral("Playlist Editor"));
    // A utility window stays out of the task bar; it has no minimise button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    fillBackground(this, 0);
    setMinimumSize(rt::twipsSize(MinimumWidth, MinimumHeight));
    resize(rt::twipsSize(DesignWidth - 120, DesignHeight - 510));

    // The border frame's line is FrameLineWidth pixels thick; Form_Resize later stretches the
    // frame to the window's inner width and height.
    shpBorder = makeShape(this, QStringLiteral("shpBorder"), 0, 0, 6855, 3135, false, FrameLineWidth);
    shpSeperator = makeShape(this, QStringLiteral("shpSeperator"), 2280, 375, 495, 3090, true);
    buildSavedPlaylistsBar();
    buildSongLists();
    buildSearchBar();
    // Lowered again in this order, so shpBorder ends lowest, shpSeperator sits just above it, and
    // every bar and list is on top of both.
    shpSeperator->lower();
    shpBorder->lower();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A 150 ms delay: changes made within it are counted together at the next tick.
    Timer1->setInterval(150);
    connect(Timer1, &QTimer::timeout, this, &FrmPlaylist::Timer1Tick);
    // A bulk fill is one change: the line follows at the next tick, not once per row.
    for (rt::ListBox* list : {lstPlaylists, lstFilenames}) {
        QAbstractItemModel* rows = list->model();
        // Arms only while visible and idle. A fill that inserts ten rows in a burst starts the
        // timer once, and Timer1Tick stops it and updates the label once. While the window is
        // hidden nothing is armed; showEvent updates the label directly.
        auto arm = [this] {
            if (isVisible() && !Timer1->isActive())
                Timer1->start();
        };
        connect(rows, &QAbstractItemModel::rowsInserted, this, arm);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, arm);
        connect(rows, &QAbstractItemModel::modelReset, this, arm);
        connect(rows, &QAbstractItemModel::layoutChanged, this, arm);
    }

    // The search box's focus turns the key commands off; the main window previews this window's keys.
    txtSearch->installEventFilter(this);

    clearDragState();
    // The search box is moved from its designed left of 240 twips to 80.
    setLeft(picSearchBox, 80);
    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);

    // Registered under its object name, the same registry mainWindow() uses to find FrmMainWindow.
    app::windows().add(objectName(), this);
}

FrmPlaylist::~FrmPlaylist() = default;

void FrmPlaylist::buildSavedPlaylistsBar()
{
    Picture6 = new QWidget(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    fillBackground(Picture6, Green);
    place(Picture6, 90, 90, 2440, 270);
    Image20 = makeBackground(Picture6, QStringLiteral("Image20"), 3015, 270);
    Label14 = makeLabel(Picture6, QStringLiteral("Label14"), QStringLiteral("Playlists:"), 75, 30, 0);
    Label14->setCursor(Qt::PointingHandCursor);
    Label14->setToolTip(QStringLiteral("Click For Menu"));
    // The event filter turns a left press on this label into the bookmarks menu shown under the
    // bar.
    Label14->installEventFilter(this);
    Image21 = new rt::PictureButton(Picture6);
    Image21->setObjectName(QStringLiteral("Image21"));
    Image21->setPictures(FrmImages::closeBox(rt::bgr(ListText)), FrmImages::closeBox(rt::bgr(ListText)));
    Image21->setToolTip(QStringLiteral("Close Playlist Toolbar"));
    // closeBoxUp moves this box back to exactly this spot after each release.
    place(Image21, 2190, 60, 150, 150);
    // Pressing nudges the box 10 twips down and right for a pushed look; the release undoes the
    // nudge and may close the bar.
    connect(Image21, &rt::PictureButton::MouseDown, this, [this] { closeBoxDown(*Image21); });
    connect(Image21, &rt::PictureButton::MouseUp, this,
            [this](int button, int, double, double) { closeBoxUp(*Image21, button); });

    lstPlaylists = makeList(this, QStringLiteral("lstPlaylists"));
    place(lstPlaylists, 90, 375, 2440, 1335);
    // Files dropped here are taken from the pointer but go nowhere.
    connect(lstPlaylists, &rt::ListBox::Click, this, &FrmPlaylist::lstPlaylistsClick);
    // A right-click opens the main window's bookmarks menu at the point the list reports; nothing
    // happens without a main window.
    connect(lstPlaylists, &rt::ListBox::contextMenuRequested, this, [this](const QPoint& at) {
        if (FrmMainWindow* main = mainWindow())
            main->menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {}, &at);
    });
}

void FrmPlaylist::buildSongLists()
{
    Picture5 = new QWidget(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    fillBackground(Picture5, Green);
    place(Picture5, 2520, 90, 4215, 270);
    Image19 = makeBackground(Picture5, QStringLiteral("Image19"), 855, 270);
    Label11 = makeLabel(Picture5, QStringLiteral("Label11"), QStringLiteral("Loaded Playlist:"), 80, 30, 0);
    Label11->setCursor(Qt::PointingHandCursor);
    Label11->setToolTip(QStringLiteral("Click For Menu"));
    Label11->installEventFilter(this);

    lstID3SongNames = makeList(this, QStringLiteral("lstID3SongNames"));
    lstFilenames = makeList(this, QStringLiteral("lstFilenames"));
    // Both song lists share one place and one set of handlers, and only one is meant to be seen.
    // lstFilenames starts hidden; searchTextChanged and Form_Resize treat the two alike.
    for (rt::ListBox* list : {lstID3SongNames, lstFilenames}) {
        place(list, 2520, 375, 3975, 1335);
        connectSongList(*list);
    }
    lstFilenames->hide();
}

void FrmPlaylist::buildSearchBar()
{
    picSearchBox = new QWidget(this);
    picSearchBox->setObjectName(QStringLiteral("picSearchBox"));
    fillBackground(picSearchBox, SearchBarBack);
    place(picSearchBox, 240, 1920, 5415, 840);
    // With lefts of -10 and -15 the frames' left sides fall outside the box. Form_Resize makes
    // them 60 twips wider than the box, so with a left of -10 the right side lands 50 twips past
    // the box as well.
    Shape4 = makeShape(picSearchBox, QStringLiteral("Shape4"), -10, 0, 5295, 470, false);
    Shape5 = makeShape(picSearchBox, QStringLiteral("Shape5"), -15, 450, 5295, 750, false);
    Label1 = makeLabel(picSearchBox, QStringLiteral("Label1"), QStringLiteral("Search:"), 380, 120, White);

    txtSearch = new QLineEdit(picSearchBox);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    QPalette pal = txtSearch->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    txtSearch->setPalette(pal);
    txtSearch->setFrame(false);
    place(txtSearch, 1160, 90, 3855, 285);
    // The search runs on every change of the text, not on Enter.
    connect(txtSearch, &QLineEdit::textChanged, this, &FrmPlaylist::searchTextChanged);

    Image8 = new rt::PictureButton(picSearchBox);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setPictures(FrmImages::closeBox(rt::bgr(ListText)), FrmImages::closeBox(rt::bgr(ListText)));
    Image8->setToolTip(QStringLiteral("Close The Playlist Search Bar"));
    place(Image8, 120, 150, 150, 150);
    connect(Image8, &rt::PictureButton::MouseDown, this, [this] { closeBoxDown(*Image8); });
    connect(Image8, &rt::PictureButton::MouseUp, this,
            [this](int button, int, double, double) { closeBoxUp(*Image8, button); });

    // This first text shows 0. Once updated, a zero count reads None, so the label changes at the
    // first update even when both lists are empty.
    lblStatusMessage = makeLabel(picSearchBox, QStringLiteral("lblStatusMessage"),
                                 QStringLiteral("Playlists:  0   |   Songs:  0"), 120, 540, White);

    picButtons = new QWidget(picSearchBox);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    place(picButtons, 2640, 510, 2600, 310);
    // One entry per button: where to store its pointer, its name and place, its tip, its picture
    // base name, and the main-window menu item it stands for.
    struct ButtonRow {
        rt::PictureButton** member;
        const char* name;
        double left;
        const char* tip;
        const char* picture;
        const char* command;
    };
    const ButtonRow buttons[] = {
        {&Image11, "Image11", 0, "Add Files To Playlist", "imgAdd", "mnuAddFiles"},
        {&Image12, "Image12", 820, "Remove Selected", "imgDel", "mnuRemoveSelected"},
        {&Image13, "Image13", 1780, "Open Playlist", "imgOpen", "mnuOpenPlaylist"},
    };
    for (const ButtonRow& row : buttons) {
        auto* button = new rt::PictureButton(picButtons);
        *row.member = button;
        button->setObjectName(QString::fromLatin1(row.name));
        button->setToolTip(QString::fromLatin1(row.tip));
        const QString picture = QString::fromLatin1(row.picture);
        button->setPictures(FrmImages::picture(picture + u'2'), FrmImages::picture(picture));
        place(button, row.left, 0, 765, 285);
        const QString command = QString::fromLatin1(row.command);
        // The enabled state is asked of the menu item each time rather than copied, so the button
        // follows the menu; with no main window it counts as disabled.
        button->setCommandEnabled([command] {
            FrmMainWindow* main = mainWindow();
            return main && main->mnu(command).Enabled();
        });
        // command is captured by value because the loop's QString ends with each pass. A click
        // clicks the menu item itself, so the button runs the menu's own command.
        connect(button, &rt::PictureButton::Click, this, [command] {
            if (FrmMainWindow* main = mainWindow())
                main->mnu(command).click();
        });
    }
}

FrmMainWindow* FrmPlaylist::mainWindow()
{
    // Looked up on every call and may return null; every caller in this file checks for that.
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

bool FrmPlaylist::songQueueOpen() const
{
    FrmMainWindow* main = mainWindow();
    return main && main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).Checked();
}

void FrmPlaylist::Form_Resize()
{
    // Skipping layout while minimised avoids sizing controls to a collapsed window; negative sizes
    // are also skipped inside setWidth and setHeight.
    if (isMinimized())
        return;
    const int innerWidth = rt::pixelsToTwips(width());
    const int innerHeight = rt::pixelsToTwips(height());

    setWidth(shpBorder, innerWidth);
    setHeight(shpBorder, innerHeight - topOf(shpBorder));
    // The search bar is pinned 90 twips above the bottom: with an inner height of 4000 twips and a
    // bar 840 tall, its top goes to 3070.
    const int searchTop = innerHeight - heightOf(picSearchBox) - 90;
    picSearchBox->move(picSearchBox->x(), rt::twipsToPixels(searchTop));
    setWidth(picSearchBox, innerWidth - leftOf(picSearchBox) - 80);
    setWidth(Shape4, widthOf(picSearchBox) + 60);
    setWidth(Shape5, widthOf(picSearchBox) + 60);
    setWidth(txtSearch, widthOf(picSearchBox) - leftOf(txtSearch) - 80);
    setWidth(Picture5, innerWidth - leftOf(Picture5) - 110);

    if (FrmMainWindow* main = mainWindow()) {
        // The lists end 90 twips above the bottom, or above the search bar when its menu item is
        // checked. Without a main window, list heights are left as they were.
        int listHeight = innerHeight - topOf(lstFilenames) - 90;
        if (main->mnu(QStringLiteral("mnuShowPlayListSearchBar")).Checked())
            listHeight -= heightOf(picSearchBox);
        for (QWidget* list : {lstFilenames, lstID3SongNames, lstPlaylists})
            setHeight(list, listHeight);
    }

    // The frame height includes the window decoration, so with its top at 375 the separator always
    // runs past the bottom edge.
    setHeight(shpSeperator, rt::pixelsToTwips(frameGeometry().height()));
    setWidth(Image19, widthOf(Picture5));
    setWidth(lstFilenames, innerWidth - leftOf(lstFilenames) - 110);
    setWidth(lstID3SongNames, innerWidth - leftOf(lstID3SongNames) - 110);
    // picButtons keeps 20 twips of the search box to its right.
    setLeft(picButtons, widthOf(picSearchBox) - widthOf(picButtons) - 20);
}

void FrmPlaylist::Show_Playlist_Songs_Info()
{
    // Zero is written as None: 0 playlists and 12 songs give "Playlists:  None   |   Songs:  12".
    auto count = [](int n) { return n == 0 ? QStringLiteral("None") : QString::number(n); };
    const QString text = QStringLiteral("Playlists:  ") + count(lstPlaylists->ListCount())
        + QStringLiteral("   |   Songs:  ") + count(lstFilenames->ListCount());
    // Unchanged text skips setText and adjustSize, so ticks that find the same counts cause no
    // relayout.
    if (lblStatusMessage->text() == text)
        return;
    lblStatusMessage->setText(text);
    lblStatusMessage->adjustSize();
}

void FrmPlaylist::Timer1Tick()
{
    // Stopping first makes each arming produce exactly one update; the next list change arms it
    // again.
    Timer1->stop();
    Show_Playlist_Songs_Info();
}

void FrmPlaylist::Pop_Up_Menu()
{
    FrmMainWindow* main = mainWindow();
    if (!main)
        return;
    // Built once and kept for every later popup.
    static const QStringList hidden = {
        QStringLiteral("mnuSaveToOpenedPlaylist"), QStringLiteral("mnuViewHTMLPlaylist"),
        QStringLiteral("mnuSavePlaylistAs"),       QStringLiteral("mnuOpenVibrasort"),
        QStringLiteral("mnuOpenMediaLibrary"),     QStringLiteral("mnuOpenMiniBrowser"),
        QStringLiteral("mnuPrintPlaylist"),        QStringLiteral("mnuPreferences"),
        QStringLiteral("mnuExit"),                 QStringLiteral("mnuLineBreak1"),
        QStringLiteral("mnuLineBreak320948092348094"), QStringLiteral("mnuLineBreak230948209348"),
        QStringLiteral("mnuLineBreal3098204804"),  QStringLiteral("mnuLineBreak320948209348"),
    };
    main->menus().popup(QStringLiteral("mnuFile"), QStringLiteral("mnuAddFiles"), hidden);
}

void FrmPlaylist::searchTextChanged()
{
    rt::ListBox* list = nullptr;
    // lstFilenames wins if both happen to be visible; with neither shown the search does nothing.
    if (!lstFilenames->isHidden())
        list = lstFilenames;
    else if (!lstID3SongNames->isHidden())
        list = lstID3SongNames;
    if (!list)
        return;
    const int row = modCodingPlatform::Find_List_Item(*list, txtSearch->text());
    // A text with no match leaves the current selection and scroll position as they were.
    if (row < 0)
        return;
    list->setListIndex(row);
    modMP3Details::Scroll_List_To_Selection(*list);
}

void FrmPlaylist::Show_Playlist_Bar(bool shown)
{
    // Beside the bar the lists stand a little right of their designed place.
    constexpr int ListsLeftBesideTheBar = 2550;
    constexpr int ListsLeftAlone = 90;
    lstPlaylists->setVisible(shown);
    Picture6->setVisible(shown);
    // When the bar is hidden, Picture5 moves to Picture6's left (90 twips) and the song lists to
    // 90. When shown, both move to 2550. Widths are not changed here; closeBoxUp calls Form_Resize
    // afterwards.
    setLeft(Picture5, shown ? ListsLeftBesideTheBar : leftOf(Picture6));
    for (QWidget* w : {static_cast<QWidget*>(lstFilenames), static_cast<QWidget*>(lstID3SongNames)})
        setLeft(w, shown ? ListsLeftBesideTheBar : ListsLeftAlone);
}

void FrmPlaylist::closeBoxDown(rt::PictureButton& box)
{
    box.move(box.pos() + rt::twipsPoint(10, 10));
}

void FrmPlaylist::closeBoxUp(rt::PictureButton& box, int button)
{
    box.move(box.pos() - rt::twipsPoint(10, 10));
    FrmMainWindow* main = mainWindow();
    if (&box == Image21) {
        // After undoing the nudge, the box is also set to a fixed spot, so it always ends in the
        // same place however the press went.
        box.move(rt::twipsPoint(2190, 60));
        // Only a left-button release closes the bar; other buttons just restore the box.
        if (button != rt::ButtonLeft)
            return;
        Show_Playlist_Bar(false);
        if (main)
            main->mnu(QStringLiteral("mnuShowThePlaylistBar")).setChecked(false);
        // Stored as the text "0", the same form closeEvent uses for the editor window.
        app::settings().set(keys::Settings, keys::ShowThePlaylistBar, QStringLiteral("0"));
    } else if (&box == Image8) {
        box.move(rt::twipsPoint(60, 150));
        if (button != rt::ButtonLeft)
            return;
        picSearchBox->hide();
        if (main)
            main->mnu(QStringLiteral("mnuShowPlayListSearchBar")).setChecked(false);
        app::settings().set(keys::Settings, keys::ShowThePlaylistSearchBar,
                            QStringLiteral("0"));
    } else {
        // A box other than the two known ones only has its nudge undone, with no relayout.
        return;
    }
    // Runs only after a bar was closed, so the lists refit to the freed space.
    Form_Resize();
}

bool FrmPlaylist::event(QEvent* event)
{
    // The base handler runs first and its result is returned unchanged; activation additionally
    // redoes the layout.
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Resize();
    return result;
}

bool FrmPlaylist::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Only left presses on the two header labels are consumed. Every other press falls through to
    // the base filter.
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        FrmMainWindow* main = mainWindow();
        if (!main)
            break;
        if (watched == Label11) {
            // The menu opens at the header bar's bottom-left corner, mapped to screen coordinates.
            const QPoint at = mapToGlobal(QPoint(Picture5->x(), Picture5->y() + Picture5->height()));
            main->menus().popup(QStringLiteral("mnuPlaylist"), QStringLiteral("mnuRemoveSelected"), {}, &at);
            return true;
        }
        if (watched == Label14) {
            const QPoint at = mapToGlobal(QPoint(Picture6->x(), Picture6->y() + Picture6->height()));
            main->menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {}, &at);
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        // Moves count only during a drag and only over the two song lists' viewports.
        if (isDragging() && (watched == lstFilenames->viewport() || watched == lstID3SongNames->viewport())) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            rt::ListBox& list = watched == lstFilenames->viewport() ? *lstFilenames : *lstID3SongNames;
            // The list follows the pointer with its selection while the button is held.
            const QModelIndex under = list.indexAt(mouse->position().toPoint());
            if ((mouse->buttons() & Qt::LeftButton) && under.isValid())
                list.setListIndex(under.row());
            songListMouseMove(list);
        }
        break;
    case QEvent::FocusIn:
        if (watched == txtSearch) {
            if (FrmMainWindow* main = mainWindow())
                main->AllowShortcuts = false;
            modCodingPlatform::Select_All_Text(*txtSearch);
        }
        break;
    case QEvent::FocusOut:
        if (watched == txtSearch) {
            if (FrmMainWindow* main = mainWindow())
                main->AllowShortcuts = true;
            modCodingPlatform::Clear_Text_Highlight(*txtSearch);
        }
        break;
    default:
        break;
    }
    // Every event not returned above still reaches the base filter.
    return QWidget::eventFilter(watched, event);
}

void FrmPlaylist::closeEvent(QCloseEvent* event)
{
    // While the program runs, closing only hides the window and marks it closed in the menu and
    // settings, so the object lives on and can be shown again. Only during exit is it undocked and
    // really closed.
    if (!app::program().IsExiting) {
        event->ignore();
        hide();
        if (FrmMainWindow* main = mainWindow())
            main->mnu(QStringLiteral("mnuShowThePlaylistEditor")).setChecked(false);
        app::settings().set(keys::Settings, keys::ShowThePlaylistEditor, QStringLiteral("0"));
        return;
    }
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
    event->accept();
}

void FrmPlaylist::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs before the custom layout, so Form_Resize sees the new size.
    Form_Resize();
}

void FrmPlaylist::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing updates the label at once, because list changes made while hidden never armed the
    // timer.
    Show_Playlist_Songs_Info();
}

void FrmPlaylist::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The status line is not seen while hidden: no wake-ups then; showing brings it up to date.
    Timer1->stop();
}
