// Jump To Song: the copy taken at load, the search, Select on the row found, and Find More.

#include "ToolsFixture.h"

#include "tools/FrmJumpToSong.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

using namespace testing_support;

namespace {

class FrmJumpToSongTest : public ToolsEnv {};

TEST_F(FrmJumpToSongTest, SelectGoesToTheRowFindFoundAmongRowsOfTheSameText)
{
    // first and second show the same name text and differ only in album, which is the field
    // searched below.
    const QString first = mp3(QStringLiteral("a1.mp3"), 1, QStringLiteral("Band"), QStringLiteral("Song"),
                              QStringLiteral("Early"));
    const QString other = mp3(QStringLiteral("b.mp3"), 1, QStringLiteral("Other"), QStringLiteral("Tune"));
    const QString second = mp3(QStringLiteral("a2.mp3"), 1, QStringLiteral("Band"), QStringLiteral("Song"),
                               QStringLiteral("Live"));
    load({first, other, second});
    ASSERT_EQ(names().List(0), names().List(2));
    main->CurrentSongIndex = 1;

    // The whole search runs inside the callback while the dialog is shown from the menu.
    onShow = [](QWidget& window) {
        auto& dialog = static_cast<FrmJumpToSong&>(window);
        dialog.Option2->click();
        // LIVE in capitals finds the lower-case Live album, so this search also ignores case.
        dialog.Text1->setText(QStringLiteral("LIVE"));
        dialog.Command4_Click();
        ASSERT_EQ(dialog.List3->items(), QStringList{QStringLiteral("Band - Song")});
        dialog.List3->setListIndex(0);
        // Select must follow the found row's index: names row 0 carries the same text but is not
        // chosen.
        dialog.Command2_Click();
    };
    main->mnu(QStringLiteral("mnuJumpToSong")).click();

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(names().ListIndex(), 2);
    EXPECT_EQ(paths().ListIndex(), 2);
    // The player was handed second's path; its recorded calls are printed if the check fails.
    EXPECT_TRUE(player().calls.contains(QStringLiteral("setFileName ") + second)) << player().calls.join(u';').toStdString();
    EXPECT_EQ(main->CurrentSongIndex, 2);
}

TEST_F(FrmJumpToSongTest, FindComparesWholeFieldsIgnoringCaseAndLoadReturnsToTheLoadedSong)
{
    load({mp3(QStringLiteral("1.mp3"), 1, QStringLiteral("abba"), QStringLiteral("One"), {}, QStringLiteral("1979")),
          mp3(QStringLiteral("2.mp3"), 1, QStringLiteral("ABBA"), QStringLiteral("Two")),
          mp3(QStringLiteral("3.mp3"), 1, QStringLiteral("Abba Tribute"), QStringLiteral("Three")),
          wav(QStringLiteral("abba.wav"), 1)});
    main->CurrentSongIndex = 2;
    // Row 0 is selected but song 2 is loaded; constructing the dialog moves both lists to the
    // loaded song.
    paths().setListIndex(0);

    FrmJumpToSong dialog;
    // The dialog copies the playlist paths into List1 when it is built.
    EXPECT_EQ(dialog.List1->items(), paths().items());
    EXPECT_EQ(paths().ListIndex(), 2);
    EXPECT_EQ(names().ListIndex(), 2);

    struct Case {
        // A pointer to member picks the option button each case clicks on the same dialog.
        QRadioButton* FrmJumpToSong::*option;
        const char* typed;
        QStringList found;
    };
    // Fields are compared whole and without case. Abba finds abba and ABBA but not Abba Tribute. A
    // trailing space, a prefix, or 79 for 1979 finds nothing.
    const Case cases[] = {
        {&FrmJumpToSong::Option1, "Abba", {"abba - One", "ABBA - Two"}},
        {&FrmJumpToSong::Option1, "Abba ", {}},
        {&FrmJumpToSong::Option1, "Abb", {}},
        {&FrmJumpToSong::Option3, "79", {}},
        {&FrmJumpToSong::Option3, "1979", {"abba - One"}},
        {&FrmJumpToSong::Option4, "three", {"Abba Tribute - Three"}},
    };
    for (const Case& c : cases) {
        (dialog.*c.option)->click();
        dialog.Text1->setText(QString::fromLatin1(c.typed));
        dialog.Command4_Click();
        EXPECT_EQ(dialog.List3->items(), c.found) << c.typed;
        // List2 grows row for row with the shown results.
        EXPECT_EQ(dialog.List2->ListCount(), c.found.size());
    }
    EXPECT_TRUE(dialogs().messages.empty());

    // An empty search is refused and keeps the results; another option clears them.
    dialog.Text1->clear();
    dialog.Command4_Click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Search Error"),
                                     QStringLiteral("It has been detected that you have not entered a search item."),
                                     NotPerformed));
    EXPECT_EQ(dialog.List3->ListCount(), 1);
    dialog.Option1->click();
    EXPECT_EQ(dialog.List3->ListCount(), 0);

    // Select with no result row selected is refused.
    dialog.Command2_Click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Selection Error"), NoSelectionText, SelectFirstText));
}

TEST_F(FrmJumpToSongTest, SelectNeverPlaysWhenTheFoundRowIsNoLongerThere)
{
    load({mp3(QStringLiteral("1.mp3"), 1, QStringLiteral("Band"), QStringLiteral("One")),
          mp3(QStringLiteral("2.mp3"), 1, QStringLiteral("Band"), QStringLiteral("Two"))});
    main->CurrentSongIndex = 0;
    FrmJumpToSong dialog;
    dialog.Text1->setText(QStringLiteral("band"));
    // Searching band finds both rows, and result row 1 is selected before its playlist row is
    // removed.
    dialog.Command4_Click();
    dialog.List3->setListIndex(1);
    paths().RemoveItem(1);
    names().RemoveItem(1);
    // Select then finds no matching playlist row: the player gets no call and the selection stays
    // on row 0.
    dialog.Command2_Click();
    EXPECT_TRUE(player().calls.isEmpty());
    EXPECT_EQ(paths().ListIndex(), 0);
}

TEST_F(FrmJumpToSongTest, FindMoreSearchesForTheSelectedSongsField)
{
    load({mp3(QStringLiteral("1.mp3"), 1, QStringLiteral("Band"), QStringLiteral("One"), QStringLiteral("Alb")),
          mp3(QStringLiteral("2.mp3"), 1, QStringLiteral("Band"), QStringLiteral("Two")),
          wav(QStringLiteral("x.wav"), 1)});
    main->CurrentSongIndex = 2;
    paths().setListIndex(0);
    QStringList found;
    QString typed;
    // Find More opens the dialog already searched: the artist of selected row 0 typed, Option1
    // checked, and both Band songs listed.
    onShow = [&](QWidget& window) {
        auto& dialog = static_cast<FrmJumpToSong&>(window);
        found = dialog.List3->items();
        typed = dialog.Text1->text();
        EXPECT_EQ(dialog.TheArtist, QStringLiteral("Band"));
        EXPECT_TRUE(dialog.Option1->isChecked());
    };
    main->mnu(QStringLiteral("mnuFindMoreByArtist")).click();
    EXPECT_EQ(typed, QStringLiteral("Band"));
    EXPECT_EQ(found, QStringList({"Band - One", "Band - Two"}));

    // The loaded song is the WAV file now selected: it has no album.
    onShow = {};
    main->mnu(QStringLiteral("mnuFindMoreofThisAlbum")).click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Find Error"),
                                     QStringLiteral("There are currently no information available in the Album section."),
                                     NotPerformed));
    // With no row selected the year command is refused. Neither refusal shows a dialog, so only
    // the first command counted in shown.
    paths().setListIndex(-1);
    main->mnu(QStringLiteral("mnuFindMoreProducedInThisYear")).click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), NoSelectionText, SelectFirstText));
    EXPECT_EQ(shown, 1);
}

TEST_F(FrmJumpToSongTest, OpensInTheMiddleOfTheScreenWhereverTheMainWindowIs)
{
    load({mp3(QStringLiteral("1.mp3"), 1, QStringLiteral("Band"), QStringLiteral("One"))});
    paths().setListIndex(0);
    // The main window is shown in the top-left corner, so a dialog centred on it would miss the
    // screen's middle.
    main->show();
    main->move(0, 0);
    const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
    ASSERT_NE(main->frameGeometry().center(), middle);
    std::vector<std::pair<const char*, QPoint>> centres;
    const char* opener = nullptr;
    onShow = [&](QWidget& window) {
        // The dialog is shown only long enough to read its geometry, then hidden so the next
        // command can open it.
        window.show();
        centres.emplace_back(opener, window.geometry().center());
        window.hide();
    };
    for (const char* command : {"mnuJumpToSong", "mnuFindMoreByArtist"}) {
        opener = command;
        main->mnu(QString::fromLatin1(command)).click();
    }
    ASSERT_EQ(centres.size(), 2u);
    for (const auto& [command, centre] : centres) {
        // The inside, give or take the few pixels of a frame drawn round it.
        EXPECT_NEAR(centre.x(), middle.x(), 3) << command;
        EXPECT_NEAR(centre.y(), middle.y(), 3) << command;
    }
}

}  // namespace
