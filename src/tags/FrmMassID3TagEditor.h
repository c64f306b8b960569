#pragma once
// "Mass ID3 Tag Editor - Tonequill": a list of song files (paths in the hidden List2, one status
// line each in List3, kept on the same row), the tag of the selected file, and the values that
// Start Editing writes into every listed file. Created when it opens and destroyed when it
// closes; only its place is kept. It is open exactly while the main window's
// "Open Mass ID3 Tag Editor..." item carries its check mark.

#include "runtime/Menu.h"

#include <QString>
#include <QStringList>
#include <QMainWindow>
#include <memory>
#include <span>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace rt {
class ListBox;
class PictureButton;
}

class FrmMassID3TagEditor : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int FieldLength = 30;
    static constexpr int DefaultWidth = 10000;  // twips
    static constexpr int DefaultHeight = 8000;
    static constexpr int DefaultLeft = 600;
    static constexpr int DefaultTop = 600;
    // The smallest inside: the tag pane whole and the file list at its design width.
    static constexpr int MinimumClientWidth = 9055;  // twips
    static constexpr int MinimumClientHeight = 7125;

    explicit FrmMassID3TagEditor(QWidget* parent = nullptr);
    ~FrmMassID3TagEditor() override;

    static std::span<const rt::MenuEntry> menuTable();
    rt::MenuSet& menus() { return *menus_; }
    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }

    // The selected file's tag.
    QWidget* Picture6 = nullptr;
    QLabel* Label14 = nullptr;  // "ID3 Information For Selected:"
    QLabel* Image20 = nullptr;
    QLabel* lblArtist = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblAlbum = nullptr;
    QLabel* lblGenre = nullptr;
    QLabel* lblYear = nullptr;
    QLabel* lblComment = nullptr;
    QLabel* Image15 = nullptr;
    // The values to write.
    QWidget* Picture9 = nullptr;
    QLabel* Label9 = nullptr;  // "Change Songs To These Settings:"
    QLabel* Image1 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Label1 = nullptr;  // the explanation
    QLineEdit* Text1 = nullptr;  // artist
    QLineEdit* Text5 = nullptr;  // album
    QLabel* Label2 = nullptr;    // "Genre:"
    rt::ListBox* List1 = nullptr;  // genre to write; row = genre code
    QCheckBox* Check1 = nullptr;   // "Do Not Edit The Genre In Songs..."
    QLineEdit* Text2 = nullptr;  // year
    QLineEdit* Text4 = nullptr;  // comment
    QFrame* Line2 = nullptr;
    rt::PictureButton* Image3 = nullptr;  // Start Editing
    rt::PictureButton* Image2 = nullptr;  // Cancel
    // The files.
    QWidget* Picture5 = nullptr;
    QLabel* Label11 = nullptr;  // "Files To Edit:"
    QLabel* Image19 = nullptr;
    rt::ListBox* List3 = nullptr;  // one status line per file
    rt::ListBox* List2 = nullptr;  // hidden: the paths
    rt::ListBox* List4 = nullptr;  // hidden: genre names; selected = the selected file's genre
    QFrame* Line1 = nullptr;
    QFrame* Shape1 = nullptr;

    // Delete runs Remove Selected only while this is on; off while a text box has the focus.
    bool AllowShortcuts = false;
    // While on, a selection in List2 or List3 moves the other to the same row.
    bool SetIndexForList = false;

    // Replaces the list with saved playlist BookmarkNumber (1-based) and rescans it.
    void Load_Bookmark(int BookmarkNumber);
    // Rebuilds every status line from the files' tags; the last file ends selected.
    void ScanPlaylist();
    // Shows the tag of the file selected in List2.
    void DisplayMP3Information();
    // Writes the window's place unless it is minimised.
    void Save_Window_Position();
    // Lays the right pane out for the window's size.
    void Form_Resize();

    // The selection handlers of the two file lists.
    void List2Click();
    void List3Click();
    // A right press or the menu key on List3.
    void List3Menu(const QPoint& globalPos);
    // Files dropped on List3: the existing MP3, MP2 and MP1 files are added, then all is rescanned.
    void List3FilesDropped(const QStringList& paths);
    // A key seen by the window before the control that has the focus; true when it was used.
    bool Form_KeyDown(int keyCode, int shift);

    // The commands (bodies in FrmMassID3TagEditorCommands.cpp).
    void mnuStartEditingClick();
    void mnuAddMusicFilesClick();
    void mnuAddPlaylistClick();
    void mnuAddDirectoryofMusicClick();
    void mnuOpenPlaylistClick();
    void mnuSavePlaylistAsClick();
    void mnuLoadPlaylistClick();
    void mnuRemoveSelectedClick();
    void mnuClearJustThePlaylistClick();
    void mnuResetTheMassEditorClick();

    // Appends a path to the list, rescans and shows the last file (Send To).
    void Add_Sent_Song(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTagPane();
    void buildValuesPane();
    void buildFilePane();
    void bindCommands();
    void setLabelsVisible(bool visible);
    void clearLabels();
    // Adds one path the way Add Files does: plain status line, no rescan.
    void addFileWithPlainLine(const QString& path);

    std::unique_ptr<rt::MenuSet> menus_;
    // The central area under the menu bar that holds every control.
    QWidget* client_ = nullptr;
};

namespace tags {

// Opens the mass tag editor (the toggle's and Send To's opener); the window, or null.
QWidget* Open_Mass_Tag_Editor();
// Send To: Mass ID3 Tag Editor of the playing playlist's pop-up menu.
void Send_To_Mass_Tag_Editor();

}  // namespace tags
