// The mood window's frame: controls, menus, loading, layout, closing, keys and small commands.

#include "moods/FrmVibrasort.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "moods/GenreSearchList.h"
#include "moods/MoodListFile.h"
#include "moods/VibrasortBusy.h"
#include "playlists/modBookmarks.h"
#include "runtime/Conversions.h"
#include "runtime/KeyPreview.h"
#include "runtime/ListBox.h"
#include "runtime/Look.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr std::uint32_t Green = 0x00008000;
constexpr std::uint32_t DarkGreen = 0x00022807;
constexpr std::uint32_t ListText = 0x0000FF00;

const QString Caption = QStringLiteral("Vibrasort - Tonequill");

// Each parent is listed before its children and named in the second field; a caption of - is a
// separator. The Send To items take their names and captions from moods::Moods entries 0 to 9.
constexpr rt::MenuEntry Table[] = {
    // name, parent, caption, legend, shortcut (legends are added at load)
    {"mnuFile", "", "&File", "", ""},
    {"mnuAddFiles", "mnuFile", "&Add Files...", "", ""},
    {"mnuAddPlaylist", "mnuFile", "Add P&laylist...", "", ""},
    {"mnuAddDirectoryofMusic", "mnuFile", "Add &Directory...", "", ""},
    {"mnuLineBreak1", "mnuFile", "-", "", ""},
    {"mnuOpenPlaylist", "mnuFile", "&Open Playlist...", "", ""},
    {"mnuSavePlaylistAs", "mnuFile", "&Save Playlist As...", "", ""},
    {"mnuLineBreak2", "mnuFile", "-", "", ""},
    {"mnuPrintPlaylist", "mnuFile", "P&rint Playlist...", "", ""},
    {"mnuLineBreak3", "mnuFile", "-", "", ""},
    {"mnuPreferences", "mnuFile", "&Preferences...", "", ""},
    {"mnuLineBreak4", "mnuFile", "-", "", ""},
    {"mnuClose", "mnuFile", "&Close", "", ""},

    {"mnuSettings", "", "&Settings", "", ""},
    {"mnuGenre", "mnuSettings", "&Genre", "", ""},
    {"mnuAddSearchType", "mnuGenre", "&Add Genre...", "", ""},
    {"mnuReAddDefaultSearchList", "mnuGenre", "Re-Add &Default Genre List...", "", ""},
    {"mnuLineBreak5", "mnuGenre", "-", "", ""},
    {"mnuRemovedSelectedTyoe", "mnuGenre", "&Remove Selected Genre...", "", ""},
    {"mnuLineBreak6", "mnuGenre", "-", "", ""},
    {"mnuShowOnlyAvailable", "mnuGenre", "&Show Only The Genre Types Available...", "", ""},
    {"mnuMood", "mnuSettings", "&Mood", "", ""},
    {"mnuResetMoods", "mnuMood", "&Reset Moods...", "", ""},
    {"mnuLineBreak7", "mnuSettings", "-", "", ""},
    {"mnuSaveSelectedMood", "mnuSettings", "S&ave Selected Mood...", "", ""},
    {"mnuLineBreak8", "mnuSettings", "-", "", ""},
    {"mnuShowGenreTypes", "mnuSettings", "&Show Genre Types...", "", ""},
    {"mnuShowMoodTypes", "mnuSettings", "S&how Mood Types...", "", ""},

    {"mnuPlaylist", "", "Or&ganise", "", ""},
    {"mnuShowNormalPlaylist", "mnuPlaylist", "Show The &ID3 Tags Style Playlist...", "", ""},
    {"mnuLineBreak9", "mnuPlaylist", "-", "", ""},
    {"mnuImportExport", "mnuPlaylist", "I&mport/Export", "", ""},
    {"mnuImportCurrentList", "mnuImportExport", "&Import Tonequill's Playlist...", "", ""},
    {"mnuImportToGullwhirl", "mnuImportExport", "E&xport Playlist To Tonequill...", "", ""},
    {"mnuSorting", "mnuPlaylist", "&Sorting", "", ""},
    {"mnuPhysicallyDeleteSelectedFile", "mnuSorting", "Ph&ysically Delete Selected File...", "", ""},
    {"mnuLineBreak10", "mnuSorting", "-", "", ""},
    {"mnuMoveSelectedUpOne", "mnuSorting", "Move Selected &Up One...", "", ""},
    {"mnuMoveSelectedDownOne", "mnuSorting", "Move Selected &Down One...", "", ""},
    {"mnuLineBreak11", "mnuSorting", "-", "", ""},
    {"mnuRemoveAllDeadFilenames", "mnuSorting", "&Remove All Dead Filenames...", "", ""},
    {"mnuRemoveAllDuplicateFilenames", "mnuSorting", "Remove All Duplicate File&names...", "", ""},
    {"mnuExtra", "mnuPlaylist", "&Tools", "", ""},
    {"mnuShowExtendedArtistInformation", "mnuExtra", "Show &Extended Artist Information...", "", ""},
    {"mnuVibrasort", "mnuPlaylist", "&Vibrasort", "", ""},
    {"mnuOpenVibrasortOnStartup", "mnuVibrasort", "Open &Vibrasort On Start-Up...", "", ""},
    {"mnuLineBreak12", "mnuPlaylist", "-", "", ""},
    {"mnuRemoveSelected", "mnuPlaylist", "Remove Selec&ted...", "", ""},
    {"mnuLineBreak13", "mnuPlaylist", "-", "", ""},
    {"mnuClearThePlaylist", "mnuPlaylist", "&Clear The Playlist...", "", ""},

    {"mnuHelp", "", "&Help", "", ""},
    {"mnuReportABug", "mnuHelp", "&Report A Bug...", "", ""},
    {"mnuLineBreakReportABugSection", "mnuHelp", "-", "", ""},
    {"mnuCheckForLatestUpdates", "mnuHelp", "&Check For Latest Updates...", "", ""},
    {"mnuLineBreak14", "mnuHelp", "-", "", ""},
    {"mnuHomepage", "mnuHelp", "Marbleknot &Homepage...", "", ""},
    {"mnuLineBreak15", "mnuHelp", "-", "", ""},
    {"mnuAboutWindows", "mnuHelp", "About &Windows...", "", ""},
    {"mnuAbout", "mnuHelp", "&About Tonequill...", "", ""},

    {"mnuMenu", "", "Menu", "", ""},
    {"mnuSendTo", "mnuMenu", "&Send To:", "", ""},
    {moods::Moods[0].moodWindowItem, "mnuSendTo", moods::Moods[0].moodWindowCaption, "", ""},
    {moods::Moods[1].moodWindowItem, "mnuSendTo", moods::Moods[1].moodWindowCaption, "", ""},
    {moods::Moods[2].moodWindowItem, "mnuSendTo", moods::Moods[2].moodWindowCaption, "", ""},
    {moods::Moods[3].moodWindowItem, "mnuSendTo", moods::Moods[3].moodWindowCaption, "", ""},
    {moods::Moods[4].moodWindowItem, "mnuSendTo", moods::Moods[4].moodWindowCaption, "", ""},
    {moods::Moods[5].moodWindowItem, "mnuSendTo", moods::Moods[5].moodWindowCaption, "", ""},
    {moods::Moods[6].moodWindowItem, "mnuSendTo", moods::Moods[6].moodWindowCaption, "", ""},
    {moods::Moods[7].moodWindowItem, "mnuSendTo", moods::Moods[7].moodWindowCaption, "", ""},
    {moods::Moods[8].moodWindowItem, "mnuSendTo", moods::Moods[8].moodWindowCaption, "", ""},
    {moods::Moods[9].moodWindowItem, "mnuSendTo", moods::Moods[9].moodWindowCaption, "", ""},
    {"mnuLineBreak16", "mnuMenu", "-", "", ""},
    {"mnuEditID3Info", "mnuMenu", "&Edit ID3 Information...", "", ""},
};

FrmMainWindow* mainWindow()
{
    // Every caller here tests the result before using it.
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

bool flagOn(const QString& key, const char* fallback)
{
    // Any number but 0 is on; a text that is no number is off.
    return rt::toInt(app::settings().get(keys::Settings, key, QString::fromLatin1(fallback)), 0) != 0;
}

// The place keys are written as single-precision numbers of twips.
QString twipsText(int pixels)
{
    // Pixels to twips, written with QString::number's default formatting, so storedTwips can read
    // them back.
    return QString::number(rt::pixelsToTwips(pixels));
}

std::optional<double> storedTwips(const QString& key, int fallback)
{
    // Trimmed before parsing, so spaces round a stored number are accepted; any other text gives
    // nullopt, and the caller then keeps the current value.
    bool ok = false;
    const double value =
        app::settings().get(keys::WindowSettings, key, QString::number(fallback)).trimmed().toFloat(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QWidget* box(QWidget* parent, const char* name, std::uint32_t colour, double left, double top, double width,
             double height)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, rt::bgr(colour));
    w->setPalette(pal);
    // Without autofill the palette's Window colour would not be painted behind the children.
    w->setAutoFillBackground(true);
    w->setGeometry(rt::twipsRect(left, top, width, height));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, double left, double top, const QColor& colour,
              QLabel* l = nullptr)
{
    // A caller may pass its own label, as Label11 passes an ElidingLabel, and still get this
    // setup.
    if (!l)
        l = new QLabel(parent);
    l->setText(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->move(rt::twipsPoint(left, top));
    // Sized to its text; only the position comes from the twips.
    l->adjustSize();
    return l;
}

QLabel* header(QWidget* parent, const char* name, const QString& text, QLabel** image)
{
    *image = new QLabel(parent);
    (*image)->setScaledContents(true);
    (*image)->setGeometry(rt::twipsRect(0, 0, 1935, 270));
    // The header text sits over the stretched background picture and is raised so the picture
    // cannot cover it.
    QLabel* l = label(parent, name, text, 75, 30, Qt::black);
    l->setToolTip(QStringLiteral("Click For Menu"));
    l->setCursor(Qt::PointingHandCursor);
    l->raise();
    return l;
}

QFrame* outline(QWidget* parent, const char* name, double left, double top, double width, double height, int border)
{
    return rt::makeShape(parent, QString::fromLatin1(name), rt::twipsRect(left, top, width, height), Green, border);
}

rt::ListBox* list(QWidget* parent, const char* name, double width, double height)
{
    auto* l = new rt::ListBox(parent);
    l->setObjectName(QString::fromLatin1(name));
    QPalette pal = l->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, rt::bgr(ListText));
    l->setPalette(pal);
    // Every list sits 60 twips in from its pane's corner; Form_Resize keeps that margin on both
    // sides by subtracting twice its left and top.
    l->setGeometry(rt::twipsRect(60, 60, width, height));
    return l;
}

QLineEdit* searchBox(QWidget* parent, const char* name, double width)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(rt::twipsRect(960, 90, width, 285));
    return t;
}

}  // namespace

std::span<const rt::MenuEntry> FrmVibrasort::menuTable()
{
    return Table;
}

app::MoodWindowState& FrmVibrasort::state()
{
    return app::program().moodWindow;
}

QWidget* FrmVibrasort::open()
{
    // The window has no parent; closeEvent deletes it with deleteLater once no command is running.
    auto* window = new FrmVibrasort();
    window->show();
    return window;
}

FrmVibrasort::FrmVibrasort(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmVibrasort"));
    setWindowTitle(Caption);
    setWindowFlags(Qt::Window);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    // The design size is the smallest the window goes and its starting size; Form_Load may enlarge
    // it from the stored size.
    setMinimumSize(rt::twipsSize(DesignWidth, DesignHeight));
    resize(minimumSize());
    menus_ = std::make_unique<rt::MenuSet>(this, Table, menuBar());
    buildControls();
    bindCommands();
    // Keys reach Form_KeyDown only when the window they are pressed in is this one.
    new rt::KeyPreview(
        this, [this](const QWidget* window) { return window == this; },
        [this](int& keyCode, int& shift) { Form_KeyDown(keyCode, shift); });
    // Registered by its object name, the same lookup mainWindow uses for the main window.
    app::windows().add(objectName(), this);
    // Runs last, once the menus, the controls, the command bindings, the key preview and the
    // registry entry are in place.
    Form_Load();
}

FrmVibrasort::~FrmVibrasort() = default;

void FrmVibrasort::buildControls()
{
    auto* inside = new QWidget(this);
    inside->setObjectName(QStringLiteral("FormInside"));
    setCentralWidget(inside);
    const QColor white = Qt::white;

    // The green frame round the whole window, 10 pixels wide as on the other windows.
    Shape1 = rt::makeBorder(inside, 10);
    Shape1->setGeometry(rt::twipsRect(0, 0, 9015, 4335));

    // Three columns: headers at top 240 and 270 high, panes below at top 540, their left edges at
    // 240, 3000 and 5760 twips.
    Picture12 = box(inside, "Picture12", Green, 240, 240, 2655, 270);
    Label13 = header(Picture12, "Label13", QStringLiteral("Playlists:"), &Image1);
    Picture8 = box(inside, "Picture8", 0, 240, 540, 2655, 3375);
    Picture10 = box(Picture8, "Picture10", Green, 0, 0, 2655, 1575);
    lstPlaylists = list(Picture10, "lstPlaylists", 2535, 990);

    Picture9 = box(inside, "Picture9", Green, 3000, 240, 2655, 270);
    Label1 = header(Picture9, "Label1", QStringLiteral("Search Via:"), &Image19);
    Picture1 = box(inside, "Picture1", 0, 3000, 540, 2655, 3375);
    // As wide as its column, which would cut off anything wider.
    Picture5 = box(Picture1, "Picture5", Green, 0, 0, 2655, 1575);
    // The mood and genre selectors share one place in Picture5; Form_Load hides the mood one so
    // genres show first.
    lstSelectMood = list(Picture5, "lstSelectMood", 2535, 990);
    lstSelectGenre = list(Picture5, "lstSelectGenre", 2535, 990);
    Picture3 = box(Picture1, "Picture3", DarkGreen, 0, 2000, 5295, 460);
    Label9 = label(Picture3, "Label9", QStringLiteral("Search:"), 120, 120, white);
    Text1 = searchBox(Picture3, "Text1", 1605);
    Shape4 = outline(Picture3, "Shape4", 0, 0, 2655, 465, 1);

    Picture7 = box(inside, "Picture7", Green, 5760, 240, 2895, 270);
    Label8 = header(Picture7, "Label8", QStringLiteral("Files Found For Selected Search:"), &Image8);
    Picture2 = box(inside, "Picture2", 0, 5760, 540, 2775, 3375);
    Picture6 = box(Picture2, "Picture6", Green, 0, 0, 2535, 2175);
    // Four song lists stacked in one place; Form_Load leaves only List4 showing.
    List2 = list(Picture6, "List2", 1455, 735);
    List3 = list(Picture6, "List3", 1455, 750);
    List4 = list(Picture6, "List4", 1455, 750);
    List5 = list(Picture6, "List5", 1455, 750);
    // Only List2 and List4 take dropped files.
    List2->setAcceptFileDrops(true);
    List4->setAcceptFileDrops(true);
    Picture4 = box(Picture2, "Picture4", DarkGreen, 0, 2160, 2535, 920);
    Label10 = label(Picture4, "Label10", QStringLiteral("Search:"), 120, 120, white);
    Text2 = searchBox(Picture4, "Text2", 1095);
    Shape5 = outline(Picture4, "Shape5", 0, 0, 2370, 465, 1);
    Shape6 = outline(Picture4, "Shape6", 0, 450, 2415, 465, 1);
    // The status line names the genre before its count: a long name gives way in the middle.
    Label11 = label(Picture4, "Label11", QStringLiteral("Items Found Via Search:"), 120, 570, white,
                    new rt::ElidingLabel(Picture4));
    // Kept below every pane so the border frame never covers them.
    Shape1->lower();
    modCodingPlatform::Select_All_Text_On_Focus(*Text1);
    modCodingPlatform::Select_All_Text_On_Focus(*Text2);

    // Created hidden and never shown here; Form_Load clears five of them but not lblGenderofMusic.
    for (QLabel** tag : {&Label2, &Label3, &Label4, &Label5, &Label6, &lblGenderofMusic}) {
        *tag = new QLabel(inside);
        (*tag)->setTextFormat(Qt::PlainText);
        (*tag)->hide();
    }
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    lblGenderofMusic->setObjectName(QStringLiteral("lblGenderofMusic"));

    // The header labels get their menus from eventFilter, and the selectors and search boxes
    // switch AllowShortcuts there.
    for (QWidget* watched : std::initializer_list<QWidget*>{Label13, Label1, Label8, lstSelectGenre, lstSelectMood,
                                                            Text1, Text2})
        watched->installEventFilter(this);

    // The status line follows the lists within 50 ms of a change; nothing wakes the program while
    // nothing changes.
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(50);
    Timer3->setSingleShot(true);
    auto statusMayChange = [this] {
        // Started only when idle, so a burst of changes inside 50 ms gives one tick; after close
        // nothing starts it again.
        if (!Timer3->isActive() && !closed_)
            Timer3->start();
    };
    // Only these three lists, and clicks in the genre selector, start the status line's timer;
    // List4 and List5 changes do not.
    for (rt::ListBox* counted : {List2, List3, lstSelectGenre}) {
        QAbstractItemModel* rows = counted->model();
        connect(rows, &QAbstractItemModel::rowsInserted, this, statusMayChange);
        connect(rows, &QAbstractItemModel::rowsRemoved, this, statusMayChange);
        connect(rows, &QAbstractItemModel::modelReset, this, statusMayChange);
        connect(rows, &QAbstractItemModel::dataChanged, this, statusMayChange);
    }
    connect(lstSelectGenre, &rt::ListBox::Click, this, statusMayChange);
}

void FrmVibrasort::Form_Load()
{
    const VibrasortBusy busy(*this);
    // The tab part is the legend, which the menu table leaves empty.
    mnu(QStringLiteral("mnuClose")).setCaption(QStringLiteral("&Close\tAlt+F4"));
    mnu(QStringLiteral("mnuRemoveSelected")).setCaption(QStringLiteral("Remove Selec&ted...\tDel"));
    mnu(QStringLiteral("mnuMoveSelectedDownOne")).setCaption(QStringLiteral("Move Selected &Down One...\tAlt+Down"));
    mnu(QStringLiteral("mnuMoveSelectedUpOne")).setCaption(QStringLiteral("Move Selected &Up One...\tAlt+Up"));

    // Report A Bug and its separator show only in a beta.
    const bool beta = app::program().IsBetaVersion;
    mnu(QStringLiteral("mnuReportABug")).setVisible(beta);
    mnu(QStringLiteral("mnuLineBreakReportABugSection")).setVisible(beta);

    const QPixmap background = FrmImages::picture(QStringLiteral("imgBackground"));
    for (QLabel* image : {Image19, Image8, Image1})
        image->setPixmap(background);
    // Image19 and Image1 are widened to their header boxes here; Image8 follows Picture7 in
    // Form_Resize.
    Image19->resize(Picture9->width(), Image19->height());
    Image1->resize(Picture12->width(), Image1->height());

    // The five hidden tag labels start empty.
    for (QLabel* tag : {Label2, Label3, Label4, Label5, Label6})
        tag->clear();
    mnu(QStringLiteral("mnuMenu")).setVisible(false);
    List3->hide();

    // The menu bar keeps the desktop's colours.
    QPalette black = centralWidget()->palette();
    black.setColor(QPalette::Window, Qt::black);
    centralWidget()->setPalette(black);
    centralWidget()->setAutoFillBackground(true);

    // Picture3 is narrowed from its design 5295 twips to Picture1's 2655, and its outline to
    // match.
    Picture3->resize(Picture1->width(), Picture3->height());
    Shape4->resize(Picture3->width(), Shape4->height());

    // Shortcuts start on; eventFilter turns them off while a selector or search box has focus.
    AllowShortcuts = true;

    // The genre view is the default: mood list hidden, Show Genre Types checked, Save Selected
    // Mood disabled.
    lstSelectMood->hide();
    mnu(QStringLiteral("mnuShowGenreTypes")).setChecked(true);
    mnu(QStringLiteral("mnuSaveSelectedMood")).setEnabled(false);

    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);

    // The ID3 tag playlist view: List4 showing, List2, List3 and List5 hidden.
    mnu(QStringLiteral("mnuShowNormalPlaylist")).setChecked(true);
    List4->show();
    List2->hide();
    List5->hide();

    modBookmarks::Load_Bookmark_Names(*lstPlaylists);
    // Paired with leaveRefresh in Form_Unload.
    modBookmarks::joinRefresh(*lstPlaylists);

    const auto width = storedTwips(keys::VibrasortWindow_Width, DefaultWidth);
    const auto height = storedTwips(keys::VibrasortWindow_Height, DefaultHeight);
    const auto left = storedTwips(keys::VibrasortWindow_Left, DefaultLeft);
    const auto top = storedTwips(keys::VibrasortWindow_Top, DefaultTop);
    // A stored size is used only when it is a positive number; otherwise the design size from the
    // constructor stays. Each resize reaches Form_Resize through resizeEvent.
    if (width && *width > 0)
        resize(rt::windowSizeToPixels(*width), this->height());
    if (height && *height > 0)
        resize(this->width(), rt::windowSizeToPixels(*height));
    // Placed, and fitted to its screen, also where neither coordinate is a number.
    rt::moveFrame(*this, QPoint(left ? rt::windowPlaceToPixels(*left) : x(), top ? rt::windowPlaceToPixels(*top) : y()));

    QStringList names;
    for (const moods::Mood& mood : moods::Moods)
        names << QString::fromLatin1(mood.name);
    lstSelectMood->setItems(names);

    // A missing file gets the default list; should it not be written, the selector still gets it.
    if (!modCodingPlatform::File_Exists(moods::genreSearchListPath()) && !moods::writeDefaultGenreSearchList())
        lstSelectGenre->setItems(moods::sortedSearchTypes(moods::defaultGenreSearchList()));
    else
        loadSearchTypes();
    lstSelectGenre->setListIndex(0);

    // Off unless a nonzero number is stored.
    mnu(QStringLiteral("mnuOpenVibrasortOnStartup")).setChecked(flagOn(keys::OpenVibrasortSection, "0"));
    // One tick now, so the status line is filled without waiting for a list change.
    Timer3->start();
}

void FrmVibrasort::loadSearchTypes()
{
    QStringList rows;
    // The file is read into the selector first, and its rows are then taken back out to be
    // completed and sorted.
    modCodingPlatform::Load_List_From_File(moods::genreSearchListPath(), *lstSelectGenre);
    rows = lstSelectGenre->items();
    // A list without a My Playlist row gets one before sorting, so the loaded selector always has
    // it.
    if (std::none_of(rows.cbegin(), rows.cend(), moods::isMyPlaylist))
        rows.prepend(moods::MyPlaylist);
    lstSelectGenre->setItems(moods::sortedSearchTypes(rows));
}

void FrmVibrasort::Form_Resize()
{
    if (isMinimized())
        return;
    // Sizes are read and computed in twips and set back in pixels, each rule reading what the
    // rules before it set.
    auto tw = [](const QWidget* w) { return rt::pixelsToTwips(w->width()); };
    auto th = [](const QWidget* w) { return rt::pixelsToTwips(w->height()); };
    auto top = [](const QWidget* w) { return rt::pixelsToTwips(w->y()); };
    auto left = [](const QWidget* w) { return rt::pixelsToTwips(w->x()); };
    // A negative size is not applied: that control keeps its size.
    auto setW = [](QWidget* w, int twips) {
        if (twips >= 0)
            w->resize(rt::twipsToPixels(twips), w->height());
    };
    auto setH = [](QWidget* w, int twips) {
        if (twips >= 0)
            w->resize(w->width(), rt::twipsToPixels(twips));
    };
    const int W = tw(centralWidget());
    const int H = th(centralWidget());
    setW(Shape1, W);
    setH(Shape1, H);
    for (QWidget* column : {Picture1, Picture8, Picture2})
        setH(column, H - top(column) - 260);
    // Only the right column widens with the window; the other two keep their design widths.
    setW(Picture2, W - left(Picture2) - 260);
    // Moved to 20 twips above Picture1's bottom: 3535 minus 460 minus 20 gives a top of 3055.
    // Moves are not checked for negative values.
    Picture3->move(Picture3->x(), rt::twipsToPixels(th(Picture1) - th(Picture3) - 20));
    Picture4->move(Picture4->x(), rt::twipsToPixels(th(Picture2) - th(Picture4) - 10));
    // As wide as its column, which would cut off anything wider; the status line spans the box.
    setW(Picture4, tw(Picture2));
    setW(Text2, tw(Picture4) - left(Text2) - 120);
    setW(Label11, tw(Picture4) - 2 * left(Label11));
    setW(Shape5, tw(Picture2));
    setW(Shape6, tw(Picture2));
    setH(Picture10, th(Picture8));
    setH(lstPlaylists, th(Picture8) - 2 * top(lstPlaylists));
    // The song pane fills Picture2 above the search box, 40 twips short.
    setH(Picture6, th(Picture2) - th(Picture4) - 40);
    setW(Picture6, tw(Picture2) - 2 * left(Picture6));
    // With Picture1 at 3535 and Picture3 at 460 this gives 3035, and each selector then 3035 minus
    // 120, 2915.
    setH(Picture5, th(Picture1) - th(Picture3) - 40);
    for (rt::ListBox* selector : {lstSelectGenre, lstSelectMood})
        setH(selector, th(Picture5) - 2 * top(selector));
    // Hidden lists are fitted too, so a list shown later already fits.
    for (rt::ListBox* songs : {List2, List3, List4, List5}) {
        setH(songs, th(Picture6) - 2 * top(songs));
        setW(songs, tw(Picture6) - 2 * left(songs));
    }
    setW(Picture7, tw(Picture2));
    setW(Image8, tw(Picture7));
}

void FrmVibrasort::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void FrmVibrasort::Form_Unload()
{
    // A minimised window's place is not stored; the values are twips, as storedTwips reads them.
    if (!isMinimized()) {
        platform::SettingsStore& settings = app::settings();
        settings.set(keys::WindowSettings, keys::VibrasortWindow_Left, twipsText(x()));
        settings.set(keys::WindowSettings, keys::VibrasortWindow_Top, twipsText(y()));
        settings.set(keys::WindowSettings, keys::VibrasortWindow_Width, twipsText(width()));
        settings.set(keys::WindowSettings, keys::VibrasortWindow_Height, twipsText(height()));
    }
    // The marks of both openers and the tool button's closed picture.
    if (FrmMainWindow* main = mainWindow())
        main->Set_Tool_Window_Open(QStringLiteral("mnuOpenVibrasort"), false);
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
    // closed_ is already set by closeEvent, so no list change can restart the timer after this.
    Timer3->stop();
    modBookmarks::leaveRefresh(*lstPlaylists);
}

void FrmVibrasort::closeEvent(QCloseEvent* event)
{
    // Always accepted, so a close is never refused here.
    event->accept();
    // A second close only accepts, so Form_Unload runs once.
    if (closed_)
        return;
    closed_ = true;
    Form_Unload();
    // While one of the window's commands still runs, it goes when that command returns.
    if (busy_ == 0)
        deleteLater();
}

void FrmVibrasort::Form_KeyDown(int& keyCode, int& shift)
{
    // Off while a selector or search box has focus, so those keys are not taken as commands there.
    if (!AllowShortcuts)
        return;
    const VibrasortBusy busy(*this);
    // Exactly Alt; Alt with Shift or Ctrl falls through. After an arrow the key is zeroed, so the
    // Delete test below cannot match; Alt+Delete still removes, as neither arrow matches and
    // keyCode stays Delete.
    if (shift == rt::ShiftMaskAlt) {
        if (keyCode == rt::key::Up) {
            keyCode = 0;
            shift = 0;
            mnuMoveSelectedUpOneClick();
        } else if (keyCode == rt::key::Down) {
            keyCode = 0;
            shift = 0;
            mnuMoveSelectedDownOneClick();
        }
    }
    if (keyCode == rt::key::Delete)
        mnuRemoveSelectedClick();
}

void FrmVibrasort::mnuOpenVibrasortOnStartupClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuOpenVibrasortOnStartup"));
    item.setChecked(!item.Checked());
    // Stored as 1 or 0, which flagOn reads back at load.
    app::settings().set(keys::Settings, keys::OpenVibrasortSection,
                        item.Checked() ? QStringLiteral("1") : QStringLiteral("0"));
}

bool FrmVibrasort::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only a left press on a header label is consumed, by returning true; every other event goes
    // on to the base filter.
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The header labels open their menus under their header box.
        auto below = [this](QWidget* headerBox) {
            // The point just under the header box's bottom-left corner, in screen coordinates.
            return headerBox->mapToGlobal(QPoint(0, headerBox->height()));
        };
        if (watched == Label13) {
            guarded([&] {
                // Nothing opens when there is no main window.
                if (FrmMainWindow* main = mainWindow()) {
                    const QPoint at = below(Picture12);
                    main->menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {},
                                        &at);
                }
            });
            return true;
        }
        if (watched == Label1) {
            guarded([&] {
                const QPoint at = below(Picture9);
                menus_->popup(QStringLiteral("mnuSettings"), {}, {}, &at);
            });
            return true;
        }
        if (watched == Label8) {
            guarded([&] {
                const QPoint at = below(Picture7);
                menus_->popup(QStringLiteral("mnuPlaylist"), QStringLiteral("mnuRemoveSelected"),
                              {QStringLiteral("mnuShowNormalPlaylist"), QStringLiteral("mnuLineBreak9")}, &at);
            });
            return true;
        }
    }
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const bool in = type == QEvent::FocusIn;
        // Both kinds of control switch shortcuts the same way; focus changes on the header labels
        // leave them as they are.
        if (watched == lstSelectGenre || watched == lstSelectMood) {
            AllowShortcuts = !in;
        } else if (watched == Text1 || watched == Text2) {
            AllowShortcuts = !in;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
