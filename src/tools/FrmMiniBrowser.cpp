/*
 * A top-level browser window that puts an optional web pane behind an address box and five picture
 * buttons, and keeps its place and size in twips in the window settings. The constructor builds
 * the controls, registers the window and calls Form_Load, which opens the help web site, docks
 * when allowed, loads the button pictures and restores the saved place and size. When the pane
 * service is missing, the notice label stands in as the page widget; when the engine fails later,
 * the notice is raised over the page. Enter and Esc in the address box are caught by the event
 * filter, and closing runs Form_Unload once.
 */
#include "tools/FrmMiniBrowser.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "common/modDocking.h"
#include "platform/WebPane.h"
#include "runtime/DialogControls.h"
#include "runtime/Look.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/FrmImages.h"
#include "shell/FrmMainWindow.h"
#include "shell/HelpCommands.h"
#include "shell/StoredSettings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

#include <algorithm>

namespace {

bool allowedAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file"));
}

rt::PictureButton* makeButton(QWidget* parent, const QString& name, double left)
{
    auto* button = new rt::PictureButton(parent);
    button->setObjectName(name);
    // Every button shares top 120 and a 1005 by 285 twip size; the callers step the left edge by
    // 1080 twips (120, 1200, 2280...), leaving 75 twips between buttons.
    button->setGeometry(rt::twipsRect(left, 120, 1005, 285));
    return button;
}

double stored(const QString& key, double fallback)
{
    // The number is read from the window settings section, with fallback as the default.
    return shell::storedNumber(keys::WindowSettings, key, fallback);
}

}  // namespace

FrmMiniBrowser::FrmMiniBrowser(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmMiniBrowser"));
    // The window frees itself when closed, so open() keeps no owner and nothing should hold the
    // raw pointer past a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Mini-Browser - Tonequill"));
    rt::setDialogFont(*this);
    rt::fillBackground(this, 0x00404040);
    setMinimumSize(rt::twipsSize(MinimumWidth, MinimumHeight));

    Image1 = makeButton(this, QStringLiteral("Image1"), 120);
    Image2 = makeButton(this, QStringLiteral("Image2"), 1200);
    Image3 = makeButton(this, QStringLiteral("Image3"), 2280);
    Image4 = makeButton(this, QStringLiteral("Image4"), 3360);
    Image5 = makeButton(this, QStringLiteral("Image5"), 4440);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(rt::twipsRect(120, 480, 5295, 285));
    modCodingPlatform::Select_All_Text_On_Focus(*Text1);
    Text1->installEventFilter(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(rt::twipsRect(0, 820, 4695, 90));
    rt::fillBackground(Shape2, 0x00008000);

    // makeWebPane is an optional service; when it is unset pane_ stays null, and every later use
    // of the pane is guarded by that null test.
    if (app::services().makeWebPane)
        pane_ = app::services().makeWebPane();
    lblEngineNotice = new QLabel(this);
    lblEngineNotice->setObjectName(QStringLiteral("lblEngineNotice"));
    lblEngineNotice->setTextFormat(Qt::PlainText);
    lblEngineNotice->setWordWrap(true);
    lblEngineNotice->setAlignment(Qt::AlignCenter);
    lblEngineNotice->setStyleSheet(QStringLiteral("color: white;"));
    lblEngineNotice->hide();
    if (pane_) {
        brwWebBrowser = pane_->widget();
        brwWebBrowser->setParent(this);
        brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
        // NavigateComplete2: the box follows the page.
        connect(pane_.get(), &platform::WebPane::urlChanged, this, [this] { Text1->setText(pane_->currentUrl()); });
        connect(pane_.get(), &platform::WebPane::engineFailed, this, &FrmMiniBrowser::showEngineNotice);
    } else {
        // The notice label doubles as the page widget, so the layout code can always size
        // brwWebBrowser whether or not a pane exists.
        brwWebBrowser = lblEngineNotice;
        showEngineNotice(QStringLiteral("The web page view could not be started on this computer."));
    }
    brwWebBrowser->setGeometry(rt::twipsRect(240, 1080, 5400, 3015));
    // The notice shares the page rectangle, so once raised it covers the page exactly.
    lblEngineNotice->setGeometry(brwWebBrowser->geometry());
    Shape1 = rt::makeBorder(this, 10);

    // With no pane, Back, Forward, Stop and Refresh do nothing; only Close still works.
    connect(Image1, &rt::PictureButton::Click, this, [this] { if (pane_) pane_->back(); });
    connect(Image2, &rt::PictureButton::Click, this, [this] { if (pane_) pane_->forward(); });
    connect(Image3, &rt::PictureButton::Click, this, [this] { if (pane_) pane_->stop(); });
    connect(Image4, &rt::PictureButton::Click, this, [this] { if (pane_) pane_->reload(); });
    connect(Image5, &rt::PictureButton::Click, this, &QWidget::close);

    // The window is registered under its object name so the registry can find it while it is open.
    app::windows().add(objectName(), this);
    Form_Load();
}

FrmMiniBrowser::~FrmMiniBrowser() = default;

QWidget* FrmMiniBrowser::open()
{
    auto* browser = new FrmMiniBrowser;
    browser->show();
    return browser;
}

void FrmMiniBrowser::showEngineNotice(const QString& reason)
{
    lblEngineNotice->setText(reason);
    lblEngineNotice->show();
    lblEngineNotice->raise();
    // The page is hidden only when a real pane widget is in place; in the fallback case
    // brwWebBrowser is the notice itself, which must stay shown.
    if (pane_ && brwWebBrowser != lblEngineNotice)
        brwWebBrowser->hide();
}

void FrmMiniBrowser::Form_Load()
{
    if (pane_)
        pane_->navigate(help_commands::WebSite);
    Text1->setText(help_commands::WebSite);
    if (modDocking::dockingAllowed())
        modDocking::DockWindow(*this);
    // The background becomes black after load, replacing the dark grey set in the constructor.
    rt::fillBackground(this, 0x00000000);
    const std::pair<rt::PictureButton*, const char*> pictures[] = {
        {Image1, "BackPage"}, {Image2, "ForwardPage"}, {Image3, "StopLoading"}, {Image4, "Refresh"}, {Image5, "Close"}};
    for (const auto& [button, name] : pictures) {
        const QString base = QStringLiteral("img") + QString::fromLatin1(name);
        // Each button gets "img<Name>2" as its first picture and "img<Name>" as its second, e.g.
        // imgBackPage2 and imgBackPage.
        button->setPictures(FrmImages::picture(base + u'2'), FrmImages::picture(base));
    }
    // The outer frame's place, the window's own size, as the other windows keep them.
    const double width = stored(keys::MiniBrowserWindow_Width, 10000);
    const double height = stored(keys::MiniBrowserWindow_Height, 8000);
    const double left = stored(keys::MiniBrowserWindow_Left, 600);
    const double top = stored(keys::MiniBrowserWindow_Top, 600);
    resize(rt::windowSizeToPixels(width), rt::windowSizeToPixels(height));
    rt::moveFrame(*this, QPoint(rt::windowPlaceToPixels(left), rt::windowPlaceToPixels(top)));
    // Called directly so the controls are laid out even when the resize above leaves the size
    // unchanged.
    Form_Resize();
}

void FrmMiniBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmMiniBrowser::Form_Resize()
{
    // A minimized window is not laid out, so its tiny size never squeezes the controls.
    if (isMinimized())
        return;
    // w and h are the inner size in twips, the unit of every rectangle below.
    const int w = rt::pixelsToTwips(width());
    const int h = rt::pixelsToTwips(height());
    Shape1->setGeometry(rect());
    Shape2->setGeometry(rt::twipsRect(0, 820, w, 90));
    // A window too small for the page gets an empty page area, never a negative one.
    const QRect page = rt::twipsRect(240, 1080, std::max(0, w - 500), std::max(0, h - 1360));
    // At the minimum 5565 by 2400 twip window the page is 5065 by 1040 twips, placed at 240, 1080.
    brwWebBrowser->setGeometry(page);
    lblEngineNotice->setGeometry(page);
    // At the minimum width the box gets 5565 - 270 = 5295 twips, the same width the constructor
    // gives it.
    Text1->setGeometry(rt::twipsRect(120, 480, std::max(0, w - 270), 285));
}

bool FrmMiniBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // Return, Enter and Esc are consumed (true) so the line edit does not handle them as well;
    // every other key and event passes on.
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Text1_Enter();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Text1_Escape();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMiniBrowser::Text1_Enter()
{
    // fromUserInput reads "example.org" as an http address and a local path as a file address, as
    // a browser's address bar does.
    const QUrl address = QUrl::fromUserInput(Text1->text());
    // Any other kind of address (a script, a data block, a program's own scheme) is not opened.
    if (!allowedAddress(address)) {
        // A refused address is replaced in the box by the shown page's address.
        Text1_Escape();
        return;
    }
    if (pane_)
        pane_->navigate(address.toString(QUrl::FullyEncoded));
}

void FrmMiniBrowser::Text1_Escape()
{
    // With no pane, Esc leaves the typed text as it is.
    if (pane_)
        Text1->setText(pane_->currentUrl());
}

void FrmMiniBrowser::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void FrmMiniBrowser::Form_Unload()
{
    // The guard makes the save and undock run once even if more than one close event arrives.
    if (unloaded_)
        return;
    unloaded_ = true;
    // A minimized window's place and size are not saved, so the last normal ones are kept.
    if (!isMinimized()) {
        const QPoint place = pos();
        platform::SettingsStore& settings = app::settings();
        settings.set(keys::WindowSettings, keys::MiniBrowserWindow_Left, QString::number(rt::pixelsToTwips(place.x())));
        settings.set(keys::WindowSettings, keys::MiniBrowserWindow_Top, QString::number(rt::pixelsToTwips(place.y())));
        settings.set(keys::WindowSettings, keys::MiniBrowserWindow_Width, QString::number(rt::pixelsToTwips(width())));
        settings.set(keys::WindowSettings, keys::MiniBrowserWindow_Height, QString::number(rt::pixelsToTwips(height())));
    }
    // The main window's Mini-Browser toggle is cleared so its menu shows the window as closed.
    if (auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow")))
        main->Set_Tool_Window_Open(QStringLiteral("mnuOpenMiniBrowser"), false);
    if (modDocking::dockingAllowed())
        modDocking::UndockWindow(*this);
}
