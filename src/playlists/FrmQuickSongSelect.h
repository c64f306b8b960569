#pragma once
// "Quick-Song Selection - Tonequill": the quick songs, read from their file each time the window
// opens, with Play (the song replaces the playing playlist and starts), DEL and Reset. List1
// holds the paths and lies hidden behind List2, their display texts; both keep the same row.

#include <QDialog>

class QLabel;
class QPushButton;
class US_3DWidthLine;

namespace rt {
class ListBox;
}

class FrmQuickSongSelect : public QDialog {
    Q_OBJECT
public:
    explicit FrmQuickSongSelect(QWidget* parent = nullptr);
    ~FrmQuickSongSelect() override;

    // Opens the window modally over the main window ("Play Quick-Song...").
    static void Open();

    QLabel* Label1 = nullptr;  // "Select Song To Play:"
    rt::ListBox* List1 = nullptr;  // paths
    rt::ListBox* List2 = nullptr;  // display texts
    QPushButton* Command5 = nullptr;  // "DEL"
    QPushButton* Command4 = nullptr;  // "Reset"
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Play >"
    QPushButton* Command1 = nullptr;  // "&Close"

    // Play, DEL and Reset.
    void Command2_Click();
    void Command5_Click();
    void Command4_Click();

    // Rebuilds List2 from List1; the last row ends up selected in both.
    void ScanPlaylist();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepInStep(rt::ListBox& from, rt::ListBox& to);
};
