#include "platform/XdgAppPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::XdgAppPaths;

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvironmentOverride {
public:
    void set(const char* name, const QString& value)
    {
        remember(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~EnvironmentOverride()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    void remember(const char* name)
    {
        for (const auto& entry : saved_) {
            if (qstrcmp(entry.first, name) == 0)
                return;
        }
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name)
                                      ? std::optional<QByteArray>(qgetenv(name))
                                      : std::nullopt);
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

}  // namespace

TEST(XdgAppPaths, ProgramHomeHoldsDataAndSettings)
{
    QTemporaryDir dir;
    EnvironmentOverride env;
    env.set("TONEQUILL_HOME", dir.path() + QStringLiteral("/home/"));

    const XdgAppPaths paths;
    EXPECT_EQ(paths.dataFolder(), dir.path() + QStringLiteral("/home"));
    EXPECT_EQ(paths.settingsFile(), dir.path() + QStringLiteral("/home/Tonequill.ini"));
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
