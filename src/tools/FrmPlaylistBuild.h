#pragma once
// "Automatic Playlist Creator - Tonequill": gathers song files, lists the artists their tags
// name, shows one artist's songs, and writes one playlist file per artist into a folder made
// for them, each optionally kept as a saved playlist.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rt {
class ListBox;
}

class FrmPlaylistBuild : public QDialog {
    Q_OBJECT
public:
    explicit FrmPlaylistBuild(QWidget* parent = nullptr);
    ~FrmPlaylistBuild() override;

    // The target folder counts as made (and exists).
    bool IsDirectoryCreated = false;

    QWidget* Picture1 = nullptr;
    rt::ListBox* List1 = nullptr;  // artists, as first met
    rt::ListBox* List2 = nullptr;  // gathered paths (hidden)
    rt::ListBox* List3 = nullptr;  // the selected artist's paths (hidden)
    rt::ListBox* List4 = nullptr;  // their display lines
    QLineEdit* Text1 = nullptr;    // the target folder
    QCheckBox* Check1 = nullptr;   // keep each file as a saved playlist
    QPushButton* Command6 = nullptr;  // "&Open Playlist"
    QPushButton* Command1 = nullptr;  // "+ &Files"
    QPushButton* Command2 = nullptr;  // "+ &Dir"
    QPushButton* Command3 = nullptr;  // "Add &Location"
    QPushButton* Command5 = nullptr;  // "Add Direc&tory"
    QPushButton* Command9 = nullptr;  // "< &Back", never enabled
    QPushButton* Command4 = nullptr;  // "&Reset"
    QPushButton* Command8 = nullptr;  // "C&reate >"
    QPushButton* Command7 = nullptr;  // "C&lose"
    QLabel* Label2 = nullptr;     // title of the List3 row examined (hidden)
    QLabel* Label3 = nullptr;     // its artist (hidden)
    QLabel* lblArtist = nullptr;  // artist of the List2 row examined (hidden)

    // Rebuilds List1 from List2: one row per artist ignoring case, in the order first met.
    void Get_Artist_Names();
    // Rebuilds List4 from List3 and selects its last row.
    void ScanPlaylist();
    // The title and artist of the selected List3 row into Label2 and Label3.
    void DisplayMP3Information();

    void Command1_Click();  // + Files
    void Command2_Click();  // + Dir
    void Command6_Click();  // Open Playlist
    void Command3_Click();  // Add Location
    void Command5_Click();  // Add Directory
    void Command4_Click();  // Reset
    void Command8_Click();  // Create

    // The folder dialog's result: the folder made (with a trailing separator).
    void directoryCreated(const QString& folder);

    // The main window's "Generate Playlists From Artists..." (and the video window's).
    static void showModal(QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    void List1_Click();
    void List3_Click();
    void List4_Click();
    void setBusy(bool busy);
    void gathered();

    bool closed_ = false;
};
