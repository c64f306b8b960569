/*
 * Runs the exit. The constructor registers the form, does the load work at once and starts a
 * single-shot timer. When the timer fires, the exiting flag is set, the settings are synced and
 * the program ends through a hook that tests can replace.
 */
#include "shell/FrmExit.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/modDocking.h"
#include "runtime/Conversions.h"
#include "shell/FrmMainWindow.h"
#include "app/SettingsKeys.h"
#include "shell/StartupSeams.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// One hook for the whole program, held in a function-local static; an empty function means the
// default quit is used.
std::function<void()>& programEnd()
{
    static std::function<void()> end;
    return end;
}

}  // namespace

FrmExit::FrmExit(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FrmExit"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(EndDelayMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmExit::Timer1_Timer);
    app::windows().add(objectName(), this);
    Form_Load();
    Timer1->start();
}

FrmExit::~FrmExit() = default;

void FrmExit::Form_Load()
{
    auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    if (main)
        main->DeleteSystemTrayIcon();
    const QString docking = app::settings().get(keys::Settings, keys::AllowDockingWithMainWindows, QStringLiteral("1"));
    if (main && rt::toInt(docking, 1) != 0)
        modDocking::UndockWindow(*main);
    startup_seams::Refresh_File_Associations();
}

void FrmExit::Timer1_Timer()
{
    // Guards against a second run from the timer or from a direct call; stopping the timer keeps a
    // direct call from being followed by the timer's own.
    if (ended_)
        return;
    ended_ = true;
    Timer1->stop();
    app::program().IsExiting = true;
    // Everything the exit stored goes to disk in one atomic write.
    app::settings().sync();
    endProgram();
}

void FrmExit::setProgramEnd(std::function<void()> end)
{
    programEnd() = std::move(end);
}

void FrmExit::endProgram()
{
    if (programEnd()) {
        programEnd()();
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
