#pragma once
// The audio sink every player sends its sound to, chosen by one setting.

#include <QString>

typedef struct _GstElement GstElement;

namespace platform {

// The sink element a setting names ("auto", "pulse", "alsa", "fake" or the element's name);
// autoaudiosink for anything else.
QString audioSinkElement(const QString& setting);

// A new sink as the setting names it, TONEQUILL_AUDIO_SINK when the setting is empty;
// autoaudiosink when that element is missing. A fake sink keeps to the clock only in real time.
// Null when not even autoaudiosink can be made.
GstElement* makeAudioSink(const QString& setting, bool realTime);

// A filter for decoded sound that joins the decoders' small frames into larger buffers, so the
// threads down to the sound server wake less often; null when the element is missing.
GstElement* makeAudioGatherer();

}  // namespace platform
