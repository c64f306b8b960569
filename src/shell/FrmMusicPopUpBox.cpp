/*
 * Builds a frameless, always-on-top tool window of fixed twip size with a green frame, a title
 * strip holding a close box, and a black body with Artist and Song Title labels. The constructor
 * lays out the children and creates a one-second Timer1. It then runs Form_Load to place the
 * window and copy its pictures, and only after that registers the window. While Timer1 runs,
 * Timer1_Timer hides the window after ShownSeconds ticks.
 */
#include "shell/FrmMusicPopUpBox.h"

#include "app/WindowRegistry.h"
#include "runtime/Look.h"
#include "runtime/Conversions.h"
#include "runtime/Menu.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr std::uint32_t Green = 0x00008000;
constexpr std::uint32_t HeadingGreen = 0x0000C000;
constexpr std::uint32_t White = 0x00FFFFFF;

using rt::fillBackground;
using rt::makeLabel;

// Looks the main window up by registry name on each call; it is null while none is registered, so
// every caller checks it.
FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

}  // namespace

FrmMusicPopUpBox::FrmMusicPopUpBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMusicPopUpBox"));
    // No title bar, out of the task bar, above the other windows.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // A song start never takes the keyboard from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    fillBackground(this, 0);
    setFixedSize(rt::twipsSize(DesignWidth, DesignHeight));

    Shape1 = rt::makeBorder(this, 10);

    Picture6 = new QWidget(this);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    fillBackground(Picture6, Green);
    Picture6->setGeometry(rt::twipsRect(90, 90, 3300, 270));
    Image20 = new QLabel(Picture6);
    Image20->setObjectName(QStringLiteral("Image20"));
    Image20->setScaledContents(true);
    // The picture is 3375 twips wide, 75 more than the strip, so the strip clips its right end.
    Image20->setGeometry(rt::twipsRect(0, 0, 3375, 270));
    Label14 = makeLabel(Picture6, QStringLiteral("Label14"), QStringLiteral("Tonequill:"), 75, 30, 0);
    Image21 = new rt::PictureButton(Picture6);
    Image21->setObjectName(QStringLiteral("Image21"));
    Image21->setPictures(FrmImages::closeBox(rt::bgr(HeadingGreen)), FrmImages::closeBox(rt::bgr(HeadingGreen)));
    Image21->setToolTip(QStringLiteral("Close Playlist Toolbar"));
    Image21->setGeometry(rt::twipsRect(3080, 60, 150, 150));
    // Only a MouseDown with button value 1 closes, through the main window's hideSongPopUp; with
    // no main window registered nothing happens.
    connect(Image21, &rt::PictureButton::MouseDown, this, [](int button, int, double, double) {
        if (button != 1)
            return;
        if (FrmMainWindow* main = mainWindow())
            main->hideSongPopUp();
    });

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    fillBackground(Picture1, 0);
    Picture1->setGeometry(rt::twipsRect(80, 360, 3330, 1730));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2 = makeLabel(Picture1, QStringLiteral("Label2"), QStringLiteral("Artist:"), 240, 240, HeadingGreen, true);
    Label4 = makeLabel(Picture1, QStringLiteral("Label4"), QString(), 240, 480, White);
    Label3 = makeLabel(Picture1, QStringLiteral("Label3"), QStringLiteral("Song Title:"), 240, 960, HeadingGreen,
                       true);
    Label5 = makeLabel(Picture1, QStringLiteral("Label5"), QString(), 240, 1200, White);
    Shape1->lower();  // drawn on the form, under the strip and the body

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FrmMusicPopUpBox::Timer1_Timer);

    // Form_Load runs before registration, so it can find other windows in the registry but not
    // this one.
    Form_Load();
    app::windows().add(objectName(), this);
}

FrmMusicPopUpBox::~FrmMusicPopUpBox() = default;

void FrmMusicPopUpBox::Form_Load()
{
    // On the bottom edge of the work area, RightMargin from its right edge; placed once.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The work area is read in pixels and turned into twips. For example, a right edge of
        // 28800 and a bottom of 16200 twips put the top-left corner at 28800 - 360 - 3495 = 24945
        // and 16200 - 2175 = 14025. With no primary screen the window keeps its default position.
        const QRect area = screen->availableGeometry();
        const int right = rt::pixelsToTwips(area.x() + area.width()) - RightMargin;
        const int bottom = rt::pixelsToTwips(area.y() + area.height());
        move(rt::twipsPoint(right - DesignWidth, bottom - DesignHeight));
    }
    Image20->setPixmap(FrmImages::picture(QStringLiteral("imgBackground")));
    // The body copies FrmOther's shared picture only if FrmOther is registered by now; otherwise
    // it stays black.
    if (auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther")))
        Picture1->setPixmap(other->Image1->pixmap());
}

void FrmMusicPopUpBox::Timer1_Timer()
{
    // With ShownSeconds at 5, the fifth tick hides the window, resets the count to 0 for the next
    // showing and stops the timer.
    ++CloseTime;
    if (CloseTime >= ShownSeconds) {
        hide();
        CloseTime = 0;
        Timer1->stop();
    }
}

void FrmMusicPopUpBox::mousePressEvent(QMouseEvent* event)
{
    // Presses on the strip, the texts and the body come here too: none of them takes a press.
    if (event->button() == Qt::LeftButton)
        Restore_Main_Window();
    event->accept();
}

void FrmMusicPopUpBox::Restore_Main_Window()
{
    FrmMainWindow* main = mainWindow();
    if (!main)
        return;
    if (main->mnu(QStringLiteral("mnuShowThePlaylistEditor")).Checked()) {
        if (QWidget* playlist = app::windows().window(QStringLiteral("FrmPlaylist")))
            playlist->show();
    }
    main->show();
    // Clears only the minimized and maximized bits; any other state bit, such as full screen, is
    // kept.
    main->setWindowState(main->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    main->hideSongPopUp();
}
