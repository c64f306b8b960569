/*
 * Makes media files for tests, either by writing bytes directly (WAV, AU, MIDI, MPEG with ID3 and
 * APE tags, and malformed files) or by running GStreamer launch lines (MP3, AVI). It also holds
 * GStreamer and file-reading threads at chosen points. A type finder, a subclassed synthesizer, a
 * subclassed file source and a read hook in platform::FileBlocks all call Gate::pass, which the
 * test closes and opens. Each gate is a static allocated once and never freed, so threads still
 * waiting after a test has ended never reach a destroyed object. waitUntil and processEventsFor
 * poll while running the Qt event loop.
 */
#include "support/MediaFixtures.h"

#include "platform/FileBlocks.h"

#include "platform/GstInit.h"
#include "runtime/Conversions.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <gst/base/gstbasesrc.h>
#include <gst/gst.h>
#include <mutex>
#include <numbers>

namespace testing_support {

namespace {

QByteArray toneSamples(double seconds, int sampleRate, bool bigEndian)
{
    // For example, 0.5 s at 44100 Hz rounds to 22050 samples of 2 bytes each.
    const int count = rt::roundToInt(seconds * sampleRate);
    QByteArray data(qsizetype(count) * 2, '\0');
    for (int i = 0; i < count; ++i) {
        // A 440 Hz sine at TonePeak amplitude, rounded to the nearest integer.
        const auto sample = qint16(std::lround(TonePeak * std::sin(2 * std::numbers::pi * 440.0 * i / sampleRate)));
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
    // Seven bits per byte, most significant group first, with the top bit set on every byte but
    // the last. For example, 200 gives the bytes 0x81 0x48.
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
    // gst_parse_launch can return a pipeline together with a recoverable error; both cases count
    // as failure here.
    if (!pipeline || error) {
        g_clear_error(&error);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    // The launch line must name an element out. gst_bin_get_by_name returns a new reference, which
    // is dropped after setting location.
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_object_set(out, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(out);
    // runToEnd takes ownership of the pipeline and unrefs it.
    return runToEnd(pipeline);
}

}  // namespace

bool runToEnd(GstElement* pipeline)
{
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits up to 30 s for end of stream or an error. A timeout gives a null message and counts as
    // failure.
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // The pipeline goes back to NULL before the last unref, so its elements release their
    // resources.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok;
}

bool writeWavFile(const QString& path, double seconds, int sampleRate)
{
    const QByteArray data = toneSamples(seconds, sampleRate, false);
    QByteArray out("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36, plus the data.
    appendLe32(out, quint32(36 + data.size()));
    out.append("WAVEfmt ");
    appendLe32(out, 16);
    appendLe16(out, 1);  // PCM
    appendLe16(out, 1);  // mono
    appendLe32(out, quint32(sampleRate));
    // Byte rate: mono 16-bit takes 2 bytes per frame. The 2 that follows is the block align.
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
    // The header is 24 bytes long: six 32-bit big-endian words, namely magic, offset, data size,
    // encoding, rate and channels.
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
    // At 480 ticks a beat and 0.5 s a beat, one second is 960 ticks, so 1.5 s gives 1440 ticks.
    const auto ticks = quint32(rt::roundToInt(seconds * 2 * TicksPerBeat));
    const QByteArray track = midiTempo(0, 500000) + midiEvent(0, QByteArray("\xC0\x00", 2))  // piano
                             + midiEvent(0, QByteArray("\x90\x3C\x64", 3))                   // middle C on
                             + midiEvent(ticks, QByteArray("\x80\x3C\x40", 3))               // off
                             + midiEndOfTrack(0);
    return writeBytes(path, midiSong(0, TicksPerBeat, {track}));
}

QByteArray midiEvent(quint32 delta, const QByteArray& bytes)
{
    QByteArray out;
    appendVarLen(out, delta);
    return out + bytes;
}

QByteArray midiTempo(quint32 delta, quint32 microsPerBeat)
{
    QByteArray bytes("\xFF\x51\x03", 3);
    // The tempo is three bytes, big-endian; bits above the 24th are dropped.
    bytes.append(char(microsPerBeat >> 16)).append(char(microsPerBeat >> 8)).append(char(microsPerBeat));
    return midiEvent(delta, bytes);
}

QByteArray midiEndOfTrack(quint32 delta)
{
    return midiEvent(delta, QByteArray("\xFF\x2F\x00", 3));
}

QByteArray midiSong(quint16 format, quint16 division, const QList<QByteArray>& tracks)
{
    QByteArray out("MThd");
    appendBe32(out, 6);
    // The header body is the format, the track count and the division, each as a 16-bit big-endian
    // value.
    for (const quint16 field : {format, quint16(tracks.size()), division})
        out.append(char(field >> 8)).append(char(field & 0xFF));
    for (const QByteArray& track : tracks) {
        out.append("MTrk");
        // Each chunk's length is the track's byte count. No end-of-track event is added here, so
        // callers include their own.
        appendBe32(out, quint32(track.size()));
        out.append(track);
    }
    return out;
}

namespace {

// A Standard MIDI File of one track holding these bytes, its length as given.
QByteArray midiFile(const QByteArray& track, quint32 trackLength)
{
    QByteArray out("MThd");
    appendBe32(out, 6);
    out.append("\x00\x00\x00\x01\x01\xE0", 6);  // format 0, one track, 480 ticks a beat
    out.append("MTrk");
    appendBe32(out, trackLength);
    // The given length can differ from the bytes appended, which is how the broken tracks are
    // made.
    return out + track;
}

QByteArray midiFile(const QByteArray& track)
{
    return midiFile(track, quint32(track.size()));
}

// An APEv2 block (header or footer) of the given size, flags saying whether a header exists.
QByteArray apeBlock(quint32 size, bool header, bool isHeader)
{
    // 32 bytes in all: identifier, version 2000, size, item count 1, flags, and 8 reserved zero
    // bytes.
    QByteArray out("APETAGEX");
    appendLe32(out, 2000);
    appendLe32(out, size);
    appendLe32(out, 1);
    // Bit 31 says the tag has a header; bit 29 marks this block as that header.
    appendLe32(out, (header ? 0x80000000u : 0) | (isHeader ? 0x20000000u : 0));
    return out + QByteArray(8, '\0');
}

QByteArray mpegAudio()
{
    // Fifty silent frames: 50 × 384 = 19200 bytes, 1.2 s of audio.
    return mpegFrame().repeated(50);
}

}  // namespace

QList<BrokenFile> midiFilesGStreamerFailsOn()
{
    const QByteArray note("\x00\x90\x3C\x64", 4);
    const QByteArray end("\x00\xFF\x2F\x00", 4);
    QByteArray rmid("RIFF");
    // The RIFF and data sizes claim a 100-byte data chunk, while only the first 20 bytes of a
    // 26-byte MIDI file follow.
    appendLe32(rmid, 4 + 8 + 100);
    rmid.append("RMIDdata");
    appendLe32(rmid, 100);
    rmid += midiFile(end).left(20);
    return {
        {QStringLiteral("wrapping track length"), midiFile(note, 0xFFFFFFFF)},  // 26 bytes
        {QStringLiteral("track past the end"), midiFile(note + end, 100)},
        {QStringLiteral("event 0xF1"), midiFile(QByteArray("\x00\xF1\x00\x00", 4) + end)},
        {QStringLiteral("meta event past its track"), midiFile(QByteArray("\x00\xFF\x01\x40text", 8) + end)},
        {QStringLiteral("data byte first"), midiFile(QByteArray("\x00\x3C\x64", 3) + end)},
        {QStringLiteral("RMID data past the end"), rmid},
        {QStringLiteral("division 0"), midiSong(0, 0, {note + end})},
    };
}

QByteArray mpegAudioBehindId3v2Tags(int tags)
{
    // Version 2.3, no flags, no frames.
    return QByteArray("ID3\x03\x00\x00\x00\x00\x00\x00", 10).repeated(tags) + mpegAudio();
}

QList<BrokenFile> id3v2TagRunsGStreamerNests()
{
    return {{QStringLiteral("10000 ID3v2 tags in a row"), mpegAudioBehindId3v2Tags(10000)}};
}

QList<BrokenFile> apeTaggedFilesGStreamerAbortsOn()
{
    const QByteArray audio = mpegAudio();
    // A 128-byte block that starts with the ID3v1 marker and is zero otherwise.
    const QByteArray id3v1 = QByteArray("TAG") + QByteArray(125, '\0');
    return {
        {QStringLiteral("footer wrapping round"), audio + apeBlock(0xFFFFFFFF, false, false)},
        {QStringLiteral("footer near 4 GiB"), audio + apeBlock(0xFFFFFFE0, true, false)},
        {QStringLiteral("footer before ID3v1"), audio + apeBlock(0xFFFFFFF0, false, false) + id3v1},
        {QStringLiteral("footer larger than the file"), audio + apeBlock(quint32(audio.size() + 64), false, false)},
        {QStringLiteral("header at the start"), apeBlock(0xFFFFFFFF, true, true) + audio},
    };
}

QList<BrokenFile> apeTaggedFilesThatPlay()
{
    const QByteArray audio = mpegAudio();
    QByteArray item;
    // An APEv2 item: value length 4, flags 0, the key with its terminating zero, then the value.
    appendLe32(item, 4);
    appendLe32(item, 0);
    item.append("Title", 6).append("Song");
    // The size counts the items plus the 32-byte footer but not the header: 8+6+4 = 18, plus 32
    // gives 50.
    const auto size = quint32(item.size() + 32);
    return {
        {QStringLiteral("tag with header"), audio + apeBlock(size, true, true) + item + apeBlock(size, true, false)},
        {QStringLiteral("tag before ID3v1"),
         audio + item + apeBlock(size, false, false) + QByteArray("TAG") + QByteArray(125, '\0')},
    };
}

namespace {

constexpr char HangMagic[] = "TQ-HANG!";

// Never destroyed: the threads waiting at them may outlive the tests.
Gate& gate()
{
    static auto* g = new Gate;
    return *g;
}

void typeFindHanging(GstTypeFind* find, gpointer)
{
    // Peeks only the 8 magic bytes, not the terminating zero. Any other stream returns without
    // suggesting a type, so type finding moves on.
    const guint8* data = gst_type_find_peek(find, 0, sizeof HangMagic - 1);
    if (!data || std::memcmp(data, HangMagic, sizeof HangMagic - 1) != 0)
        return;
    // Holds the type-finding thread here while the gate is closed, at most until the gate's
    // deadline.
    gate().pass();
}

void registerHangingTypeFinder()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::ensureGstInitialized();
        // Ranked above primary, so it is tried ahead of the primary-rank type finders.
        gst_type_find_register(nullptr, "tonequill-test-hang", GST_RANK_PRIMARY + 1, &typeFindHanging, "hang",
                               nullptr, nullptr, nullptr);
    });
}

}  // namespace

QByteArray HangGate::hangingFileBytes()
{
    registerHangingTypeFinder();
    // Registers the finder first, so a file made now is already caught once it is played.
    return QByteArray(HangMagic) + QByteArray(4096, 'h');
}

void HangGate::close()
{
    registerHangingTypeFinder();
    // Registering here too means the finder exists whenever the gate has been closed.
    gate().close();
}

void HangGate::open()
{
    gate().open();
}

int HangGate::waiting()
{
    return gate().waiting();
}

namespace {

// Registers a subclass of the system's element `factory` that outranks it, with the class and
// instance set up by the given functions; nothing when that element is missing.
void registerSubclass(const char* factory, const char* typeName, GClassInitFunc classInit,
                      GInstanceInitFunc instanceInit)
{
    platform::ensureGstInitialized();
    GstElementFactory* found = gst_element_factory_find(factory);
    if (!found)
        return;
    // Loading the feature loads its plugin, so the element's GType is registered and can be
    // queried.
    auto* loaded = GST_ELEMENT_FACTORY(gst_plugin_feature_load(GST_PLUGIN_FEATURE(found)));
    gst_object_unref(found);
    if (!loaded)
        return;
    const GType parent = gst_element_factory_get_element_type(loaded);
    gst_object_unref(loaded);
    GTypeQuery query;
    g_type_query(parent, &query);
    GTypeInfo info{};
    // The subclass adds no fields, so the parent's class and instance sizes are used as they are.
    info.class_size = guint16(query.class_size);
    info.instance_size = guint16(query.instance_size);
    info.class_init = classInit;
    info.instance_init = instanceInit;
    const GType type = g_type_register_static(parent, typeName, &info, GTypeFlags(0));
    // The factory name is the type name in lower case, ranked above primary so it is picked over
    // the parent element.
    gst_element_register(nullptr, QByteArray(typeName).toLower().constData(), GST_RANK_PRIMARY + 1, type);
}

struct SynthesizerGates {
    Gate start;
    Gate sound;
    // PTS from which sound buffers are held; holdSlowSynthesizerSound compares against it.
    std::atomic<GstClockTime> soundFrom = 0;
};

SynthesizerGates& synthesizerGates()
{
    static auto* gates = new SynthesizerGates;
    return *gates;
}

GstStateChangeReturn (*synthesizerChangeState)(GstElement*, GstStateChange) = nullptr;

GstStateChangeReturn changeSlowSynthesizerState(GstElement* element, GstStateChange transition)
{
    // Where the synthesizer loads its sound font.
    if (transition == GST_STATE_CHANGE_NULL_TO_READY)
        synthesizerGates().start.pass();
    // Every transition goes on to the parent's change_state, whether it was held or not.
    return synthesizerChangeState(element, transition);
}

GstPadProbeReturn holdSlowSynthesizerSound(GstPad*, GstPadProbeInfo* info, gpointer)
{
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    // Only buffers timed at or after soundFrom wait; earlier ones flow through.
    if (buffer && GST_BUFFER_PTS_IS_VALID(buffer) && GST_BUFFER_PTS(buffer) >= synthesizerGates().soundFrom.load())
        synthesizerGates().sound.pass();
    return GST_PAD_PROBE_OK;
}

// A subclass of the system's synthesizer, found at run time.
void registerSlowSynthesizer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerSubclass(
            "fluiddec", "TonequillTestSlowSynthesizer",
            [](gpointer klass, gpointer) {
                auto* element = GST_ELEMENT_CLASS(klass);
                synthesizerChangeState = element->change_state;  // the parent's, copied in
                element->change_state = &changeSlowSynthesizerState;
            },
            [](GTypeInstance* instance, gpointer) {
                if (GstPad* src = gst_element_get_static_pad(GST_ELEMENT(instance), "src")) {
                    // One probe per instance on its src pad; it takes no user data and reads the
                    // shared gates.
                    gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_BUFFER, &holdSlowSynthesizerSound, nullptr, nullptr);
                    gst_object_unref(src);
                }
            });
    });
}

}  // namespace

void SlowSynthesizer::holdStart()
{
    registerSlowSynthesizer();
    synthesizerGates().start.close();
}

void SlowSynthesizer::holdSoundFrom(double seconds)
{
    registerSlowSynthesizer();
    // Stored before the gate closes, so a thread that passes right after the close compares
    // against the new time.
    synthesizerGates().soundFrom = GstClockTime(std::llround(seconds * GST_SECOND));
    synthesizerGates().sound.close();
}

void SlowSynthesizer::release()
{
    synthesizerGates().start.open();
    // Opens both gates, whichever of them was closed.
    synthesizerGates().sound.open();
}

int SlowSynthesizer::startsWaiting()
{
    return synthesizerGates().start.waiting();
}

int SlowSynthesizer::soundsWaiting()
{
    return synthesizerGates().sound.waiting();
}

namespace {

struct DiskGate {
    Gate gate;
    std::mutex mutex;
    QByteArray path;  // in the file system's encoding
    std::atomic<qint64> fromByte = 0;
    std::atomic<bool> failing = false;  // the held reads fail once let go
    std::atomic<int> alive = 0;
};

DiskGate& diskGate()
{
    static auto* gate = new DiskGate;
    return *gate;
}

GstFlowReturn (*fileSourceFill)(GstBaseSrc*, guint64, guint, GstBuffer*) = nullptr;
void (*fileSourceFinalize)(GObject*) = nullptr;

GstFlowReturn fillFromStuckDisk(GstBaseSrc* source, guint64 offset, guint size, GstBuffer* buffer)
{
    DiskGate& disk = diskGate();
    // Only reads whose end passes fromByte are checked. With fromByte 1000, a 4096-byte read at
    // offset 0 is held but a 500-byte one is not.
    if (qint64(offset + size) > disk.fromByte.load()) {
        gchar* location = nullptr;
        g_object_get(source, "location", &location, nullptr);
        bool held;
        {
            std::lock_guard lock(disk.mutex);
            // The path is compared under the mutex because holdReads can change it from the test
            // thread.
            held = location && disk.path == location;
        }
        g_free(location);
        if (held) {
            disk.gate.pass();
            // failing is read after the gate lets go, so a fail() that sets it before opening
            // makes every held read report an error.
            if (disk.failing.load()) {
                GST_ELEMENT_ERROR(source, RESOURCE, READ, ("The disk failed"), (nullptr));
                return GST_FLOW_ERROR;
            }
        }
    }
    // Reads that are not failed come from the file as the parent would read them.
    return fileSourceFill(source, offset, size, buffer);
}

// A subclass of the system's file source, found at run time; it takes the file: addresses.
void registerStuckDisk()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerSubclass(
            "filesrc", "TonequillTestStuckDiskSource",
            [](gpointer klass, gpointer) {
                auto* source = GST_BASE_SRC_CLASS(klass);
                fileSourceFill = source->fill;  // the parent's, copied in
                source->fill = &fillFromStuckDisk;
                auto* object = G_OBJECT_CLASS(klass);
                fileSourceFinalize = object->finalize;
                object->finalize = [](GObject* instance) {
                    // Counts down before chaining to the parent's finalize; the instance init
                    // counts up.
                    --diskGate().alive;
                    fileSourceFinalize(instance);
                };
            },
            [](GTypeInstance*, gpointer) { ++diskGate().alive; });
    });
}

}  // namespace

void StuckDisk::holdReads(const QString& path, qint64 fromByte)
{
    registerStuckDisk();
    DiskGate& disk = diskGate();
    {
        std::lock_guard lock(disk.mutex);
        disk.path = QFile::encodeName(path);
    }
    disk.fromByte = fromByte;
    // Each hold starts with held reads succeeding once they are let go.
    disk.failing = false;
    disk.gate.close();
}

void StuckDisk::release()
{
    diskGate().gate.open();
}

void StuckDisk::fail()
{
    diskGate().failing = true;
    // failing is set before the gate opens, so the released threads see it.
    diskGate().gate.open();
}

int StuckDisk::readsWaiting()
{
    return diskGate().gate.waiting();
}

int StuckDisk::sourcesAlive()
{
    return diskGate().alive.load();
}

namespace {

struct ReaderGate {
    Gate gate;
    std::mutex mutex;
    QByteArray path;  // in the file system's encoding
    int passes = 0;   // opens and reads of the path, held or not
};

ReaderGate& readerGate()
{
    static auto* gate = new ReaderGate;
    return *gate;
}

void passReaderGate(const char* path)
{
    ReaderGate& reader = readerGate();
    bool held;
    {
        std::lock_guard lock(reader.mutex);
        held = reader.path == path;
        // Counts every open or read of the held path, whether or not the gate is closed.
        reader.passes += held;
    }
    if (held)
        reader.gate.pass();
}

}  // namespace

void StuckReader::holdReads(const QString& path)
{
    ReaderGate& reader = readerGate();
    {
        std::lock_guard lock(reader.mutex);
        reader.path = QFile::encodeName(path);
    }
    reader.gate.close();
    // The path is set before the gate closes and the hook is installed, so the hook never compares
    // against an old path.
    platform::FileBlocks::setReadGate(&passReaderGate);
}

int StuckReader::passes()
{
    ReaderGate& reader = readerGate();
    std::lock_guard lock(reader.mutex);
    return reader.passes;
}

void StuckReader::release()
{
    readerGate().gate.open();
}

int StuckReader::readsWaiting()
{
    return readerGate().gate.waiting();
}

void Gate::close()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Held threads wait at most twice EngineHangMs from this close. After that, pass returns even
    // if the gate is still closed.
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * EngineHangMs);
}

void Gate::open()
{
    {
        std::lock_guard lock(mutex_);
        // closed_ is cleared under the lock and the notify comes after it, so a woken waiter
        // checks closed_ with the lock held.
        closed_ = false;
    }
    opened_.notify_all();
}

void Gate::pass()
{
    std::unique_lock lock(mutex_);
    ++waiting_;
    // The predicate guards against spurious wakeups; waiting_ counts the threads inside this wait.
    opened_.wait_until(lock, deadline_, [this] { return !closed_; });
    --waiting_;
}

int Gate::waiting()
{
    std::lock_guard lock(mutex_);
    return waiting_;
}

bool encodeMp3(const QString& path, double seconds, bool xingHeader, Mp3Bitrate bitrate, int sampleRate)
{
    const bool constant = bitrate == Mp3Bitrate::Constant;
    // Buffers of 10 ms, so the sound lasts exactly the seconds asked.
    const QByteArray line = QStringLiteral("audiotestsrc wave=%1 num-buffers=%2 samplesperbuffer=%5 ! "
                                           "audio/x-raw,rate=%6,channels=2 ! lamemp3enc %3 ! %4 filesink name=out")
                                .arg(constant ? QStringLiteral("sine") : QStringLiteral("ticks"))
                                .arg(rt::roundToInt(seconds * 100))
                                .arg(constant ? QStringLiteral("target=bitrate bitrate=128 cbr=true")
                                              : QStringLiteral("target=quality quality=2"))
                                .arg(xingHeader ? QStringLiteral("xingmux !") : QString())
                                .arg(sampleRate / 100)
                                .arg(sampleRate)
                                .toLatin1();
    return runToFile(line.constData(), path);
}

bool encodeAvi(const QString& path, double seconds, QSize size)
{
    // 25 frames a second, so 2 s gives 50 JPEG frames in the AVI.
    const QByteArray line = QStringLiteral("videotestsrc num-buffers=%1 ! "
                                           "video/x-raw,width=%2,height=%3,framerate=25/1 ! "
                                           "jpegenc ! avimux ! filesink name=out")
                                .arg(rt::roundToInt(seconds * 25))
                                .arg(size.width())
                                .arg(size.height())
                                .toLatin1();
    return runToFile(line.constData(), path);
}

void warmGStreamer()
{
    // Pays GStreamer's start-up cost before whatever the caller does next.
    platform::ensureGstInitialized();
}

void useFakeAudioSinkUnlessSet()
{
    // Set only when the variable is unset or empty, so a value from the environment wins.
    if (qEnvironmentVariableIsEmpty("TONEQUILL_AUDIO_SINK"))
        qputenv("TONEQUILL_AUDIO_SINK", "fakesink");
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the timeout, so one that already holds returns true even
    // with a timeout of 0. Otherwise it polls every 2 ms while processing events.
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
    // A condition that never holds turns waitUntil into running the event loop for ms
    // milliseconds.
    waitUntil([] { return false; }, ms);
}

}  // namespace testing_support
