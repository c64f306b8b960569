#pragma once
// "Add/Modify Playlist - Tonequill": one row of the saved-playlist manager entered or changed.
// Finish appends the row to the manager's lists, or in modify mode replaces their selected row;
// Close changes nothing.

#include <QDialog>

class FrmModifiyBookmarks;
class QLabel;
class QLineEdit;
class QPushButton;
class US_3DWidthLine;

class FrmAMPlaylist : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameLength = 25;

    explicit FrmAMPlaylist(FrmModifiyBookmarks& manager);
    ~FrmAMPlaylist() override;

    // False: Finish appends a row; true: Finish replaces the selected row.
    bool Modify_Mode = false;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;  // the explanation
    QLabel* Label2 = nullptr;  // "Playlist Name:"
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;  // "Playlist Location:"
    QLineEdit* Text2 = nullptr;
    QPushButton* Command5 = nullptr;  // "...": browse for the location
    US_3DWidthLine* US_3DWidthLine1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Finish"
    QPushButton* Command1 = nullptr;  // "&Close"

    void Command2_Click();
    void Command5_Click();

private:
    void refuse(const QString& problem, QLineEdit& box);

    FrmModifiyBookmarks& manager_;
};
