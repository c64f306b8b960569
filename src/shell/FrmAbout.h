#pragma once
// "About Tonequill...": three sections under titles in one row (about, change log, shortcut
// keys), one shown at a time and its title bold. The About page shows the version texts and the
// maker's links; each link opens its address and closes the box. Every showing starts again on
// the About page with fresh texts and files.

#include <QDialog>

class QLabel;
class QTextEdit;
class QTimer;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
    ~FrmAbout() override;

    QLabel* lblAboutSection = nullptr;
    QLabel* lblNewFeaturesSection = nullptr;
    QLabel* lblShortcutsSection = nullptr;
    QWidget* Picture1 = nullptr;  // the About page
    QWidget* Picture2 = nullptr;
    QWidget* Picture3 = nullptr;
    QTextEdit* rtxtChangeLog = nullptr;
    QTextEdit* rtxtShortcuts = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblCurrentVersion = nullptr;
    QLabel* lblReportABug = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label7 = nullptr;  // compile date
    QLabel* lblWebAddress = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblEmailAddress = nullptr;
    QLabel* Image2 = nullptr;
    QTimer* Timer1 = nullptr;

    // Every 50 ms: a title under the pointer turns blue unless it is the bold one; the others black.
    void Timer1Tick();
    // The left button pressed on a title or a link; other buttons do nothing.
    void mouseDownOn(QLabel* label, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void showSection(QLabel* title);
};
