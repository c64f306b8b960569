#include "platform/MediaModule.h"

#include "platform/DeferredMediaControl.h"
#include "platform/ModuleLoader.h"

#include <mutex>

namespace platform {

namespace {

// Chosen before anything plays; the module is loaded by the first use, which may come from any
// thread that measures a duration.
struct MediaCode {
    std::mutex mutex;
    std::optional<QStringList> folders;  // moduleFolders() when not chosen
    bool tried = false;
    std::optional<MediaEntryPoints> entryPoints;
};

MediaCode& mediaCode()
{
    static MediaCode code;
    return code;
}

void use(const std::optional<QStringList>& folders, bool tried, const std::optional<MediaEntryPoints>& entryPoints)
{
    MediaCode& code = mediaCode();
    const std::lock_guard lock(code.mutex);
    code.folders = folders;
    code.tried = tried;
    code.entryPoints = entryPoints;
}

}  // namespace

std::optional<MediaEntryPoints> loadMediaModule(const QStringList& folders)
{
    const std::vector<QFunctionPointer> entry = loadModule(
        folders, TONEQUILL_MEDIA_MODULE, "media", {MakeMediaControlName, MakeCdAudioOutputName, DurationSecondsName});
    if (entry.empty())
        return std::nullopt;
    MediaEntryPoints points;
    points.makeMediaControl = reinterpret_cast<decltype(points.makeMediaControl)>(entry[0]);
    points.makeCdAudioOutput = reinterpret_cast<decltype(points.makeCdAudioOutput)>(entry[1]);
    points.durationSeconds = reinterpret_cast<decltype(points.durationSeconds)>(entry[2]);
    return points;
}

void useMediaModule(const QStringList& folders)
{
    use(folders, false, std::nullopt);
}

void useLinkedMedia(const MediaEntryPoints& linked)
{
    use(std::nullopt, true, linked);
}

std::optional<MediaEntryPoints> media()
{
    MediaCode& code = mediaCode();
    const std::lock_guard lock(code.mutex);
    if (!code.tried) {
        code.tried = true;
        code.entryPoints = loadMediaModule(code.folders.value_or(moduleFolders()));
    }
    return code.entryPoints;
}

std::unique_ptr<MediaControl> makeMediaControl()
{
    return std::make_unique<DeferredMediaControl>([]() -> std::unique_ptr<MediaControl> {
        const std::optional<MediaEntryPoints> code = media();
        return code ? std::unique_ptr<MediaControl>(code->makeMediaControl()) : nullptr;
    });
}

std::unique_ptr<CdAudioOutput> makeCdAudioOutput()
{
    const std::optional<MediaEntryPoints> code = media();
    return code ? std::unique_ptr<CdAudioOutput>(code->makeCdAudioOutput()) : nullptr;
}

double durationSeconds(FileBlocks& file, const QString& path)
{
    const std::optional<MediaEntryPoints> code = media();
    return code ? code->durationSeconds(file, path) : 0;
}

}  // namespace platform
