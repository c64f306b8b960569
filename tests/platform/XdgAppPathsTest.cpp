/*
 * Checks where XdgAppPaths places data and settings. With TONEQUILL_HOME set, that folder holds
 * both, and the settings file is Tonequill.ini inside it. Without it, data goes under
 * XDG_DATA_HOME/Tonequill and settings under XDG_CONFIG_HOME/Tonequill.
 */
#include "platform/XdgAppPaths.h"

#include "support/EnvironmentOverride.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::XdgAppPaths;
using testing_support::EnvironmentOverride;

TEST(XdgAppPaths, ProgramHomeHoldsDataAndSettings)
{
    QTemporaryDir dir;
    EnvironmentOverride env;
    // The trailing slash is given on purpose: the data folder expected below has it dropped, and
    // the settings path has no doubled slash.
    env.set("TONEQUILL_HOME", dir.path() + QStringLiteral("/home/"));

    const XdgAppPaths paths;
    EXPECT_EQ(paths.dataFolder(), dir.path() + QStringLiteral("/home"));
    EXPECT_EQ(paths.settingsFile(), dir.path() + QStringLiteral("/home/Tonequill.ini"));
    // Only checked to be non-empty, since this case sets no runtime variable.
    EXPECT_FALSE(paths.runtimeFolder().isEmpty());
}

TEST(XdgAppPaths, WithoutProgramHomeUsesTheUsersDataAndConfigFolders)
{
    QTemporaryDir dir;
    EnvironmentOverride env;
    env.unset("TONEQUILL_HOME");
    env.set("XDG_DATA_HOME", dir.path() + QStringLiteral("/share"));
    env.set("XDG_CONFIG_HOME", dir.path() + QStringLiteral("/config"));

    const XdgAppPaths paths;
    EXPECT_EQ(paths.dataFolder(), dir.path() + QStringLiteral("/share/Tonequill"));
    EXPECT_EQ(paths.settingsFile(), dir.path() + QStringLiteral("/config/Tonequill/Tonequill.ini"));
}
