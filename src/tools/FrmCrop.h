#pragma once
// "Advanced Crop - Tonequill": cuts the playing playlist down to the songs whose tag artist
// equals a typed name, ignoring case. The kept songs come back in the reverse of their order.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class US_3DWidthLine;

namespace rt {
class ListBox;
}

class FrmCrop : public QDialog {
    Q_OBJECT
public:
    // Loading copies the playlist's paths, last entry first, and leaves the playlist on the
    // loaded song.
    explicit FrmCrop(QWidget* parent = nullptr);
    ~FrmCrop() override;

    QLabel* Label1 = nullptr;  // "Enter Artist Name:"
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;  // "Songs Being Left In The Playlist:"
    rt::ListBox* List2 = nullptr;  // the kept songs' texts
    rt::ListBox* List1 = nullptr;  // the kept songs' paths, hidden
    rt::ListBox* List3 = nullptr;  // the playlist's paths, last entry first, hidden
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "C&rop >"
    QPushButton* Command1 = nullptr;  // "&Close"
    QLabel* lblArtist = nullptr;  // hidden: the song under test
    QLabel* lblTitle = nullptr;

    // Artist and title of the path selected in List3 (MPEG files only) into the hidden labels.
    void DisplayMP3Information();
    // Crop: the playlist replaced by the matching songs, rescanned; the dialog closes.
    void Command2_Click();

    // Shows the dialog for the main window's "Advanced Crop..." (refuses nothing).
    static void showModal(const QString& theWindowToCheck = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
