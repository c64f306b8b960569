/*
 * Tests the file-association keeper: its four ticks are loaded from the FileAssociations settings,
 * each tick of its 10-second timer registers every ticked type and then refreshes once, Close and
 * Escape hide the keeper without writing, and Save writes all four keys before hiding it. store
 * writes the four stored values and clears the write log, so only the keeper's own writes are
 * counted.
 */
#include "shell/FrmTQSA.h"

#include "StartupFixture.h"
#include "support/ExtraDoubles.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::fakeAssociations;

namespace {

class FrmTQSATest : public testing_support::TestEnv {
protected:
    // Lists each registered type as "extension|description", in the order registered.
    QStringList registered()
    {
        QStringList types;
        for (const auto& a : fakeAssociations().created)
            types << a.extension + u'|' + a.description;
        return types;
    }
    void store(const char* mp3, const char* mp2, const char* mp1, const char* plf)
    {
        settings().set("FileAssociations", "MantainFileAssociationForMP3", mp3);
        settings().set("FileAssociations", "MantainFileAssociationForMP2", mp2);
        settings().set("FileAssociations", "MantainFileAssociationForMP1", mp1);
        settings().set("FileAssociations", "MantainFileAssociationForPLF", plf);
        settings().writes.clear();
    }
};

TEST_F(FrmTQSATest, FreshSettingsKeepAllFourTypesEveryPass)
{
    FrmTQSA keeper;
    EXPECT_TRUE(keeper.Timer1->isActive());
    EXPECT_EQ(keeper.Timer1->interval(), 10000);
    // With no stored values all four types are ticked, and one pass registers them in order. The
    // open verb runs the quoted executable path with the file as "%1", and the pass writes no
    // settings.
    keeper.Timer1Tick();
    EXPECT_EQ(registered(), (QStringList{"mp3|Tonequill MP3 File", "mp2|Tonequill MP2 File", "mp1|Tonequill MP1 File",
                                         "plf|Tonequill Playlist File"}));
    EXPECT_EQ(fakeAssociations().created[0].verbs.at(0).second,
              "\"" + app::paths().executablePath() + "\" \"%1\"");
    EXPECT_EQ(fakeAssociations().refreshes, 1);
    EXPECT_TRUE(settings().writes.isEmpty());
}

TEST_F(FrmTQSATest, OnlyAStoredOneTicksAndUntickedTypesAreLeftAlone)
{
    // Only "1" ticks a box; "-1" and "0" leave it unticked, so one pass registers just MP3 and
    // PLF.
    store("1", "-1", "0", "1");
    FrmTQSA keeper;
    EXPECT_EQ((std::vector<bool>{keeper.Check1->isChecked(), keeper.Check2->isChecked(), keeper.Check3->isChecked(),
                                 keeper.Check4->isChecked()}),
              (std::vector<bool>{true, false, false, true}));
    keeper.Timer1Tick();
    EXPECT_EQ(registered(), (QStringList{"mp3|Tonequill MP3 File", "plf|Tonequill Playlist File"}));

    // Nothing ticked: no pass, nothing refreshed.
    store("0", "0", "0", "0");
    FrmTQSA none;
    // Clears what earlier passes recorded, so the checks below see only this keeper's pass.
    fakeAssociations().created.clear();
    fakeAssociations().refreshes = 0;
    none.Timer1Tick();
    EXPECT_TRUE(fakeAssociations().created.empty());
    EXPECT_EQ(fakeAssociations().refreshes, 0);
}

TEST_F(FrmTQSATest, SaveWritesTheFourKeysInOrderCloseAndEscapeWriteNothing)
{
    FrmTQSA keeper;
    keeper.show();
    // MP2 starts ticked, so this click unticks it.
    keeper.Check2->click();
    keeper.Command1->click();  // Close
    EXPECT_FALSE(keeper.isVisible());
    EXPECT_TRUE(settings().writes.isEmpty());
    EXPECT_FALSE(keeper.Check2->isChecked());  // the ticks stay as the user left them
    // Closing does not stop the timer; the keeper goes on working while hidden.
    EXPECT_TRUE(keeper.Timer1->isActive());

    keeper.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&keeper, &escape);
    EXPECT_FALSE(keeper.isVisible());
    EXPECT_TRUE(settings().writes.isEmpty());

    keeper.show();
    keeper.Command2->click();  // Save
    EXPECT_FALSE(keeper.isVisible());
    // Save writes all four keys in this order, with the unticked MP2 as 0; the next pass skips
    // MP2.
    EXPECT_EQ(settings().writes,
              (QStringList{"FileAssociations/MantainFileAssociationForMP3=1", "FileAssociations/MantainFileAssociationForMP2=0",
                           "FileAssociations/MantainFileAssociationForMP1=1", "FileAssociations/MantainFileAssociationForPLF=1"}));
    keeper.Timer1Tick();
    EXPECT_EQ(registered(), (QStringList{"mp3|Tonequill MP3 File", "mp1|Tonequill MP1 File", "plf|Tonequill Playlist File"}));
}

class KeeperAtStartUp : public testing_support::StartupEnv {};

// After start-up the keeper is registered as "FrmTQSA", hidden, with its timer already running.
TEST_F(KeeperAtStartUp, IsCreatedHiddenWithItsTimerRunning)
{
    ASSERT_TRUE(start());
    auto* keeper = app::windows().get<FrmTQSA>(QStringLiteral("FrmTQSA"));
    ASSERT_NE(keeper, nullptr);
    EXPECT_FALSE(keeper->isVisible());
    EXPECT_TRUE(keeper->Timer1->isActive());
}

}  // namespace
