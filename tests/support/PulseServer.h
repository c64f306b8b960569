#pragma once
// A sound server of the test's own for tests that play through pulse sinks.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace testing_support {

// A PulseAudio daemon with a null sink, reached through a socket in `dir`. The test process plays
// to it through PULSE_SERVER while it lives. Nothing of the user's session is used, and no level
// is restored: a stream that is not given one plays at the server's 100%.
class PulseServer {
public:
    explicit PulseServer(const QString& dir);
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // Empty when the server and its tools are installed; else what a test skips with.
    static QString missingTools();

    // What the server said, when it did not start.
    QString waitReady();

    struct Stream {
        int index = -1;
        double linear = -1;
    };
    // The newest stream that plays (is not corked), when it is newer than `after`.
    std::optional<Stream> playingAfter(int after) const;

private:
    std::optional<QByteArray> pactl(const QStringList& args) const;

    QString address_;
    QString log_;
    QProcessEnvironment env_;
    QProcess daemon_;
};

}  // namespace testing_support
