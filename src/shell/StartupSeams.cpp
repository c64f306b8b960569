#include "shell/StartupSeams.h"

#include "common/modFileAssociations.h"
#include "shell/FrmTQSA.h"

namespace startup_seams {

void Create_Association_Keeper()
{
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

void CheckForUpdatesOnStartUp() {}

bool Show_Mood_Window()
{
    return false;
}

bool Show_Video_Window()
{
    return false;
}

bool Show_Media_Library()
{
    return false;
}

}  // namespace startup_seams
