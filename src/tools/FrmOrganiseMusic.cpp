/*
 * A fixed-size tool window that copies the playlist's songs whose tag artist equals a typed name
 * into a new folder made inside a chosen folder, then can rebuild the playlist from the copies and
 * delete the originals. On load it copies the playlist's paths into hidden List1 and restores the
 * folder, drive and two check boxes from the OrganiseMusic settings; dirPath_ follows the tree's
 * current item and lastDrive_ remembers the drive so a failed drive change can go back.
 * Command2_Click checks the inputs, reads tags, copies and fills three parallel lists: List4
 * sources, List2 destinations, List3 file names. The static menu handlers open the window, one as
 * a toggle tied to the main window's check mark, the other modally with the selected song's artist
 * filled in.
 */
#include "tools/FrmOrganiseMusic.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "common/SafeNames.h"
#include "common/TagWalk.h"
#include "common/controls/DialogControls.h"
#include "common/controls/US_3DHeightLine.h"
#include "common/controls/US_3DWidthLine.h"
#include "common/modCodingPlatform.h"
#include "playback/PlaybackWindows.h"
#include "runtime/DialogControls.h"
#include "runtime/ListBox.h"
#include "runtime/Look.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"
#include "tools/OrganiseCopy.h"
#include "tools/PlaylistTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace {

// The second line of every refusal message in this window.
const QString NotPerformed = QStringLiteral("This function will not be proformed.");
// The folder and drive used when the settings hold none.
const QString DefaultFolder = QStringLiteral("/");

rt::ListBox* makeList(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    list->setGeometry(rt::twipsRect(left, top, width, height));
    return list;
}

QCheckBox* makeCheck(QWidget* parent, const QString& name, const QString& caption, double top)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rt::twipsRect(3720, top, 4575, 255));
    return box;
}

QLineEdit* makeText(QWidget* parent, const QString& name, double left, double top, double width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(rt::twipsRect(left, top, width, 315));
    modCodingPlatform::Select_All_Text_On_Focus(*box);
    return box;
}

// Check boxes are stored as "1" or "0"; Form_Load compares with "1", so any other stored value
// reads as unchecked.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Only valid, ready volumes are listed, each root path once, sorted without regard to case; two
// mounts sharing one root give one entry.
QStringList mountedDrives()
{
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !drives.contains(volume.rootPath()))
            drives << volume.rootPath();
    }
    drives.sort(Qt::CaseInsensitive);
    return drives;
}

QString driveOf(const QString& folder)
{
    // The root of the volume holding the folder; on a system with one volume every folder gives
    // "/".
    return QStorageInfo(folder).rootPath();
}

}  // namespace

FrmOrganiseMusic::FrmOrganiseMusic(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmOrganiseMusic"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Organise Music Into Specific Folder - Tonequill"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The size is fixed in twips, so the layout below never moves.
    setFixedSize(rt::twipsSize(8535, 6255));
    rt::setDialogFont(*this);

    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(rt::twipsRect(0, 0, 3495, 5655));
    rt::fillBackground(picture, 0x00000000);
    rt::makeLabel(picture, QStringLiteral("Label1"), QStringLiteral("Location For New Directory:"), 240, 240, 0x00FFFFFF);
    dirModel_ = new QFileSystemModel(this);
    // Only folders are shown, without the "." and ".." entries.
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // An empty root path makes the model watch the top of the file system, so the tree can reach
    // every drive.
    dirModel_->setRootPath(QString());
    Dir1 = new QTreeView(picture);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(dirModel_);
    Dir1->setHeaderHidden(true);
    // Column 0 holds the name; the size, type and date columns are hidden.
    for (int column = 1; column < dirModel_->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->setGeometry(rt::twipsRect(240, 480, 3015, 3690));
    Drive1 = new QComboBox(picture);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->addItems(mountedDrives());
    Drive1->setGeometry(rt::twipsRect(240, 4240, 3015, 315));
    rt::makeLabel(picture, QStringLiteral("Label2"), QStringLiteral("Directory To Create:"), 240, 4800, 0x00FFFFFF);
    Text1 = makeText(picture, QStringLiteral("Text1"), 240, 5040, 3015);

    auto* height = new US_3DHeightLine(this);
    height->setObjectName(QStringLiteral("HeightLine3D1"));
    height->setGeometry(rt::twipsRect(3360, 0, 255, 5655));
    auto* about = controls::plainLabel(
        this, QStringLiteral("Label3"),
        QStringLiteral("This window will scan through the playlist on the main player window and will find all of the "
                       "music by the artist that you have entered.  After they have been found, they will be copied to "
                       "the new directory that you have setup on the left hand side of this window."),
        3720, 240, 4575, 1215);
    about->setWordWrap(true);
    controls::plainLabel(this, QStringLiteral("Label11"), QStringLiteral("Copy Music By This Artist:"), 3720, 1680, 4575,
                         255, true);
    Text3 = makeText(this, QStringLiteral("Text3"), 3720, 1920, 4575);
    controls::plainLabel(this, QStringLiteral("Label4"), QStringLiteral("Files That Have Been Copied:"), 3720, 2400, 4575,
                         255, true);
    List3 = makeList(this, QStringLiteral("List3"), 3720, 2640, 4575, 1695);
    Check3 = makeCheck(this, QStringLiteral("Check3"), QStringLiteral("&Delete Files From Previous Location..."), 4440);
    Check1 = makeCheck(this, QStringLiteral("Check1"), QStringLiteral("Create A &New Playlist From The Songs Copied..."),
                       4800);
    Check2 = makeCheck(this, QStringLiteral("Check2"), QStringLiteral("Close This &Window After Finishing..."), 5160);
    auto* width = new US_3DWidthLine(this);
    width->setObjectName(QStringLiteral("WidthLine3D1"));
    width->setGeometry(rt::twipsRect(0, 5520, 8535, 255));
    Command3 = controls::commandButton(this, QStringLiteral("Command3"), QStringLiteral("< &Back"), 5025, 5760);
    Command3->setEnabled(false);
    Command2 = controls::commandButton(this, QStringLiteral("Command2"), QStringLiteral("&Start >"), 6120, 5760);
    Command2->setDefault(true);
    Command1 = controls::commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Close"), 7320, 5760);

    // The hidden lists sit below the 6255-twip client area: List1 holds the playlist's paths,
    // List2 the copied destinations, List4 the sources.
    List1 = makeList(this, QStringLiteral("List1"), 0, 7000, 600, 300);
    List1->hide();
    List2 = makeList(this, QStringLiteral("List2"), 0, 7000, 600, 300);
    List2->hide();
    List4 = makeList(this, QStringLiteral("List4"), 0, 7000, 600, 300);
    List4->hide();

    connect(Command2, &QPushButton::clicked, this, &FrmOrganiseMusic::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // Check1 and Check3 are saved on each click rather than at unload; Check2 is never saved.
    connect(Check1, &QCheckBox::clicked, this, [this] {
        app::settings().set(keys::OrganiseMusic, keys::CreateANewPlaylistAfterMovingFiles, flag(Check1->isChecked()));
    });
    connect(Check3, &QCheckBox::clicked, this, [this] {
        app::settings().set(keys::OrganiseMusic, keys::DeleteFilesFromPreviousLocation, flag(Check3->isChecked()));
    });
    // Form_Load blocks this signal while it sets the first drive, so only a later change runs
    // Drive1_Change.
    connect(Drive1, &QComboBox::currentTextChanged, this, &FrmOrganiseMusic::Drive1_Change);
    // setDir1Path blocks these signals while it moves the tree, since it has already set dirPath_
    // itself.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            dirPath_ = dirModel_->filePath(current);
    });

    app::windows().add(objectName(), this);
    Form_Load();
}

FrmOrganiseMusic::~FrmOrganiseMusic() = default;

bool FrmOrganiseMusic::setDir1Path(const QString& folder)
{
    const QFileInfo info(folder);
    // An empty, missing, non-folder or unreadable path returns false and leaves dirPath_ and the
    // tree unchanged.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    dirPath_ = info.absoluteFilePath();
    const QModelIndex index = dirModel_->index(dirPath_);
    QSignalBlocker quiet(Dir1->selectionModel());
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
    return true;
}

QString FrmOrganiseMusic::Drive1Drive() const
{
    return Drive1->currentText();
}

void FrmOrganiseMusic::setDrive1Drive(const QString& drive)
{
    // A drive not in the list, such as a saved drive not mounted now, is added first, so the combo
    // has an entry to select.
    if (Drive1->findText(drive) < 0)
        Drive1->addItem(drive);
    Drive1->setCurrentText(drive);
}

void FrmOrganiseMusic::Drive1_Change()
{
    // On the first change lastDrive_ is empty, so the drive of the shown folder counts as the
    // previous one.
    const QString previous = lastDrive_.isEmpty() ? driveOf(dirPath_) : lastDrive_;
    const QString drive = Drive1->currentText();
    lastDrive_ = drive;
    // On success the tree shows the drive's root folder.
    if (setDir1Path(drive))
        return;
    app::dialogs().message(
        this,
        rt::messageText(QStringLiteral("There was an error accessing data on the disk drive that you selected."),
                        QStringLiteral("Please insert a disc into the ") + drive.toUpper()
                            + QStringLiteral(" drive before continuing.")),
        platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Accessing Drive Error"));
    if (previous != drive)
        setDrive1Drive(previous);
    setDir1Path(app::paths().dataFolder());
}

void FrmOrganiseMusic::Form_Load()
{
    if (FrmPlaylist* playlist = playback::playlistWindow())
        List1->setItems(playlist->lstFilenames->items());
    platform::SettingsStore& settings = app::settings();
    const QString folder = settings.get(keys::OrganiseMusic, keys::DefaultPath, DefaultFolder);
    // A folder that is gone: the user's home folder shows instead.
    if (!setDir1Path(folder))
        setDir1Path(QDir::homePath());
    // The folder is set first and its drive is then selected with signals blocked, so the folder
    // is not reset; only a saved drive that differs runs Drive1_Change and moves the tree to that
    // drive's root.
    lastDrive_ = driveOf(dirPath_);
    {
        QSignalBlocker quiet(Drive1);
        setDrive1Drive(lastDrive_);
    }
    const QString drive = settings.get(keys::OrganiseMusic, keys::Defaultdrive, DefaultFolder);
    if (drive != lastDrive_)
        setDrive1Drive(drive);
    Check1->setChecked(settings.get(keys::OrganiseMusic, keys::CreateANewPlaylistAfterMovingFiles, QStringLiteral("0"))
                       == QLatin1String("1"));
    Check3->setChecked(settings.get(keys::OrganiseMusic, keys::DeleteFilesFromPreviousLocation, QStringLiteral("0"))
                       == QLatin1String("1"));
}

void FrmOrganiseMusic::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void FrmOrganiseMusic::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // The folder and the drive shown at close are saved for the next load.
    app::settings().set(keys::OrganiseMusic, keys::DefaultPath, dirPath_);
    app::settings().set(keys::OrganiseMusic, keys::Defaultdrive, Drive1Drive());
    // The main window's check mark is cleared so the toggle opens a new window next time.
    if (auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow")))
        main->mnu(QStringLiteral("mnuOrganiseMusic")).setChecked(false);
}

void FrmOrganiseMusic::refuse(const QString& problem, const QString& title, QWidget* focus)
{
    app::dialogs().message(this, rt::messageText(problem, NotPerformed), platform::Icon::Exclamation,
                           platform::Buttons::Ok, title);
    // A null focus leaves the focus where it is.
    if (focus)
        focus->setFocus();
}

void FrmOrganiseMusic::Command2_Click()
{
    // The checks run in order, empty playlist copy, empty folder name, unusable folder name, empty
    // artist; the first failure refuses and returns before anything is made or copied.
    if (List1->ListCount() == 0) {
        refuse(playback::EmptyList, QStringLiteral("Playlist Selection Error"), nullptr);
        return;
    }
    const QString folderName = Text1->text();
    if (folderName.isEmpty()) {
        refuse(QStringLiteral("It has been detected that you have not entered a directory name to be created in the "
                              "speicified location."),
               QStringLiteral("Direcotory Creation Error"), Text1);
        return;
    }
    // One new folder inside the chosen one, never a path leading elsewhere.
    if (!safenames::isUsableFolderName(folderName)) {
        refuse(QStringLiteral("It has been detected that the directory name entered cannot be used as a directory name."),
               QStringLiteral("Direcotory Creation Error"), Text1);
        return;
    }
    const QString artist = Text3->text();
    if (artist.isEmpty()) {
        refuse(QStringLiteral("It has been detected that you have not entered an Artist name to scan the playlist for."),
               QStringLiteral("Artist Name Error"), Text3);
        return;
    }

    // Both buttons are off and the wait cursor is on during the work, so Start cannot be run twice
    // at once.
    Command2->setEnabled(false);
    Command1->setEnabled(false);
    Command2->setDefault(false);
    List2->Clear();
    List3->Clear();
    List4->Clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const QString target = modCodingPlatform::Add_Backslash(dirPath_) + folderName;
    if (!QFileInfo::exists(target))
        QDir().mkdir(target);

    // The match is case-insensitive and whole: "ABBA" matches a tag of "abba" but not "ABBA &
    // Friends".
    const QString wanted = artist.toLower();
    QStringList matches;
    const QStringList paths = List1->items();
    const std::vector<tagwalk::SongTag> tags = tagwalk::readTags(paths);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // tags[i] is read as the tag of paths[i], so the two lists are walked in step.
        if (tags[static_cast<size_t>(i)].artist.toLower() == wanted)
            matches << paths.at(i);
    }
    const organise::CopyResult result = organise::copySongs(matches, target);
    // Filled in copy order, so row i of List4, List2 and List3 describes the same song.
    QStringList sources, destinations, names;
    for (const organise::CopiedSong& song : result.copied) {
        sources << song.source;
        destinations << song.destination;
        names << song.fileName;
    }
    List4->setItems(sources);
    List2->setItems(destinations);
    List3->setItems(names);

    if (Check1->isChecked()) {
        FrmMainWindow* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
        FrmPlaylist* playlist = playback::playlistWindow();
        // The playlist is replaced only when both the main window and the playlist exist: both
        // lists are cleared, the main window's song display is refreshed for the empty list, then
        // the copies are added and ScanPlaylist is run over them.
        if (main && playlist) {
            playlist->lstFilenames->Clear();
            playlist->lstID3SongNames->Clear();
            main->DisplayMP3Information();
            playlist->lstFilenames->addItems(destinations);
            main->ScanPlaylist();
        }
    }
    if (Check3->isChecked())
        organise::deleteSources(result.copied, listops::isLoadedInAPlayer);

    // The cursor is restored before any message box, so the box is not shown under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // For example, 3 songs failing to copy give "3 of the songs found could not be copied".
    if (result.notCopied > 0) {
        app::dialogs().message(
            this,
            rt::messageText(QStringLiteral("It has been detected that %1 of the songs found could not be copied to the new "
                                           "directory.")
                                .arg(result.notCopied),
                            QStringLiteral("These songs have been left in their previous location.")),
            platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Copying Files Error"));
    }
    if (Check2->isChecked()) {
        // Closing runs Form_Unload and deletes the window, so it returns before touching the
        // buttons.
        close();
        return;
    }
    Command2->setEnabled(true);
    Command1->setEnabled(true);
    Command2->setDefault(true);
}

void FrmOrganiseMusic::mnuOrganiseMusicClick(QWidget* parent)
{
    auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    // A checked menu means the window is open: the menu is unchecked and the window closed. With
    // no main window the handler goes on to open one.
    if (main && main->mnu(QStringLiteral("mnuOrganiseMusic")).Checked()) {
        main->mnu(QStringLiteral("mnuOrganiseMusic")).setChecked(false);
        if (QWidget* window = app::windows().window(QStringLiteral("FrmOrganiseMusic")))
            window->close();
        return;
    }
    FrmPlaylist* playlist = playback::playlistWindow();
    // A missing or empty playlist is refused before the menu is checked, so the check mark never
    // shows without a window.
    if (!playlist || playlist->lstFilenames->ListCount() == 0) {
        playback::exclaim(parent, playback::EmptyList, NotPerformed, playback::PlaylistError);
        return;
    }
    if (main)
        main->mnu(QStringLiteral("mnuOrganiseMusic")).setChecked(true);
    auto* window = new FrmOrganiseMusic;
    window->show();
}

void FrmOrganiseMusic::mnuMoveMusicByArtistClick(QWidget* parent)
{
    FrmPlaylist* playlist = playback::playlistWindow();
    auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    if (!playlist || !main || playlist->lstFilenames->ListCount() == 0) {
        playback::exclaim(parent, playback::EmptyList, NotPerformed, playback::PlaylistError);
        return;
    }
    // A selected song is needed because the artist comes from its tag.
    if (playlist->lstFilenames->ListIndex() < 0) {
        playback::exclaim(parent, playback::NoSelection, playback::SelectFirst, playback::PlaylistError);
        return;
    }
    const QString artist = tools::selectedSongLabels().artist;
    // Text1 gets the artist as a folder-safe name, or an empty box when no such name can be made;
    // Text3 gets the artist unchanged.
    const auto fill = [&artist](FrmOrganiseMusic& window) {
        window.TheArtistName = artist;
        // The folder is named after the artist, as one safe name.
        window.Text1->setText(safenames::nameFromText(artist, safenames::Use::Folder).value_or(QString()));
        window.Text3->setText(artist);
    };
    // An open window is reused only while the organise menu is checked; otherwise a new window
    // runs modally.
    if (auto* open = app::windows().get<FrmOrganiseMusic>(QStringLiteral("FrmOrganiseMusic"));
        open && main->mnu(QStringLiteral("mnuOrganiseMusic")).Checked()) {
        fill(*open);
        return;
    }
    // The QPointer becomes null if the window deletes itself on close during the modal run, so
    // close is called only on a window still alive.
    QPointer<FrmOrganiseMusic> window = new FrmOrganiseMusic;
    fill(*window);
    modCodingPlatform::Show_Form_Modal(*window);
    if (window)
        window->close();  // a test's modal runner returns with the window still there
}
