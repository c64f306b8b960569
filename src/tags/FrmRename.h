#pragma once
// "Rename Selected Song Filename...": gives one song file a new name in its folder, typed or
// proposed from its tag (Use ID3), and puts the new path into the song's row of the playing
// playlist. The opener fills the three boxes and SongIndex (Show_Rename does it).

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class US_3DWidthLine;

class FrmRename : public QDialog {
    Q_OBJECT
public:
    explicit FrmRename(QWidget* parent = nullptr);
    ~FrmRename() override;

    // Row of the file in the playing playlist's path list, or -1 for none.
    int SongIndex = -1;

    QLabel* Label2 = nullptr;     // "Filename Path:"
    QLineEdit* Text1 = nullptr;   // the folder, read-only
    QLabel* Label5 = nullptr;     // "Old Filename:"
    QLineEdit* Text3 = nullptr;   // the old name, read-only
    QLabel* Label3 = nullptr;     // "New Filename:"
    QLineEdit* Text2 = nullptr;   // the new name
    QPushButton* Command4 = nullptr;  // "< Use &ID3"
    QLabel* Label6 = nullptr;
    QLabel* Label4 = nullptr;
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Rename", the default button
    QPushButton* Command1 = nullptr;  // "&Close"
    QLabel* lblArtist = nullptr;  // scratch, below the visible area
    QLabel* lblTitle = nullptr;

    // Fills the dialog for the file at path and its playlist row (-1 for none).
    void Fill(const QString& path, int songIndex);
    // Fills and shows the dialog modally; returns when it has closed.
    static void Show_Rename(const QString& path, int songIndex, QWidget* parent = nullptr);

    // Rename: the checks, the move, the playlist row, the close.
    void Command2_Click();
    // Use ID3: proposes artist - title and the old extension as the new name.
    void Command4_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString workingFolder() const;
    void refuse(const QString& problem, const QString& advice);
};
