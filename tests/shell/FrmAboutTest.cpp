/*
 * Checks the about box: its version labels, the two rich-text documents it loads when built, which
 * mouse button switches sections, the hover colours set by its timer, and the links that open
 * through the desktop shell and then close the box. The documents are copied from the source tree
 * into the resource folder before a box is built; without them the box shows fallback texts. press
 * sends a synthetic button press straight to a label, but the hover check moves the real pointer
 * and is skipped where the platform cannot. Help items in the main and tray menus, and the desktop
 * shell's system description, are also checked.
 */
#include "shell/FrmAbout.h"

#include "StartupFixture.h"
#include "common/modCodingPlatform.h"
#include "platform/DesktopShell.h"
#include "shell/FrmPreferences.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSysInfo>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class FrmAboutTest : public testing_support::TestEnv {
protected:
    void installDocuments()
    {
        QDir().mkpath(app::paths().resourceFolder());
        for (const char* name : {"Changelog.rtf", "Shortcuts.rtf"})
            QFile::copy(QStringLiteral(TONEQUILL_SOURCE_DIR "/resources/") + name,
                        app::paths().resourceFolder() + u'/' + QString::fromLatin1(name));
    }
    // The press is sent synchronously to the label at point 1,1 inside it, with its global
    // position mapped to match, so handlers that read either position see consistent values.
    static void press(QLabel* label, Qt::MouseButton button)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), label->mapToGlobal(QPointF(1, 1)), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(label, &event);
    }
    // Hover colours are read from the WindowText role of the label's palette.
    static QColor colour(QLabel* label) { return label->palette().color(QPalette::WindowText); }
};

TEST_F(FrmAboutTest, LoadsTheVersionTextsAndTheShippedDocuments)
{
    installDocuments();
    FrmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Tonequill...");
    EXPECT_EQ(about.lblCurrentVersion->text(), "Version 1.1");
    EXPECT_EQ(about.lblVersion->text(), "Build #692 - Beta 1");
    EXPECT_EQ(about.Label7->text(), "Compiled:  15th January 2004");
    EXPECT_FALSE(about.lblReportABug->isHidden());
    EXPECT_FALSE(about.Picture1->isHidden());
    EXPECT_TRUE(about.Picture2->isHidden());
    EXPECT_TRUE(about.lblAboutSection->font().bold());
    EXPECT_TRUE(about.rtxtChangeLog->toPlainText().startsWith("Tonequill 1.1"));
    EXPECT_TRUE(about.rtxtShortcuts->toPlainText().contains("\tP\tPlay"));
    EXPECT_TRUE(about.Timer1->isActive());
}

TEST_F(FrmAboutTest, MissingDocumentsAndANonBetaBuild)
{
    // With no beta name and the flag cleared, the build label loses its suffix and the bug-report
    // link is hidden.
    app::program().BetaVersionName.clear();
    app::program().IsBetaVersion = false;
    FrmAbout about;
    EXPECT_EQ(about.lblVersion->text(), "Build #692");
    EXPECT_TRUE(about.lblReportABug->isHidden());
    EXPECT_EQ(about.rtxtChangeLog->toPlainText(), "Unable to find Changelog.rtf in Tonequill's directory.");
    EXPECT_EQ(about.rtxtShortcuts->toPlainText(), "Unable to find Shortcuts.rtf in Tonequill's directory.");
}

TEST_F(FrmAboutTest, SectionsOnTheLeftButtonAndTheHoverColours)
{
    FrmAbout about;
    about.show();
    // A right-button press changes nothing; only the left button switches sections and moves the
    // bold mark.
    press(about.lblShortcutsSection, Qt::RightButton);
    EXPECT_FALSE(about.Picture1->isHidden());
    press(about.lblNewFeaturesSection, Qt::LeftButton);
    EXPECT_TRUE(about.Picture1->isHidden());
    EXPECT_FALSE(about.Picture2->isHidden());
    EXPECT_TRUE(about.lblNewFeaturesSection->font().bold());
    EXPECT_FALSE(about.lblAboutSection->font().bold());

    // The pointer over a regular title turns it blue; over the bold one it stays black. The
    // test allows for the caption of a sizable frame, which this platform does not draw.
    const QPoint caption(0, 22);
    QCursor::setPos(about.lblAboutSection->mapToGlobal(about.lblAboutSection->rect().center()) + caption);
    // If the pointer did not land where it was asked to go, the hover results would mean nothing,
    // so the rest is skipped.
    if (QCursor::pos() != about.lblAboutSection->mapToGlobal(about.lblAboutSection->rect().center()) + caption)
        GTEST_SKIP() << "the platform cannot move the pointer";
    // The tick is called directly, so the colours update without waiting for the timer.
    about.Timer1Tick();
    EXPECT_EQ(colour(about.lblAboutSection), QColor(0, 0, 255));
    QCursor::setPos(about.lblNewFeaturesSection->mapToGlobal(about.lblNewFeaturesSection->rect().center()) + caption);
    about.Timer1Tick();
    EXPECT_EQ(colour(about.lblAboutSection), QColor(Qt::black));
    EXPECT_EQ(colour(about.lblNewFeaturesSection), QColor(Qt::black));
}

TEST_F(FrmAboutTest, LinksOpenTheirAddressAndCloseTheBox)
{
    // Pointers to members let each pass build a fresh box and pick the link label from it, which
    // is needed because a left click closes the box.
    const std::pair<QLabel* FrmAbout::*, const char*> links[] = {
        {&FrmAbout::lblWebAddress, "https://www.marbleknot.example/"},
        {&FrmAbout::lblEmailAddress, "mailto:tonequill@marbleknot.example?SUBJECT=Tonequill"},
        {&FrmAbout::lblReportABug, "mailto:bugs@marbleknot.example?SUBJECT=Tonequill%20Bug%20Report"},
    };
    for (const auto& [member, address] : links) {
        FrmAbout about;
        about.show();
        press(about.*member, Qt::RightButton);
        EXPECT_TRUE(about.isVisible());
        press(about.*member, Qt::LeftButton);
        EXPECT_FALSE(about.isVisible());
        ASSERT_FALSE(shell().opened.isEmpty());
        EXPECT_EQ(shell().opened.last(), address);
        // Every address is one the desktop opens.
        EXPECT_TRUE(platform::DesktopShell::urlFor(QString::fromLatin1(address)).has_value()) << address;
    }
    // Three opens in all show that the right-button presses opened nothing.
    EXPECT_EQ(shell().opened.size(), 3);

    FrmAbout about;
    about.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&about, &escape);
    EXPECT_FALSE(about.isVisible());
}

class HelpCommandsTest : public testing_support::StartupEnv {};

TEST_F(HelpCommandsTest, TheMainWindowsItemsOpenTheirDialogsAndAddresses)
{
    ASSERT_TRUE(start());
    QStringList shown;
    // The modal runner is replaced so each dialog is recorded by object name instead of being run,
    // then reset before the checks so later tests run dialogs normally.
    modCodingPlatform::setModalRunner([&](QWidget& w) { shown << w.objectName(); });
    main().mnu("mnuPreferences").click();
    main().mnu("mnuAbout").click();
    other().mnu("mnuAboutTonequill").click();
    modCodingPlatform::setModalRunner({});
    EXPECT_EQ(shown, (QStringList{"FrmPreferences", "FrmAbout", "FrmAbout"}));

    main().mnu("mnuHomepage").click();
    main().mnu("mnuReportABug").click();
    EXPECT_EQ(shell().opened, (QStringList{"https://www.marbleknot.example/",
                                           "mailto:bugs@marbleknot.example?SUBJECT=Tonequill%20Bug%20Report"}));
    main().mnu("mnuAboutWindows2").click();
    ASSERT_EQ(shell().abouts.size(), 1u);
    EXPECT_EQ(shell().abouts[0].programName, "Tonequill");
}

TEST(DesktopShellAbout, DescribesTheSystem)
{
    // Expects exactly three lines: the product name, the kernel type and version, and the Qt
    // run-time version.
    const QStringList lines = platform::DesktopShell::systemDescription();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QSysInfo::prettyProductName());
    EXPECT_EQ(lines[1], "Kernel: " + QSysInfo::kernelType() + " " + QSysInfo::kernelVersion());
    EXPECT_EQ(lines[2], "Qt " + QString::fromLatin1(qVersion()));
}

}  // namespace
