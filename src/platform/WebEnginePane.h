#pragma once
// The mini browser's page view on Qt WebEngine. The engine lives in a module of its own, loaded
// when the first page view is made: linked into the program, it would start (with an OpenGL
// context, the GL driver and its threads) at every start of the player.

#include "platform/ModuleLoader.h"
#include "platform/WebPane.h"

#include <QString>
#include <QStringList>
#include <memory>

class QOpenGLContext;

namespace platform {

// Why the engine cannot start in this process (empty when it can): it runs only with its
// sandbox, which refuses to run as root.
QString webEngineUnavailableReason();

// Sets the context every OpenGL context of the program shares with, which the engine needs before
// its library loads. Qt's own modules call Qt's; it has no public header.
using ShareContextSetter = void (*)(QOpenGLContext*);
// Qt's, from the Qt this process runs on; null when that Qt lacks it.
ShareContextSetter qtShareContextSetter();

// The real pane, from the module in the first of the folders that holds it; null when the engine
// cannot start here (or has no way to share its context) or no module is found or loads. A module
// stays loaded once loaded.
std::unique_ptr<WebPane> makeWebEnginePane(const QStringList& folders = moduleFolders(),
                                           ShareContextSetter setShareContext = qtShareContextSetter());

// The module's one entry point: a new pane, owned by the caller.
using WebEnginePaneMaker = WebPane* (*)();
inline constexpr char WebEnginePaneMakerName[] = "tonequill_make_web_engine_pane";

}  // namespace platform
