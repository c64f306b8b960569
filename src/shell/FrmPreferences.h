#pragma once
// "Preferences - Tonequill": nineteen options of section "Settings" on four pages. Every opening
// reads the store afresh; Apply and OK write all of them in one fixed order and bring the open
// windows in line at once. Options that act only at start-up are just stored.

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmPreferences : public QDialog {
    Q_OBJECT
public:
    explicit FrmPreferences(QWidget* parent = nullptr);
    ~FrmPreferences() override;

    // The section tree and its pages.
    QWidget* Picture1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;   // "General:"
    QLabel* Label8 = nullptr;   // "Playback:"
    QLabel* Label9 = nullptr;   // "Advanced:"
    QLabel* Label10 = nullptr;  // "Associations:"
    QWidget* picGeneral = nullptr;
    QWidget* picPlayback = nullptr;
    QWidget* picAdvanced = nullptr;
    QWidget* picAssociations = nullptr;

    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check7 = nullptr;
    QCheckBox* Check8 = nullptr;
    QCheckBox* Check9 = nullptr;
    QCheckBox* Check10 = nullptr;
    QCheckBox* Check11 = nullptr;
    QCheckBox* Check12 = nullptr;
    QCheckBox* Check13 = nullptr;
    QCheckBox* Check14 = nullptr;
    QCheckBox* Check15 = nullptr;
    QCheckBox* Check16 = nullptr;
    QCheckBox* Check18 = nullptr;
    QCheckBox* Check19 = nullptr;
    QLineEdit* Text1 = nullptr;  // skip rate in seconds
    QLineEdit* Text2 = nullptr;  // saved-playlist slots
    QPushButton* Command4 = nullptr;  // the association keeper's settings
    QPushButton* Command3 = nullptr;  // "&OK"
    QPushButton* Command2 = nullptr;  // "&Cancel"
    QPushButton* Command1 = nullptr;  // "&Apply"

    // Shows that page and marks its label: bold, with the arrow pointer.
    void Load_P_Section(QWidget* Section_Name, QLabel* Label_Name);
    // Apply's enabled and default state from PreferencesChanged (run at once after each change).
    void Timer1Tick();
    bool preferencesChanged() const { return PreferencesChanged; }

    void Command1_Click();  // Apply
    void Command3_Click();  // OK
    void Command4_Click();  // the keeper's dialog, modal

    // A number field's text as a count 0..32767 (blanks trimmed), or nothing when it is no such
    // whole number.
    static std::optional<int> countFromText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Save_Preferences();
    void changed();

    bool PreferencesChanged = false;
};
