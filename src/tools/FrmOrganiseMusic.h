#pragma once
// "Organise Music Into Specific Folder - Tonequill": copies the songs of one artist from a
// snapshot of the playing playlist into a new folder under a chosen one; on request the copies
// become the playing playlist and the sources are deleted (only those whose copy is in place).

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace rt {
class ListBox;
}

class FrmOrganiseMusic : public QWidget {
    Q_OBJECT
public:
    explicit FrmOrganiseMusic(QWidget* parent = nullptr);
    ~FrmOrganiseMusic() override;

    QString TheArtistName;

    QTreeView* Dir1 = nullptr;    // the folder under which the new folder is made
    QComboBox* Drive1 = nullptr;  // the mounted volumes
    QLineEdit* Text1 = nullptr;   // the folder to create
    QLineEdit* Text3 = nullptr;   // the artist to look for
    rt::ListBox* List1 = nullptr;  // the playlist's paths when the window opened (hidden)
    rt::ListBox* List2 = nullptr;  // new path of every song copied (hidden)
    rt::ListBox* List3 = nullptr;  // file name of every song copied
    rt::ListBox* List4 = nullptr;  // source path of every song copied (hidden)
    QCheckBox* Check3 = nullptr;  // delete the sources
    QCheckBox* Check1 = nullptr;  // the copies become the playing playlist
    QCheckBox* Check2 = nullptr;  // close after Start
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Start >"
    QPushButton* Command1 = nullptr;  // "&Close"

    // The folder Dir1 shows; setting it fails (false, nothing changed) for a folder that cannot
    // be listed.
    QString Dir1Path() const { return dirPath_; }
    bool setDir1Path(const QString& folder);
    // The volume Drive1 shows, and choosing one (which runs Drive1_Change).
    QString Drive1Drive() const;
    void setDrive1Drive(const QString& drive);

    void Command2_Click();  // Start
    void Drive1_Change();

    // "Organise Music Into Specific Folders..." and "Move All Music By This Artist To Folder...".
    static void mnuOrganiseMusicClick(QWidget* parent);
    static void mnuMoveMusicByArtistClick(QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void refuse(const QString& problem, const QString& title, QWidget* focus);

    QFileSystemModel* dirModel_ = nullptr;
    QString dirPath_;
    QString lastDrive_;
    bool unloaded_ = false;
};
