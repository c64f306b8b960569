/*
 * Shared helpers for the windows: loading and saving list boxes, path handling split on '/',
 * play-time and capitalisation text, focus highlighting for text boxes, window layering, modal
 * showing, the about box, a pointer hit test, printing lists and opening files through the shell
 * service. Modal showing always goes through runModal. A runner set with setModalRunner takes over
 * there, then QDialog::exec, then a local event loop. With_Top_Layer_Lowered wraps a dialog so
 * that the main and playlist windows leave the top layer while it shows, when the main window's
 * always-on-top menu item is checked.
 */
#include "common/modCodingPlatform.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/ListOperations.h"
#include "common/TagCache.h"
#include "runtime/ListBox.h"
#include "runtime/Menu.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace modCodingPlatform {

namespace {

// Registry names used to find the main and playlist windows, which may not be open.
const QString MainWindowName = QStringLiteral("FrmMainWindow");
const QString PlaylistWindowName = QStringLiteral("FrmPlaylist");

// Ends a modal loop when its window is hidden by the program or the user (not when minimised).
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            loop_.quit();
        // Returning false lets the window still handle its own Hide.
        return false;
    }

private:
    QEventLoop& loop_;
};

std::function<void(QWidget&)>& modalRunner()
{
    // One runner for the whole program. It stays empty until setModalRunner stores one.
    static std::function<void(QWidget&)> runner;
    return runner;
}

// Keeps a text box's focus colours: orange with its text selected while focused, white after.
class FocusHighlighter : public QObject {
public:
    // Parenting the filter to the box deletes it with the box.
    explicit FocusHighlighter(QLineEdit& box) : QObject(&box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because Select_All_Text_On_Focus installs this filter only on a
        // QLineEdit.
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn) {
            Select_All_Text(*box);
        } else if (event->type() == QEvent::FocusOut) {
            Clear_Text_Highlight(*box);
        }
        return false;
    }
};

void runModal(QWidget& window)
{
    // A stored runner replaces all the steps below.
    if (modalRunner()) {
        modalRunner()(window);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->exec();
        return;
    }
    // The window can be destroyed while the loop runs (destroyed quits it). The guard then goes
    // null and the cleanup is skipped.
    QPointer<QWidget> guard(&window);
    // The old modality is kept so it can be put back afterwards.
    const Qt::WindowModality modality = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    // If show left the window hidden, no Hide would come to end the loop, so the loop is not
    // started.
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(modality);
    }
}

void setLayerIfOpen(const QString& name, bool onTop)
{
    // Windows that are not open are skipped.
    if (QWidget* window = app::windows().window(name))
        Set_Window_Layer(*window, onTop);
}

}  // namespace

// While the main window is always on top, it and the playlist window leave the top layer so
// the dialog is not hidden behind them; both come back on top afterwards. A window the user hid
// stays hidden.
void With_Top_Layer_Lowered(const std::function<void()>& showDialog)
{
    QWidget* main = app::windows().window(MainWindowName);
    const rt::MenuItem* item = main ? main->findChild<rt::MenuItem*>(QStringLiteral("mnuAlwaysOnTop")) : nullptr;
    // Without a main window or its menu item, nothing is lowered.
    const bool onTop = item && item->Checked();
    if (onTop) {
        setLayerIfOpen(MainWindowName, false);
        setLayerIfOpen(PlaylistWindowName, false);
    }
    showDialog();
    if (onTop) {
        setLayerIfOpen(MainWindowName, true);
        setLayerIfOpen(PlaylistWindowName, true);
    }
}

namespace {

QIcon mainWindowIcon()
{
    if (QWidget* main = app::windows().window(MainWindowName))
        return main->windowIcon();
    // Without a main window, the application icon is used.
    return QApplication::windowIcon();
}

QString printLine(int row, const QString& text)
{
    // Rows are numbered from 1: row 0 with text "a" prints as "1." then a tab then "a".
    return QString::number(row + 1) + QStringLiteral(".\t") + text;
}

}  // namespace

// --- list files ---

void Load_List_From_File(const QString& path, rt::ListBox& list)
{
    QStringList entries;
    // The entries are appended to what the list holds. A failed load or an empty file leaves the
    // list as it was.
    if (listfile::load(path, entries) && !entries.isEmpty())
        list.addItems(entries);
}

bool Save_List_To_File(const QString& path, const rt::ListBox& list)
{
    return listfile::save(path, list.items());
}

// --- files and paths ---

bool File_Exists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Directories and names beginning with "." count as absent, like the files that Folder_Files
    // leaves out.
    return info.isFile() && !info.fileName().startsWith(u'.');
}

void Delete_File(const QString& path)
{
    // The tag cache forgets the path only when the removal succeeded.
    if (File_Exists(path) && QFile::remove(path))
        tagcache::shared().forget(path);
}

QStringList Folder_Song_Files(const QString& folder)
{
    QStringList songs;
    // All mp3 files come first, then mp2, then mp1, each group sorted by name without regard to
    // case.
    for (const char* ext : {"mp3", "mp2", "mp1"})
        songs += Folder_Files(folder, QString::fromLatin1(ext));
    return songs;
}

QStringList Folder_Files(const QString& folder, const QString& ext)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // Without QDir::Hidden, names starting with "." are left out.
    const QStringList names = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The extension is matched without regard to case, so "Song.MP3" counts as an mp3.
    const QString suffix = u'.' + ext;
    // Each result is the folder joined to the name with '/'.
    const QString prefix = Add_Backslash(folder);
    QStringList paths;
    for (const QString& name : names) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            paths << prefix + name;
    }
    return paths;
}

void Add_Folder_Files(const QString& folder, rt::ListBox& list, const QString& ext)
{
    listops::appendRows(list, Folder_Files(folder, ext));
}

QString Get_Program_Exe_Path()
{
    return app::paths().executablePath();
}

QString Add_Backslash(const QString& path)
{
    // Appends '/' only when it is missing: "a/b" becomes "a/b/", "a/b/" stays. An empty path gives
    // "/".
    return path.endsWith(u'/') ? path : path + u'/';
}

QString Get_Folder_Path(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // "a/b/c.mp3" gives "a/b", "/x" gives "", and a path without '/' comes back whole.
    return slash < 0 ? path : path.left(slash);
}

QString Get_File_Name(const QString& path)
{
    // With no '/', lastIndexOf gives -1 and the whole path is returned. A trailing '/' gives "".
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString Get_File_Name_Var(const QString& path)
{
    QStringView rest(path);
    // Strips one leading folder at a time and ends with the same result as Get_File_Name.
    for (qsizetype slash = rest.indexOf(u'/'); slash >= 0; slash = rest.indexOf(u'/'))
        rest = rest.sliced(slash + 1);
    return rest.toString();
}

QString Get_File_Extension(const QString& path)
{
    const QString name = Get_File_Name(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the file name is searched, so dots in folder names are ignored: "a.b/song.x.mp3" gives
    // "mp3", and "a.b/song" gives "".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// --- text ---

QString Format_Play_Time(int seconds)
{
    // 64-bit arithmetic keeps the negation and the multiplication by 60 from overflowing at int's
    // limits.
    const qint64 total = seconds;
    qint64 minutes = total / 60;
    // Example: -61 gives 60 minus 1 in C++ division, -1; the remainder -1 is negative, so minutes
    // becomes -2 and rest becomes 59, and the text is "-02:59". 125 gives "02:05", and 6000 gives
    // "100:00", because rightJustified pads but never cuts.
    if (total % 60 < 0)
        --minutes;  // round towards minus infinity, so the seconds stay 0..59
    const qint64 rest = total - 60 * minutes;
    QString text = QString::number(minutes < 0 ? -minutes : minutes).rightJustified(2, u'0');
    if (minutes < 0)
        text.prepend(u'-');
    return text + u':' + QString::number(rest).rightJustified(2, u'0');
}

QString Capitalise_Words(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QString separators = QStringLiteral(" -_.,\\/");
    // Example: "mcdonald" becomes "McDonald", since the third character is raised whatever the
    // case of the "mc".
    const bool startsWithMc = text.left(2).toUpper() == QLatin1String("MC");
    QString result;
    result.reserve(text.size());
    result += text[0].toUpper();
    for (qsizetype k = 1; k < text.size(); ++k) {
        // Only letters after a separator are raised, and no letter is lowered, so "hELLO world"
        // becomes "HELLO World".
        const bool upper = separators.contains(text[k - 1]) || (k == 2 && startsWithMc);
        result += upper ? text[k].toUpper() : text[k];
    }
    return result;
}

// --- list boxes and text boxes ---

int Find_List_Item(const rt::ListBox& list, const QString& text)
{
    const QStringList rows = list.items();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The first match without regard to case is returned, or -1 when no row matches.
        if (rows[i].compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void Select_All_Text(QLineEdit& box)
{
    box.setSelection(0, int(box.text().size()));
    QPalette palette = box.palette();
    // A light orange Base colour marks the focused box. Clear_Text_Highlight puts white back.
    palette.setColor(QPalette::Base, QColor(255, 224, 192));
    box.setPalette(palette);
}

void Clear_Text_Highlight(QLineEdit& box)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, Qt::white);
    box.setPalette(palette);
}

void Select_All_Text_On_Focus(QLineEdit& box)
{
    // Each call adds another filter, and each one is owned by the box.
    box.installEventFilter(new FocusHighlighter(box));
}

// --- windows ---

namespace {

void putOnLayer(QWidget& window, bool onTop, bool show)
{
    // The window stays where it is: its frame's place and its inside's size.
    const QPoint place = window.pos();
    const QSize size = window.size();
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window
    // The size and frame place saved before the flag change are put back.
    window.resize(size);
    rt::moveFrame(window, place);
    if (!show)
        return;
    const bool showWithoutActivating = window.testAttribute(Qt::WA_ShowWithoutActivating);
    // The window is shown without taking activation, and the attribute's previous setting is
    // restored afterwards.
    window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    window.show();
    window.setAttribute(Qt::WA_ShowWithoutActivating, showWithoutActivating);
}

}  // namespace

void Set_Window_On_Top(QWidget& window, bool onTop)
{
    putOnLayer(window, onTop, true);
}

void Set_Window_Layer(QWidget& window, bool onTop)
{
    // Visibility is read before any flag change, so a hidden window stays hidden and a shown one
    // is shown again.
    putOnLayer(window, onTop, window.isVisible());
}

void Show_Form_Modal(QWidget& window)
{
    // Unlike Show_Modal, this call first lowers the top layer.
    With_Top_Layer_Lowered([&] { runModal(window); });
}

void Show_Modal(QWidget& window)
{
    runModal(window);
}

void setModalRunner(std::function<void(QWidget&)> runner)
{
    // Storing an empty function brings back the default showing.
    modalRunner() = std::move(runner);
}

void Show_About_Windows(QWidget& owner)
{
    With_Top_Layer_Lowered([&] {
        const QString notice =
            QStringLiteral("Copyright \u00A9 The Tonequill developers %1").arg(QDate::currentDate().year());
        Show_Shell_About(&owner, notice, mainWindowIcon());
    });
}

void Show_Shell_About(QWidget* owner, const QString& extraText)
{
    Show_Shell_About(owner, extraText, mainWindowIcon());
}

void Show_Shell_About(QWidget* owner, const QString& extraText, const QIcon& icon)
{
    app::shell().about(owner, QStringLiteral("Tonequill"), extraText, icon);
}

bool Is_Mouse_Over(const QWidget& window, const QWidget& control, int borderStyle)
{
    // Frame and caption allowances in twips: left, right, top, bottom.
    struct Frame {
        double left, right, top, bottom;
    };
    static constexpr Frame frames[] = {
        {0, 0, 0, 0},        // none
        {30, 45, 315, 330},  // fixed single
        {45, 60, 330, 345},  // sizable
        {30, 45, 315, 330},  // fixed dialog
        {30, 45, 225, 240},  // fixed tool window
        {45, 60, 240, 255},  // sizable tool window
    };
    // Border styles 0 to 5 pick a row of allowances. Any other style, or a control outside the
    // window, gives false.
    if (borderStyle < 0 || borderStyle > 5 || !window.isAncestorOf(&control))
        return false;
    const Frame& frame = frames[borderStyle];

    const QPoint pointer = QCursor::pos();
    const QPoint inWindow = control.mapTo(&window, QPoint(0, 0));
    const double x = rt::pixelsToTwips(window.x());  // the window's place includes its frame
    const double y = rt::pixelsToTwips(window.y());
    const double l = rt::pixelsToTwips(inWindow.x());
    const double t = rt::pixelsToTwips(inWindow.y());
    const double w = rt::pixelsToTwips(control.width());
    const double h = rt::pixelsToTwips(control.height());
    const double tx = rt::TwipsPerPixel;
    const double ty = rt::TwipsPerPixel;
    // The sums are in twips and divided back to pixels to compare with the pointer. The
    // inequalities are strict, so a pointer exactly on an edge is not over.
    return pointer.x() > (x + l + frame.left) / tx && pointer.x() < (x + l + w + frame.right) / tx
        && pointer.y() > (y + t + frame.top) / ty && pointer.y() < (y + t + h + frame.bottom) / ty;
}

// --- printing ---

bool Print_List(const rt::ListBox& list, const QStringList& heading)
{
    platform::LinePrinter& printer = app::printer();
    // Printing uses the first list's font family at size 10. If begin fails, nothing is printed
    // and the result is false.
    if (!printer.begin(list.font().family(), 10))
        return false;
    for (const QString& line : heading)
        printer.printLine(line);
    const QStringList rows = list.items();
    for (qsizetype i = 0; i < rows.size(); ++i)
        printer.printLine(printLine(int(i), rows[i]));
    // The result reports whether the print job ended well.
    return printer.end();
}

bool Print_List_Columns(const rt::ListBox& first, const rt::ListBox& second, const rt::ListBox& third,
                        const QStringList& heading)
{
    platform::LinePrinter& printer = app::printer();
    if (!printer.begin(first.font().family(), 10))
        return false;
    for (const QString& line : heading)
        printer.printLine(line);
    const QStringList rows = first.items();
    const QStringList seconds = second.items();
    const QStringList thirds = third.items();
    const QString dash = QStringLiteral(" - ");
    for (qsizetype i = 0; i < rows.size(); ++i)
        printer.printLine(printLine(int(i), rows[i] + dash + seconds.value(i) + dash + thirds.value(i)));
    return printer.end();
}

// --- shell ---

void Shell_Open_File(QWidget* window, const QString& target, int showCommand)
{
    // The desktop decides how the program it starts shows itself.
    Q_UNUSED(window);
    Q_UNUSED(showCommand);
    // Only the target is passed on, and the window and show command are not used.
    app::shell().open(target);
}

}  // namespace modCodingPlatform
