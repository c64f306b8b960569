#pragma once
// Small helpers every window uses: list files, files and paths, text formatting, list and
// text boxes, windows on the top layer around dialogs, printing and opening documents.

#include <QString>
#include <QStringList>
#include <functional>

class QIcon;
class QLineEdit;
class QWidget;

namespace rt {
class ListBox;
}

namespace modCodingPlatform {

// --- list files ---
// Appends the entries of a list file to the list (the list is not cleared). Reads the whole
// file first, then appends in bulk; a file that cannot be read leaves the list as it was.
void Load_List_From_File(const QString& path, rt::ListBox& list);
// Rewrites the file with every non-empty row; false when it could not be written
// (the old file then stays whole).
bool Save_List_To_File(const QString& path, const rt::ListBox& list);

// --- files and paths ---
// True for an existing regular file whose name does not start with "."; the path is literal.
bool File_Exists(const QString& path);
// Deletes the file when File_Exists; a failure is ignored.
void Delete_File(const QString& path);
// Appends folder + "/" + name for every non-hidden file of that folder (not its subfolders)
// whose extension matches ext ignoring case, sorted by name ignoring case; a path holding a line
// break is left out.
void Add_Folder_Files(const QString& folder, rt::ListBox& list, const QString& ext);
// Every path Add_Folder_Files looks at, in its order, none left out; callers append them through
// the list operations, which leave out what cannot be added.
QStringList Folder_Files(const QString& folder, const QString& ext);
// The folder's MP3 files, then its MP2 files, then its MP1 files, each as Folder_Files lists them.
QStringList Folder_Song_Files(const QString& folder);
// The running executable's full path.
QString Get_Program_Exe_Path();
// The path with "/" appended unless it already ends in one; "" gives "/".
QString Add_Backslash(const QString& path);
// The path up to, not including, its last "/"; a path without "/" comes back unchanged;
// "/a.mp3" gives "" (the root).
QString Get_Folder_Path(const QString& path);
// The text after the last "/", the whole path when it holds none, "" when it ends in "/".
QString Get_File_Name(const QString& path);
// The same result as Get_File_Name, found by cutting the text up to the first "/" repeatedly.
QString Get_File_Name_Var(const QString& path);
// The text after the last "." of the file name, case kept; "" when there is none or it ends with ".".
QString Get_File_Extension(const QString& path);

// --- text ---
// Minutes and seconds of at least two digits each, "m:ss" style with floor division.
QString Format_Play_Time(int seconds);
// Upper-cases the first letter of each word (never lower-cases).
QString Capitalise_Words(const QString& text);

// --- list boxes and text boxes ---
// The first row equal to text as a whole ignoring case, or -1.
int Find_List_Item(const rt::ListBox& list, const QString& text);
// Selects the whole text and turns the box light orange (RGB 255, 224, 192).
void Select_All_Text(QLineEdit& box);
// The box white again, as it is without the focus.
void Clear_Text_Highlight(QLineEdit& box);
// From now on the box runs Select_All_Text whenever it gets the focus and turns white again
// when it loses it.
void Select_All_Text_On_Focus(QLineEdit& box);

// --- windows ---
// Puts the window on or off the top layer at its own place and size and shows it without
// activating it.
void Set_Window_On_Top(QWidget& window, bool onTop);
// The same for a window that is to keep its visibility: a hidden window stays hidden.
void Set_Window_Layer(QWidget& window, bool onTop);
// Runs showDialog; while the main window's Always On Top mark is set at the call, the main and
// playlist windows leave the top layer meanwhile and come back on it afterwards.
void With_Top_Layer_Lowered(const std::function<void()>& showDialog);
// Shows a window modally; while the main window is always on top, the main and playlist
// windows leave the top layer for the dialog's lifetime.
void Show_Form_Modal(QWidget& window);
// Shows a window modally without the top-layer handling.
void Show_Modal(QWidget& window);
// Tests replace the modal loop of both: the runner is called with the window instead (the window
// is not shown); an empty runner restores the loop.
void setModalRunner(std::function<void(QWidget&)> runner);
void Show_About_Windows(QWidget& owner);
// The system's About box for Tonequill, with the main window's icon (the application's when
// there is no main window).
void Show_Shell_About(QWidget* owner, const QString& extraText);
void Show_Shell_About(QWidget* owner, const QString& extraText, const QIcon& icon);
// Whether the pointer lies inside the control, allowing for the window's frame by its border
// style (0 none .. 5 sizable tool window); any other style gives false.
bool Is_Mouse_Over(const QWidget& window, const QWidget& control, int borderStyle);

// --- printing ---
// Prints the heading lines first (a list's title and an empty line), then each row as its
// number, ".", a tab and its text (or its three columns joined by " - "), in one document in
// 10-point type in the first list's font. False when no printer took it.
bool Print_List(const rt::ListBox& list, const QStringList& heading = {});
bool Print_List_Columns(const rt::ListBox& first, const rt::ListBox& second, const rt::ListBox& third,
                        const QStringList& heading = {});

// --- shell ---
void Shell_Open_File(QWidget* window, const QString& target, int showCommand);

}  // namespace modCodingPlatform
