// The player's level as a real sound server holds it for each stream the player opens. The
// server is the test's own (its own folder, one null sink, no stream restore), so a stream that
// is not given the level plays at the server's 100%.

#include "platform/GstMediaControl.h"
#include "support/MediaFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using platform::GstMediaControl;
using platform::MediaControl;
using namespace testing_support;

namespace {

// A PulseAudio daemon with a null sink, reached through a socket in `dir`. The test process plays
// to it through PULSE_SERVER while it lives.
class PulseServer {
public:
    explicit PulseServer(const QString& dir)
        : address_(QStringLiteral("unix:") + dir + QStringLiteral("/native")), log_(dir + QStringLiteral("/server.log"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Nothing of the user's session: no display to start a message bus on, no bus, no folders.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
            env.insert(QLatin1String(name), dir);
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), dir + QStringLiteral("/state"));
        env.insert(QStringLiteral("PULSE_COOKIE"), dir + QStringLiteral("/cookie"));
        env_ = env;
        // -n: no default script, so no stream restore. Root is warned about, not refused.
        daemon_.setProcessEnvironment(env);
        daemon_.setStandardOutputFile(log_);
        daemon_.setStandardErrorFile(log_);
        daemon_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
                       QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr"),
                       QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=heard"), QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + dir +
                           QStringLiteral("/native")});
        qputenv("PULSE_SERVER", address_.toUtf8());
        qputenv("PULSE_COOKIE", env.value(QStringLiteral("PULSE_COOKIE")).toUtf8());
    }

    ~PulseServer()
    {
        qunsetenv("PULSE_SERVER");
        qunsetenv("PULSE_COOKIE");
        daemon_.terminate();
        if (!daemon_.waitForFinished(EngineHangMs))
            daemon_.kill();
        daemon_.waitForFinished(EngineHangMs);
    }

    // What the server said, when it did not start.
    QString waitReady()
    {
        if (waitUntil([this] { return daemon_.state() != QProcess::Starting; }, EngineHangMs) &&
            waitUntil([this] { return daemon_.state() == QProcess::NotRunning || pactl({QStringLiteral("info")}); },
                      EngineHangMs) &&
            daemon_.state() == QProcess::Running)
            return {};
        QFile log(log_);
        log.open(QIODevice::ReadOnly);
        return QStringLiteral("the sound server did not start: ") + daemon_.errorString() + QLatin1Char('\n') +
               QString::fromLocal8Bit(log.readAll());
    }

    struct Stream {
        int index = -1;
        double linear = -1;
    };
    // The newest stream that plays (is not corked), when it is newer than `after`.
    std::optional<Stream> playingAfter(int after) const
    {
        const std::optional<QByteArray> out = pactl({QStringLiteral("-f"), QStringLiteral("json"),
                                                     QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!out)
            return std::nullopt;
        std::optional<Stream> newest;
        for (const QJsonValue& value : QJsonDocument::fromJson(*out).array()) {
            const QJsonObject input = value.toObject();
            const int index = input.value(QStringLiteral("index")).toInt(-1);
            if (input.value(QStringLiteral("corked")).toBool(true) || index <= after ||
                (newest && index < newest->index))
                continue;
            // Per channel, on the server's cubic scale; the loudest channel counts.
            double loudest = 0;
            for (const QJsonValue& channel : input.value(QStringLiteral("volume")).toObject())
                loudest = std::max(loudest, std::pow(channel.toObject().value(QStringLiteral("value")).toDouble() / 65536.0, 3));
            newest = Stream{index, loudest};
        }
        return newest;
    }

private:
    std::optional<QByteArray> pactl(const QStringList& args) const
    {
        QProcess tool;
        tool.setProcessEnvironment(env_);
        tool.start(QStringLiteral("pactl"), QStringList{QStringLiteral("-s"), address_} + args);
        if (!tool.waitForFinished(EngineHangMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return tool.readAllStandardOutput();
    }

    QString address_;
    QString log_;
    QProcessEnvironment env_;
    QProcess daemon_;
};

class PulseStreamVolumeTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        for (const char* tool : {"pulseaudio", "pactl"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed; tools/setup.sh installs it";
        }
        warmGStreamer();
        ASSERT_TRUE(dir_.isValid());
    }
    QTemporaryDir dir_;
};

// Each transport step opens a new stream on the server, and so does a new format within a song;
// each plays at the level shown, which was set once before the first.
TEST_P(PulseStreamVolumeTest, EveryNewStreamPlaysAtTheLevel)
{
    PulseServer server(dir_.path());
    const QString failure = server.waitReady();
    ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure);
    const QString first = dir_.filePath(QStringLiteral("first.wav"));
    const QString second = dir_.filePath(QStringLiteral("second.wav"));
    ASSERT_TRUE(writeWavFile(first, 3.0) && writeWavFile(second, 3.0));
    // Two songs joined in one file, of two sample rates: the sink opens a stream for each.
    const QString joined = dir_.filePath(QStringLiteral("joined.mp3"));
    const QString at44 = dir_.filePath(QStringLiteral("44.mp3")), at48 = dir_.filePath(QStringLiteral("48.mp3"));
    ASSERT_TRUE(encodeMp3(at44, 1.5, false) && encodeMp3(at48, 1.5, false, Mp3Bitrate::Constant, 48000));
    {
        QFile a(at44), b(at48), out(joined);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.write(a.readAll() + b.readAll()) > 0);
    }

    GstMediaControl::Options options;
    options.audioSink = QLatin1String(GetParam());
    GstMediaControl control(options);
    bool ended = false;
    QObject::connect(&control, &MediaControl::endOfMedia, &control, [&ended](int) { ended = true; });
    constexpr int Level = -2000;
    control.setVolume(Level);

    // What each step does before Play; false when it could not.
    const struct {
        const char* name;
        std::function<bool()> act;
    } steps[] = {
        {"first play", [&] { return control.setFileName(first); }},
        {"stop, then play", [&] {
             control.stop();
             return true;
         }},
        {"next song", [&] { return control.setFileName(second); }},
        {"previous song", [&] { return control.setFileName(first); }},
        {"next song after the end",
         [&] {
             ended = false;
             control.setCurrentPosition(2.5);
             return waitUntil([&] { return ended; }, EngineHangMs) && control.setFileName(second);
         }},
        {"a song in two formats", [&] { return control.setFileName(joined); }},
        {"its second format", [] { return true; }},
    };
    int lastStream = -1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.act());
        control.play();
        std::optional<PulseServer::Stream> stream;
        ASSERT_TRUE(waitUntil([&] { return (stream = server.playingAfter(lastStream)).has_value(); }, EngineHangMs))
            << "no new stream played";
        EXPECT_NEAR(stream->linear, GstMediaControl::linearVolume(Level), 0.002);
        lastStream = stream->index;
    }
}

INSTANTIATE_TEST_SUITE_P(Sinks, PulseStreamVolumeTest, ::testing::Values("pulse", "auto"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
