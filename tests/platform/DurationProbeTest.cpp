#include "platform/DurationProbe.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DurationProbe;
using namespace testing_support;

namespace {

class DurationProbeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

TEST_F(DurationProbeTest, MeasuresEveryKindOfFile)
{
    const QString tagged = path(QStringLiteral("tagged.mp3"));
    const QString misnamed = path(QStringLiteral("frames.wav"));
    const QString xing = path(QStringLiteral("xing.mp3"));
    const QString wav = path(QStringLiteral("tone.wav"));
    const QString au = path(QStringLiteral("tone.au"));
    const QString midi = path(QStringLiteral("note.mid"));
    const QString avi = path(QStringLiteral("clip.avi"));
    // Silent frames of 24 ms without a Xing header; the tag at the end is no audio.
    ASSERT_TRUE(writeMpegFrames(tagged, 125, Id3v1Fields{QStringLiteral("Title")}));
    ASSERT_TRUE(writeMpegFrames(misnamed, 50));
    ASSERT_TRUE(encodeMp3(xing, 2.0, true));
    ASSERT_TRUE(writeWavFile(wav, 1.25, 8000));
    ASSERT_TRUE(writeAuFile(au, 0.75, 8000));
    ASSERT_TRUE(writeMidiFile(midi, 1.5));
    ASSERT_TRUE(encodeAvi(avi, 0.8, QSize(64, 48)));

    const struct {
        QString file;
        double seconds;
        double tolerance;
    } cases[] = {{tagged, 3.0, 1e-9}, {misnamed, 1.2, 1e-3}, {xing, 2.0, 0.1}, {wav, 1.25, 1e-9},
                 {au, 0.75, 1e-3},    {midi, 1.5, 0.01},     {avi, 0.8, 1e-3}};
    for (const auto& c : cases)
        EXPECT_NEAR(DurationProbe::seconds(c.file), c.seconds, c.tolerance) << qPrintable(c.file);
}

TEST_F(DurationProbeTest, HeadersAndDiscovererAgree)
{
    const QString xing = path(QStringLiteral("xing.mp3"));
    const QString wav = path(QStringLiteral("tone.wav"));
    ASSERT_TRUE(encodeMp3(xing, 1.0, true));
    ASSERT_TRUE(writeWavFile(wav, 1.0));
    for (const QString& file : {xing, wav}) {
        const auto headers = DurationProbe::fromHeaders(file);
        const auto discovered = DurationProbe::fromDiscoverer(file);
        ASSERT_TRUE(headers && discovered) << qPrintable(file);
        EXPECT_NEAR(*headers, *discovered, 0.03) << qPrintable(file);
    }
}

TEST_F(DurationProbeTest, ZeroForWhatCannotBeMeasured)
{
    const QString broken = path(QStringLiteral("broken.mp3"));
    const QString brokenVideo = path(QStringLiteral("broken.avi"));
    ASSERT_TRUE(writeBytes(broken, QByteArray("no song\n").repeated(100)));
    ASSERT_TRUE(writeBytes(brokenVideo, QByteArray("RIFF\0\0\0\0AVI ", 12)));
    for (const QString& file : {broken, brokenVideo, path(QStringLiteral("missing.mp3")), path(QString())})
        EXPECT_EQ(DurationProbe::seconds(file), 0.0) << qPrintable(file);
}

}  // namespace
