#pragma once
// "Service Agent - Tonequill": the file-association keeper. Created hidden at start-up and kept
// until the program ends; every 10 seconds its timer registers again each file type whose box is
// ticked, so another program's change to those types is undone. The same form is the small
// dialog in which the user picks the types (shown from the preferences). The ticks come from
// the store only when the form loads; Save writes them, Close and Esc keep them as they stand.

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTimer;
class US_3DWidthLine;

class FrmTQSA : public QDialog {
    Q_OBJECT
public:
    static constexpr int KeepIntervalMs = 10000;

    explicit FrmTQSA(QWidget* parent = nullptr);
    ~FrmTQSA() override;

    QGroupBox* Frame1 = nullptr;
    QCheckBox* Check1 = nullptr;  // MP3
    QCheckBox* Check2 = nullptr;  // MP2
    QCheckBox* Check3 = nullptr;  // MP1
    US_3DWidthLine* US_3DWidthLine1 = nullptr;
    QCheckBox* Check4 = nullptr;  // PLF
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Save >"
    QPushButton* Command1 = nullptr;  // "&Close"
    QTimer* Timer1 = nullptr;

    // Each box from its key: ticked only when the stored value is 1.
    void Form_Load();
    // One pass: the ticked types registered again, in the order MP3, MP2, MP1, PLF.
    void Timer1Tick();
    // Writes the four keys from the boxes and hides the form.
    void Command2_Click();

private:
    std::array<QCheckBox*, 4> boxes() const { return {Check1, Check2, Check3, Check4}; }
};
