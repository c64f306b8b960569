/*
 * Picks where the media code comes from and hands out its three entry points. useMediaModule or
 * useLinkedMedia replaces the choice as a whole in an atomic shared pointer. media() reads it on
 * every call: linked code is returned as is, and a module is loaded through loadModule, which
 * loads each folder list and file once and returns the same entry points afterwards. The factories
 * below go through media(), and fall back to null or 0 when it gives nothing.
 */
#include "platform/MediaModule.h"

#include "platform/DeferredMediaControl.h"
#include "platform/ModuleLoader.h"

#include <atomic>

namespace platform {

namespace {

// Where the media code comes from: code linked in, or the module from these folders (the
// program's when none are given).
struct MediaSource {
    std::optional<MediaEntryPoints> linked;
    std::optional<QStringList> folders;
};

// Chosen before anything plays; read by every use, which may come from any thread that measures
// a duration.
std::atomic<std::shared_ptr<const MediaSource>>& mediaSource()
{
    // The default names neither linked code nor folders, so media() looks in moduleFolders().
    static std::atomic<std::shared_ptr<const MediaSource>> source{std::make_shared<const MediaSource>()};
    return source;
}

}  // namespace

std::optional<MediaEntryPoints> loadMediaModule(const QStringList& folders)
{
    // The entry point names are listed in the order read below: entry[0], entry[1] and entry[2]
    // depend on it.
    static const ModuleFile module{
        TONEQUILL_MEDIA_MODULE,
        "media",
        {MakeMediaControlName, MakeCdAudioOutputName, DurationSecondsName},
        QStringLiteral("Songs, videos and audio CDs cannot be played, and play times cannot be measured."),
        {}};
    const std::vector<QFunctionPointer>& entry = loadModule(folders, module);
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
    mediaSource().store(std::make_shared<const MediaSource>(MediaSource{std::nullopt, folders}));
}

void useLinkedMedia(const MediaEntryPoints& linked)
{
    mediaSource().store(std::make_shared<const MediaSource>(MediaSource{linked, std::nullopt}));
}

std::optional<MediaEntryPoints> media()
{
    // Holding the shared pointer keeps this choice alive even if another thread stores a new one
    // meanwhile.
    const std::shared_ptr<const MediaSource> source = mediaSource().load();
    if (source->linked)
        return source->linked;
    return loadMediaModule(source->folders.value_or(moduleFolders()));
}

std::unique_ptr<MediaControl> makeMediaControl()
{
    // The lambda calls media() only when it is run, so making the control alone loads no module.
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
