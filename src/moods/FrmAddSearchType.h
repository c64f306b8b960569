#pragma once
// "Add Search Type - Vibrasort": the dialog that adds a genre search type to the mood window's
// selector. It holds nothing of its own; Add hands the typed text to the mood window, which
// refuses an empty or too long one (the dialog then stays open with the focus in the box).

#include <QDialog>
#include <QPointer>

class FrmVibrasort;
class QLineEdit;
class QPushButton;

class FrmAddSearchType : public QDialog {
    Q_OBJECT
public:
    explicit FrmAddSearchType(FrmVibrasort* moodWindow);

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Close"
    QPushButton* Command2 = nullptr;  // "&Add", the default button
    QPushButton* Command3 = nullptr;  // "< &Back", always disabled

    void Command2Click();

private:
    QPointer<FrmVibrasort> moodWindow_;
};
