// The desktop ending the program (SIGTERM, SIGHUP, SIGINT, the session manager's quit) runs Exit
// from the event loop, saves included; a second signal ends the process at once.

#include "shell/StartupFixture.h"

#include "platform/QtDialogs.h"
#include "runtime/Twips.h"
#include "shell/ProgramEnd.h"
#include "support/MediaFixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <optional>
#include <tuple>
#include <vector>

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

// Sent to the process, as the desktop sends it: any thread that does not block it takes it.
template <int Signal>
void desktopSends()
{
    ::kill(::getpid(), Signal);
}

const DesktopAsk Asks[] = {
    {"SIGTERM", &desktopSends<SIGTERM>},
    {"SIGHUP", &desktopSends<SIGHUP>},
    {"SIGINT", &desktopSends<SIGINT>},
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
    desktopSends<SIGTERM>();
    ASSERT_TRUE(waitUntil([&end] { return end.asked(); }, EngineHangMs));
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

// The windows deleted on close, by the menu item that opens each.
struct ClosedWindow {
    const char* opener;
    const char* window;
};

const ClosedWindow WindowsDeletedOnClose[] = {
    {"mnuPlayVideoFile", "FrmVideoPlayer"},
    {"mnuPlayAudioCD", "FrmCDPlayer"},
    {"mnuOpenTheSongQueueWindow", "FrmSongQueue"},
    {"mnuOpenMiniBrowser", "FrmMiniBrowser"},
    {"mnuOrganiseMusic", "FrmOrganiseMusic"},
    {"mnuOpenTheMassTagEditor", "FrmMassID3TagEditor"},
};

class DesktopEndOverABox : public StartupEnv,
                           public testing::WithParamInterface<std::tuple<ClosedWindow, DesktopAsk>> {
protected:
    void SetUp() override
    {
        StartupEnv::SetUp();
        takeSignalsAsTheDesktopGivesThem();
    }
};

// One of those windows waits on a box of its own when the desktop asks: the box is answered as
// Escape answers it, its caller goes on with its window, and Exit runs from the main loop after.
TEST_P(DesktopEndOverABox, AnswersTheBoxThenExitsFromTheMainLoop)
{
    const ClosedWindow closed = std::get<0>(GetParam());
    const DesktopAsk ask = std::get<1>(GetParam());
    writeDefaultRows(3);
    ASSERT_TRUE(start());
    app::services().dialogs = std::make_unique<platform::QtDialogs>();
    ProgramEnd end(NoLimit);
    end.startUpDone();
    main().mnu(QString::fromLatin1(closed.opener)).click();
    QPointer<QWidget> window = app::windows().window(QString::fromLatin1(closed.window));
    ASSERT_TRUE(window);
    main().move(rt::twipsPoint(1200, 900));

    QEventLoop mainLoop;
    FrmExit::setProgramEnd([this, &mainLoop] {
        ++ends;
        mainLoop.quit();
    });
    std::optional<platform::Answer> answer;
    bool windowAfterTheBox = false;
    bool exitingBeforeTheCallerReturned = true;
    QTimer::singleShot(0, window, [&window, &answer, &windowAfterTheBox, &exitingBeforeTheCallerReturned, ask] {
        QTimer::singleShot(0, ask.ask);  // while the box waits for its answer
        answer = app::dialogs().message(window, QStringLiteral("Are you sure?"), platform::Icon::Question,
                                        platform::Buttons::YesNo, QStringLiteral("Playlist Error"));
        windowAfterTheBox = !window.isNull();
        exitingBeforeTheCallerReturned = app::program().IsExiting;
    });
    QTimer::singleShot(EngineHangMs, &mainLoop, &QEventLoop::quit);
    mainLoop.exec();

    EXPECT_EQ(answer, platform::Answer::No);
    EXPECT_TRUE(windowAfterTheBox);
    EXPECT_FALSE(exitingBeforeTheCallerReturned);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Left"), "1200");
    EXPECT_EQ(playlists::Read_Default_Pair().paths, (QStringList{"/m/song0.wav", "/m/song1.wav", "/m/song2.wav"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(WindowsAndAsks, DesktopEndOverABox,
                         testing::Combine(testing::ValuesIn(WindowsDeletedOnClose),
                                          testing::Values(Asks[0], Asks[3])),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).window) + "_" + std::get<1>(info.param).name;
                         });

// The signals of the process that wait to be taken by one of its threads.
quint64 pendingSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("ShdPnd:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

// The desktop ends a program whose window's thread waits in a read that never returns (a disk
// that stopped answering): the end comes at the limit counted from the signal, or at once with
// a second signal.
TEST(DesktopEndWhileTheWindowWaits, EndsAtTheLimitOrAtOnceOnASecondSignal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const struct {
        const char* name;
        int limitSeconds;
        std::vector<int> sent;
        QProcess::ExitStatus status;
        int code;  // the exit code, or the signal that ended it
    } cases[] = {
        {"one signal", 1, {SIGTERM}, QProcess::CrashExit, SIGALRM},
        {"the same twice", 3600, {SIGTERM, SIGTERM}, QProcess::NormalExit, 128 + SIGTERM},
        {"another second", 3600, {SIGHUP, SIGINT}, QProcess::NormalExit, 128 + SIGINT},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString waiting = dir.filePath(QStringLiteral("waiting%1").arg(++n));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setChildProcessModifier(&takeSignalsAsTheDesktopGivesThem);
        program.start(QStringLiteral(TONEQUILL_END_WHILE_WAITING), {QString::number(c.limitSeconds), song, waiting});
        ASSERT_TRUE(program.waitForStarted(EngineHangMs));
        ASSERT_TRUE(waitUntil([&waiting] { return QFileInfo::exists(waiting); }, EngineHangMs));
        for (const int signal : c.sent) {
            ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
            // The next comes once this one is taken, as from a desktop that asks again: the same
            // signal sent while it still waits would be one signal.
            const quint64 bit = quint64(1) << (signal - 1);
            ASSERT_TRUE(waitUntil([&program, bit] { return !(pendingSignals(program.processId()) & bit); }, EngineHangMs));
        }
        ASSERT_TRUE(program.waitForFinished(EngineHangMs));
        EXPECT_EQ(program.exitStatus(), c.status);
        EXPECT_EQ(program.exitCode(), c.code);
    }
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
        // The signal comes during the start-up, and the limit counts from it: never reached here,
        // however slow the machine.
        environment.insert(QStringLiteral("TONEQUILL_END_LIMIT"), QStringLiteral("3600"));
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
