// Loads the web engine module (WebEnginePane.cpp) when the first page view is made.

#include "platform/WebEnginePane.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <dlfcn.h>
#include <unistd.h>

namespace platform {

namespace {

QOpenGLContext* shareContext = nullptr;
ShareContextSetter sharedThrough = nullptr;

void deleteShareContext()
{
    if (QOpenGLContext::globalShareContext() == shareContext)
        sharedThrough(nullptr);
    delete shareContext;
    shareContext = nullptr;
}

// The engine draws through an OpenGL context shared with the windows. Linked into the program,
// the engine has Qt make it with the application object; here it is made just before the engine's
// library loads (which checks for it). Clean-ups run last registered first, so it is deleted after
// the engine stops. A context that cannot be made still tells the engine to draw without OpenGL.
void shareOpenGLContexts(ShareContextSetter set)
{
    if (QOpenGLContext::globalShareContext())
        return;
    shareContext = new QOpenGLContext;
    shareContext->setFormat(QSurfaceFormat::defaultFormat());
    shareContext->create();
    sharedThrough = set;
    sharedThrough(shareContext);
    qAddPostRoutine(deleteShareContext);
}

WebEnginePaneMaker loadPaneMaker(const QStringList& folders, ShareContextSetter set)
{
    if (!set) {
        qWarning("The web engine cannot start: this Qt does not let a program set the context OpenGL "
                 "contexts share.");
        return nullptr;
    }
    // The browser window says itself that it cannot show pages. A module is never unloaded: the
    // engine cannot stop and start again in one process.
    const std::vector<QFunctionPointer>& entry = platform::loadModule(
        folders,
        {TONEQUILL_WEBENGINE_MODULE, "web engine", {WebEnginePaneMakerName}, {}, [set] { shareOpenGLContexts(set); }});
    return entry.empty() ? nullptr : reinterpret_cast<WebEnginePaneMaker>(entry.front());
}

}  // namespace

ShareContextSetter qtShareContextSetter()
{
    // Looked up, not linked: a Qt without it must cost the browser only, not the program's start.
    // It has no public header, so it goes by its C++ name, void (QOpenGLContext*).
    return reinterpret_cast<ShareContextSetter>(
        ::dlsym(RTLD_DEFAULT, "_Z30qt_gl_set_global_share_contextP14QOpenGLContext"));
}

QString webEngineUnavailableReason()
{
    if (::geteuid() == 0 && qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 1)
        return QStringLiteral("The web page view cannot run with administrator rights.");
    return {};
}

std::unique_ptr<WebPane> makeWebEnginePane(const QStringList& folders, ShareContextSetter setShareContext)
{
    if (!webEngineUnavailableReason().isEmpty())
        return nullptr;
    const WebEnginePaneMaker maker = loadPaneMaker(folders, setShareContext);
    return maker ? std::unique_ptr<WebPane>(maker()) : nullptr;
}

}  // namespace platform
