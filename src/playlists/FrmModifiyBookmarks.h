#pragma once
// "Add/Modify/Delete Playlists - Tonequill": the saved playlists edited as a whole. The rows are
// a copy of the records (names and locations side by side, row r being record r + 1) and are
// written back only by Save; Close and Esc drop every edit. Closing refreshes every
// saved-playlist list.

#include <QDialog>

class QLabel;
class QPushButton;
class US_3DWidthLine;

namespace rt {
class ListBox;
}
namespace listops {
class ParallelLists;
}

class FrmModifiyBookmarks : public QDialog {
    Q_OBJECT
public:
    explicit FrmModifiyBookmarks(QWidget* parent = nullptr);
    ~FrmModifiyBookmarks() override;

    QLabel* Label1 = nullptr;  // "Playlist Name:"
    QLabel* Label2 = nullptr;  // "Playlist Location:"
    rt::ListBox* lstPlaylistName = nullptr;
    rt::ListBox* lstPlaylistLocation = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdReset = nullptr;
    US_3DWidthLine* US_3DWidthLine1 = nullptr;
    QPushButton* cmdBack = nullptr;  // never enabled
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // The buttons' commands.
    void cmdAddClick();
    void cmdModifyClick();
    void cmdUpClick();
    void cmdDownClick();
    void cmdDeleteClick();
    void cmdResetClick();
    void cmdSaveClick();

    // Closing by any road (Save, Close, Esc) refreshes the saved-playlist lists.
    void done(int result) override;

private:
    void loadRecords();
    // The two lists as one pair of rows, the names first.
    listops::ParallelLists rows() const;
    // The checks Modify, Delete, Up and Down make first; false after telling the user.
    bool checkSelection();
    void keepInStep(rt::ListBox& from, rt::ListBox& to);
};
