// The artist information opened from the real mood window walks its found list.

#include "moods/VibrasortFixture.h"

#include "tools/FrmExtendedArtistInfo.h"

#include <QLineEdit>

using namespace vibrasort_testing;

namespace {

// Fixture that clears the modal runner before the base teardown, so no test leaves a dialog answer
// behind.
class MoodWindowTools : public VibrasortFixture {
protected:
    void TearDown() override
    {
        modCodingPlatform::setModalRunner({});
        VibrasortFixture::TearDown();
    }
};

TEST_F(MoodWindowTools, ExtendedArtistInformationScansTheFoundSongs)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "Band", "One", Rock);
    const QString b = tagged("b.mp3", "Other", "Two", Rock);
    const QString c = tagged("c.mp3", "band", "Three", Rock);
    fileList({a, b, c});
    chooseGenre("Rock");
    ASSERT_EQ(w.List3->ListCount(), 3);

    QStringList found;
    modCodingPlatform::setModalRunner([&found](QWidget& window) {
        auto& dialog = static_cast<FrmExtendedArtistInfo&>(window);
        // The artist box starts empty when opened from the mood window.
        EXPECT_TRUE(dialog.Text1->text().isEmpty());
        // "BAND" finds both "Band" and "band": the search ignores case.
        dialog.Text1->setText(QStringLiteral("BAND"));
        dialog.Command2_Click();
        found = dialog.List1->items();
    });
    w.mnu(QStringLiteral("mnuShowExtendedArtistInformation")).click();
    EXPECT_EQ(found, QStringList({"Band - One", "band - Three"}));
    // Scanning leaves the mood window's found list selected on its last row, 2.
    EXPECT_EQ(w.List3->ListIndex(), 2);
    EXPECT_TRUE(dialogs().messages.empty());
}

}  // namespace
