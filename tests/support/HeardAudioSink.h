#pragma once
// Audio sinks for the tests that note how loud what reaches them is, and how loud it is heard:
// the loudest sample against the full scale, times the sink's stream volume when it has one.
// One kind has a stream volume of its own, as pulsesink does; another has none. The third is a
// sound device: like the sound server's sink it opens its stream when the format comes and keeps
// time from then, places each sample by that time and plays in real time, silence where nothing
// was placed. While a HeardAudioSink lives, autoaudiosink picks its kind over the system's sinks.

#include <QString>
#include <optional>

typedef struct _GstElement GstElement;

namespace testing_support {

class HeardAudioSink {
public:
    enum Kind { Plain, WithStreamVolume, Device };

    explicit HeardAudioSink(Kind kind);
    ~HeardAudioSink();
    HeardAudioSink(const HeardAudioSink&) = delete;
    HeardAudioSink& operator=(const HeardAudioSink&) = delete;

    // A new sink of the kind (floating), for a pipeline made by the test.
    static GstElement* make(Kind kind);

    // What was played since the reset: how many buffers, the loudest that arrived, the loudest
    // heard and how loud the last buffer was heard; and the second of its clip that the first
    // buffer played by a sink made since the reset begins at (a clip started afresh, not one
    // that plays on until it is let go of).
    struct Heard {
        int buffers = 0;
        double loudestArrived = 0;
        double loudestHeard = 0;
        double lastHeard = 0;
        std::optional<double> firstAt;
        double firstTimestamp = -1;  // of the first buffer that came, in seconds
        // A device: the seconds of silence it played before the first sound, and whether any came.
        double silenceBeforeSound = 0;
        bool sounded = false;
    };
    static Heard heard();
    // Forgets what was played so far.
    static void reset();
    // How many sinks of either kind exist.
    static int alive();
};

}  // namespace testing_support
