// The tray icon's record over the desktop's tray service.

#include "common/clsTaskBar.h"

#include "support/ExtraDoubles.h"

#include <QIcon>
#include <gtest/gtest.h>

namespace {

using testing_support::FakeTrayIcon;

TEST(ClsTaskBarTest, TheIconIsAddedWithoutTipAndMarkedByItsCallback)
{
    FakeTrayIcon tray;
    clsTaskBar icon(tray);
    EXPECT_EQ(icon.CallbackMessage(), 0);

    icon.AddIcon(QIcon(), 1);

    // CallbackMessage stays 0 until AddIcon and has this value afterwards.
    EXPECT_EQ(icon.CallbackMessage(), 0x0701);
    EXPECT_EQ(tray.adds, 1);
    EXPECT_TRUE(tray.isShown());
    EXPECT_EQ(tray.tip(), QString());
}

TEST(ClsTaskBarTest, TheDesktopHearsOfATipOnlyWhenItChanges)
{
    FakeTrayIcon tray;
    clsTaskBar icon(tray);
    icon.ChangeTip(QStringLiteral("before the icon"), 1);  // no icon yet: nothing to change
    EXPECT_EQ(tray.setTipCalls, 0);

    icon.AddIcon(QIcon(), 1);
    // Of five calls with repeats, only the three changes reach the tray; the empty first entry in
    // tips comes from the add, and the call for icon 2 is ignored.
    for (const char* tip : {"Tonequill", "Tonequill", "Playing: Kay - Rain", "Playing: Kay - Rain", "Tonequill"})
        icon.ChangeTip(QString::fromLatin1(tip), 1);
    icon.ChangeTip(QStringLiteral("another icon"), 2);

    EXPECT_EQ(tray.setTipCalls, 3);
    EXPECT_EQ(tray.tips, (QStringList{"", "Tonequill", "Playing: Kay - Rain", "Tonequill"}));
}

TEST(ClsTaskBarTest, TipsAreCutToSixtyThreeCharacters)
{
    const QString long63 = QString(63, u'a');
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    struct Case {
        QString tip;
        QString shown;
    };
    // Tips are cut to 63 UTF-16 units, one fewer when the 63rd unit would split a surrogate pair:
    // 62 'a' plus the face is 64 units, cut to 62; 61 'a' plus the face is exactly 63 units and is
    // kept.
    const Case cases[] = {
        {long63, long63},
        {long63 + u'b', long63},
        {QString(62, u'a') + face, QString(62, u'a')},  // never half a character
        {QString(61, u'a') + face + u'b', QString(61, u'a') + face},
    };
    for (const Case& c : cases) {
        FakeTrayIcon tray;
        clsTaskBar icon(tray);
        icon.AddIcon(QIcon(), 1);
        icon.ChangeTip(c.tip, 1);
        EXPECT_EQ(tray.tip(), c.shown) << c.tip.size();
    }
}

TEST(ClsTaskBarTest, DeleteIconRemovesOnlyTheAddedIconAndOnlyOnce)
{
    FakeTrayIcon tray;
    clsTaskBar icon(tray);
    // Before AddIcon, and for another id, DeleteIcon does nothing; after a delete, neither a
    // second delete nor a tip reaches the tray.
    icon.DeleteIcon(1);
    EXPECT_EQ(tray.removes, 0);

    icon.AddIcon(QIcon(), 1);
    icon.DeleteIcon(2);
    EXPECT_TRUE(tray.isShown());
    icon.DeleteIcon(1);
    icon.DeleteIcon(1);
    icon.ChangeTip(QStringLiteral("gone"), 1);

    EXPECT_EQ(tray.removes, 1);
    EXPECT_FALSE(tray.isShown());
    EXPECT_EQ(tray.setTipCalls, 0);
}

TEST(ClsTaskBarTest, ExistsFollowsTheNotificationArea)
{
    FakeTrayIcon tray;
    clsTaskBar icon(tray);
    EXPECT_TRUE(icon.Exists());
    // Exists reads the tray's availability on every call, so it follows a change at once.
    tray.available = false;
    EXPECT_FALSE(icon.Exists());
}

}  // namespace
