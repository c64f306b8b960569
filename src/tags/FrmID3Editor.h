#pragma once
// "ID3 Editor - Tonequill": edits the ID3v1 tag of one song for the window that opened it.
// The opener puts the path into Text7, its own name into TheWindowToCheck and the song's row
// into SongIndex, fills the boxes from the file (Fill_From_File) and shows the dialog modally
// (tags::Edit_Song_Tag does all of this). Save checks the boxes and that no player has the file,
// writes the tag and calls the opener back; Reload reads the file again; Rename hands the file on
// to the rename dialog.

#include "tags/TagEditing.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class US_3DWidthLine;

namespace rt {
class ListBox;
}

class FrmID3Editor : public QDialog {
    Q_OBJECT
public:
    static constexpr int FieldLength = 30;
    static constexpr int YearLength = 4;

    explicit FrmID3Editor(QWidget* parent = nullptr);
    ~FrmID3Editor() override;

    // The opener's name and the song's row in its list.
    QString TheWindowToCheck;
    int SongIndex = -1;

    QLabel* Label1 = nullptr;      // "Filename:"
    QLineEdit* Text7 = nullptr;    // the path, read-only
    QPushButton* Command4 = nullptr;  // "&Rename"
    US_3DWidthLine* WidthLine3D2 = nullptr;
    QLineEdit* Text2 = nullptr;    // artist
    QLineEdit* Text1 = nullptr;    // title
    QLineEdit* Text3 = nullptr;    // album
    QLabel* Label2 = nullptr;      // "Genre:"
    rt::ListBox* List1 = nullptr;  // the genre names; row = genre code
    QLineEdit* Text4 = nullptr;    // year
    QLineEdit* Text6 = nullptr;    // comment
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command5 = nullptr;  // "< R&eload"
    QPushButton* Command2 = nullptr;  // "&Save >", the default button
    QPushButton* Command1 = nullptr;  // "&Close"

    // The call backs after a save (see tags::EditorOpener).
    void setOpener(const tags::EditorOpener& opener);
    // Fills the five boxes and the genre row from the tag of the file in Text7.
    void Fill_From_File();
    // Selects the genre row whose text equals the name; none for an empty or unknown name.
    void Select_Genre(const QString& name);

    // Save: the checks, the write, the call back, the close.
    void Command2_Click();
    // Reload: the boxes from the file again.
    void Command5_Click();
    // Rename: closes and hands the file to the rename dialog.
    void Command4_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuseSave(const QString& problem, QWidget* focus);
    tags::EditorOpener opener_;
};
