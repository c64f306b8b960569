// The desktop ending the program (SIGTERM, SIGHUP, SIGINT, the session manager's quit) runs Exit
// from the event loop, saves included; a second signal ends the process at once.

#include "shell/StartupFixture.h"

#include "runtime/Twips.h"
#include "shell/ProgramEnd.h"
#include "support/MediaFixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <csignal>

namespace {

using namespace testing_support;

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The desktop's time limit, in a test: never reached, however slow the machine.
constexpr std::chrono::seconds NoLimit{3600};

// As a desktop starts a program: a signal ignored by whoever runs the tests is not ignored there.
void takeSignalsAsTheDesktopGivesThem()
{
    sigset_t mask;
    sigemptyset(&mask);
    for (const int signal : EndSignals) {
        std::signal(signal, SIG_DFL);
        sigaddset(&mask, signal);
    }
    sigprocmask(SIG_UNBLOCK, &mask, nullptr);
}

struct DesktopAsk {
    const char* name;
    void (*ask)();
};

void sessionManagerSaysDie()
{
    // What Qt's session management sends the application when the session manager says die.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

const DesktopAsk Asks[] = {
    {"SIGTERM", [] { std::raise(SIGTERM); }},
    {"SIGHUP", [] { std::raise(SIGHUP); }},
    {"SIGINT", [] { std::raise(SIGINT); }},
    {"SessionManagersDie", &sessionManagerSaysDie},
};

class DesktopEndTest : public StartupEnv, public testing::WithParamInterface<DesktopAsk> {
protected:
    void SetUp() override
    {
        StartupEnv::SetUp();
        takeSignalsAsTheDesktopGivesThem();
    }

    FrmExit* closingForm() { return app::windows().get<FrmExit>(QStringLiteral("FrmExit")); }

    // Exit runs once the event loop takes the request.
    void runEventLoopUntilExit()
    {
        EXPECT_FALSE(app::program().IsExiting);
        ASSERT_TRUE(waitUntil([] { return app::program().IsExiting; }, EngineHangMs));
    }
};

TEST_P(DesktopEndTest, RunsExitFromTheEventLoop)
{
    writeDefaultRows(3);
    ASSERT_TRUE(start());
    ProgramEnd end(NoLimit);
    end.startUpDone();
    paths().setListIndex(1);
    main().mnuPlayClick();
    paths().AddItem(QStringLiteral("/m/new.wav"));
    names().AddItem(QStringLiteral("new.wav"));
    main().move(rt::twipsPoint(1200, 900));
    player().calls.clear();
    const int syncs = settings().syncs;

    GetParam().ask();
    runEventLoopUntilExit();

    EXPECT_EQ(player().calls, QStringList{"stop"});
    EXPECT_EQ(stored("LastPlayed"), "1");
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Left"), "1200");
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Top"), "900");
    const playlists::DefaultPair pair = playlists::Read_Default_Pair();
    EXPECT_EQ(pair.paths, (QStringList{"/m/song0.wav", "/m/song1.wav", "/m/song2.wav", "/m/new.wav"}));
    EXPECT_FALSE(main().isVisible());
    ASSERT_NE(closingForm(), nullptr);
    closingForm()->Timer1_Timer();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(settings().syncs, syncs + 1);
}

INSTANTIATE_TEST_SUITE_P(Asks, DesktopEndTest, testing::ValuesIn(Asks),
                         [](const testing::TestParamInfo<DesktopAsk>& info) { return std::string(info.param.name); });

// Asked for during the start-up: the start-up ends as usual and Exit follows it, saving what it
// loaded, never a playlist half read.
TEST_F(DesktopEndTest, AskedDuringTheStartUpExitFollowsIt)
{
    writeDefaultRows(3);
    set(QStringLiteral("LastPlayed"), QStringLiteral("2"));
    ProgramEnd end(NoLimit);
    std::raise(SIGTERM);
    QCoreApplication::processEvents();
    ASSERT_TRUE(start());
    EXPECT_EQ(ends, 0);
    end.startUpDone();
    settings().writes.clear();
    runEventLoopUntilExit();

    EXPECT_TRUE(settings().writes.contains(QStringLiteral("Settings/LastPlayed=2")));
    EXPECT_EQ(playlists::Read_Default_Pair().paths, (QStringList{"/m/song0.wav", "/m/song1.wav", "/m/song2.wav"}));
    ASSERT_NE(closingForm(), nullptr);
    closingForm()->Timer1_Timer();
    EXPECT_EQ(ends, 1);
}

// The program itself, started as the desktop starts it, with a song on its command line, in a data
// folder that holds the previous session.
class DesktopEndsTheProgram : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        warmGStreamer();
        oldSong = tempPath(QStringLiteral("songs/old.mp3"));
        newSong = tempPath(QStringLiteral("songs/new.mp3"));
        ASSERT_TRUE(writeMpegFrames(oldSong, 200));
        ASSERT_TRUE(writeMpegFrames(newSong, 200));
        QDir().mkpath(dataPath(QStringLiteral("Playlists")));
        playlists::Save_Default_Pair({oldSong}, {QStringLiteral("old")});
        QSettings ini(iniFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/LastPlayed"), QStringLiteral("0"));
    }

    QString iniFile() const { return dataPath(QStringLiteral("Tonequill.ini")); }
    QString lockFile() const { return tempPath(QStringLiteral("desktop-run/tonequill.lock")); }

    // Started and holding its lock.
    void start(QProcess& program)
    {
        const QString runtime = tempPath(QStringLiteral("desktop-run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TONEQUILL_AUDIO_SINK"), QStringLiteral("fakesink"));
        environment.insert(QStringLiteral("TONEQUILL_HOME"), dataPath(QString()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), tempPath(QStringLiteral("xdg-data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), tempPath(QStringLiteral("xdg-config")));
        environment.remove(QStringLiteral("SESSION_MANAGER"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setChildProcessModifier(&takeSignalsAsTheDesktopGivesThem);
        program.start(QStringLiteral(TONEQUILL_PROGRAM), {newSong});
        ASSERT_TRUE(program.waitForStarted(EngineHangMs));
        ASSERT_TRUE(waitUntil([this] { return QFileInfo::exists(lockFile()); }, EngineHangMs));
    }

    QString oldSong;
    QString newSong;
};

TEST_F(DesktopEndsTheProgram, WithASignalAsExitDoes)
{
    for (const int signal : EndSignals) {
        SCOPED_TRACE(signal);
        playlists::Save_Default_Pair({oldSong}, {QStringLiteral("old")});
        QProcess program;
        start(program);
        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(EngineHangMs));

        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        // The song from the command line joined the playlist and was the one playing.
        EXPECT_EQ(playlists::Read_Default_Pair().paths, (QStringList{oldSong, newSong}));
        QSettings ini(iniFile(), QSettings::IniFormat);
        ini.sync();
        EXPECT_EQ(ini.value(QStringLiteral("Settings/LastPlayed")).toString(), "1");
        EXPECT_TRUE(ini.contains(QStringLiteral("Settings/VolumeLevel")));
        EXPECT_TRUE(ini.contains(QStringLiteral("WindowSettings/MainWindow_Left")));
        EXPECT_FALSE(QFileInfo::exists(lockFile()));
        ini.clear();
        ini.setValue(QStringLiteral("Settings/LastPlayed"), QStringLiteral("0"));
    }
}

TEST_F(DesktopEndsTheProgram, AtOnceOnASecondSignal)
{
    QProcess program;
    start(program);
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGINT), 0);
    ASSERT_TRUE(program.waitForFinished(EngineHangMs));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(program.exitCode() == 128 + SIGTERM || program.exitCode() == 128 + SIGINT) << program.exitCode();
    EXPECT_EQ(playlists::Read_Default_Pair().paths, QStringList{oldSong});
}

}  // namespace
