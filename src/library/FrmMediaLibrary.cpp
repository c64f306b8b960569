// The library window's frame: its controls and menus, load and close, the key commands, the
// picture buttons, the header menus, the saved-playlist pane and the frame commands.

#include "library/FrmMediaLibrary.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "playlists/modBookmarks.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Look.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "shell/StoredSettings.h"
#include "shell/HelpCommands.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each entry gives an item's name, its parent's name (empty for a top-level menu), its caption
// ("-" for a separator line) and two further strings, which only mnuClearTheMediaLibrary fills,
// with "Ctrl+D". mnuScanList and mnuMenu are top-level here but hidden at load; their submenus are
// opened as popups from the header captions and the song lists.
constexpr rt::MenuEntry MenuTable[] = {
    {"mnuFile", "", "&File", "", ""},
    {"mnuAddFileToPlaylist", "mnuFile", "&Add Files...", "", ""},
    {"mnuAddPlaylist", "mnuFile", "Add P&laylist...", "", ""},
    {"mnuAddDirectory", "mnuFile", "Add &Directory...", "", ""},
    {"mnuLineBreakFile1", "mnuFile", "-", "", ""},
    {"mnuOpenPlaylist", "mnuFile", "&Open Playlist...", "", ""},
    {"mnuSavePlaylistAs", "mnuFile", "&Save Playlist As...", "", ""},
    {"mnuLineBreakFile2", "mnuFile", "-", "", ""},
    {"mnuPrintPlaylist", "mnuFile", "P&rint Playlist...", "", ""},
    {"mnuLineBreakFile3", "mnuFile", "-", "", ""},
    {"mnuPreferences", "mnuFile", "&Preferences...", "", ""},
    {"mnuLineBreakFile4", "mnuFile", "-", "", ""},
    {"mnuClose", "mnuFile", "&Close", "", ""},
    {"mnuPlaylist", "", "Or&ganise", "", ""},
    {"mnuShowNormalPlaylist", "mnuPlaylist", "Show The &ID3 Tags Style Playlist...", "", ""},
    {"mnuLineBreak320482098409284", "mnuPlaylist", "-", "", ""},
    {"mnuImportExport", "mnuPlaylist", "I&mport/Export", "", ""},
    {"mnuImportCurrentList", "mnuImportExport", "&Import Tonequill's Playlist...", "", ""},
    {"mnuImportToGullwhirl", "mnuImportExport", "E&xport Playlist To Tonequill...", "", ""},
    {"mnuSorting", "mnuPlaylist", "&Sorting", "", ""},
    {"mnuPhysicallyDeleteSelectedFile", "mnuSorting", "Ph&ysically Delete Selected File...", "", ""},
    {"mnuLineBreakSorting1", "mnuSorting", "-", "", ""},
    {"mnuMoveSelectedUpOne", "mnuSorting", "Move Selected &Up One...", "", ""},
    {"mnuMoveSelectedDownOne", "mnuSorting", "Move Selected &Down One...", "", ""},
    {"mnuLineBreakSorting2", "mnuSorting", "-", "", ""},
    {"mnuRemoveAllDeadFilenames", "mnuSorting", "&Remove All Dead Filenames...", "", ""},
    {"mnuRemoveAllDuplicateFilenames", "mnuSorting", "Remove All Duplicate File&names...", "", ""},
    {"mnuExtra", "mnuPlaylist", "&Tools", "", ""},
    {"mnuCheckTotalPlayTime", "mnuExtra", "C&heck Total Play Time...", "", ""},
    {"mnuShowExtendedInformationForArtist", "mnuExtra", "Show &Extended Information For Artist...", "", ""},
    {"mnuMediaLibrary", "mnuPlaylist", "M&edia Library", "", ""},
    {"mnuRescanSearchLists", "mnuMediaLibrary", "Re-&Scan Search Lists...", "", ""},
    {"mnuLineBreakMediaLibrary", "mnuMediaLibrary", "-", "", ""},
    {"mnuOpenOnStartUp", "mnuMediaLibrary", "Open &Media Library On Start-Up...", "", ""},
    {"mnuLineBreakPlaylist1", "mnuPlaylist", "-", "", ""},
    {"mnuRemove", "mnuPlaylist", "Remove Selec&ted...", "", ""},
    {"mnuLineBreakPlaylist2", "mnuPlaylist", "-", "", ""},
    {"mnuClearPlaylist", "mnuPlaylist", "&Clear The Playlist...", "", ""},
    {"mnuClearTheMediaLibrary", "mnuPlaylist", "Clear The &Media Library...", "Ctrl+D", "Ctrl+D"},
    {"mnuHelp", "", "&Help", "", ""},
    {"mnuReportABug", "mnuHelp", "&Report A Bug...", "", ""},
    {"mnuLineBreakReportABugSection", "mnuHelp", "-", "", ""},
    {"mnuCheckForLatestUpdates", "mnuHelp", "&Check For Latest Updates...", "", ""},
    {"mnuLineBreakHelp1", "mnuHelp", "-", "", ""},
    {"mnuHomepage", "mnuHelp", "Marbleknot &Homepage...", "", ""},
    {"mnuLineBreakHelp2", "mnuHelp", "-", "", ""},
    {"mnuAboutWindows", "mnuHelp", "About &Windows...", "", ""},
    {"mnuAbout", "mnuHelp", "&About Tonequill...", "", ""},
    {"mnuScanList", "", "ScanList", "", ""},
    {"mnuScanArtists", "mnuScanList", "ScanArtist", "", ""},
    {"mnuReScanArtists", "mnuScanArtists", "Re-Scan The &Artists...", "", ""},
    {"mnuScanYears", "mnuScanList", "ScanYear", "", ""},
    {"mnuReScanTheYears", "mnuScanYears", "Re-Scan The &Years...", "", ""},
    {"mnuScanAlbums", "mnuScanList", "ScanAlbum", "", ""},
    {"mnuReScanTheAlbums", "mnuScanAlbums", "Re-Scan The &Albums...", "", ""},
    {"mnuMenu", "", "Menu", "", ""},
    {"mnuEditID3Info", "mnuMenu", "&Edit ID3 Information...", "", ""},
};

// The key names shown after the captions, added at load.
constexpr struct {
    // A name from MenuTable; Form_Load looks it up with mnu(), so a name missing from the table
    // would fail there.
    const char* item;
    // Appended after a tab to the item's caption. The keys themselves are handled in Form_KeyDown,
    // not by the menu.
    const char* key;
} KeyLegends[] = {
    {"mnuClose", "Alt+F4"},
    {"mnuRemove", "Del"},
    {"mnuMoveSelectedDownOne", "Alt+Down"},
    {"mnuMoveSelectedUpOne", "Alt+Up"},
};

// The settings keys under which closeEvent saves the window's place and Form_Load restores it.
const shell::WindowPlaceKeys PlaceKeys{keys::MediaLibraryWindow_Left, keys::MediaLibraryWindow_Top,
                                  keys::MediaLibraryWindow_Width, keys::MediaLibraryWindow_Height};

// The default fill for panes and for the area under the menu bar.
constexpr std::uint32_t Black = 0x00000000;
constexpr std::uint32_t ListText = 0x0000FF00;  // green on black, as the other list windows
// The fill of the header strips and of the panes that hold a list. Each list is inset by 60 twips
// so that a rim of this colour shows: Picture4 is 3260 wide and its list 3135 wide at 60, leaving
// 65 on the right.
constexpr std::uint32_t Border = 0x00008000;

// Null when no main window is registered; every caller checks for that.
FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

// A plain named widget with a solid fill; the name is what findChild and the resize filter go by.
QWidget* makePane(QWidget* parent, const QString& name, std::uint32_t colour = Black)
{
    auto* pane = new QWidget(parent);
    pane->setObjectName(name);
    rt::fillBackground(pane, colour);
    return pane;
}

// A named list whose base and text colours are set through its palette, so they hold whatever the
// style.
rt::ListBox* makeList(QWidget* parent, const QString& name)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, rt::bgr(ListText));
    list->setPalette(pal);
    return list;
}

// A frame drawn only as a one-pixel outline. It lets mouse events through to the widgets under it.
// The stylesheet selects by object name, so the rule reaches this frame alone and none of its
// children.
QFrame* makeShape(QWidget* parent, const QString& name)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape->setStyleSheet(QStringLiteral("QFrame#%1 { background: transparent; border: 1px solid #008000; }").arg(name));
    return shape;
}

// Boxes are kept in twips; rt::twipsRect turns them into pixels.
void place(QWidget* w, const library::Box& box)
{
    w->setGeometry(rt::twipsRect(box.left, box.top, box.width, box.height));
}

}  // namespace

// Hands out the file-level table, which lives as long as the program.
std::span<const rt::MenuEntry> FrmMediaLibrary::menuTable()
{
    return MenuTable;
}

// One editor, shared by every library window, kept in a function-local static. It stays
// default-constructed until setId3Editor replaces it.
FrmMediaLibrary::Id3Editor& FrmMediaLibrary::id3Editor()
{
    static Id3Editor editor;
    return editor;
}

void FrmMediaLibrary::setId3Editor(Id3Editor editor)
{
    id3Editor() = std::move(editor);
}

// Order matters. The menus must exist before buildControls and bindCommands, and Form_Load needs
// both the controls and their bindings. Other windows can look the window up in the registry only
// after it is fully built, because registration comes last.
FrmMediaLibrary::FrmMediaLibrary(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMediaLibrary"));
    setWindowTitle(QStringLiteral("Media Library - Tonequill"));
    setWindowFlags(Qt::Window);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    menus_ = std::make_unique<rt::MenuSet>(this, MenuTable, bar);
    buildControls();
    bindCommands();
    Form_Load();
    app::windows().add(objectName(), this);
}

// Removes the registry entry only while it still points to this window. closeEvent may already
// have removed it, and a newer window under the same name is left alone.
FrmMediaLibrary::~FrmMediaLibrary()
{
    if (app::windows().window(objectName()) == this)
        app::windows().remove(objectName());
}

// Everything is a child of the client widget, which the layout puts under the menu bar. Its
// minimum size, given in twips, keeps the panes from being squeezed below the design. layout_
// starts from the design boxes that applyLayout and the resize rules work on.
void FrmMediaLibrary::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMinimumSize(rt::twipsSize(MinimumClientWidth, MinimumClientHeight));
    QWidget::layout()->addWidget(client);
    layout_ = library::designLayout();

    // Builds one header: a strip of the border colour, 270 twips high at top 240, covered by a
    // scaled picture, and a caption label. A left press on the caption opens a menu through
    // eventFilter. The reference parameters fill the member pointers.
    auto header = [&](const QString& pane, const QString& image, const QString& label, const QString& caption,
                      QWidget*& strip, QLabel*& picture, QLabel*& text, double left, double width) {
        strip = makePane(client, pane, Border);
        strip->setGeometry(rt::twipsRect(left, 240, width, 270));
        picture = new QLabel(strip);
        picture->setObjectName(image);
        picture->setScaledContents(true);
        picture->setGeometry(rt::twipsRect(0, 0, width, 270));
        text = rt::makeLabel(strip, label, caption, 75, 30, Black, true);
        text->setToolTip(QStringLiteral("Click For Menu"));
        text->setCursor(Qt::PointingHandCursor);
        text->installEventFilter(this);
    };
    // Top row, left to right: Playlists at 240 (2655 wide), artists at 3000 (3255), years at 6360
    // (1695) and albums at 8160 (1695).
    header(QStringLiteral("Picture13"), QStringLiteral("Image1"), QStringLiteral("Label13"), QStringLiteral("Playlists:"),
           Picture13, Image1, Label13, 240, 2655);
    header(QStringLiteral("Picture9"), QStringLiteral("Image19"), QStringLiteral("Label1"),
           QStringLiteral("Search By Artist:"), Picture9, Image19, Label1, 3000, 3255);
    header(QStringLiteral("Picture10"), QStringLiteral("Image8"), QStringLiteral("Label12"),
           QStringLiteral("Search By Year:"), Picture10, Image8, Label12, 6360, 1695);
    header(QStringLiteral("Picture11"), QStringLiteral("Image13"), QStringLiteral("Label8"),
           QStringLiteral("Search By Album:"), Picture11, Image13, Label8, 8160, 1695);
    header(QStringLiteral("Picture12"), QStringLiteral("Image14"), QStringLiteral("Label9"), QStringLiteral("Artist:"),
           Picture12, Image14, Label9, 3000, 6975);
    // The song header is moved down to 3120, above the song lists, off the top row that the lambda
    // used; applyLayout later places it from layout_.
    Picture12->setGeometry(rt::twipsRect(3000, 3120, 6975, 270));
    // Captions for the Title and Album columns inside the song header, at 2970 and 5880 twips.
    // popupHeaderMenu opens their menu under their own x.
    Label16 = rt::makeLabel(Picture12, QStringLiteral("Label16"), QStringLiteral("Title:"), 2970, 30, Black, true);
    Label17 = rt::makeLabel(Picture12, QStringLiteral("Label17"), QStringLiteral("Album:"), 5880, 30, Black, true);
    for (QLabel* label : {Label16, Label17}) {
        label->setToolTip(QStringLiteral("Click For Menu"));
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }

    // Playlists pane, nested three deep: Picture14 holds Picture15, which holds the list. All
    // three get their geometry only in applyLayout.
    Picture14 = makePane(client, QStringLiteral("Picture14"), Border);
    Picture15 = makePane(Picture14, QStringLiteral("Picture15"), Border);
    lstPlaylists = makeList(Picture15, QStringLiteral("lstPlaylists"));

    // The artist index keeps these fixed boxes, because applyLayout never moves it. It starts at
    // 540, just under its header, which ends at 510.
    Picture4 = makePane(client, QStringLiteral("Picture4"), Border);
    Picture4->setGeometry(rt::twipsRect(3000, 540, 3260, 1910));
    lstSelectArtist = makeList(Picture4, QStringLiteral("lstSelectArtist"));
    lstSelectArtist->setGeometry(rt::twipsRect(60, 60, 3135, 1785));
    // The artist search row sits under the artist list, at 2490.
    Picture3 = makePane(client, QStringLiteral("Picture3"));
    Picture3->setGeometry(rt::twipsRect(3000, 2490, 3260, 460));
    rt::makeLabel(Picture3, QStringLiteral("Label10"), QStringLiteral("Search:"), 120, 120, ListText);
    txtSearchArtist = new QLineEdit(Picture3);
    txtSearchArtist->setObjectName(QStringLiteral("txtSearchArtist"));
    txtSearchArtist->setGeometry(rt::twipsRect(960, 90, 2205, 285));

    // The year index is fixed like the artist index and has no search box.
    Picture2 = makePane(client, QStringLiteral("Picture2"), Border);
    Picture2->setGeometry(rt::twipsRect(6360, 540, 1695, 1910));
    lstSelectYear = makeList(Picture2, QStringLiteral("lstSelectYear"));
    lstSelectYear->setGeometry(rt::twipsRect(60, 60, 1575, 1785));

    // The album pane, its search row and its outline are placed only by applyLayout.
    Picture5 = makePane(client, QStringLiteral("Picture5"), Border);
    lstSelectAlbum = makeList(Picture5, QStringLiteral("lstSelectAlbum"));
    Picture1 = makePane(client, QStringLiteral("Picture1"));
    rt::makeLabel(Picture1, QStringLiteral("Label11"), QStringLiteral("Search:"), 120, 120, ListText);
    txtSearchAlbum = new QLineEdit(Picture1);
    txtSearchAlbum->setObjectName(QStringLiteral("txtSearchAlbum"));
    Shape5 = makeShape(Picture1, QStringLiteral("Shape5"));

    // One pane holds both song views: List3 as a single list, and the three tag columns. Form_Load
    // shows the columns and hides List3.
    Picture8 = makePane(client, QStringLiteral("Picture8"), Border);
    List3 = makeList(Picture8, QStringLiteral("List3"));
    lstSongArtist = makeList(Picture8, QStringLiteral("lstSongArtist"));
    lstSongTitle = makeList(Picture8, QStringLiteral("lstSongTitle"));
    lstSongAlbum = makeList(Picture8, QStringLiteral("lstSongAlbum"));

    Picture6 = makePane(client, QStringLiteral("Picture6"));
    rt::makeLabel(Picture6, QStringLiteral("Label7"), QStringLiteral("Search:"), 120, 120, ListText);
    txtSongSearch = new QLineEdit(Picture6);
    txtSongSearch->setObjectName(QStringLiteral("txtSongSearch"));
    // The starting text; Show_Playlist_Songs_Info rewrites it after the counts change.
    lblStatusMessage = rt::makeLabel(Picture6, QStringLiteral("lblStatusMessage"),
                                     QStringLiteral("Artists:  0   |   Albums: 0   |   Songs Found Via Search:   0"),
                                     120, 540, ListText);
    // The two picture buttons sit side by side, 765 twips wide each, the second at 825, which
    // leaves a 60 twip gap.
    Picture7 = makePane(Picture6, QStringLiteral("Picture7"));
    Image11 = new rt::PictureButton(Picture7);
    Image11->setObjectName(QStringLiteral("Image11"));
    Image11->setToolTipText(QStringLiteral("Add Files To Library"));
    Image11->setGeometry(rt::twipsRect(0, 0, 765, 285));
    Image12 = new rt::PictureButton(Picture7);
    Image12->setObjectName(QStringLiteral("Image12"));
    Image12->setToolTipText(QStringLiteral("Remove Selected"));
    Image12->setGeometry(rt::twipsRect(825, 0, 765, 285));
    // Outlines only. Shape1 lies on the client itself, and applyLayout raises it so that later
    // siblings do not cover it.
    Shape7 = makeShape(Picture6, QStringLiteral("Shape7"));
    Shape6 = makeShape(Picture6, QStringLiteral("Shape6"));
    Shape1 = makeShape(client, QStringLiteral("Shape1"));

    // Hidden: the library itself, the tag of the selected song.
    lstMusicList = makeList(client, QStringLiteral("lstMusicList"));
    // Never shown; Load_Bookmark fills it and the visible lists are made from it.
    lstMusicList->hide();
    // Five hidden labels named Label2 to Label6, from i + 2 for i = 0 to 4. Form_Load clears them.
    QLabel** hidden[] = {&Label2, &Label3, &Label4, &Label5, &Label6};
    for (size_t i = 0; i < std::size(hidden); ++i) {
        *hidden[i] = new QLabel(client);
        (*hidden[i])->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        (*hidden[i])->hide();
    }

    // A single-shot timer, started only by statusChanged.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    Timer1->setSingleShot(true);

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Connects menu items, picture buttons, lists, search boxes and list models to their handlers. It
// runs once, from the constructor.
void FrmMediaLibrary::bindCommands()
{
    // Maps item names from MenuTable to member handlers; a name missing from the table would fail
    // in mnu().
    const struct {
        const char* item;
        void (FrmMediaLibrary::*command)();
    } commands[] = {
        {"mnuAddFileToPlaylist", &FrmMediaLibrary::mnuAddFileToPlaylistClick},
        {"mnuAddPlaylist", &FrmMediaLibrary::mnuAddPlaylistClick},
        {"mnuAddDirectory", &FrmMediaLibrary::mnuAddDirectoryClick},
        {"mnuOpenPlaylist", &FrmMediaLibrary::mnuOpenPlaylistClick},
        {"mnuSavePlaylistAs", &FrmMediaLibrary::mnuSavePlaylistAsClick},
        {"mnuPrintPlaylist", &FrmMediaLibrary::mnuPrintPlaylistClick},
        {"mnuShowNormalPlaylist", &FrmMediaLibrary::mnuShowNormalPlaylistClick},
        {"mnuImportCurrentList", &FrmMediaLibrary::mnuImportCurrentListClick},
        {"mnuImportToGullwhirl", &FrmMediaLibrary::mnuImportToGullwhirlClick},
        {"mnuPhysicallyDeleteSelectedFile", &FrmMediaLibrary::mnuPhysicallyDeleteSelectedFileClick},
        {"mnuMoveSelectedUpOne", &FrmMediaLibrary::mnuMoveSelectedUpOneClick},
        {"mnuMoveSelectedDownOne", &FrmMediaLibrary::mnuMoveSelectedDownOneClick},
        {"mnuRemoveAllDeadFilenames", &FrmMediaLibrary::mnuRemoveAllDeadFilenamesClick},
        {"mnuRemoveAllDuplicateFilenames", &FrmMediaLibrary::mnuRemoveAllDuplicateFilenamesClick},
        {"mnuCheckTotalPlayTime", &FrmMediaLibrary::mnuCheckTotalPlayTimeClick},
        {"mnuShowExtendedInformationForArtist", &FrmMediaLibrary::mnuShowExtendedInformationForArtistClick},
        {"mnuRescanSearchLists", &FrmMediaLibrary::mnuRescanSearchListsClick},
        {"mnuOpenOnStartUp", &FrmMediaLibrary::mnuOpenOnStartUpClick},
        {"mnuRemove", &FrmMediaLibrary::mnuRemoveClick},
        {"mnuClearPlaylist", &FrmMediaLibrary::mnuClearPlaylistClick},
        {"mnuClearTheMediaLibrary", &FrmMediaLibrary::mnuClearTheMediaLibraryClick},
        {"mnuReScanArtists", &FrmMediaLibrary::mnuReScanArtistsClick},
        {"mnuReScanTheYears", &FrmMediaLibrary::mnuReScanTheYearsClick},
        {"mnuReScanTheAlbums", &FrmMediaLibrary::mnuReScanTheAlbumsClick},
        {"mnuEditID3Info", &FrmMediaLibrary::mnuEditID3InfoClick},
    };
    // The member pointer is copied into the capture because c ends with the loop. Each command
    // runs through guarded, so that a close during it defers the window's deletion.
    for (const auto& c : commands) {
        const auto command = c.command;
        mnu(QString::fromLatin1(c.item)).onClick([this, command] { guarded([this, command] { (this->*command)(); }); });
    }
    // Close is not guarded: closeEvent itself decides when the window goes.
    mnu(QStringLiteral("mnuClose")).onClick([this] { close(); });
    // The help items get the same guard through the wrapper passed in.
    help_commands::Bind(menus(), *this, QStringLiteral("mnuAboutWindows"),
                        [this](const std::function<void()>& command) { guarded(command); });

    Image11->setPictures(FrmImages::picture(QStringLiteral("imgAdd2")), FrmImages::picture(QStringLiteral("imgAdd")));
    Image12->setPictures(FrmImages::picture(QStringLiteral("imgDel2")), FrmImages::picture(QStringLiteral("imgDel")));
    // The buttons click the menu items, so they run the same guarded command as the menu does.
    connect(Image11, &rt::PictureButton::Click, this, [this] { mnu(QStringLiteral("mnuAddFileToPlaylist")).click(); });
    connect(Image12, &rt::PictureButton::Click, this, [this] { mnu(QStringLiteral("mnuRemove")).click(); });

    // Index lists and the field each one filters by.
    const std::pair<rt::ListBox*, library::Field> indexes[] = {
        {lstSelectArtist, library::Field::Artist},
        {lstSelectAlbum, library::Field::Album},
        {lstSelectYear, library::Field::Year},
    };
    // The init-capture copies field, because before C++20 a lambda cannot name a structured
    // binding. The filter lets eventFilter see the list's FocusIn.
    for (const auto& [list, field] : indexes) {
        connect(list, &rt::ListBox::Click, this, [this, field = field] { chooseIndexEntry(field); });
        list->installEventFilter(this);  // focus
    }
    // followScroll receives the list that scrolled. The context menu is the hidden mnuMenu, opened
    // at the point given, and only on a list with rows and a selected row.
    for (rt::ListBox* list : {List3, lstSongArtist, lstSongTitle, lstSongAlbum}) {
        connect(list, &rt::ListBox::Click, this, [this, list] { songListClick(list); });
        connect(list, &rt::ListBox::Scroll, this, [this, list] { followScroll(list); });
        connect(list, &rt::ListBox::contextMenuRequested, this, [this, list](const QPoint& at) {
            // A right press or the menu key, on a list with a selected row.
            if (list->ListCount() > 0 && list->ListIndex() >= 0)
                menus_->popup(QStringLiteral("mnuMenu"), {}, {}, &at);
        });
    }
    // The tag columns select on a left press too.
    for (rt::ListBox* list : {lstSongArtist, lstSongTitle, lstSongAlbum}) {
        // Only a left press selects here; a right press is left to the context menu.
        connect(list, &rt::ListBox::MouseDown, this, [this, list](int button, int, double, double) {
            if (button == rt::ButtonLeft)
                songListClick(list);
        });
    }

    // Bookmarks are numbered from 1, so row 0 loads BookmarkLocation1. An empty list or no
    // selection loads nothing.
    connect(lstPlaylists, &rt::ListBox::Click, this, [this] {
        if (lstPlaylists->ListCount() == 0 || lstPlaylists->ListIndex() < 0)
            return;
        guarded([this] { Load_Bookmark(lstPlaylists->ListIndex() + 1); });
    });
    // The pane borrows the main window's bookmark menu; without a main window nothing opens.
    connect(lstPlaylists, &rt::ListBox::contextMenuRequested, this, [](const QPoint& at) {
        if (FrmMainWindow* main = mainWindow())
            main->menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {}, &at);
    });

    // Each handler runs on every edit, typing included, not only when the box is left.
    connect(txtSearchArtist, &QLineEdit::textChanged, this, &FrmMediaLibrary::txtSearchArtistChange);
    connect(txtSearchAlbum, &QLineEdit::textChanged, this, &FrmMediaLibrary::txtSearchAlbumChange);
    connect(txtSongSearch, &QLineEdit::textChanged, this, &FrmMediaLibrary::txtSongSearchChange);

    // The status line follows the counts it shows, within its 50 ms.
    connect(Timer1, &QTimer::timeout, this, &FrmMediaLibrary::Show_Playlist_Songs_Info);
    // Only the artist, album and List3 models feed the status line. Each insert, removal or reset
    // asks for an update.
    for (rt::ListBox* list : {lstSelectArtist, lstSelectAlbum, List3}) {
        QAbstractItemModel* model = list->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &FrmMediaLibrary::statusChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FrmMediaLibrary::statusChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &FrmMediaLibrary::statusChanged);
    }
}

// Coalesces a burst of row changes, such as a whole scan, into one status update 50 ms after the
// first change; a running timer is not restarted.
void FrmMediaLibrary::statusChanged()
{
    if (!Timer1->isActive())
        Timer1->start();
}

// Runs once, from the constructor. Calling it again would append the key names to the captions a
// second time.
void FrmMediaLibrary::Form_Load()
{
    // The tab puts the key name in the menu's shortcut column.
    for (const auto& k : KeyLegends) {
        rt::MenuItem& item = mnu(QString::fromLatin1(k.item));
        item.setCaption(item.Caption() + u'\t' + QString::fromLatin1(k.key));
    }
    // The bug report item and its separator show only in a beta build.
    const bool beta = app::program().IsBetaVersion;
    mnu(QStringLiteral("mnuReportABug")).setVisible(beta);
    mnu(QStringLiteral("mnuLineBreakReportABugSection")).setVisible(beta);
    // All five headers share one background. The artist, year and playlists images take their
    // strip's width here; Image13 and Image14 are sized by applyLayout.
    const QPixmap background = FrmImages::picture(QStringLiteral("imgBackground"));
    for (QLabel* image : {Image19, Image8, Image13, Image14, Image1})
        image->setPixmap(background);
    Image19->resize(Picture9->width(), Image19->height());
    Image8->resize(Picture10->width(), Image8->height());
    Image1->resize(Picture13->width(), Image1->height());
    Label2->clear();
    Label3->clear();
    Label4->clear();
    Label5->clear();
    Label6->clear();
    // Hidden from the menu bar but still available as the song lists' popup.
    mnu(QStringLiteral("mnuMenu")).setVisible(false);
    // Each index starts with one entry: AllMusic for artists and albums, NoYear for years.
    lstSelectArtist->setItems({library::AllMusic});
    lstSelectAlbum->setItems({library::AllMusic});
    lstSelectYear->setItems({library::NoYear});
    // The area under the menu bar; the menu bar keeps the desktop's colours.
    if (QWidget* client = findChild<QWidget*>(QStringLiteral("client")))
        rt::fillBackground(client, Black);
    // The key commands start on. Leaving a search box through FocusOut turns them on again.
    AllowShortcuts = true;
    // Hidden from the bar; its submenus open from the index headers.
    mnu(QStringLiteral("mnuScanList")).setVisible(false);
    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);

    // The tag view.
    mnu(QStringLiteral("mnuShowNormalPlaylist")).setChecked(true);
    List3->hide();
    for (rt::ListBox* column : {lstSongArtist, lstSongTitle, lstSongAlbum})
        column->show();

    // Fills the playlists pane with the bookmark names and keeps it joined to later refreshes of
    // them.
    modBookmarks::Load_Bookmark_Names(*lstPlaylists);
    modBookmarks::joinRefresh(*lstPlaylists);

    // The defaults apply when no place has been saved.
    shell::restoreWindowPlace(*this, PlaceKeys, {DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight});

    // Any number other than 0 checks the item: "1" does, and so does "2". Text that is not a
    // number falls back to 0 and leaves it unchecked.
    mnu(QStringLiteral("mnuOpenOnStartUp"))
        .setChecked(rt::toInt(app::settings().get(keys::Settings, keys::OpenMediaLibrarySection, QStringLiteral("0")), 0)
                    != 0);
    // Lays out the design boxes before the first resize arrives.
    applyLayout();
}

// busy_ counts nested commands. Deletion waits until the outermost one returns. Example: a command
// opens a modal dialog and the window is closed meanwhile; closeEvent sees busy_ at 1 and keeps
// the window, and when the command returns busy_ is 0 and closed_ is set, so deleteLater runs
// here.
void FrmMediaLibrary::guarded(const std::function<void()>& command)
{
    ++busy_;
    command();
    --busy_;
    if (busy_ == 0 && closed_)
        deleteLater();
}

// The close is always accepted. A second close finds closed_ set and does nothing, so the place is
// saved once and the main window is told once.
void FrmMediaLibrary::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    shell::saveWindowPlace(*this, PlaceKeys);
    if (FrmMainWindow* main = mainWindow())
        main->Set_Tool_Window_Open(QStringLiteral("mnuOpenMediaLibrary"), false);
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
    // Closed is gone for every other window at once; while one of its commands still runs (a
    // modal dialog of it is open), the window itself goes when that command returns.
    if (app::windows().window(objectName()) == this)
        app::windows().remove(objectName());
    // With no command running, the window goes now; otherwise guarded deletes it later.
    if (busy_ == 0)
        deleteLater();
}

// Runs the base handling first and then fits the panes each time the window is activated,
// returning the base result.
bool FrmMediaLibrary::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Resize();
    return result;
}

// Form_Resize also runs when the client widget is resized, through eventFilter.
void FrmMediaLibrary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}


// The client's size is passed in twips, with the minimized state, to the resize rules, which
// update layout_; applyLayout then places the widgets. Before the client exists nothing happens.
void FrmMediaLibrary::Form_Resize()
{
    const QWidget* client = findChild<QWidget*>(QStringLiteral("client"));
    if (!client)
        return;
    library::applyResizeRules(layout_, rt::pixelsToTwips(client->width()), rt::pixelsToTwips(client->height()),
                              isMinimized());
    applyLayout();
}

// Places only the widgets that the resize rules move. The artist and year panes and the artist,
// year and album headers keep their boxes from buildControls, and the playlists header keeps its
// design box. The status label is sized to its text.
void FrmMediaLibrary::applyLayout()
{
    const library::LibraryLayout& l = layout_;
    place(Picture6, l.Picture6);
    place(txtSongSearch, l.txtSongSearch);
    place(Shape6, l.Shape6);
    place(Shape7, l.Shape7);
    place(Shape1, l.Shape1);
    place(Picture8, l.Picture8);
    place(Picture13, {240, 240, 2655, 270});
    place(Picture14, l.Picture14);
    place(Picture15, l.Picture15);
    place(lstPlaylists, l.lstPlaylists);
    place(List3, l.List3);
    place(lstSongArtist, l.lstSongArtist);
    place(lstSongTitle, l.lstSongTitle);
    place(lstSongAlbum, l.lstSongAlbum);
    place(Picture5, l.Picture5);
    place(Picture11, l.Picture11);
    place(lstSelectAlbum, l.lstSelectAlbum);
    place(Picture1, l.Picture1);
    place(txtSearchAlbum, l.txtSearchAlbum);
    place(Shape5, l.Shape5);
    place(Picture7, l.Picture7);
    place(Image13, l.Image13);
    place(Picture12, l.Picture12);
    place(Image14, l.Image14);
    lblStatusMessage->adjustSize();
    Shape1->raise();
}

// Both values are passed by reference. A key command sets keyCode to 0 to mark the key as taken,
// and eventFilter then eats the event. Alt must be the only modifier, so Ctrl+Alt+Up does not move
// anything. Delete leaves keyCode as it is, so the focused widget still gets it.
void FrmMediaLibrary::Form_KeyDown(int& keyCode, int& shift)
{
    if (!AllowShortcuts)
        return;
    if ((keyCode == rt::key::Up || keyCode == rt::key::Down) && shift == rt::ShiftMaskAlt) {
        const bool up = keyCode == rt::key::Up;
        keyCode = 0;
        shift = 0;
        if (up)
            mnuMoveSelectedUpOneClick();
        else
            mnuMoveSelectedDownOneClick();
        return;
    }
    if (keyCode == rt::key::Delete)
        mnuRemoveClick();
}

// Installed on every child, so it sees resizes, keys, presses and focus for the whole window.
bool FrmMediaLibrary::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The panes fit the area under the menu bar once it has its new size.
        if (watched->objectName() == u"client")
            Form_Resize();
        break;
    case QEvent::KeyPress: {
        // Each key once, however many of the window's widgets it passes through.
        auto* key = static_cast<QKeyEvent*>(event);
        // Key events unaccepted by a widget go on to its parents, each of which has this filter.
        // Only the focus widget is handled, or the window itself when nothing has focus, so a key
        // never runs its command twice.
        if (watched != focusWidget() && !(watched == this && !focusWidget()))
            break;
        // A key with no code (0) can never be marked as taken, because original must be non-zero.
        int code = rt::keyCode(*key);
        int shift = rt::shiftMask(key->modifiers());
        const int original = code;
        Form_KeyDown(code, shift);
        if (original != 0 && code == 0)
            return true;
        break;
    }
    // A left press on any header caption opens its menu and is eaten, so the label itself never
    // gets it.
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label
            && (label == Label13 || label == Label1 || label == Label12 || label == Label8 || label == Label9
                || label == Label16 || label == Label17)) {
            popupHeaderMenu(label);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == lstSelectArtist || watched == lstSelectAlbum || watched == lstSelectYear)
            indexGotFocus(static_cast<rt::ListBox*>(watched));
        else if (watched == txtSearchArtist || watched == txtSearchAlbum || watched == txtSongSearch)
            searchGotFocus(static_cast<QLineEdit*>(watched));
        break;
    // Turns the key commands back on and clears the selection highlight left in the box.
    case QEvent::FocusOut:
        if (watched == txtSearchArtist || watched == txtSearchAlbum || watched == txtSongSearch) {
            AllowShortcuts = true;
            modCodingPlatform::Clear_Text_Highlight(*static_cast<QLineEdit*>(watched));
        }
        break;
    default:
        break;
    }
    // Anything not eaten above goes on to its target.
    return QWidget::eventFilter(watched, event);
}

// The menu opens just under the header strip, dx twips' worth of pixels from its left edge, mapped
// from strip to window to screen.
void FrmMediaLibrary::popupHeaderMenu(QLabel* label)
{
    auto below = [this](const QWidget* strip, int dx) {
        return strip->mapTo(this, QPoint(dx, strip->height()));
    };
    QPoint at;
    // The playlists header opens the main window's bookmark menu, passing mnuAddPlaylistBookmark
    // as the item, and nothing when there is no main window.
    if (label == Label13) {
        FrmMainWindow* main = mainWindow();
        if (!main)
            return;
        at = mapToGlobal(below(Picture13, 0));
        main->menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {}, &at);
        return;
    }
    // Each index header opens its own scan menu, with its rescan item.
    if (label == Label1 || label == Label12 || label == Label8) {
        const QWidget* strip = label == Label1 ? Picture9 : label == Label12 ? Picture10 : Picture11;
        const QString menu = label == Label1 ? QStringLiteral("mnuScanArtists")
            : label == Label12               ? QStringLiteral("mnuScanYears")
                                             : QStringLiteral("mnuScanAlbums");
        const QString item = label == Label1 ? QStringLiteral("mnuReScanArtists")
            : label == Label12               ? QStringLiteral("mnuReScanTheYears")
                                             : QStringLiteral("mnuReScanTheAlbums");
        at = mapToGlobal(below(strip, 0));
        menus_->popup(menu, item, {}, &at);
        return;
    }
    // The song-list header: the Organise menu without the view switch.
    at = mapToGlobal(below(Picture12, label == Label9 ? 0 : label->x()));
    menus_->popup(QStringLiteral("mnuPlaylist"), QStringLiteral("mnuRemove"),
                  {QStringLiteral("mnuShowNormalPlaylist"), QStringLiteral("mnuLineBreak320482098409284")}, &at);
}

// BookmarkNumber starts at 1: 3 reads BookmarkLocation3 from the bookmark section. Three checks
// come in turn (no location stored, no such file, a file that could not be read whole), and each
// ends in a refusal that leaves the library as it was.
void FrmMediaLibrary::Load_Bookmark(int BookmarkNumber)
{
    // A click in the pane while a file is being read starts nothing: one load at a time.
    if (loadingBookmark_)
        return;
    const QString location = app::settings().get(keys::PlaylistBookmarks,
                                                  QStringLiteral("BookmarkLocation") + QString::number(BookmarkNumber),
                                                  QString());
    const QString title = QStringLiteral("Playlist Error");
    if (location.isEmpty()) {
        listops::showRefusal({QStringLiteral("There is currently no information stored in this playlist."),
                              listops::notPerformed, title},
                             this);
        return;
    }
    if (!modCodingPlatform::File_Exists(location)) {
        listops::showRefusal({QStringLiteral("The bookmark that you are trying to open does not exist."),
                              QStringLiteral("Please check the playlist filename before continuing."), title},
                             this);
        return;
    }
    // The library is replaced only by a file that was read whole.
    QStringList entries;
    if (!listfile::load(location, entries)) {
        listops::showRefusal({QStringLiteral("The playlist that you are trying to open could not be read."),
                              QStringLiteral("Please check the playlist filename before continuing."), title},
                             this);
        return;
    }
    // The flag covers clearing, filling, scanning and sorting, so a click that arrives while these
    // run is refused at the top.
    loadingBookmark_ = true;
    // Clears the hidden library and the lists kept parallel to it, then the shown song lists,
    // before the new entries go in.
    listops::clearAll(listops::ParallelLists(*lstMusicList));
    emptySongList();
    listops::appendRows(*lstMusicList, entries);
    ScanPlaylist();
    SortMusic();
    loadingBookmark_ = false;
}

// Flips the check and stores "1" or "0", which Form_Load reads back the next time a window opens.
void FrmMediaLibrary::mnuOpenOnStartUpClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuOpenOnStartUp"));
    item.setChecked(!item.Checked());
    app::settings().set(keys::Settings, keys::OpenMediaLibrarySection, item.Checked() ? QStringLiteral("1")
                                                                                      : QStringLiteral("0"));
}

namespace library {

// A top-level window with no parent, registered by its constructor. Once closed it deletes itself,
// so the pointer returned does not outlive the close.
QWidget* openWindow()
{
    auto* window = new FrmMediaLibrary();
    window->show();
    return window;
}

}  // namespace library
