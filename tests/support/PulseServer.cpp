/*
 * Runs a PulseAudio daemon of the test's own, with a null sink named "heard", and talks to it
 * through pactl. The constructor builds an environment cut off from the user's session, starts the
 * daemon with it and points this process's PULSE_SERVER and PULSE_COOKIE at it; the destructor
 * undoes both variables and stops the daemon. waitReady must come before relying on the server,
 * and playingAfter reads its streams as JSON.
 */
#include "support/PulseServer.h"

#include "support/MediaFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace testing_support {

PulseServer::PulseServer(const QString& dir)
    : address_(QStringLiteral("unix:") + dir + QStringLiteral("/native")), log_(dir + QStringLiteral("/server.log"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of the user's session: no display to start a message bus on, no bus, no folders.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // The daemon's home, runtime and config folders all become `dir`, so it reads and writes
    // nothing of the user's.
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
        env.insert(QLatin1String(name), dir);
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), dir + QStringLiteral("/state"));
    env.insert(QStringLiteral("PULSE_COOKIE"), dir + QStringLiteral("/cookie"));
    // Kept so every pactl call runs with the same cookie and paths as the daemon.
    env_ = env;
    // -n: no default script, so no stream restore. Root is warned about, not refused.
    daemon_.setProcessEnvironment(env);
    daemon_.setStandardOutputFile(log_);
    daemon_.setStandardErrorFile(log_);
    daemon_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
                   QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                   QStringLiteral("module-null-sink sink_name=heard"), QStringLiteral("-L"),
                   QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + dir +
                       QStringLiteral("/native")});
    // Set only in this process and only while the object lives; clients started after this line
    // connect to the test's server.
    qputenv("PULSE_SERVER", address_.toUtf8());
    qputenv("PULSE_COOKIE", env.value(QStringLiteral("PULSE_COOKIE")).toUtf8());
}

PulseServer::~PulseServer()
{
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_COOKIE");
    daemon_.terminate();
    // A polite stop first; a daemon still running after EngineHangMs is killed, and the second
    // wait collects it.
    if (!daemon_.waitForFinished(EngineHangMs))
        daemon_.kill();
    daemon_.waitForFinished(EngineHangMs);
}

QString PulseServer::missingTools()
{
    for (const char* tool : {"pulseaudio", "pactl"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QLatin1String(tool) + QStringLiteral(" is not installed; tools/setup.sh installs it");
    }
    return {};
}

QString PulseServer::waitReady()
{
    // First waits for the start to resolve, then polls `pactl info` until it answers or the daemon
    // dies; success needs the daemon still running at the end, so an early exit falls through to
    // the log.
    if (waitUntil([this] { return daemon_.state() != QProcess::Starting; }, EngineHangMs) &&
        waitUntil([this] { return daemon_.state() == QProcess::NotRunning || pactl({QStringLiteral("info")}); },
                  EngineHangMs) &&
        daemon_.state() == QProcess::Running)
        return {};
    // Standard output and error share this file, so the message holds everything the daemon
    // printed.
    QFile log(log_);
    log.open(QIODevice::ReadOnly);
    return QStringLiteral("the sound server did not start: ") + daemon_.errorString() + QLatin1Char('\n') +
           QString::fromLocal8Bit(log.readAll());
}

std::optional<PulseServer::Stream> PulseServer::playingAfter(int after) const
{
    const std::optional<QByteArray> out =
        pactl({QStringLiteral("-f"), QStringLiteral("json"), QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!out)
        return std::nullopt;
    std::optional<Stream> newest;
    for (const QJsonValue& value : QJsonDocument::fromJson(*out).array()) {
        const QJsonObject input = value.toObject();
        const int index = input.value(QStringLiteral("index")).toInt(-1);
        // A stream without "corked" counts as corked and is skipped; one without "index" gets -1,
        // which any `after` of -1 or more skips.
        if (input.value(QStringLiteral("corked")).toBool(true) || index <= after || (newest && index < newest->index))
            continue;
        // Per channel, on the server's cubic scale; the loudest channel counts.
        double loudest = 0;
        // 65536 is the server's 100%, so 65536 gives 1.0 and 32768 gives 0.125.
        for (const QJsonValue& channel : input.value(QStringLiteral("volume")).toObject())
            loudest = std::max(loudest, std::pow(channel.toObject().value(QStringLiteral("value")).toDouble() / 65536.0, 3));
        newest = Stream{index, loudest};
    }
    return newest;
}

std::optional<QByteArray> PulseServer::pactl(const QStringList& args) const
{
    QProcess tool;
    tool.setProcessEnvironment(env_);
    tool.start(QStringLiteral("pactl"), QStringList{QStringLiteral("-s"), address_} + args);
    // A timeout, a crash and a non-zero exit all give nullopt alike.
    if (!tool.waitForFinished(EngineHangMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

}  // namespace testing_support
