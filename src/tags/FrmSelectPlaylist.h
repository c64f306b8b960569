#pragma once
// "Select A Playlist - Tonequill": picks a saved playlist and loads it into the mass tag editor.

#include <QDialog>
#include <QPointer>

class FrmMassID3TagEditor;
class QLabel;
class QPushButton;
class QTimer;
class US_3DWidthLine;

namespace rt {
class ListBox;
}

class FrmSelectPlaylist : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectPlaylist(FrmMassID3TagEditor& editor, QWidget* parent = nullptr);
    ~FrmSelectPlaylist() override;

    QLabel* Label1 = nullptr;
    rt::ListBox* List1 = nullptr;  // the saved playlists' names; row r is saved playlist r + 1
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Select >"
    QPushButton* Command1 = nullptr;  // "&Close"
    QTimer* Timer1 = nullptr;         // 50 ms

    // Select is enabled, and the default button, exactly while the list holds a name.
    void Timer1Tick();
    // Loads the selected saved playlist into the editor and closes, whatever the outcome.
    void Command2_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<FrmMassID3TagEditor> editor_;
};
