/*
 * Keeps the one video window record in a function-local static created on first use. To report
 * which file is loaded, it asks the window registry for the open video window and reads that
 * window's player control.
 */
#include "app/VideoPlayerState.h"

#include "app/WindowRegistry.h"
#include "platform/MediaControl.h"

namespace app {

namespace {
VideoPlayerState& holder()
{
    static VideoPlayerState state;
    return state;
}
}  // namespace

VideoPlayerState& videoPlayer()
{
    return holder();
}

void resetVideoPlayer()
{
    // Assigning a fresh value resets every field at once. References returned earlier by
    // videoPlayer() stay valid.
    holder() = VideoPlayerState{};
}

QString videoPlayerFile()
{
    QWidget* window = windows().window(QStringLiteral("FrmVideoPlayer"));
    if (!window)
        return {};
    // The window's own control is its child of that name.
    auto* control = window->findChild<platform::MediaControl*>(QStringLiteral("App_Player1"),
                                                                Qt::FindDirectChildrenOnly);
    return control ? control->fileName() : QString();
}

}  // namespace app
