#pragma once
// "Jump To Song In Playlist - Tonequill": finds the songs of the playing playlist whose artist,
// album, year or title equals a typed text, and on Select puts the playlist's selection on the
// chosen song and, while its box is ticked, plays it.

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class US_3DWidthLine;

namespace rt {
class ListBox;
}

class FrmJumpToSong : public QDialog {
    Q_OBJECT
public:
    // Loading copies the playlist's paths and leaves the playlist on the loaded song.
    explicit FrmJumpToSong(QWidget* parent = nullptr);
    ~FrmJumpToSong() override;

    QLabel* Label1 = nullptr;  // "Search For:"
    QLineEdit* Text1 = nullptr;
    QPushButton* Command4 = nullptr;  // "&Find"
    QRadioButton* Option1 = nullptr;  // artist
    QRadioButton* Option2 = nullptr;  // album
    QRadioButton* Option3 = nullptr;  // year
    QRadioButton* Option4 = nullptr;  // title
    rt::ListBox* List3 = nullptr;  // the results' texts
    rt::ListBox* List2 = nullptr;  // the results' paths, hidden
    rt::ListBox* List1 = nullptr;  // the playlist's paths, hidden
    QCheckBox* Check1 = nullptr;
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Select >"
    QPushButton* Command1 = nullptr;  // "&Close"
    // The tag of the song under test, hidden.
    QLabel* lblArtist = nullptr;
    QLabel* lblAlbum = nullptr;
    QLabel* lblYear = nullptr;
    QLabel* lblSongTitle = nullptr;

    // Set by the Find More commands before the dialog loads.
    QString TheArtist;
    QString TheAlbum;
    QString TheYear;

    // Reads the tag of the path selected in List1 into the hidden labels.
    void CheckFile();
    // Find: the playlist's songs whose chosen field equals the search text, in playlist order.
    void Command4_Click();
    // Select: the found song selected in the playlist (and played while Check1 is ticked).
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearResults();
    // The playlist row of each result, as Find found it.
    std::vector<int> resultRows_;
};

namespace tools {
// The main window's Jump To Song: refuses an empty playlist, else shows the dialog.
void Jump_To_Song(QWidget* mainWindow);
// The Find More commands: the selected song's artist (0), album (1) or year (2) searched for.
void Find_More(QWidget* mainWindow, int field);
}  // namespace tools
