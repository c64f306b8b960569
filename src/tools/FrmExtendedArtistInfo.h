#pragma once
// "Extended Artist Information - Tonequill": lists every song of one artist found in a list of
// song files (the playing playlist, the whole media library or the mood window's search
// results) and the distinct albums those songs belong to.

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class US_3DWidthLine;

namespace rt {
class ListBox;
}

class FrmExtendedArtistInfo : public QDialog {
    Q_OBJECT
public:
    // theWindowToCheck names the list: "FrmMainWindow" the playing playlist, "FrmMediaLibrary"
    // the library's lstMusicList, "FrmVibrasort" the mood window's List3. Those two are taken
    // from `list` when given, otherwise found by name in the open window of that name.
    explicit FrmExtendedArtistInfo(const QString& theWindowToCheck, rt::ListBox* list = nullptr,
                                   QWidget* parent = nullptr);
    ~FrmExtendedArtistInfo() override;

    const QString TheWindowToCheck;
    QString TheArtistName;

    QLabel* Label1 = nullptr;  // "Artist Name To Scan:"
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;  // "Songs By This Artist:"
    rt::ListBox* List1 = nullptr;  // artist - title of each song found
    QLabel* Label4 = nullptr;  // "Songs Found:"
    QLabel* Label5 = nullptr;  // rows of List1, or "None"
    QLabel* Label3 = nullptr;  // "All Albums Produced By This Artist:"
    rt::ListBox* List2 = nullptr;  // one row per album
    QLabel* Label6 = nullptr;  // "Albums Found:"
    QLabel* Label7 = nullptr;  // rows of List2, or "None"
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Scan >"
    QPushButton* Command1 = nullptr;  // "&Close"
    QLabel* lblSongTitle = nullptr;  // hidden: the entry being examined
    QLabel* lblArtist = nullptr;
    QLabel* lblAlbum = nullptr;

    // The tag of the source list's selected entry into the hidden labels.
    void Get_Selected_Song_Info();
    // Scan: appends the artist's songs to List1 and albums not yet listed to List2.
    void Command2_Click();
    // The two counts. Only the scan changes the lists, so it runs this itself when it ends.
    void Timer1Tick();

    // The opener table's entry: shows the dialog with an empty artist box for the list named.
    static void showModal(const QString& theWindowToCheck);

private:
    rt::ListBox* sourceList() const;

    QPointer<rt::ListBox> list_;
};

namespace tools {
// The main window's "Extended Information For This Artist...": the selected song's artist
// scanned for in the playing playlist before the dialog shows.
void Extended_Information_For_This_Artist(QWidget* mainWindow);
}  // namespace tools
