#pragma once
// "Check For Latest Updates - Tonequill": our own version beside the newest one. "&Check >"
// runs a check; while it runs the buttons and Esc do nothing and closing the window ends it.
// States in Label15: "Ready", "Checking...", "No Update Found", "Update Found" (the button then
// reads "&Download" and opens the package address in the browser).

#include "shell/UpdateCheck.h"

#include <QDialog>

class QLabel;
class QPushButton;

class FrmCheckForUpdates : public QDialog {
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 5000;

    explicit FrmCheckForUpdates(QWidget* parent = nullptr);
    ~FrmCheckForUpdates() override;

    QLabel* Label5 = nullptr;   // own version
    QLabel* Label6 = nullptr;   // own build
    QLabel* Label7 = nullptr;   // own build name
    QLabel* Label11 = nullptr;  // available version
    QLabel* Label12 = nullptr;  // available build
    QLabel* Label13 = nullptr;  // its description
    QLabel* Label15 = nullptr;  // the state
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Check >" / "&Download"
    QPushButton* Command1 = nullptr;  // "&Close"

    void Command2_Click();
    UpdateCheck& check() { return *check_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void checkFinished();

    UpdateCheck* check_ = nullptr;
};
