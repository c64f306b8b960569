#pragma once
// The mini browser's page view on Qt WebEngine. Built apart from the core library, so only the
// program and the tests that open real pages link the engine.

#include "platform/WebPane.h"

#include <QString>
#include <memory>

namespace platform {

// Why the engine cannot start in this process (empty when it can): it runs only with its
// sandbox, which refuses to run as root.
QString webEngineUnavailableReason();

// The real pane; null when the engine cannot start here.
std::unique_ptr<WebPane> makeWebEnginePane();

}  // namespace platform
