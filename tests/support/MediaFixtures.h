#pragma once
// Media files made at run time for the tests of the playback engine, and a way to wait for the
// engine. Nothing here needs a test framework.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

typedef struct _GstElement GstElement;

namespace testing_support {

// PCM files of exactly round(seconds * sampleRate) samples of a 440 Hz tone, 16 bits, mono, whose
// peaks reach ToneLevel of the full scale.
constexpr int TonePeak = 8000;
constexpr double ToneLevel = TonePeak / 32768.0;
bool writeWavFile(const QString& path, double seconds, int sampleRate = 8000);
bool writeAuFile(const QString& path, double seconds, int sampleRate = 8000);

// A Standard MIDI File holding one piano note for the given seconds (120 beats a minute).
bool writeMidiFile(const QString& path, double seconds);
// Pieces of Standard MIDI Files: an event's bytes as given (so running status is the caller's)
// after its delta time, a tempo change, an end of track, and a file of the header's format and
// division holding one track chunk of events each.
QByteArray midiEvent(quint32 delta, const QByteArray& bytes);
QByteArray midiTempo(quint32 delta, quint32 microsPerBeat);
QByteArray midiEndOfTrack(quint32 delta);
QByteArray midiSong(quint16 format, quint16 division, const QList<QByteArray>& tracks);

// Encoded by GStreamer: a stereo MP3, 44.1 kHz unless told, with or without a Xing header in
// front. Constant: a tone at 128 kbit/s. Variable: a tick each second, so a few large frames
// start the file and small ones follow until the next tick.
enum class Mp3Bitrate { Constant, Variable };
bool encodeMp3(const QString& path, double seconds, bool xingHeader, Mp3Bitrate bitrate = Mp3Bitrate::Constant,
               int sampleRate = 44100);
// Motion JPEG in AVI: test pictures of the given size at 25 frames a second.
bool encodeAvi(const QString& path, double seconds, QSize size);

// Files made to break GStreamer 1.22, named for messages.
struct BrokenFile {
    QString name;
    QByteArray bytes;
};
// Standard MIDI Files with a chunk that runs past the end of the file, a track its parser
// cannot step through or a division it cannot time by: it spins for ever on some (a 26-byte file
// whose track length wraps round, an event 0xF1), reads past its buffer on others, and on a
// division of 0 divides by it and plays silence for ever.
QList<BrokenFile> midiFilesGStreamerFailsOn();
// MPEG audio (50 frames) behind a run of empty ID3v2 tags. GStreamer takes the tags off with a
// demuxer and a thread for each, nested in those before, and holds them all while it looks at
// the file: a few tags play; for a file of thousands it takes hundreds of megabytes.
QByteArray mpegAudioBehindId3v2Tags(int tags);
QList<BrokenFile> id3v2TagRunsGStreamerNests();
// MP3 files whose APE tag claims more bytes than the file holds, at the end, before an ID3v1
// tag and at the start: GStreamer's tag demuxer aborts the process on them.
QList<BrokenFile> apeTaggedFilesGStreamerAbortsOn();
// The same tags with sizes that fit, which must play.
QList<BrokenFile> apeTaggedFilesThatPlay();

// How long a test waits on the engine before it calls it hung: ten times and more what the clips
// of these tests (3 s at most) need, so a loaded machine never reaches it.
constexpr int EngineHangMs = 30000;

// Closed, it keeps the threads that pass it waiting, for twice EngineHangMs at most: longer than
// a test waits on what it holds, yet a test that waits for those threads fails rather than hangs.
class Gate {
public:
    void close();
    void open();
    void pass();
    int waiting();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool closed_ = false;
    std::chrono::steady_clock::time_point deadline_;
    int waiting_ = 0;
};

// A kind of file GStreamer hangs on for as long as a test wants: while the gate is closed,
// typefinding a file that begins with hangingFileBytes() waits for it to open (twice
// EngineHangMs at most). The typefinder is registered by the first call of any of these.
class HangGate {
public:
    static QByteArray hangingFileBytes();
    static void close();
    static void open();
    // How many type finders wait at the gate.
    static int waiting();
};

// The system's MIDI synthesizer with two gates, put ahead of it by the first hold: while held,
// a synthesizer that starts waits where it loads its sound font, as one reading the font from a
// slow disk does, and its sound from the given second on waits, as a song that stops moving.
// Either opens by itself after twice EngineHangMs, so a test waiting on what it holds fails
// rather than hangs.
class SlowSynthesizer {
public:
    static void holdStart();
    static void holdSoundFrom(double seconds);
    static void release();
    // How many synthesizers wait to start, and how many wait to go on sounding.
    static int startsWaiting();
    static int soundsWaiting();
};

// The system's file source with a gate, put ahead of it by the first hold: while held, reads of
// one file from the given byte on wait, as reads from a disk or share that stopped answering do.
// The gate opens by itself after twice EngineHangMs.
class StuckDisk {
public:
    static void holdReads(const QString& path, qint64 fromByte);
    static void release();
    // Lets the held reads go with a read error, as a disk that answers again but fails them, and
    // fails the file's later reads too until the next hold.
    static void fail();
    // How many reads wait at the gate, and how many file sources (of any file) are alive.
    static int readsWaiting();
    static int sourcesAlive();
};

// The program's own reader of media files (FileBlocks: the checks and play times) with a gate:
// while held, opening and reading one file wait, as on a disk that stopped answering. The gate
// opens by itself after twice EngineHangMs.
class StuckReader {
public:
    static void holdReads(const QString& path);
    static void release();
    // How many opens or reads wait at the gate.
    static int readsWaiting();
    // Opens and reads of the path so far, through the program's own reader (held or not).
    static int passes();
};

// Loads GStreamer's registry, so a time bound that follows does not count building it (seconds
// on a fresh machine).
void warmGStreamer();

// Plays a pipeline to its end and frees it; false on an error or when it does not end within
// 30 s.
bool runToEnd(GstElement* pipeline);

// The tests drive the real engine into a fake sink unless told otherwise.
void useFakeAudioSinkUnlessSet();

// Runs Qt's events until the condition holds or the time is up; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);
// Runs Qt's events for this long.
void processEventsFor(int ms);

}  // namespace testing_support
