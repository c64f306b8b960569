#pragma once
// GStreamer is set up once per process, by whichever media class needs it first.

namespace platform {

// Initialises GStreamer on first use; false when it cannot be (no playback then).
bool ensureGstInitialized();

}  // namespace platform
