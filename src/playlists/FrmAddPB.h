#pragma once
// "Enter Playlist Name - Tonequill": names a just-saved playlist file as a saved playlist. The
// caller puts the record number into lblNum and the file's path into lblLocation, then shows it
// modally; Add writes the record and refreshes the saved-playlist lists, Close and Esc write
// nothing.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class US_3DWidthLine;

class FrmAddPB : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameLength = 25;

    explicit FrmAddPB(QWidget* parent = nullptr);
    ~FrmAddPB() override;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;  // the explanation
    QLabel* Label2 = nullptr;  // "Enter Playlist Name:"
    QLineEdit* Text1 = nullptr;
    US_3DWidthLine* US_3DWidthLine1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Add"
    QPushButton* Command1 = nullptr;  // "&Close"
    // The parameters, never seen.
    QLabel* lblNum = nullptr;
    QLabel* lblLocation = nullptr;

    // Add: checks the name, writes the record, refreshes the lists and closes.
    void Command2_Click();

    // Shows the dialog modally (with the top-layer handling of Show_Form_Modal).
    static void showModal(FrmAddPB& dialog);
    // Tests replace the modal loop: called with the dialog instead; an empty runner restores it.
    static void setModalRunner(std::function<void(FrmAddPB&)> runner);

private:
    void refuse(const QString& problem);
};
