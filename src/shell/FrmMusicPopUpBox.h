#pragma once
// The song pop-up: a small black box at the bottom right of the screen's work area that names
// the artist and the title of the song just started and closes itself after five seconds.
// A left click on it brings the main window back; its close box only closes it.
// Made hidden on first use by the main window and kept, mostly hidden, until it goes.

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

namespace rt {
class PictureButton;
}

class FrmMusicPopUpBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 3495;  // twips
    static constexpr int DesignHeight = 2175;
    static constexpr int RightMargin = 360;   // from the work area's right edge
    static constexpr int ShownSeconds = 5;

    explicit FrmMusicPopUpBox(QWidget* parent = nullptr);
    ~FrmMusicPopUpBox() override;

    QWidget* Picture6 = nullptr;  // title strip
    QLabel* Image20 = nullptr;    // the strip's background
    QLabel* Label14 = nullptr;    // "Tonequill:"
    rt::PictureButton* Image21 = nullptr;  // close box
    QLabel* Picture1 = nullptr;   // body
    QLabel* Label2 = nullptr;     // "Artist:"
    QLabel* Label4 = nullptr;     // the artist
    QLabel* Label3 = nullptr;     // "Song Title:"
    QLabel* Label5 = nullptr;     // the title
    QFrame* Shape1 = nullptr;     // green frame
    QTimer* Timer1 = nullptr;     // 1 s: closes the pop-up after ShownSeconds ticks

    // Whole seconds the pop-up has been shown; 0 while hidden.
    int CloseTime = 0;

    // Timer1's work: counts a second and hides the pop-up at the fifth.
    void Timer1_Timer();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void Restore_Main_Window();
};
