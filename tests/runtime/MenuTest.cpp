/*
 * Tests a menu set built from a flat table whose rows give an item's name, its parent row (empty
 * at the top level), a caption, a legend and a shortcut. The fixture builds one set onto a bar
 * owned by a window and gives every item a command that appends the item's name to ran, so each
 * test reads which commands ran from that list. The tests cover how the table becomes a bar and
 * sub-menus, and when a triggered action runs its command while click() always does. They also
 * cover check marks that only code changes, and pop-ups run through a replaceable static runner
 * that TearDown resets.
 */
#include "runtime/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const rt::MenuEntry Table[] = {
    {"mnuPlayBack", "", "&Playback", "", ""},
    {"mnuPlay", "mnuPlayBack", "&Play", "P", ""},
    {"mnuLineBreak1", "mnuPlayBack", "-", "", ""},
    {"mnuIncreaseVolume", "mnuPlayBack", "&Increase Volume...", "", "F1"},
    {"mnuJump", "mnuPlayBack", "&Jump", "", ""},
    {"mnuCurrentlyPlaying", "mnuJump", "Jump To Currentl&y Playing...", "", "Ctrl+Y"},
    {"mnuLineBreak2", "mnuPlayBack", "-", "", ""},
    {"mnuStop", "mnuPlayBack", "&Stop", "S", ""},
    {"mnuOptions", "", "&Options", "", ""},
    {"mnuRepeat", "mnuOptions", "&Repeat", "", ""},
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each command captures its own item, so ran records exactly which item ran. A test that
        // later replaces a command with onClick, as the check-mark test does, stops that item from
        // recording.
        for (rt::MenuItem* item : menus.items())
            item->onClick([this, item] { ran.push_back(item->name()); });
    }
    // The runner is static on MenuSet and outlives the fixture; resetting it to an empty function
    // keeps one test's runner from running in the next.
    void TearDown() override { rt::MenuSet::setPopupRunner({}); }

    QWidget owner;
    // Members are built in declaration order, so the bar exists before menus is built onto it, and
    // owner, as the bar's parent, deletes it last.
    QMenuBar* bar = new QMenuBar(&owner);
    rt::MenuSet menus{&owner, Table, bar};
    QStringList ran;
};

TEST_F(MenuTest, BuildsTheTableIntoBarAndMenus)
{
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0], menus["mnuPlayBack"].action());
    EXPECT_EQ(bar->actions()[0]->text(), "&Playback");
    QMenu* playback = menus["mnuPlayBack"].subMenu();
    ASSERT_NE(playback, nullptr);
    // Playback's direct rows are Play, LineBreak1, IncreaseVolume, Jump, LineBreak2 and Stop,
    // which makes six; mnuCurrentlyPlaying goes under Jump instead.
    EXPECT_EQ(playback->actions().size(), 6);

    // Caption joins the caption and legend columns with a tab, so "&Play" and "P" read back as
    // "&Play\tP". An empty legend column leaves the legend empty.
    EXPECT_EQ(menus["mnuPlay"].Caption(), "&Play\tP");
    EXPECT_EQ(menus["mnuPlay"].legend(), "P");
    EXPECT_EQ(menus["mnuRepeat"].legend(), "");
    EXPECT_TRUE(menus["mnuLineBreak1"].isSeparator());
    EXPECT_FALSE(menus["mnuPlay"].isSeparator());
    EXPECT_TRUE(menus["mnuJump"].isSubMenu());
    EXPECT_EQ(menus["mnuCurrentlyPlaying"].parentItem(), &menus["mnuJump"]);

    // Shortcuts live on the window too, so they work while its menus are closed.
    QAction* ctrlY = menus["mnuCurrentlyPlaying"].action();
    // The fifth column is read as a key sequence: "Ctrl+Y" gives Ctrl+Y and "F1" gives F1.
    EXPECT_EQ(ctrlY->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_TRUE(owner.actions().contains(ctrlY));
    EXPECT_EQ(menus["mnuIncreaseVolume"].action()->shortcut(), QKeySequence(Qt::Key_F1));

    // Any window finds another's items by name.
    EXPECT_EQ(owner.findChild<rt::MenuItem*>("mnuStop"), &menus["mnuStop"]);
    // item() returns null for an unknown name, while operator[] throws std::out_of_range.
    EXPECT_EQ(menus.item("mnuNothing"), nullptr);
    EXPECT_THROW(menus["mnuNothing"], std::out_of_range);

    menus["mnuStop"].setCaption("S&top");
    EXPECT_EQ(menus["mnuStop"].Caption(), "S&top\tS") << "a caption alone keeps the legend";
    // A caption with a tab replaces the legend with the text after the tab.
    menus["mnuStop"].setCaption("&Stop\tCtrl+S");
    EXPECT_EQ(menus["mnuStop"].legend(), "Ctrl+S");

    // Without a bar every top-level row is a pop-up menu.
    QWidget hidden;
    // No bar is passed here, so both top-level rows, Playback and Options, get a menu of their
    // own.
    rt::MenuSet popups(&hidden, Table);
    EXPECT_NE(popups["mnuPlayBack"].subMenu(), nullptr);
    EXPECT_NE(popups["mnuOptions"].subMenu(), nullptr);
}

TEST_F(MenuTest, CodeAlwaysRunsTheCommandTheUserOnlyThroughEnabledVisibleItems)
{
    struct Case {
        const char* blocked;  // item made unavailable
        bool disable;         // else hidden
        bool runs;
    };
    // Each case blocks one item by disabling or hiding it: the item itself, its parent mnuJump, or
    // the top-level mnuPlayBack. A triggered action runs only when neither the item nor any of its
    // ancestors is blocked, while a blocked sibling such as mnuStop has no effect.
    const Case cases[] = {
        {"", true, true},
        {"mnuCurrentlyPlaying", false, false},
        {"mnuJump", true, false},
        {"mnuJump", false, false},
        {"mnuPlayBack", true, false},
        {"mnuPlayBack", false, false},
        {"mnuStop", true, true},  // a sibling does not matter
    };
    for (const Case& c : cases) {
        // Every item is enabled and shown again first, so a block from the previous case does not
        // carry into this one.
        for (rt::MenuItem* item : menus.items()) {
            item->setEnabled(true);
            item->setVisible(true);
        }
        if (*c.blocked) {
            if (c.disable)
                menus[c.blocked].setEnabled(false);
            else
                menus[c.blocked].setVisible(false);
        }
        ran.clear();
        menus["mnuCurrentlyPlaying"].action()->trigger();  // as the menu or its shortcut does
        EXPECT_EQ(ran.size(), c.runs ? 1 : 0) << c.blocked << " disabled " << c.disable;
        ran.clear();
        menus["mnuCurrentlyPlaying"].click();
        // click() runs the command in every case, whatever is blocked.
        EXPECT_EQ(ran, QStringList{"mnuCurrentlyPlaying"}) << c.blocked;
    }

    // A disabled item's click() still runs, and raises Click.
    int clickSignals = 0;
    QObject::connect(&menus["mnuStop"], &rt::MenuItem::Click, [&] { ++clickSignals; });
    menus["mnuStop"].setEnabled(false);
    ran.clear();
    menus["mnuStop"].click();
    EXPECT_EQ(ran, QStringList{"mnuStop"});
    EXPECT_EQ(clickSignals, 1);
}

TEST_F(MenuTest, CheckMarksBelongToTheCode)
{
    rt::MenuItem& repeat = menus["mnuRepeat"];
    repeat.setChecked(true);
    EXPECT_TRUE(ran.isEmpty()) << "checking by code runs nothing";
    EXPECT_TRUE(repeat.Checked());
    EXPECT_TRUE(repeat.action()->isChecked());

    // The user's trigger runs the command but leaves the mark as code set it: true before, true
    // after.
    repeat.action()->trigger();
    EXPECT_EQ(ran, QStringList{"mnuRepeat"});
    EXPECT_TRUE(repeat.Checked()) << "the user's choice does not toggle the mark";
    EXPECT_TRUE(repeat.action()->isChecked());

    // A command that toggles the mark itself toggles it exactly once.
    repeat.onClick([&] { repeat.setChecked(!repeat.Checked()); });
    // With a command that flips the mark, each trigger changes it exactly once, from true to false
    // and then back to true. If the trigger also toggled the mark, the two flips would cancel out.
    repeat.action()->trigger();
    EXPECT_FALSE(repeat.Checked());
    EXPECT_FALSE(repeat.action()->isChecked());
    repeat.action()->trigger();
    EXPECT_TRUE(repeat.Checked());
    EXPECT_TRUE(repeat.action()->isChecked());
}

TEST_F(MenuTest, PopupShowsDefaultInBoldAndRestoresHiddenItems)
{
    QMenu* playback = menus["mnuPlayBack"].subMenu();
    // mnuLineBreak2 is also on the hide list below, and yet it stays hidden afterwards. The pop-up
    // therefore puts back each item's earlier visibility rather than showing everything.
    menus["mnuLineBreak2"].setVisible(false);  // hidden before the pop-up: stays hidden
    const QStringList hide = {"mnuJump", "mnuLineBreak1", "mnuLineBreak2"};

    struct Seen {
        QMenu* menu = nullptr;
        QAction* defaultAction = nullptr;
        bool jumpVisible = true, lineVisible = true;
    } seen;
    // The state is captured inside the runner, because popup() restores everything before it
    // returns.
    auto look = [&](QMenu* menu) {
        seen = {menu, menu->defaultAction(), menus["mnuJump"].Visible(), menus["mnuLineBreak1"].Visible()};
    };

    // The user chooses Play.
    rt::MenuSet::setPopupRunner([&](QMenu* menu) {
        look(menu);
        menus["mnuPlay"].action()->trigger();
    });
    // The arguments name the menu to show, the item to show in bold as the default, and the items
    // to hide while it shows.
    menus.popup("mnuPlayBack", "mnuPlay", hide);
    EXPECT_EQ(seen.menu, playback);
    EXPECT_EQ(seen.defaultAction, menus["mnuPlay"].action());
    EXPECT_FALSE(seen.jumpVisible);
    EXPECT_FALSE(seen.lineVisible);
    EXPECT_EQ(ran, QStringList{"mnuPlay"});

    auto restored = [&] {
        EXPECT_TRUE(menus["mnuJump"].Visible());
        EXPECT_TRUE(menus["mnuLineBreak1"].Visible());
        EXPECT_FALSE(menus["mnuLineBreak2"].Visible());
        EXPECT_EQ(playback->defaultAction(), nullptr);
    };
    restored();

    // Dismissed without a choice, or a command that fails: whole again all the same.
    rt::MenuSet::setPopupRunner([](QMenu*) {});
    menus.popup("mnuPlayBack", "mnuPlay", hide);
    restored();
    // An exception from the runner leaves popup() unchanged, and the visibility and default action
    // are still restored.
    rt::MenuSet::setPopupRunner([](QMenu*) { throw std::runtime_error("failed"); });
    EXPECT_THROW(menus.popup("mnuPlayBack", "mnuPlay", hide), std::runtime_error);
    restored();

    // A menu hidden from the bar still works as a pop-up.
    menus["mnuOptions"].setVisible(false);
    ran.clear();
    rt::MenuSet::setPopupRunner([&](QMenu*) { menus["mnuRepeat"].action()->trigger(); });
    // Hiding mnuOptions on the bar does not stop it from popping up, and the runner's trigger runs
    // mnuRepeat's command.
    menus.popup("mnuOptions");
    EXPECT_EQ(ran, QStringList{"mnuRepeat"});
    ran.clear();
    // Once the pop-up has closed, mnuOptions is hidden again, so the ancestor rule stops the
    // trigger from running the command.
    menus["mnuRepeat"].action()->trigger();  // its shortcut while the bar's menu is hidden
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(MenuTest, APopupMakesRoomForItsBoldDefaultItem)
{
    // The widest item as the default: the menu widens by what bold adds to its caption, so the
    // caption is not cut short, and is as before once the menu has closed.
    QMenu* playback = menus["mnuPlayBack"].subMenu();
    const int plainWidth = playback->sizeHint().width();
    QFont bold = playback->font();
    bold.setBold(true);
    const QString caption = QStringLiteral("Increase Volume...");
    // boldExtra is how much wider the caption text draws in bold than in the menu's own font,
    // measured without the mnemonic and legend.
    const int boldExtra = QFontMetrics(bold).horizontalAdvance(caption) -
                          QFontMetrics(playback->font()).horizontalAdvance(caption);
    ASSERT_GT(boldExtra, 0);

    int poppedWidth = 0;
    rt::MenuSet::setPopupRunner([&](QMenu* menu) { poppedWidth = menu->sizeHint().width(); });
    menus.popup("mnuPlayBack", "mnuIncreaseVolume");
    EXPECT_GE(poppedWidth, plainWidth + boldExtra);
    // The menu's width hint goes back to its plain width once the pop-up has closed.
    EXPECT_EQ(playback->sizeHint().width(), plainWidth);
}

}  // namespace
