#include "tags/FrmMassID3TagEditor.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/Genres.h"
#include "common/ListFile.h"
#include "common/ListOperations.h"
#include "common/clsMP3Info.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "playlists/DisplayLine.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Look.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"
#include "shell/StoredSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr std::uint32_t Green = 0x00008000;
constexpr std::uint32_t CaptionGreen = 0x0000C000;
constexpr std::uint32_t ValueGrey = 0x00E0E0E0;
constexpr std::uint32_t BoxGreen = 0x0000FF00;

constexpr rt::MenuEntry MenuTable[] = {
    {"mnuFile", "", "&File", "", ""},
    {"mnuAddMusicFiles", "mnuFile", "&Add Files...", "", ""},
    {"mnuAddPlaylist", "mnuFile", "Add P&laylist...", "", ""},
    {"mnuAddDirectoryofMusic", "mnuFile", "Add &Directory...", "", ""},
    {"mnuLineBreak1", "mnuFile", "-", "", ""},
    {"mnuOpenPlaylist", "mnuFile", "&Open Playlist...", "", ""},
    {"mnuSavePlaylistAs", "mnuFile", "&Save Playlist As...", "", ""},
    {"mnuLineBreak2", "mnuFile", "-", "", ""},
    {"mnuPreferences", "mnuFile", "&Preferences...", "", ""},
    {"mnuLineBreak3", "mnuFile", "-", "", ""},
    {"mnuClose", "mnuFile", "&Close", "Alt+F4", ""},

    {"mnuRun", "", "&Settings", "", ""},
    {"mnuRunFiles", "mnuRun", "&Run", "", ""},
    {"mnuStartEditing", "mnuRunFiles", "&Start Editing Files...", "", ""},
    {"mnuPlaylists", "mnuRun", "&Playlists", "", ""},
    {"mnuLoadPlaylist", "mnuPlaylists", "&Load Playlist...", "", ""},
    {"mnuLineBreak4", "mnuRun", "-", "", ""},
    {"mnuRemoveSelected", "mnuRun", "&Remove Selected...", "Del", ""},
    {"mnuLineBreak5", "mnuRun", "-", "", ""},
    {"mnuClearJustThePlaylist", "mnuRun", "&Clear Just The Music List...", "", ""},
    {"mnuResetTheMassEditor", "mnuRun", "Reset The &Mass Tag Editor...", "", ""},

    {"mnuHelp", "", "&Help", "", ""},
    {"mnuReportABug", "mnuHelp", "&Report A Bug...", "", ""},
    {"mnuLineBreakReportABugSection", "mnuHelp", "-", "", ""},
    {"mnuCheckForLatestUpdates", "mnuHelp", "&Check For Latest Updates...", "", ""},
    {"mnuLineBreak6", "mnuHelp", "-", "", ""},
    {"mnuHomepage", "mnuHelp", "Marbleknot &Homepage...", "", ""},
    {"mnuLineBreak7", "mnuHelp", "-", "", ""},
    {"mnuAboutWindows", "mnuHelp", "About &Windows...", "", ""},
    {"mnuAbout", "mnuHelp", "&About Tonequill...", "", ""},
};

const QString MainWindowItem = QStringLiteral("mnuOpenTheMassTagEditor");
const shell::WindowPlaceKeys PlaceKeys{keys::MassTagEditorWindow_Left, keys::MassTagEditorWindow_Top,
                                       keys::MassTagEditorWindow_Width, keys::MassTagEditorWindow_Height};
const QString& PlaylistErrorTitle = listops::texts::PlaylistError;

// Places of the right pane as designed, in twips.
constexpr int ListLeft = 5070;
constexpr int ListTop = 390;
constexpr int FilesHeaderLeft = 5040;

FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

void colourBox(QWidget* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, rt::bgr(BoxGreen));
    box->setPalette(palette);
}

rt::ListBox* makeList(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    colourBox(list);
    list->setGeometry(rt::twipsRect(left, top, width, height));
    return list;
}

// A green strip with a black caption over a stretched background picture.
QWidget* makeHeader(QWidget* parent, const QString& name, const QString& labelName, const QString& imageName,
                    const QString& caption, double left, double top, double width, QLabel*& label, QLabel*& image)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(name);
    rt::fillBackground(strip, Green);
    strip->setGeometry(rt::twipsRect(left, top, width, 270));
    image = new QLabel(strip);
    image->setObjectName(imageName);
    image->setScaledContents(true);
    image->setGeometry(0, 0, strip->width(), strip->height());
    label = rt::makeLabel(strip, labelName, caption, 75, 30, 0x00000000);
    return strip;
}

QLineEdit* makeBox(QWidget* parent, const QString& name, const QString& caption, double top)
{
    rt::makeLabel(parent, QStringLiteral("Label7"), caption, 180, top + 60, CaptionGreen, true);
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(FrmMassID3TagEditor::FieldLength);
    colourBox(box);
    // Black on black needs an edge to be found.
    box->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: #00ff00; border: 1px solid #008000; }"));
    box->setGeometry(rt::twipsRect(1440, top, 3495, 315));
    return box;
}

QStringList genreNames()
{
    return QString::fromLatin1(genres::GENRE_LIST).split(u'|');
}

}  // namespace

std::span<const rt::MenuEntry> FrmMassID3TagEditor::menuTable()
{
    return MenuTable;
}

FrmMassID3TagEditor::FrmMassID3TagEditor(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMassID3TagEditor"));
    setWindowTitle(QStringLiteral("Mass ID3 Tag Editor - Tonequill"));
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);

    menus_ = std::make_unique<rt::MenuSet>(this, menuTable(), menuBar());
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setMinimumSize(rt::twipsSize(MinimumClientWidth, MinimumClientHeight));
    setCentralWidget(client_);
    rt::fillBackground(client_, 0x00000000);
    client_->installEventFilter(this);

    buildTagPane();
    buildValuesPane();
    buildFilePane();
    bindCommands();

    // Every key reaches the window before the control that has the focus.
    for (QWidget* child : client_->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus)
            child->installEventFilter(this);
    }
    setTabOrder(Text1, Text5);
    setTabOrder(Text5, List1);
    setTabOrder(List1, Text2);
    setTabOrder(Text2, Text4);
    setTabOrder(Text4, List3);
    setTabOrder(List3, Check1);

    // Load.
    shell::restoreWindowPlace(*this, PlaceKeys, {DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight});
    const bool beta = app::program().IsBetaVersion;
    mnu(QStringLiteral("mnuReportABug")).setVisible(beta);
    mnu(QStringLiteral("mnuLineBreakReportABugSection")).setVisible(beta);
    clearLabels();
    for (QLabel* image : {Image19, Image20, Image1})
        image->setPixmap(FrmImages::picture(QStringLiteral("imgBackground")));
    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);
    Image2->setPictures(FrmImages::picture(QStringLiteral("imgCancel2")), FrmImages::picture(QStringLiteral("imgCancel")));
    Image3->setPictures(FrmImages::picture(QStringLiteral("imgEdit2")), FrmImages::picture(QStringLiteral("imgEdit")));
    if (auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther"))) {
        if (const QPixmap picture = other->Image1->pixmap(); !picture.isNull()) {
            Image15->setPixmap(picture);
            Image4->setPixmap(picture);
        }
    }
    List1->setItems(genreNames());
    List4->setItems(genreNames());

    app::windows().add(objectName(), this);
    Text1->setFocus();
}

FrmMassID3TagEditor::~FrmMassID3TagEditor() = default;

void FrmMassID3TagEditor::buildTagPane()
{
    Picture6 = makeHeader(client_, QStringLiteral("Picture6"), QStringLiteral("Label14"), QStringLiteral("Image20"),
                          QStringLiteral("ID3 Information For Selected:"), 90, 90, 4935, Label14, Image20);
    const char* captions[] = {"Artist:", "Title:", "Album:", "Genre:", "Year:", "Comment:"};
    QLabel** values[] = {&lblArtist, &lblTitle, &lblAlbum, &lblGenre, &lblYear, &lblComment};
    const char* names[] = {"lblArtist", "lblTitle", "lblAlbum", "lblGenre", "lblYear", "lblComment"};
    for (int i = 0; i < 6; ++i) {
        const int top = 480 + 180 * i;
        rt::makeLabel(client_, QStringLiteral("Label7"), QString::fromLatin1(captions[i]), 240, top, CaptionGreen, true);
        *values[i] = rt::makeLabel(client_, QString::fromLatin1(names[i]), QString(), 1680, top, ValueGrey);
    }
    Image15 = new QLabel(client_);
    Image15->setObjectName(QStringLiteral("Image15"));
    Image15->setGeometry(rt::twipsRect(90, 360, 495, 615));
}

void FrmMassID3TagEditor::buildValuesPane()
{
    Picture9 = makeHeader(client_, QStringLiteral("Picture9"), QStringLiteral("Label9"), QStringLiteral("Image1"),
                          QStringLiteral("Change Songs To These Settings:"), 90, 1800, 4935, Label9, Image1);
    Image4 = new QLabel(client_);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(rt::twipsRect(90, 2080, 495, 615));
    Label1 = rt::makeLabel(client_, QStringLiteral("Label1"),
                           QStringLiteral("This section will allow you to edit all of the files in the music list on the "
                                          "right.  Only the sections that you enter information in will be changed, if "
                                          "you leave a section blank, that section for the file will be left the same."),
                           180, 2160, 0x0000FF00);
    Label1->setWordWrap(true);
    Label1->setGeometry(rt::twipsRect(180, 2160, 4755, 975));

    Text1 = makeBox(client_, QStringLiteral("Text1"), QStringLiteral("Artist:"), 3360);
    Text5 = makeBox(client_, QStringLiteral("Text5"), QStringLiteral("Album:"), 3720);
    Label2 = rt::makeLabel(client_, QStringLiteral("Label2"), QStringLiteral("Genre:"), 180, 4140, CaptionGreen, true);
    List1 = makeList(client_, QStringLiteral("List1"), 1440, 4080, 3495, 1280);
    Check1 = new QCheckBox(QStringLiteral("Do Not Edit The Genre In Songs..."), client_);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    QPalette check = Check1->palette();
    check.setColor(QPalette::WindowText, rt::bgr(ValueGrey));
    Check1->setPalette(check);
    Check1->setGeometry(rt::twipsRect(1440, 5400, 3495, 255));
    Text2 = makeBox(client_, QStringLiteral("Text2"), QStringLiteral("Year:"), 5760);
    Text4 = makeBox(client_, QStringLiteral("Text4"), QStringLiteral("Comment:"), 6120);

    Line2 = new QFrame(client_);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    Line2->setGeometry(rt::twipsRect(180, 6600, 4740, 15));
    Image3 = new rt::PictureButton(client_);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(rt::twipsRect(2880, 6720, 990, 285));
    Image3->setToolTipText(QStringLiteral("Start Editing"));
    Image2 = new rt::PictureButton(client_);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(rt::twipsRect(3960, 6720, 990, 285));
    Image2->setToolTipText(QStringLiteral("Cancel"));
}

void FrmMassID3TagEditor::buildFilePane()
{
    Picture5 = makeHeader(client_, QStringLiteral("Picture5"), QStringLiteral("Label11"), QStringLiteral("Image19"),
                          QStringLiteral("Files To Edit:"), FilesHeaderLeft, 90, 4215, Label11, Image19);
    List2 = makeList(client_, QStringLiteral("List2"), ListLeft, ListTop, 3855, 2820);
    List2->hide();
    List3 = makeList(client_, QStringLiteral("List3"), ListLeft, ListTop, 3855, 2820);
    List3->setAcceptFileDrops(true);
    List4 = makeList(client_, QStringLiteral("List4"), 3120, 480, 1815, 1005);
    List4->hide();
    Line1 = new QFrame(client_);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setGeometry(rt::twipsRect(5030, 360, 15, 6600));
    Shape1 = rt::makeBorder(client_, 10);
    Shape1->lower();  // the panes lie over its inner half

    connect(List2, &rt::ListBox::Click, this, &FrmMassID3TagEditor::List2Click);
    connect(List3, &rt::ListBox::Click, this, &FrmMassID3TagEditor::List3Click);
    connect(List3, &rt::ListBox::contextMenuRequested, this, &FrmMassID3TagEditor::List3Menu);
    connect(List3, &rt::ListBox::filesDropped, this, &FrmMassID3TagEditor::List3FilesDropped);
}

void FrmMassID3TagEditor::clearLabels()
{
    for (QLabel* label : {lblArtist, lblTitle, lblAlbum, lblGenre, lblYear, lblComment})
        label->clear();
}

void FrmMassID3TagEditor::setLabelsVisible(bool visible)
{
    for (QLabel* label : {lblArtist, lblTitle, lblAlbum, lblGenre, lblYear, lblComment})
        label->setVisible(visible);
}

void FrmMassID3TagEditor::Form_Resize()
{
    if (isMinimized())
        return;
    const int w = rt::pixelsToTwips(client_->width());
    const int h = rt::pixelsToTwips(client_->height());
    Shape1->setGeometry(0, 0, client_->width(), client_->height());
    rt::resizeTwips(Picture5, w - FilesHeaderLeft - 110, -1);
    rt::resizeTwips(Image19, rt::pixelsToTwips(Picture5->width()), -1);
    rt::resizeTwips(Line1, -1, h - 360);
    for (rt::ListBox* list : {List2, List3}) {
        rt::resizeTwips(list, -1, h - ListTop - 120);
        rt::resizeTwips(list, w - ListLeft - 130, -1);
    }
}

void FrmMassID3TagEditor::Save_Window_Position()
{
    shell::saveWindowPlace(*this, PlaceKeys);
}

void FrmMassID3TagEditor::List2Click()
{
    DisplayMP3Information();
    const int row = List2->ListIndex();
    if (SetIndexForList && List2->ListCount() > 0 && row >= 0 && row < List3->ListCount())
        List3->setListIndex(row);
}

void FrmMassID3TagEditor::List3Click()
{
    const int row = List3->ListIndex();
    if (SetIndexForList && List3->ListCount() > 0 && row >= 0 && row < List2->ListCount())
        List2->setListIndex(row);
}

void FrmMassID3TagEditor::DisplayMP3Information()
{
    clearLabels();
    const int row = List2->ListIndex();
    if (row < 0) {
        List4->setListIndex(-1);
        return;
    }
    const QString path = List2->List(row);
    if (!playlists::hasMpegExtension(path)) {
        lblArtist->setText(modCodingPlatform::Get_File_Name(path));
        List4->setListIndex(-1);
        return;
    }
    clsMP3Info info;
    info.setFilename(path);
    lblTitle->setText(info.Title());
    lblArtist->setText(info.Artist());
    lblAlbum->setText(info.Album());
    lblYear->setText(info.Year());
    lblGenre->setText(info.Genre());  // plain text: "R&B" shows its ampersand
    // A genre without a name has no row: nothing selected.
    const QString genre = info.Genre();
    List4->setListIndex(genre.isEmpty() ? -1 : int(List4->items().indexOf(genre)));
    lblComment->setText(info.Comment());
    for (QLabel* label : {lblArtist, lblTitle, lblAlbum, lblGenre, lblYear, lblComment})
        label->adjustSize();
}

void FrmMassID3TagEditor::ScanPlaylist()
{
    const int rows = List2->ListCount();
    if (rows == 0)
        return;
    SetIndexForList = false;
    List3->Clear();
    List2->setListIndex(-1);
    setLabelsVisible(false);
    // Each tag is read once and the status lines go in at once; the walk would end on the last
    // row, whose selection shows its tag.
    List3->setItems(playlists::displayLinesOfFiles(List2->items()));
    List2->setListIndex(rows - 1);
    setLabelsVisible(true);
    SetIndexForList = true;
    List3->setListIndex(List2->ListIndex());
}

void FrmMassID3TagEditor::Load_Bookmark(int BookmarkNumber)
{
    const QString path = app::settings().get(keys::PlaylistBookmarks, keys::BookmarkLocation(BookmarkNumber), QString());
    if (path.isEmpty()) {
        listops::showRefusal({QStringLiteral("There is currently no information stored in this playlist."),
                              listops::notPerformed, PlaylistErrorTitle},
                             this);
        return;
    }
    QStringList entries;
    if (!modCodingPlatform::File_Exists(path) || !listfile::load(path, entries)) {
        listops::showRefusal({QStringLiteral("The bookmark that you are trying to open does not exist."),
                              QStringLiteral("Please check the playlist filename before continuing."), PlaylistErrorTitle},
                             this);
        return;
    }
    listops::clearAll(listops::ParallelLists(*List2, {List3}));
    listops::appendRows(*List2, entries);
    ScanPlaylist();
    List2->setListIndex(0);
    List3->setListIndex(0);
}

void FrmMassID3TagEditor::List3Menu(const QPoint& globalPos)
{
    if (List2->ListCount() > 0) {
        menus_->popup(QStringLiteral("mnuRun"), QStringLiteral("mnuRemoveSelected"), {}, &globalPos);
        return;
    }
    menus_->popup(QStringLiteral("mnuFile"), QStringLiteral("mnuAddMusicFiles"),
                  {QStringLiteral("mnuSavePlaylistAs"), QStringLiteral("mnuLineBreak2"), QStringLiteral("mnuPreferences"),
                   QStringLiteral("mnuLineBreak3"), QStringLiteral("mnuClose")},
                  &globalPos);
}

void FrmMassID3TagEditor::List3FilesDropped(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QStringList accepted;
    for (const QString& path : paths) {
        if (modCodingPlatform::File_Exists(path) && playlists::hasMpegExtension(path))
            accepted << path;
    }
    listops::appendRows(*List2, accepted);
    List3->Clear();
    ScanPlaylist();
}

bool FrmMassID3TagEditor::Form_KeyDown(int keyCode, int)
{
    if (keyCode == rt::key::Delete && AllowShortcuts) {
        mnu(QStringLiteral("mnuRemoveSelected")).click();
        return true;
    }
    return false;
}

bool FrmMassID3TagEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(rt::keyCode(*key), rt::shiftMask(key->modifiers())))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (qobject_cast<QLineEdit*>(watched))
            AllowShortcuts = false;
        break;
    case QEvent::FocusOut:
        if (qobject_cast<QLineEdit*>(watched))
            AllowShortcuts = true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMassID3TagEditor::closeEvent(QCloseEvent* event)
{
    Save_Window_Position();
    if (FrmMainWindow* main = mainWindow())
        main->Set_Tool_Window_Open(MainWindowItem, false);
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
    event->accept();
}

void FrmMassID3TagEditor::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

namespace tags {

QWidget* Open_Mass_Tag_Editor()
{
    if (QWidget* open = app::windows().window(QStringLiteral("FrmMassID3TagEditor"))) {
        open->show();
        return open;
    }
    auto* editor = new FrmMassID3TagEditor;
    editor->show();
    editor->activateWindow();
    return editor;
}

}  // namespace tags
