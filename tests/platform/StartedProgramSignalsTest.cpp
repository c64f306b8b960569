// The programs the player starts (the desktop's opener for a file or a page, the tools that
// rebuild the desktop's databases) start with the end signals as the system gives them, though
// every thread of the player but one blocks them.

#include "platform/DesktopShell.h"
#include "platform/EndSignals.h"
#include "platform/XdgAssociations.h"
#include "support/MediaFixtures.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

#include <pthread.h>

namespace {

using namespace testing_support;

// Bit n-1 stands for signal n, as in /proc's status lines.
struct SignalState {
    quint64 blocked = 0;
    quint64 ignored = 0;
};

// The state a program started from this thread now would begin with.
SignalState stateHere()
{
    SignalState state;
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    for (const int signal : platform::EndSignals) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        if (sigismember(&mask, signal))
            state.blocked |= quint64(1) << (signal - 1);
        if (action.sa_handler == SIG_IGN)
            state.ignored |= quint64(1) << (signal - 1);
    }
    return state;
}

// The opener's work is the desktop's: what it would start is started from the thread that asks,
// so its state is the one the thread has when the address is handed over.
class OpenerStandIn : public QObject {
    Q_OBJECT
public:
    std::optional<SignalState> state;

public slots:
    void open(const QUrl&) { state = stateHere(); }
};

std::optional<SignalState> openedByTheDesktopsOpener(const QString& file)
{
    OpenerStandIn opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    platform::DesktopShell().open(file);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    return opener.state;
}

// A tool that writes its blocked and ignored signals, as /proc shows them, beside itself.
std::optional<SignalState> startedAsADatabaseTool(const QString& folder)
{
    const QString tool = folder + QStringLiteral("/update-desktop-database");
    QFile script(tool);
    if (!script.open(QIODevice::WriteOnly))
        return std::nullopt;
    script.write("#!/bin/sh\ngrep -E '^Sig(Blk|Ign):' /proc/$$/status > \"$0.part\" && mv \"$0.part\" \"$0.signals\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    platform::XdgAssociations::startTool(tool, {});

    QFile report(tool + QStringLiteral(".signals"));
    if (!waitUntil([&report] { return report.exists(); }, EngineHangMs) || !report.open(QIODevice::ReadOnly))
        return std::nullopt;
    SignalState state;
    for (const QByteArray& line : report.readAll().split('\n')) {
        const quint64 mask = line.mid(line.indexOf(':') + 1).trimmed().toULongLong(nullptr, 16);
        if (line.startsWith("SigBlk:"))
            state.blocked = mask;
        else if (line.startsWith("SigIgn:"))
            state.ignored = mask;
    }
    return state;
}

TEST(StartedPrograms, GetTheEndSignalsNeitherBlockedNorIgnored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString song = dir.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(QFile(song).open(QIODevice::WriteOnly));

    // The thread that starts them holds the end signals, as every thread of the player does.
    sigset_t before;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    platform::holdEndSignals();
    const std::optional<SignalState> opener = openedByTheDesktopsOpener(song);
    const std::optional<SignalState> tool = startedAsADatabaseTool(dir.path());
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_EQ(stateHere().blocked, 0u) << "the test runs with end signals blocked";

    quint64 ends = 0;
    for (const int signal : platform::EndSignals)
        ends |= quint64(1) << (signal - 1);
    for (const auto& [name, state] : {std::pair{"the desktop's opener", opener}, std::pair{"a database tool", tool}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->blocked & ends, 0u);
        EXPECT_EQ(state->ignored & ends, 0u);
    }
}

}  // namespace

#include "StartedProgramSignalsTest.moc"
