#pragma once
// "Create Directory For Playlist - Tonequill": makes the playlist creator's target folder under
// the location it holds, one level deep.

#include <QDialog>

class FrmPlaylistBuild;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmCreateDir : public QDialog {
    Q_OBJECT
public:
    explicit FrmCreateDir(FrmPlaylistBuild& creator);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;       // the folder name
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Create >"
    QPushButton* Command1 = nullptr;  // "&Close"

    // Makes the folder and hands it to the creator; refuses an empty name, and says so when the
    // folder cannot be made (the dialog stays open for another name).
    void Command2_Click();

private:
    void refuse(const QString& problem);

    FrmPlaylistBuild& creator_;
};
