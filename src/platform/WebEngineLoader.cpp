// Loads the web engine module (WebEnginePane.cpp) when the first page view is made.

#include "platform/WebEnginePane.h"

#include "platform/ModuleLoader.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <unistd.h>

QT_BEGIN_NAMESPACE
// Sets the context every OpenGL context of the program shares with. Qt's own modules call it;
// it has no public header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace platform {

namespace {

QOpenGLContext* shareContext = nullptr;

void deleteShareContext()
{
    if (QOpenGLContext::globalShareContext() == shareContext)
        qt_gl_set_global_share_context(nullptr);
    delete shareContext;
    shareContext = nullptr;
}

// The engine draws through an OpenGL context shared with the windows. Linked into the program,
// the engine has Qt make it with the application object; here it is made just before the engine's
// library loads (which checks for it). Clean-ups run last registered first, so it is deleted after
// the engine stops. A context that cannot be made still tells the engine to draw without OpenGL.
void shareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    shareContext = new QOpenGLContext;
    shareContext->setFormat(QSurfaceFormat::defaultFormat());
    shareContext->create();
    qt_gl_set_global_share_context(shareContext);
    qAddPostRoutine(deleteShareContext);
}

WebEnginePaneMaker loadPaneMaker(const QStringList& folders)
{
    // A module is never unloaded: the engine cannot stop and start again in one process.
    // The browser window says itself that it cannot show pages.
    const std::vector<QFunctionPointer>& entry = platform::loadModule(
        folders, {TONEQUILL_WEBENGINE_MODULE, "web engine", {WebEnginePaneMakerName}, {}, shareOpenGLContexts});
    return entry.empty() ? nullptr : reinterpret_cast<WebEnginePaneMaker>(entry.front());
}

}  // namespace

QString webEngineUnavailableReason()
{
    if (::geteuid() == 0 && qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 1)
        return QStringLiteral("The web page view cannot run with administrator rights.");
    return {};
}

std::unique_ptr<WebPane> makeWebEnginePane(const QStringList& folders)
{
    if (!webEngineUnavailableReason().isEmpty())
        return nullptr;
    const WebEnginePaneMaker maker = loadPaneMaker(folders);
    return maker ? std::unique_ptr<WebPane>(maker()) : nullptr;
}

}  // namespace platform
