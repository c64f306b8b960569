// Broken files of every kind through each reader of media files: the duration probe, the tag
// reader and the playback control. None may crash the program or keep it waiting.

#include "common/clsMP3Info.h"
#include "platform/DurationProbe.h"
#include "platform/GstMediaControl.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

using platform::DurationProbe;
using platform::GstMediaControl;
using platform::MediaControl;
using namespace testing_support;

namespace {

const QStringList Extensions{"mp3", "mp2", "wav", "aiff", "wma", "mid", "avi", "mpg", "au"};

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random() & 0xFF);
    return bytes;
}

// Whether `call` came back within `boundMs`; how long it took goes into the message.
template <class Call>
void expectWithin(qint64 boundMs, const QString& what, Call call)
{
    QElapsedTimer clock;
    clock.start();
    call();
    EXPECT_LT(clock.elapsed(), boundMs) << qPrintable(what) << " took " << clock.elapsed() << " ms";
}

class BrokenMediaCorpus : public ::testing::Test {
protected:
    void SetUp() override
    {
        useFakeAudioSinkUnlessSet();
        warmGStreamer();
        ASSERT_TRUE(dir_.isValid());
        for (const QString& extension : Extensions) {
            add(QStringLiteral("empty.") + extension, {});
            add(QStringLiteral("random.") + extension, randomBytes(64 * 1024, qHash(extension)));
        }
        const QByteArray frames = mpegFrame().repeated(40);
        add(QStringLiteral("truncated.mp3"), frames.left(frames.size() / 2 + 101));
        add(QStringLiteral("header only.mp3"), frames.left(4));
        for (const BrokenFile& file :
             midiFilesGStreamerFailsOn() + apeTaggedFilesGStreamerAbortsOn() + id3v2TagRunsGStreamerNests())
            add(file.name + (file.bytes.startsWith("MThd") || file.bytes.startsWith("RIFF") ? ".mid" : ".mp3"),
                file.bytes);
        // Sparse: 512 MB of zero bytes that take no room on the disk.
        for (const QString& name : {QStringLiteral("large.mp3"), QStringLiteral("large.avi")}) {
            add(name, {});
            ASSERT_TRUE(QFile::resize(dir_.filePath(name), qint64(512) << 20));
        }
        const QString fifo = dir_.filePath(QStringLiteral("fifo.mp3"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        files_ << fifo;
        const QString folder = dir_.filePath(QStringLiteral("folder.mp3"));
        ASSERT_TRUE(QDir().mkpath(folder));
        files_ << folder;
    }

    QStringList files_;

private:
    void add(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        ASSERT_TRUE(writeBytes(path, bytes)) << qPrintable(name);
        files_ << path;
    }

    QTemporaryDir dir_;
};

// Bounds that only catch a hang. The discoverer may take its whole time-out; the rest comes back
// in far less than a tenth of a second.
constexpr qint64 ProbeBoundMs = DurationProbe::DiscovererTimeout.count() + 10000;
constexpr qint64 QuickBoundMs = 10000;

TEST_F(BrokenMediaCorpus, EveryReaderComesBackInTime)
{
    for (const QString& file : files_) {
        SCOPED_TRACE(qPrintable(file));
        expectWithin(ProbeBoundMs, QStringLiteral("duration"), [&] { DurationProbe::seconds(file); });
        expectWithin(QuickBoundMs, QStringLiteral("tag"), [&] {
            clsMP3Info info;
            info.setFilename(file);
            info.Title();
        });
    }
}

TEST_F(BrokenMediaCorpus, ThePlayerStopsOrPlaysAndLetsGo)
{
    GstMediaControl::Options options;
    options.realTime = false;
    GstMediaControl control(options);
    for (const QString& file : files_) {
        SCOPED_TRACE(qPrintable(file));
        bool loaded = false;
        expectWithin(ProbeBoundMs, QStringLiteral("load"), [&] { loaded = control.setFileName(file); });
        if (!loaded)
            continue;
        expectWithin(QuickBoundMs, QStringLiteral("play"), [&] { control.play(); });
        waitUntil([&] { return control.playState() != MediaControl::Playing; }, 500);
        expectWithin(QuickBoundMs, QStringLiteral("position"), [&] { control.currentPosition(); });
        expectWithin(QuickBoundMs, QStringLiteral("stop"), [&] { control.stop(); });
        expectWithin(QuickBoundMs, QStringLiteral("unload"), [&] { control.unload(); });
    }
}

}  // namespace
