#include "shell/StartupSeams.h"

#include "app/Services.h"
#include "shell/WindowOpeners.h"

namespace startup_seams {

void Create_Association_Keeper() {}

void Create_File_Association(const platform::FileAssociation& association)
{
    if (platform::Associations* associations = app::services().associations.get())
        associations->create(association);
}

void Refresh_File_Associations()
{
    if (platform::Associations* associations = app::services().associations.get())
        associations->refresh();
}

void CheckForUpdatesOnStartUp() {}

bool Show_Mood_Window()
{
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
