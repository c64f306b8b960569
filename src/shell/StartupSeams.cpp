/*
 * Fills in the start-up's seams. The association calls pass straight through to
 * modFileAssociations, and the Show_ calls go through window_openers and report whether a window
 * came back. The update check runs synchronously behind the splash: it reads its switch from the
 * settings, runs an UpdateCheck in a local event loop until finished(), and writes the values it
 * read into the splash's labels. When the build found is higher, it shows FrmUpdatesFound modally
 * with the same three values.
 */
#include "shell/StartupSeams.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "common/modFileAssociations.h"
#include "runtime/Conversions.h"
#include "shell/FrmSettingsLoader.h"
#include "shell/FrmTQSA.h"
#include "shell/FrmUpdatesFound.h"
#include "shell/UpdateCheck.h"
#include "shell/WindowOpeners.h"

#include <QEventLoop>
#include <QLabel>

namespace startup_seams {

namespace {
// Connect timeout of the start-up check, in milliseconds, handed to UpdateCheck.
constexpr int ConnectTimeoutAtStartUpMs = 3000;
}

void Create_Association_Keeper()
{
    // The keeper is created with no parent, and its pointer is not kept here.
    new FrmTQSA();
}

void Create_File_Association(const platform::FileAssociation& association)
{
    modFileAssociations::Create_File_Association(association);
}

void Refresh_File_Associations()
{
    modFileAssociations::Refresh_File_Associations();
}

void CheckForUpdatesOnStartUp()
{
    // Without the splash registered there are no labels to fill, so the check is skipped.
    auto* splash = app::windows().get<FrmSettingsLoader>(QStringLiteral("FrmSettingsLoader"));
    // Off unless the setting holds a number other than 0.
    const std::optional<double> on =
        rt::leadingNumber(app::settings().get(keys::Settings, keys::CheckForUpdatesOnProgramLoad, QStringLiteral("1")));
    if (!splash || !on || *on == 0 || UpdateCheck::server().isEmpty())
        return;

    // The start-up waits for the check, behind the splash; every wait is bounded.
    UpdateCheck check(ConnectTimeoutAtStartUpMs);
    // A local loop holds the start-up here while the check's answers arrive through the event
    // loop; finished() quits it.
    QEventLoop wait;
    QObject::connect(&check, &UpdateCheck::finished, &wait, &QEventLoop::quit);
    check.start();
    wait.exec();
    // When no description was fetched, nothing is shown and the start-up goes on silently.
    if (!check.connected())
        return;
    UpdateCheck::showDescription(check.description(), *splash->Label11, *splash->Label12, *splash->Label13);
    // The splash's Label6 is compared, as the own build, against Label12, the build just read. For
    // example "120" against "121" goes on to the offer.
    if (!UpdateCheck::isNewer(splash->Label6->text(), splash->Label12->text()))
        return;
    // The offer takes its three values from the splash labels just filled. Show_Form_Modal returns
    // when the offer closes.
    FrmUpdatesFound found;
    found.Label5->setText(splash->Label11->text());
    found.Label6->setText(splash->Label12->text());
    found.Label7->setText(splash->Label13->text());
    modCodingPlatform::Show_Form_Modal(found);
}

bool Show_Mood_Window()
{
    // True only when the opener returns a window.
    return window_openers::open(QStringLiteral("FrmVibrasort")) != nullptr;
}

bool Show_Video_Window()
{
    return window_openers::open(QStringLiteral("FrmVideoPlayer")) != nullptr;
}

bool Show_Media_Library()
{
    return window_openers::open(QStringLiteral("FrmMediaLibrary")) != nullptr;
}

}  // namespace startup_seams
