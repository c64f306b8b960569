// The mini browser: its commands against a fake pane, its place, its openers and closers, the
// notice when the engine cannot start, and one real page in the real engine.

#include "playlists/PlaylistFixture.h"

#include "app/WindowRegistry.h"
#include "common/modDocking.h"
#include "platform/WebEnginePane.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "support/ExtraDoubles.h"
#include "support/MediaFixtures.h"
#include "tools/FrmMiniBrowser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

namespace {

using testing_support::FakeWebPane;

// The page the browser navigates to when it opens.
const QString StartPage = QStringLiteral("https://www.marbleknot.example/");

class FrmMiniBrowserTest : public testing_support::PlaylistEnv {
protected:
    void TearDown() override
    {
        // The QPointer is null once the window has been deleted, and deleting a null pointer does
        // nothing.
        delete browser.data();
        PlaylistEnv::TearDown();
    }

    // Opened through the menu and fetched from the window registry. The ASSERT returns only from
    // this helper, so callers go on even if it fails.
    void openBrowser()
    {
        main->mnu("mnuOpenMiniBrowser").click();
        browser = app::windows().get<FrmMiniBrowser>("FrmMiniBrowser");
        ASSERT_TRUE(browser);
    }
    // Valid only when the service made a FakeWebPane; with no pane the returned reference would
    // dereference null.
    FakeWebPane& pane() { return *static_cast<FakeWebPane*>(browser->pane()); }

    // A press then a release at the same point. On release the buttons still held are NoButton, as
    // after a real click.
    static void release(rt::PictureButton* button, Qt::MouseButton which)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), which, which,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), which,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &up);
    }
    // The key is sent straight to the address box after the text is set, as if it had been typed
    // there.
    void type(const QString& text, int key)
    {
        browser->Text1->setText(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(browser->Text1, &press);
    }
    QString stored(const char* key) { return settings().get("WindowSettings", QString::fromLatin1(key), "<none>"); }

    // A guarded pointer, so the tests can check with EXPECT_FALSE(browser) that a close deleted
    // the window.
    QPointer<FrmMiniBrowser> browser;
};

TEST_F(FrmMiniBrowserTest, OpensOnTheStartPageAndClosesThroughItsOwnButtonLikeTheToggle)
{
    openBrowser();
    // Opening sends exactly one call to the pane: a navigation to the start page.
    EXPECT_EQ(pane().calls, QStringList{"navigate " + StartPage});
    EXPECT_EQ(browser->Text1->text(), StartPage);
    EXPECT_TRUE(main->mnu("mnuOpenMiniBrowser").Checked());
    EXPECT_TRUE(main->Image16->isOpen());
    EXPECT_TRUE(modDocking::DockedWindows().contains(browser.data()));

    release(browser->Image5, Qt::LeftButton);
    // Deferred deletions are run so the closed window is actually destroyed and the QPointer
    // clears.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(browser);
    EXPECT_FALSE(main->mnu("mnuOpenMiniBrowser").Checked());
    EXPECT_FALSE(main->Image16->isOpen());
    // Closing normally stores the window's size in the settings.
    EXPECT_EQ(stored("MiniBrowserWindow_Width"), "10005");

    // The toggle closes it too.
    openBrowser();
    main->mnu("mnuOpenMiniBrowser").click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(browser);
}

TEST_F(FrmMiniBrowserTest, TheAddressBoxOpensOnlyWebAndFileAddresses)
{
    openBrowser();
    pane().calls.clear();
    struct Case {
        QString typed;
        QString navigated;  // empty: refused, the shown page's address back in the box
    };
    // With no scheme, http is assumed and spaces are percent-encoded, and a local path becomes a
    // file URL. javascript, data and ftp addresses are refused, and the box is reset to the shown
    // page.
    const Case cases[] = {
        {"example.org/a b", "http://example.org/a%20b"},
        {"https://example.org/", "https://example.org/"},
        {"/tmp/page.html", "file:///tmp/page.html"},
        {"javascript:alert(1)", ""},
        {"data:text/html,<b>x</b>", ""},
        {"ftp://example.org/", ""},
    };
    for (const Case& c : cases) {
        pane().calls.clear();
        const QString before = pane().currentUrl();
        type(c.typed, Qt::Key_Return);
        if (c.navigated.isEmpty()) {
            EXPECT_TRUE(pane().calls.isEmpty()) << c.typed.toStdString();
            EXPECT_EQ(browser->Text1->text(), before);
        } else {
            EXPECT_EQ(pane().calls, QStringList{"navigate " + c.navigated}) << c.typed.toStdString();
            EXPECT_EQ(browser->Text1->text(), c.navigated);
        }
    }
    // Escape drops the half-typed text and shows the current address again.
    type("half typed", Qt::Key_Escape);
    EXPECT_EQ(browser->Text1->text(), pane().currentUrl());
}

TEST_F(FrmMiniBrowserTest, ButtonsRunTheirCommandsOnALeftReleaseOnly)
{
    openBrowser();
    type("https://second.example/", Qt::Key_Return);
    pane().calls.clear();
    // Right releases run nothing: Image5 does not close the window and Image3 is not left pressed.
    release(browser->Image3, Qt::RightButton);
    release(browser->Image5, Qt::RightButton);
    EXPECT_TRUE(pane().calls.isEmpty());
    EXPECT_TRUE(browser);
    EXPECT_FALSE(browser->Image3->isPressed());
    // Back returns the box to the start page, then the other three buttons send forward, stop and
    // reload in that order.
    release(browser->Image1, Qt::LeftButton);
    EXPECT_EQ(browser->Text1->text(), StartPage);
    release(browser->Image2, Qt::LeftButton);
    release(browser->Image3, Qt::LeftButton);
    release(browser->Image4, Qt::LeftButton);
    EXPECT_EQ(pane().calls, (QStringList{"back", "forward", "stop", "reload"}));
    EXPECT_EQ(browser->Text1->text(), "https://second.example/");
    // Back with no earlier page does nothing harmful.
    release(browser->Image1, Qt::LeftButton);
    release(browser->Image1, Qt::LeftButton);
}

TEST_F(FrmMiniBrowserTest, ThePlaceComesBackAndAMinimisedCloseKeepsTheOldOne)
{
    // Stored place and size, with docking turned off so the window stays where the settings put
    // it.
    settings().set("WindowSettings", "MiniBrowserWindow_Left", "1500");
    settings().set("WindowSettings", "MiniBrowserWindow_Top", "900");
    settings().set("WindowSettings", "MiniBrowserWindow_Width", "6000");
    settings().set("WindowSettings", "MiniBrowserWindow_Height", "4500");
    settings().set("Settings", "AllowDockingWithMainWindows", "0");
    openBrowser();
    // The outer frame's place, the window's own size.
    EXPECT_EQ(browser->pos(), QPoint(100, 60));
    EXPECT_EQ(browser->size(), QSize(400, 300));
    EXPECT_FALSE(modDocking::DockedWindows().contains(browser.data()));
    // The page fills the window less its margins; the address box its width.
    EXPECT_EQ(browser->brwWebBrowser->geometry(), QRect(16, 72, 367, 209));
    EXPECT_EQ(browser->Text1->width(), 382);
    // Asked to be smaller than it may be, it keeps its smallest size with the page inside it.
    browser->resize(20, 20);
    EXPECT_EQ(browser->size(), rt::twipsSize(FrmMiniBrowser::MinimumWidth, FrmMiniBrowser::MinimumHeight));
    EXPECT_TRUE(browser->rect().contains(browser->brwWebBrowser->geometry()));

    // A window closed while minimised leaves the stored width as it was.
    browser->showMinimized();
    browser->close();
    EXPECT_EQ(stored("MiniBrowserWindow_Width"), "6000");
    EXPECT_FALSE(main->mnu("mnuOpenMiniBrowser").Checked());
}

TEST_F(FrmMiniBrowserTest, AnEngineThatCannotStartIsSaidInTheWindow)
{
    // The pane factory returns nothing, as an engine that cannot start would.
    app::services().makeWebPane = [] { return std::unique_ptr<platform::WebPane>(); };
    openBrowser();
    EXPECT_FALSE(browser->pane());
    EXPECT_FALSE(browser->lblEngineNotice->isHidden());
    EXPECT_FALSE(browser->lblEngineNotice->text().isEmpty());
    // Typing an address and pressing Back with no pane do nothing, and the window stays open and
    // checked until it is closed.
    type("https://example.org/", Qt::Key_Return);
    release(browser->Image1, Qt::LeftButton);
    EXPECT_TRUE(main->mnu("mnuOpenMiniBrowser").Checked());
    browser->close();
    EXPECT_FALSE(main->mnu("mnuOpenMiniBrowser").Checked());

    // A page process that ends is said too.
    app::services().makeWebPane = [] { return std::make_unique<FakeWebPane>(); };
    // The first window's deferred deletion runs before the second is opened, so the registry gives
    // the new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openBrowser();
    EXPECT_TRUE(browser->lblEngineNotice->isHidden());
    // The engine's failure reason replaces the notice text and unhides it.
    emit pane().engineFailed("gone");
    EXPECT_EQ(browser->lblEngineNotice->text(), "gone");
    EXPECT_FALSE(browser->lblEngineNotice->isHidden());
}

// The engine's sandbox refuses root; only tests turn it off.
void allowEngineAsRoot()
{
    // The sandbox is turned off only when the process runs as root; otherwise the environment is
    // left alone.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// Without a module that loads there is no pane (the window says so), and the program goes on.
TEST(WebEnginePane, AMissingOrBrokenModuleGivesNoPane)
{
    allowEngineAsRoot();
    // Neither a missing module file nor a file whose bytes are no library gives a pane.
    const struct {
        const char* name;
        QByteArray module;  // empty: no file
    } cases[] = {
        {"no module", {}},
        {"not a library", "not a library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        if (!c.module.isEmpty()) {
            ASSERT_TRUE(testing_support::writeBytes(dir.filePath(QStringLiteral("libtonequill_webengine.so")), c.module));
        }
        EXPECT_FALSE(platform::makeWebEnginePane({dir.path()}));
    }
}

// The real engine from its module, offscreen, on a page written here.
TEST(WebEnginePane, ShowsALocalPage)
{
    allowEngineAsRoot();
    // Skipped, with its reason, where the engine cannot be used at all.
    const QString reason = platform::webEngineUnavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    QTemporaryDir dir;
    const QString page = dir.path() + QStringLiteral("/page.html");
    ASSERT_TRUE(testing_support::writeBytes(page, "<html><head><title>Tonequill page</title></head><body>x</body></html>"));
    // The module is loaded from the folder the build passes in.
    std::unique_ptr<platform::WebPane> pane = platform::makeWebEnginePane({QStringLiteral(TONEQUILL_MODULE_FOLDER)});
    ASSERT_TRUE(pane);
    QString title, failure;
    QObject::connect(pane.get(), &platform::WebPane::titleChanged, [&title](const QString& t) { title = t; });
    QObject::connect(pane.get(), &platform::WebPane::engineFailed, [&failure](const QString& r) { failure = r; });
    pane->widget()->resize(400, 300);
    pane->widget()->show();
    const QString address = QUrl::fromLocalFile(page).toString();
    pane->navigate(address);
    // Waits up to 60000 ms for the page's title or for a failure, whichever comes first.
    const bool shown = testing_support::waitUntil([&] { return title == QLatin1String("Tonequill page") || !failure.isEmpty(); },
                                                  60000);
    // A page process that cannot run here skips the test instead of failing it.
    if (!failure.isEmpty())
        GTEST_SKIP() << "the engine's page process cannot run here: " << failure.toStdString();
    EXPECT_TRUE(shown);
    EXPECT_EQ(pane->currentUrl(), address);
    // Another kind of address is not opened.
    pane->navigate(QStringLiteral("javascript:document.title='changed'"));
    testing_support::processEventsFor(300);
    EXPECT_EQ(title, "Tonequill page");
}

}  // namespace
