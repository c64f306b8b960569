// Advanced crop: the kept songs, their order, and a name that no song has.

#include "ToolsFixture.h"

#include "shell/WindowOpeners.h"
#include "tools/FrmCrop.h"

#include <QLineEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

class FrmCropTest : public ToolsEnv {
protected:
    // Crop through the main window's command with the name typed.
    void crop(const QString& artist)
    {
        // The callback runs while the menu command shows the dialog, so the whole crop, typing and
        // pressing Command2, is finished by the time click() returns.
        onShow = [artist](QWidget& window) {
            auto& dialog = static_cast<FrmCrop&>(window);
            dialog.Text1->setText(artist);
            dialog.Command2_Click();
        };
        main->mnu(QStringLiteral("mnuAdvancedCrop")).click();
    }
};

TEST_F(FrmCropTest, KeepsTheArtistsSongsInReverseOrder)
{
    const QString a1 = mp3(QStringLiteral("a1.mp3"), 1, QStringLiteral("Artist"), QStringLiteral("One"));
    const QString b1 = mp3(QStringLiteral("b1.mp3"), 1, QStringLiteral("Band"), QStringLiteral("Other"));
    const QString a2 = mp3(QStringLiteral("a2.MP3"), 1, QStringLiteral("ARTIST"), QStringLiteral("Two"));
    const QString a3 = mp3(QStringLiteral("a3.mp3"), 1, QStringLiteral("artist"), QStringLiteral("Three"));
    // Not MPEG by its extension: never kept, whatever its name says.
    const QString wave = wav(QStringLiteral("Artist - Four.wav"), 1);
    // The load order is a1, b1, a2, wave, a3; the three artist matches differ only in case, so the
    // comparison ignores case.
    load({a1, b1, a2, wave, a3});
    bar().addItems({QStringLiteral("Saved")});
    main->AllowBookmarkSelecting = false;
    bar().setListIndex(0);
    // The loaded song is row 1 before the crop, and the checks below expect it to stay 1 while the
    // row selection lands on 1 in both lists.
    main->CurrentSongIndex = 1;

    crop(QStringLiteral("artist"));
    // The kept songs come back reversed: a3, a2, a1, not their load order.
    EXPECT_EQ(paths().items(), QStringList({a3, a2, a1}));
    EXPECT_EQ(names().items(), QStringList({"artist - Three", "ARTIST - Two", "Artist - One"}));
    // The bookmark bar loses its selection after a crop.
    EXPECT_EQ(bar().ListIndex(), -1);
    EXPECT_EQ(main->CurrentSongIndex, 1);
    EXPECT_EQ(paths().ListIndex(), 1);
    EXPECT_EQ(names().ListIndex(), 1);

    // A second crop of the same three songs reverses them again, back to a1, a2, a3.
    crop(QStringLiteral("ARTIST"));
    EXPECT_EQ(paths().items(), QStringList({a1, a2, a3}));
    EXPECT_TRUE(dialogs().messages.empty());
    // One dialog shown per crop, and neither crop raised a message.
    EXPECT_EQ(shown, 2);
}

TEST_F(FrmCropTest, ANameNoSongHasEmptiesThePlaylist)
{
    // A trailing space and a bare prefix both match nothing, so the artist must equal the whole
    // field.
    for (const char* typed : {"Artist ", "Art"}) {
        SCOPED_TRACE(typed);
        // Reloaded on each pass because the previous crop emptied both lists.
        load({mp3(QStringLiteral("a.mp3"), 1, QStringLiteral("Artist"), QStringLiteral("One"))});
        crop(QString::fromLatin1(typed));
        EXPECT_EQ(paths().ListCount(), 0);
        EXPECT_EQ(names().ListCount(), 0);
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmCropTest, AnEmptyNameIsRefusedAndChangesNothing)
{
    // Two rows exist so that refusing the empty name is the only reason the playlist could stay as
    // it is.
    fakeRows(2);
    FrmCrop dialog;
    dialog.Command2_Click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Crop Error"),
                                     QStringLiteral("It has been detected that you have not entered an artist name."),
                                     NotPerformed));
    EXPECT_EQ(paths().ListCount(), 2);
    // The refusal leaves Command2 enabled, so the user can type a name and try again.
    EXPECT_TRUE(dialog.Command2->isEnabled());
}

}  // namespace
