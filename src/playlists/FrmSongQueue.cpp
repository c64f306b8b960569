/*
 * Builds and runs the song queue window. It has a green header with a picture and a clickable
 * label, and two stacked lists: List1, hidden, holds the queued playlist rows, and List2 shows
 * them. The constructor builds the pop-up menu from MenuTable, docks the window when docking is
 * allowed, restores its saved place and registers it by object name. Closing saves the place,
 * unchecks the main window's queue item, disables the other window's queue-list item, undocks the
 * window and unregisters it. WA_DeleteOnClose then deletes it. The Click handlers copy each list's
 * row to the other, and Remove and Clear act on both lists together.
 */
#include "playlists/FrmSongQueue.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/modDocking.h"
#include "app/SettingsKeys.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "runtime/Look.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/StoredSettings.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// These colours go through rt::bgr, which takes this packed form. Green fills the header bar and
// ListText colours the list text.
constexpr std::uint32_t Green = 0x00008000;
constexpr int FrameLineWidth = 10;  // pixels
constexpr std::uint32_t ListText = 0x0000FF00;

// mnuMenu is the parent that showMenu pops up, and the two commands are its items.
constexpr rt::MenuEntry MenuTable[] = {
    {"mnuMenu", "", "Menu", "", ""},
    {"mnuRemoveQueuedSong", "mnuMenu", "&Remove Queued Song...", "", ""},
    {"mnuClearTheList", "mnuMenu", "&Clear The List...", "", ""},
};

// Places as designed, in twips; 410 falls between two pixels, so the layout uses these.
constexpr int ListLeft = 120;
constexpr int ListTop = 410;
constexpr int HeaderLeft = 90;

// Reads a widget's current width back in twips, so the layout can work in twips only.
int widthOf(const QWidget* w) { return rt::pixelsToTwips(w->width()); }

rt::ListBox* makeList(QWidget* parent, const QString& name, double width, double height)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    // The list has a black background with ListText as its text colour.
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, rt::bgr(ListText));
    list->setPalette(pal);
    list->setGeometry(rt::twipsRect(ListLeft, ListTop, width, height));
    return list;
}

shell::WindowPlaceKeys placeKeys()
{
    return {keys::SongQueueWindow_Left, keys::SongQueueWindow_Top, keys::SongQueueWindow_Width,
            keys::SongQueueWindow_Height};
}

void message(QWidget* parent, const QString& problem, const QString& title)
{
    app::dialogs().message(parent, rt::messageText(problem, QStringLiteral("This function will not be proformed.")),
                           platform::Icon::Exclamation, platform::Buttons::Ok, title);
}

}  // namespace

FrmSongQueue::FrmSongQueue(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSongQueue"));
    setWindowTitle(QStringLiteral("Song Queue - Tonequill"));
    setWindowFlags(Qt::Window);
    // The window is deleted on close, so each opening starts with an empty queue and
    // CurrentSongIndex at 0.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(rt::twipsSize(MinimumWidth, MinimumHeight));
    resize(rt::twipsSize(4890, 3225));

    menus_ = std::make_unique<rt::MenuSet>(this, MenuTable);
    // Each menu item runs its handler through the MenuSet built from MenuTable.
    mnu(QStringLiteral("mnuRemoveQueuedSong")).onClick([this] { mnuRemoveQueuedSongClick(); });
    mnu(QStringLiteral("mnuClearTheList")).onClick([this] { mnuClearTheListClick(); });

    Shape1 = rt::makeBorder(this, FrameLineWidth);

    Picture9 = new QWidget(this);
    Picture9->setObjectName(QStringLiteral("Picture9"));
    QPalette bar = Picture9->palette();
    bar.setColor(QPalette::Window, rt::bgr(Green));
    Picture9->setPalette(bar);
    Picture9->setAutoFillBackground(true);
    Picture9->setGeometry(rt::twipsRect(HeaderLeft, 90, 2895, 270));
    Image19 = new QLabel(Picture9);
    Image19->setObjectName(QStringLiteral("Image19"));
    Image19->setScaledContents(true);
    Image19->setGeometry(rt::twipsRect(0, 0, 1935, 270));
    Label1 = new QLabel(QStringLiteral("All Songs Queued:"), Picture9);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    QPalette text = Label1->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(text);
    Label1->move(rt::twipsPoint(75, 30));
    Label1->adjustSize();
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    List1 = makeList(this, QStringLiteral("List1"), 4215, 2580);
    List1->hide();  // lies under List2 and is never seen
    List2 = makeList(this, QStringLiteral("List2"), 3615, 2100);
    // The frame goes below the lists and the header, so they draw on top of it.
    Shape1->lower();
    connect(List1, &rt::ListBox::Click, this, &FrmSongQueue::List1Click);
    connect(List2, &rt::ListBox::Click, this, &FrmSongQueue::List2Click);
    // A right press or the context-menu key on either list.
    connect(List1, &rt::ListBox::contextMenuRequested, this, &FrmSongQueue::showMenu);
    connect(List2, &rt::ListBox::contextMenuRequested, this, &FrmSongQueue::showMenu);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &FrmSongQueue::Timer1Tick);
    // Its items show only in the pop-up menu and have no keys: showMenu brings them up to date
    // as the menu opens, and the timer never needs to wake the program.

    // Load.
    Image19->setPixmap(FrmImages::picture(QStringLiteral("imgBackground")));
    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);
    // The Default values are passed for use when no saved place applies.
    shell::restoreWindowPlace(*this, placeKeys(), {DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight});

    // The window is registered so that other windows can find it by name. closeEvent removes the
    // entry.
    app::windows().add(objectName(), this);
}

FrmSongQueue::~FrmSongQueue() = default;

void FrmSongQueue::Save_Window_Position()
{
    shell::saveWindowPlace(*this, placeKeys());
}

void FrmSongQueue::Form_Resize()
{
    // A minimised window's size is not used for the layout.
    if (isMinimized())
        return;
    const int w = rt::pixelsToTwips(width());
    const int h = rt::pixelsToTwips(height());
    rt::resizeTwips(Shape1, w, h);
    // Insets are kept on both sides plus 30 for the frame. A 4890 by 3225 twips window gives lists
    // of 4890-240-30 = 4620 by 3225-820-30 = 2375.
    rt::resizeTwips(List1, w - 2 * ListLeft - 30, h - 2 * ListTop - 30);
    rt::resizeTwips(List2, w - 2 * ListLeft - 30, h - 2 * ListTop - 30);
    // The header keeps its height and stretches to 110 short of the right edge, e.g. 4890-90-110 =
    // 4690. The background picture then takes the header's new width.
    rt::resizeTwips(Picture9, w - HeaderLeft - 110, -1);
    rt::resizeTwips(Image19, widthOf(Picture9), -1);
}

void FrmSongQueue::Timer1Tick()
{
    rt::MenuItem& remove = mnu(QStringLiteral("mnuRemoveQueuedSong"));
    rt::MenuItem& clear = mnu(QStringLiteral("mnuClearTheList"));
    const bool rows = List1->ListCount() > 0;
    clear.setEnabled(rows);
    // Clear needs only rows, and Remove also needs a selected row.
    remove.setEnabled(rows && List1->ListIndex() >= 0);
}

void FrmSongQueue::mnuRemoveQueuedSongClick()
{
    if (List1->ListCount() == 0) {
        message(this, QStringLiteral("There are currently no music files available in the list."),
                QStringLiteral("Playlist Item Removal Error"));
        return;
    }
    const int r = List1->ListIndex();
    if (r < 0) {
        message(this, QStringLiteral("It has been detected that you have not selected a music filename."),
                QStringLiteral("Playlist Item Removal Error"));
        return;
    }
    // The cursor stays on its song; removing the cursor's own row leaves it on the next song.
    if (r < CurrentSongIndex)
        --CurrentSongIndex;
    List2->setListIndex(r);
    List1->RemoveItem(r);
    List2->RemoveItem(r);
    // setListIndex fails when r was the last row, so the selection moves up one. Removing row 4 of
    // 5 selects row 3, and removing the only row gives -1.
    if (!List1->setListIndex(r)) {
        List1->setListIndex(r - 1);
        List2->setListIndex(r - 1);
    } else {
        List2->setListIndex(r);
    }
}

void FrmSongQueue::mnuClearTheListClick()
{
    if (List1->ListCount() == 0) {
        message(this, QStringLiteral("There are currently no music files available in the list."),
                QStringLiteral("Playlist Error"));
        return;
    }
    // The cursor keeps its number: the next song after the current one finds no queue row.
    List1->Clear();
    List2->Clear();
}

void FrmSongQueue::List1Click()
{
    // Does nothing when List2 is empty or List2's row lies beyond List1's last row.
    if (List2->ListCount() == 0 || List2->ListIndex() > List1->ListCount() - 1)
        return;
    List2->setListIndex(List1->ListIndex());
}

void FrmSongQueue::List2Click()
{
    // Does nothing when List1 is empty or List2's row lies beyond List1's last row.
    if (List1->ListCount() == 0 || List2->ListIndex() > List1->ListCount() - 1)
        return;
    List1->setListIndex(List2->ListIndex());
}

void FrmSongQueue::showMenu(const QPoint& globalPos)
{
    // Brings the items' enabled states up to date just before the menu opens, with Remove as the
    // default item.
    Timer1Tick();
    menus_->popup(QStringLiteral("mnuMenu"), QStringLiteral("mnuRemoveQueuedSong"), {}, &globalPos);
}

bool FrmSongQueue::event(QEvent* event)
{
    // The base class handles the event first, and every activation then fits the layout again.
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Resize();
    return result;
}

bool FrmSongQueue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Under the header bar's lower left corner.
        showMenu(mapToGlobal(QPoint(Picture9->x(), Picture9->y() + Picture9->height())));
        // The press is consumed, so the label itself never receives it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSongQueue::closeEvent(QCloseEvent* event)
{
    // The place is saved while the window is still docked, before UndockWindow runs.
    Save_Window_Position();
    // Song-queue mode ends with the window.
    if (auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow")))
        main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(false);
    // The other window's item is found by object name. If the window or the item is absent, this
    // step is skipped.
    if (QWidget* other = app::windows().window(QStringLiteral("FrmOther"))) {
        if (auto* item = other->findChild<rt::MenuItem*>(QStringLiteral("mnuSongQueueList")))
            item->setEnabled(false);
    }
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
    event->accept();
    // Closed is gone for every other window at once; the object itself is deleted later.
    if (app::windows().window(objectName()) == this)
        app::windows().remove(objectName());
}

void FrmSongQueue::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout is refitted after the base class has applied the new size.
    Form_Resize();
}
