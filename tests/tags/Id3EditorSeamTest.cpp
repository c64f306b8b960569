// The mood window's Edit ID3 Information opens the song tag editor through the seam; a save puts
// the new line into the edited row only while that row still holds the song.

#include "moods/VibrasortFixture.h"

#include "common/clsMP3Info.h"
#include "tags/FrmID3Editor.h"
#include "tags/TagEditing.h"

#include <QDialog>
#include <QLineEdit>

using namespace vibrasort_testing;

namespace {

class MoodTagEditing : public VibrasortFixture {
protected:
    void TearDown() override
    {
        tags::setModalRunner({});
        VibrasortFixture::TearDown();
    }
};

TEST_F(MoodTagEditing, SaveUpdatesTheMoodRowOrLeavesAReplacedListAlone)
{
    FrmVibrasort& w = open();
    const QString a = tagged("a.mp3", "A", "One", Pop);
    const QString b = tagged("b.mp3", "B", "Two", Rock);
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "kept");
        fileList({a, b});
        w.List2->setListIndex(1);
        tags::setModalRunner([&](QDialog& dialog) {
            auto& editor = static_cast<FrmID3Editor&>(dialog);
            EXPECT_EQ(editor.TheWindowToCheck, QStringLiteral("FrmVibrasort"));
            EXPECT_EQ(editor.SongIndex, 1);
            EXPECT_EQ(editor.Text2->text(), QStringLiteral("B"));
            if (replaced)
                fileList({b, a});
            editor.Text1->setText(QStringLiteral("New Title"));
            editor.Command2_Click();
            EXPECT_EQ(editor.result(), QDialog::Accepted);
        });
        w.mnu(QStringLiteral("mnuEditID3Info")).click();
        clsMP3Info written;
        written.setFilename(b);
        EXPECT_EQ(written.Title(), QStringLiteral("New Title"));
        EXPECT_EQ(w.List4->List(1), replaced ? QStringLiteral("A - One") : QStringLiteral("B - New Title"));
        // Back to the first title for the second round.
        tagged("b.mp3", "B", "Two", Rock);
    }
}

}  // namespace
