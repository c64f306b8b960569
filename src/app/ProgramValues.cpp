/*
 * Keeps one shared ProgramValues in a function-local static; resetProgram restores its defaults
 * and also resets the video player's state.
 */
#include "app/ProgramValues.h"

#include "app/VideoPlayerState.h"

namespace app {

namespace {
ProgramValues& holder()
{
    static ProgramValues v;
    return v;
}
}  // namespace

ProgramValues& program()
{
    return holder();
}

void resetProgram()
{
    holder() = ProgramValues{};
    resetVideoPlayer();
}

}  // namespace app
