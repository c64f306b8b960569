#pragma once
// "New Version of Tonequill Available": shown by the start-up check when a newer build is
// published. Yes opens the package address in the browser; the check box writes the start-up
// check setting at every click.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class FrmUpdatesFound : public QDialog {
    Q_OBJECT
public:
    explicit FrmUpdatesFound(QWidget* parent = nullptr);
    ~FrmUpdatesFound() override;

    QLabel* Label5 = nullptr;  // available version
    QLabel* Label6 = nullptr;  // available build
    QLabel* Label7 = nullptr;  // its description
    QCheckBox* Check16 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "&Yes"
    QPushButton* Command1 = nullptr;  // "&No"
};
