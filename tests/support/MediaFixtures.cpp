#include "support/MediaFixtures.h"

#include "platform/GstInit.h"
#include "runtime/Conversions.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <gst/gst.h>
#include <numbers>

namespace testing_support {

namespace {

QByteArray toneSamples(double seconds, int sampleRate, bool bigEndian)
{
    const int count = rt::roundToInt(seconds * sampleRate);
    QByteArray data(qsizetype(count) * 2, '\0');
    for (int i = 0; i < count; ++i) {
        const auto sample = qint16(std::lround(8000 * std::sin(2 * std::numbers::pi * 440.0 * i / sampleRate)));
        if (bigEndian)
            qToBigEndian(sample, data.data() + 2 * i);
        else
            qToLittleEndian(sample, data.data() + 2 * i);
    }
    return data;
}

void appendLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLe16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendBe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// A MIDI variable-length quantity.
void appendVarLen(QByteArray& out, quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char((value & 0x7F) | 0x80));
    out.append(bytes);
}

// Runs a launch line to its end; the element named "out" writes to the path.
bool runToFile(const char* launchLine, const QString& path)
{
    if (!platform::ensureGstInitialized())
        return false;
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(launchLine, &error);
    if (!pipeline || error) {
        g_clear_error(&error);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_object_set(out, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(out);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

}  // namespace

bool writeWavFile(const QString& path, double seconds, int sampleRate)
{
    const QByteArray data = toneSamples(seconds, sampleRate, false);
    QByteArray out("RIFF");
    appendLe32(out, quint32(36 + data.size()));
    out.append("WAVEfmt ");
    appendLe32(out, 16);
    appendLe16(out, 1);  // PCM
    appendLe16(out, 1);  // mono
    appendLe32(out, quint32(sampleRate));
    appendLe32(out, quint32(sampleRate * 2));
    appendLe16(out, 2);
    appendLe16(out, 16);
    out.append("data");
    appendLe32(out, quint32(data.size()));
    out.append(data);
    return writeBytes(path, out);
}

bool writeAuFile(const QString& path, double seconds, int sampleRate)
{
    const QByteArray data = toneSamples(seconds, sampleRate, true);
    QByteArray out(".snd");
    appendBe32(out, 24);
    appendBe32(out, quint32(data.size()));
    appendBe32(out, 3);  // 16-bit linear PCM
    appendBe32(out, quint32(sampleRate));
    appendBe32(out, 1);
    out.append(data);
    return writeBytes(path, out);
}

bool writeMidiFile(const QString& path, double seconds)
{
    constexpr int TicksPerBeat = 480;  // a beat lasts 0.5 s at the default tempo
    QByteArray track;
    appendVarLen(track, 0);
    track.append("\xFF\x51\x03\x07\xA1\x20", 6);  // tempo 500,000 us a beat
    appendVarLen(track, 0);
    track.append("\xC0\x00", 2);  // piano
    appendVarLen(track, 0);
    track.append("\x90\x3C\x64", 3);  // middle C on
    appendVarLen(track, quint32(rt::roundToInt(seconds * 2 * TicksPerBeat)));
    track.append("\x80\x3C\x40", 3);  // off
    appendVarLen(track, 0);
    track.append("\xFF\x2F\x00", 3);  // end of track

    QByteArray out("MThd");
    appendBe32(out, 6);
    out.append("\x00\x00\x00\x01", 4);  // format 0, one track
    out.append(char(TicksPerBeat >> 8)).append(char(TicksPerBeat & 0xFF));
    out.append("MTrk");
    appendBe32(out, quint32(track.size()));
    out.append(track);
    return writeBytes(path, out);
}

bool encodeMp3(const QString& path, double seconds, bool xingHeader, Mp3Bitrate bitrate)
{
    const bool constant = bitrate == Mp3Bitrate::Constant;
    // Buffers of 10 ms, so the sound lasts exactly the seconds asked.
    const QByteArray line = QStringLiteral("audiotestsrc wave=%1 num-buffers=%2 samplesperbuffer=441 ! "
                                           "audio/x-raw,rate=44100,channels=2 ! lamemp3enc %3 ! %4 filesink name=out")
                                .arg(constant ? QStringLiteral("sine") : QStringLiteral("ticks"))
                                .arg(rt::roundToInt(seconds * 100))
                                .arg(constant ? QStringLiteral("target=bitrate bitrate=128 cbr=true")
                                              : QStringLiteral("target=quality quality=2"))
                                .arg(xingHeader ? QStringLiteral("xingmux !") : QString())
                                .toLatin1();
    return runToFile(line.constData(), path);
}

bool encodeAvi(const QString& path, double seconds, QSize size)
{
    const QByteArray line = QStringLiteral("videotestsrc num-buffers=%1 ! "
                                           "video/x-raw,width=%2,height=%3,framerate=25/1 ! "
                                           "jpegenc ! avimux ! filesink name=out")
                                .arg(rt::roundToInt(seconds * 25))
                                .arg(size.width())
                                .arg(size.height())
                                .toLatin1();
    return runToFile(line.constData(), path);
}

void useFakeAudioSinkUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("TONEQUILL_AUDIO_SINK"))
        qputenv("TONEQUILL_AUDIO_SINK", "fakesink");
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(2);
    }
    return true;
}

void processEventsFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

}  // namespace testing_support
