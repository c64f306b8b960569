// The end of a program while work of ours still runs on threads of its own: nothing of it reads
// a file, or reaches GStreamer, once main has returned, and no read of it holds up the end.

#include "support/MediaFixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace testing_support;

TEST(EndOfWork, NothingOfOursRunsOnceMainHasReturned)
{
    warmGStreamer();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString song = dir.filePath(QStringLiteral("song.wav"));
    ASSERT_TRUE(writeWavFile(song, 1.0));
    const struct {
        const char* look;
        const char* recorded;  // after main, when main returned
    } cases[] = {
        // Held in a read: the end leaves before the read comes back.
        {"held", ""},
        // Over before the end: main returns as usual.
        {"free", "nothing after main"},
        // A read of a stdio stream that never answers: the end leaves without waiting for it.
        {"reading", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        const QString record = dir.filePath(QLatin1String(c.look));
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(TONEQUILL_END_WHILE_LOOKING), {song, record, QLatin1String(c.look)});
        ASSERT_TRUE(program.waitForFinished(EngineHangMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 3);  // what its main returns
        QFile recorded(record);
        const QByteArray text = recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
        EXPECT_EQ(text.toStdString(), c.recorded);
    }
}

}  // namespace
