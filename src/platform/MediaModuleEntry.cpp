// The media module's entry points (libtonequill_media.so), and the same code handed over directly
// where it is linked in (tests, benchmarks). MediaModule.cpp loads the module.

#include "platform/DurationProbe.h"
#include "platform/GstCdAudioOutput.h"
#include "platform/GstMediaControl.h"
#include "platform/MediaModule.h"

extern "C" {

Q_DECL_EXPORT platform::MediaControl* tonequill_make_media_control()
{
    return new platform::GstMediaControl;
}

Q_DECL_EXPORT platform::CdAudioOutput* tonequill_make_cd_audio_output()
{
    return new platform::GstCdAudioOutput;
}

Q_DECL_EXPORT double tonequill_duration_seconds(platform::FileBlocks& file, const QString& path)
{
    return platform::DurationProbe::seconds(file, path);
}

}  // extern "C"

namespace platform {

const MediaEntryPoints& linkedMediaEntryPoints()
{
    static const MediaEntryPoints linked{tonequill_make_media_control, tonequill_make_cd_audio_output,
                                         tonequill_duration_seconds};
    return linked;
}

}  // namespace platform
