// The saved-playlist manager and its add/modify dialog: rows edited locally, written by Save,
// dropped by Close and Esc, the saved-playlist lists refreshed on every close.

#include "PlaylistFixture.h"

#include "common/modCodingPlatform.h"
#include "playlists/FrmAMPlaylist.h"
#include "playlists/FrmModifiyBookmarks.h"
#include "playlists/modBookmarks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace testing_support;

namespace {

using platform::Answer;

// The trailing line shared by the manager's and the dialog's error messages. The slot-count
// message in AddRefusesPastTheSlotCount is compared without the final full stop, so it does not
// use this constant.
const QString NotPerformed = QStringLiteral("This function will not be proformed.");

// Each test opens the manager through the main window's menu item. The modal runner installed in
// SetUp takes the place of a modal loop: the test's callback acts on the open window, and the call
// returns when the callback does.
class FrmModifiyBookmarksTest : public PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        // Every modal window goes through this runner. The manager and the add/modify dialog are
        // told apart by qobject_cast, counted, and handed to the callback the test set. Any other
        // window type is neither counted nor handed on, and with no callback set the window
        // returns at once without input.
        modCodingPlatform::setModalRunner([this](QWidget& window) {
            if (auto* manager = qobject_cast<FrmModifiyBookmarks*>(&window)) {
                ++managersOpened;
                if (onManager)
                    onManager(*manager);
            } else if (auto* dialog = qobject_cast<FrmAMPlaylist*>(&window)) {
                ++dialogsOpened;
                if (onDialog)
                    onDialog(*dialog);
            }
        });
    }
    void TearDown() override
    {
        // Clears the runner before the base teardown, so nothing later can call into this
        // fixture's members through the captured this.
        modCodingPlatform::setModalRunner({});
        PlaylistEnv::TearDown();
    }

    // Writes saved-playlist record n as its name and location keys in the PlaylistBookmarks
    // section. An empty name is written as given, which the first test uses as a gap.
    void record(int n, const QString& name, const QString& location)
    {
        settings().set("PlaylistBookmarks", QStringLiteral("BookmarkName%1").arg(n), name);
        settings().set("PlaylistBookmarks", QStringLiteral("BookmarkLocation%1").arg(n), location);
    }
    void rockJazzPop()
    {
        record(1, "Rock", "/p/rock.plf");
        record(2, "Jazz", "/p/jazz.plf");
        record(3, "Pop", "/p/pop.plf");
    }
    // Records 1.. as "name|location" up to the first missing name.
    QStringList stored()
    {
        QStringList records;
        // Stops at the first n whose name key is absent, so records past that point are not
        // returned. A key that is present with an empty name still counts here.
        for (int n = 1; settings().contains("PlaylistBookmarks", QStringLiteral("BookmarkName%1").arg(n)); ++n) {
            records << settings().get("PlaylistBookmarks", QStringLiteral("BookmarkName%1").arg(n), "") + u'|'
                           + settings().get("PlaylistBookmarks", QStringLiteral("BookmarkLocation%1").arg(n), "");
        }
        return records;
    }
    static QStringList rows(const FrmModifiyBookmarks& m)
    {
        QStringList result;
        // Pairs row r of both lists. The check that follows catches lists that have drifted to
        // different lengths.
        for (int r = 0; r < m.lstPlaylistName->ListCount(); ++r)
            result << m.lstPlaylistName->List(r) + u'|' + m.lstPlaylistLocation->List(r);
        EXPECT_EQ(m.lstPlaylistName->ListCount(), m.lstPlaylistLocation->ListCount());
        return result;
    }
    static void select(FrmModifiyBookmarks& m, int row)
    {
        // Setting the name list's index is expected to move the location list too, keeping both on
        // one row.
        m.lstPlaylistName->setListIndex(row);
        EXPECT_EQ(m.lstPlaylistLocation->ListIndex(), row) << "the lists keep the same row";
    }

    // Opens the manager from the main window's item, running `test` while it is open.
    void withManager(std::function<void(FrmModifiyBookmarks&)> test)
    {
        // The callback is stored before the click because the click runs the manager through the
        // runner, which reads onManager. managersOpened is cumulative, so tests that open the
        // manager twice reset it to 0 first.
        onManager = std::move(test);
        main->mnu(QStringLiteral("mnuAddPlaylistBookmark")).click();
        EXPECT_EQ(managersOpened, 1);
    }

    // Read by the runner. A manager callback may replace onDialog before each Add or Modify.
    int managersOpened = 0;
    int dialogsOpened = 0;
    std::function<void(FrmModifiyBookmarks&)> onManager;
    std::function<void(FrmAMPlaylist&)> onDialog;
};

TEST_F(FrmModifiyBookmarksTest, OpensWithTheRecordsInOrderAndNothingSelected)
{
    rockJazzPop();
    // Record 4 has an empty name, so the manager stops there: record 5 is expected neither in the
    // rows nor shown.
    record(4, "", "/p/hidden.plf");
    record(5, "After The Gap", "/p/late.plf");
    withManager([&](FrmModifiyBookmarks& m) {
        EXPECT_EQ(rows(m), (QStringList{"Rock|/p/rock.plf", "Jazz|/p/jazz.plf", "Pop|/p/pop.plf"}));
        EXPECT_EQ(m.lstPlaylistName->ListIndex(), -1);
        EXPECT_EQ(m.lstPlaylistLocation->ListIndex(), -1);
        // Either list moves the other one along, also when scrolled.
        m.lstPlaylistLocation->setListIndex(2);
        EXPECT_EQ(m.lstPlaylistName->ListIndex(), 2);
    });
}

TEST_F(FrmModifiyBookmarksTest, ScrollingOneListScrollsTheOther)
{
    // Sixty rows, and the manager is shown before scrolling, so the lists have more rows than fit
    // and a top row can be set.
    for (int n = 1; n <= 60; ++n)
        record(n, QStringLiteral("List %1").arg(n), QStringLiteral("/p/%1.plf").arg(n));
    withManager([&](FrmModifiyBookmarks& m) {
        m.show();
        m.lstPlaylistLocation->setTopIndex(20);
        EXPECT_EQ(m.lstPlaylistName->TopIndex(), 20);
        m.lstPlaylistName->setTopIndex(5);
        EXPECT_EQ(m.lstPlaylistLocation->TopIndex(), 5);
    });
}

TEST_F(FrmModifiyBookmarksTest, SelectionChecksComeFirstInTheirOrder)
{
    using Command = void (FrmModifiyBookmarks::*)();
    // Member-function pointers let one loop run each command in turn on the same open manager.
    const std::pair<const char*, Command> commands[] = {
        {"Modify", &FrmModifiyBookmarks::cmdModifyClick},
        {"Delete", &FrmModifiyBookmarks::cmdDeleteClick},
        {"Up", &FrmModifiyBookmarks::cmdUpClick},
        {"Down", &FrmModifiyBookmarks::cmdDownClick},
    };
    // With no rows every command reports "not added". In the second run, with three rows but none
    // selected, each reports "not selected", so the empty check comes before the selection check.
    // No dialog opens in either run.
    const QString notAdded =
        message("Playlists Error", "It has been detected that you have not added any playlists.", NotPerformed);
    const QString notSelected =
        message("Playlists Error", "It has been detected that you have not selected a playlist.", NotPerformed);
    withManager([&](FrmModifiyBookmarks& m) {
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(name);
            (m.*command)();
            EXPECT_EQ(takeMessage(), notAdded);
        }
    });
    rockJazzPop();
    // Reset so that the EXPECT_EQ(managersOpened, 1) inside withManager holds for the second
    // opening.
    managersOpened = 0;
    withManager([&](FrmModifiyBookmarks& m) {
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(name);
            (m.*command)();
            EXPECT_EQ(takeMessage(), notSelected);
        }
        EXPECT_EQ(rows(m).size(), 3);
    });
    EXPECT_EQ(dialogsOpened, 0);
}

TEST_F(FrmModifiyBookmarksTest, FinishChecksInTheirOrderAndFocusesTheBoxConcerned)
{
    // focusName tells whether the error is expected to leave the focus in the name box (Text1) or
    // the location box (Text2).
    struct Case {
        const char* name;
        const char* location;
        const char* problem;
        bool focusName;
    };
    const char* unfinished = "It has been detected that you have not finsihed modifying this playlist.";
    const char* unsupported = "It has been detected that you have entered a character that is not supported.";
    // The rows trace the order of the checks. An empty name is reported first, even when the
    // location has a comma. An empty location comes next. Only when both boxes are filled is a
    // comma reported, with the focus on the first box holding one: "Ro,ck" with "/p/a,b.plf"
    // focuses Text1, while "Rock" with the same path focuses Text2.
    const Case cases[] = {
        {"", "", unfinished, true},
        {"", "/p/a,b.plf", unfinished, true},
        {"Rock", "", unfinished, false},
        {"Ro,ck", "/p/a,b.plf", unsupported, true},
        {"Rock", "/p/a,b.plf", unsupported, false},
    };
    withManager([&](FrmModifiyBookmarks& m) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " / " + c.location);
            // Replaced for each case. It captures c by reference, which stays valid because it
            // runs inside m.cmdAddClick() in the same iteration.
            onDialog = [&](FrmAMPlaylist& d) {
                d.Text1->setText(QString::fromUtf8(c.name));
                d.Text2->setText(QString::fromUtf8(c.location));
                d.Command2_Click();
                EXPECT_EQ(takeMessage(), message("Playlist Saving Error", c.problem, NotPerformed));
                EXPECT_EQ(d.focusWidget(), c.focusName ? d.Text1 : d.Text2);
                // A failed check leaves the dialog not accepted, so no row is added; the rows are
                // still empty after all five cases.
                EXPECT_NE(d.result(), QDialog::Accepted);
            };
            m.cmdAddClick();
        }
        EXPECT_TRUE(rows(m).isEmpty());
    });
}

TEST_F(FrmModifiyBookmarksTest, AddAndModifyChangeOnlyTheRowsUntilSave)
{
    rockJazzPop();
    withManager([&](FrmModifiyBookmarks& m) {
        select(m, 1);
        onDialog = [&](FrmAMPlaylist& d) {
            // Add opens the dialog with Modify_Mode off and both boxes empty, even with a row
            // selected.
            EXPECT_FALSE(d.Modify_Mode);
            EXPECT_TRUE(d.Text1->text().isEmpty());
            EXPECT_TRUE(d.Text2->text().isEmpty());
            d.Text1->setText(" Folk ");
            // Queues the answer the file dialog gives to Command5, which puts the chosen path in
            // the location box.
            dialogs().openAnswers = {{"/p/folk.plf"}};
            d.Command5_Click();
            d.Command2_Click();
        };
        m.cmdAddClick();
        // The spaces around " Folk " survive into the row, and the new row goes to the end.
        EXPECT_EQ(rows(m).back(), " Folk |/p/folk.plf") << "texts are taken as they stand";
        EXPECT_EQ(m.lstPlaylistName->ListIndex(), -1) << "Add clears the selection";
        EXPECT_EQ(dialogs().fileDialogs.back().title, "Open Playlist...");
        EXPECT_EQ(dialogs().fileDialogs.back().filter, "Tonequill Playlist File (*.plf);;All Files (*)");

        // A double-click on either list is Modify, with the row's texts in the boxes.
        select(m, 0);
        onDialog = [&](FrmAMPlaylist& d) {
            EXPECT_TRUE(d.Modify_Mode);
            EXPECT_EQ(d.Text1->text(), "Rock");
            EXPECT_EQ(d.Text2->text(), "/p/rock.plf");
            d.Text1->setText("Hard Rock");
            // An empty answer stands for a cancelled file dialog.
            dialogs().openAnswers = {{}};
            d.Command5_Click();  // cancelled: the box keeps its text
            d.Command2_Click();
        };
        // A double-click on the location list opens the dialog in Modify mode on row 0, the row
        // selected just before.
        emit m.lstPlaylistLocation->DblClick();
        EXPECT_EQ(rows(m), (QStringList{"Hard Rock|/p/rock.plf", "Jazz|/p/jazz.plf", "Pop|/p/pop.plf",
                                        " Folk |/p/folk.plf"}));

        // Close leaves the dialog without a change.
        onDialog = [&](FrmAMPlaylist& d) {
            d.Text1->setText("Changed");
            // Command1 is the dialog's close button, so the text set just before it is not
            // applied.
            d.Command1->click();
        };
        m.cmdModifyClick();
        EXPECT_EQ(rows(m).front(), "Hard Rock|/p/rock.plf");
        // Only the three records from rockJazzPop are stored, although three dialogs have changed
        // the rows.
        EXPECT_EQ(stored().size(), 3) << "nothing is stored before Save";
        m.cmdSave->click();
    });
    // Three dialogs: the Add, the double-click Modify, and the cmdModifyClick that was closed.
    EXPECT_EQ(dialogsOpened, 3);
    EXPECT_EQ(stored(), (QStringList{"Hard Rock|/p/rock.plf", "Jazz|/p/jazz.plf", "Pop|/p/pop.plf",
                                     " Folk |/p/folk.plf"}));
    // Save also refreshes the saved-playlist bar with the names in row order.
    EXPECT_EQ(bar().items(), (QStringList{"Hard Rock", "Jazz", "Pop", " Folk "}));
}

TEST_F(FrmModifiyBookmarksTest, UpAndDownTradePlacesAndStopSilentlyAtTheEnds)
{
    rockJazzPop();
    withManager([&](FrmModifiyBookmarks& m) {
        select(m, 0);
        // Down swaps the selected row with the next one, and the selection follows to row 1 in
        // both lists.
        m.cmdDownClick();
        EXPECT_EQ(rows(m), (QStringList{"Jazz|/p/jazz.plf", "Rock|/p/rock.plf", "Pop|/p/pop.plf"}));
        EXPECT_EQ(m.lstPlaylistName->ListIndex(), 1);
        EXPECT_EQ(m.lstPlaylistLocation->ListIndex(), 1);

        // Up on the first row and Down on the last change nothing and show no message, as the
        // messages check below confirms.
        select(m, 0);
        m.cmdUpClick();
        select(m, 2);
        m.cmdDownClick();
        EXPECT_EQ(rows(m), (QStringList{"Jazz|/p/jazz.plf", "Rock|/p/rock.plf", "Pop|/p/pop.plf"}));
        EXPECT_EQ(m.lstPlaylistName->ListIndex(), 2);

        // Row 2 (Pop) is still selected. Up swaps it with Rock above it, and the selection moves
        // to row 1.
        m.cmdUpClick();
        EXPECT_EQ(rows(m), (QStringList{"Jazz|/p/jazz.plf", "Pop|/p/pop.plf", "Rock|/p/rock.plf"}));
        EXPECT_EQ(m.lstPlaylistLocation->ListIndex(), 1);
        EXPECT_TRUE(dialogs().messages.empty());
        m.cmdClose->click();
    });
    // Close drops the moves, so record 1 is still Rock.
    EXPECT_EQ(stored().front(), "Rock|/p/rock.plf") << "moves are not stored before Save";
}

TEST_F(FrmModifiyBookmarksTest, AddRefusesPastTheSlotCount)
{
    // With three slots and three records, Add refuses before opening any dialog.
    app::program().PlaylistBookmarksCount = 3;
    rockJazzPop();
    withManager([&](FrmModifiyBookmarks& m) {
        m.cmdAddClick();
        EXPECT_EQ(takeMessage(), message("Saving Bookmark Error", "Sorry, all of the bookmarks are being used.",
                                         "This function will not be proformed"));
        EXPECT_EQ(rows(m).size(), 3);
    });
    EXPECT_EQ(dialogsOpened, 0);
}

TEST_F(FrmModifiyBookmarksTest, SaveWritesTheRowsAsRecordsFromOne)
{
    // After Delete of Jazz: exactly Rock and Pop; after deleting every row: nothing at all.
    rockJazzPop();
    withManager([&](FrmModifiyBookmarks& m) {
        select(m, 1);
        // Delete clears the selection and, unlike Reset, asks no question.
        m.cmdDeleteClick();
        EXPECT_EQ(m.lstPlaylistName->ListIndex(), -1);
        EXPECT_TRUE(dialogs().messages.empty()) << "Delete asks nothing";
        m.cmdSaveClick();
    });
    // Records are rewritten from 1 with no gap. Pop moves from record 3 to record 2, and the old
    // record 3 keys are removed.
    EXPECT_EQ(stored(), (QStringList{"Rock|/p/rock.plf", "Pop|/p/pop.plf"}));
    EXPECT_FALSE(settings().contains("PlaylistBookmarks", "BookmarkLocation3"));
    EXPECT_EQ(bar().items(), (QStringList{"Rock", "Pop"}));

    managersOpened = 0;
    withManager([&](FrmModifiyBookmarks& m) {
        // Deletes row 0 until none remain. The Save then removes every record, so even record 1's
        // location key is gone.
        while (m.lstPlaylistName->ListCount() > 0) {
            select(m, 0);
            m.cmdDeleteClick();
        }
        m.cmdSaveClick();
    });
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(settings().contains("PlaylistBookmarks", "BookmarkLocation1"));
    EXPECT_EQ(bar().ListCount(), 0);
}

TEST_F(FrmModifiyBookmarksTest, CloseAndEscDropEveryEditButRefreshTheLists)
{
    rockJazzPop();
    // The same edit is made for both ways of closing: delete Jazz, then add New. That leaves three
    // rows that differ from the stored records.
    const auto edit = [&](FrmModifiyBookmarks& m) {
        select(m, 1);
        m.cmdDeleteClick();
        onDialog = [&](FrmAMPlaylist& d) {
            d.Text1->setText("New");
            d.Text2->setText("/p/new.plf");
            d.Command2_Click();
        };
        m.cmdAddClick();
        ASSERT_EQ(rows(m).size(), 3);
    };
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Close");
        // The bar is seeded with a stale entry, so the check after closing shows the lists were
        // reloaded from the stored records.
        bar().setItems({"stale"});
        managersOpened = 0;
        withManager([&](FrmModifiyBookmarks& m) {
            edit(m);
            if (byEsc) {
                // An Escape key press sent straight to the manager, expected to reject the dialog
                // just as the Close button does.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&m, &esc);
            } else {
                m.cmdClose->click();
            }
            EXPECT_EQ(m.result(), QDialog::Rejected);
        });
        // The stored records are untouched by the dropped edit, and the bar shows them again in
        // place of "stale".
        EXPECT_EQ(stored(), (QStringList{"Rock|/p/rock.plf", "Jazz|/p/jazz.plf", "Pop|/p/pop.plf"}));
        EXPECT_EQ(bar().items(), (QStringList{"Rock", "Jazz", "Pop"}));
    }
}

TEST_F(FrmModifiyBookmarksTest, ResetAnsweredYesEmptiesTheRecordsAndTheRows)
{
    rockJazzPop();
    withManager([&](FrmModifiyBookmarks& m) {
        // Reset asks a question. The queued No leaves both the rows and the records; Yes clears
        // both at once, before any Save.
        dialogs().answers = {Answer::No};
        m.cmdResetClick();
        EXPECT_EQ(rows(m).size(), 3);
        EXPECT_EQ(stored().size(), 3);

        dialogs().answers = {Answer::Yes};
        m.cmdResetClick();
        EXPECT_TRUE(rows(m).isEmpty());
        EXPECT_TRUE(stored().isEmpty()) << "Reset acts on the records at once";
        // Save with no rows writes no records, so the cleared records stay empty.
        m.cmdSaveClick();
    });
    EXPECT_TRUE(stored().isEmpty()) << "a Save after Reset brings nothing back";
}

}  // namespace
