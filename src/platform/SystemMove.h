#pragma once
// The window manager's own move of a window, for windows without a title bar.

class QWindow;

namespace platform {

// Asks the window manager to move the window with the pointer until the left button is
// released; false when it offers no such move.
bool startSystemMove(QWindow& window);

// Ends a window manager's move although the button is up. Some window managers take the move
// over only after the release has already reached the program; they would then keep the window
// on the pointer until the next click. Nothing happens where no such move runs.
void cancelSystemMove(QWindow& window);

}  // namespace platform
