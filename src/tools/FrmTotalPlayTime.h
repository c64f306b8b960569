#pragma once
// "Total Play Time - Tonequill": adds up the play times of the songs of one list, the playing
// playlist or the media library's current song list, and shows their number and total.

#include "tools/PlaylistTools.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class US_3DWidthLine;

class FrmTotalPlayTime : public QDialog {
    Q_OBJECT
public:
    // theWindowToCheck: "FrmMainWindow" totals the playing playlist, "FrmMediaLibrary" the
    // library's list handed in as library; any other value totals nothing.
    explicit FrmTotalPlayTime(const QString& theWindowToCheck, tools::SongList library = {},
                              QWidget* parent = nullptr);
    ~FrmTotalPlayTime() override;

    const QString TheWindowToCheck;
    qint64 TotalTimeCount = 0;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;  // "Songs In Playlist:"
    QLabel* Label3 = nullptr;  // the number of entries, counted when the dialog opens
    QLabel* Label2 = nullptr;  // "Total Play Time:"
    QLabel* Label4 = nullptr;  // the total of the last check
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QLabel* Label5 = nullptr;  // "Checking Status:"
    QLabel* Label6 = nullptr;  // "I N A C T I V E" / "A C T I V E"
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "C&heck"
    QPushButton* Command1 = nullptr;  // "&Close"

    // Check: every song's play time, rounded by itself, added up.
    void Command2_Click();

    // The opener table's entry: shows the dialog for the list named, the playing playlist or the
    // open library's List3 (whose selection handling is held back while the check walks it, so
    // that the library's other lists keep their rows).
    static void showModal(const QString& theWindowToCheck);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    rt::ListBox* theList() const;

    tools::SongList library_;
};

namespace tools {
// The main window's "Check Total Play Time...": refuses an empty playlist, else shows the dialog
// for it.
void Check_Total_Play_Time(QWidget* mainWindow);
}  // namespace tools
