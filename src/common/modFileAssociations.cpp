/*
 * Builds one desktop association record for each of the program's file types from a fixed table,
 * and hands records and refresh requests to the associations service when one is installed.
 */
#include "common/modFileAssociations.h"

#include "app/Services.h"
#include "common/modCodingPlatform.h"

namespace modFileAssociations {

namespace {

struct TypeRow {
    const char* extension;
    const char* description;
    const char* contentType;
};

// Indexed by the value of FileType, so the rows must stay in the enum's order: MP3, MP2, MP1, PLF.
constexpr TypeRow Rows[] = {
    {"mp3", "Tonequill MP3 File", "audio/mp3"},
    {"mp2", "Tonequill MP2 File", "audio/mp2"},
    {"mp1", "Tonequill MP1 File", "audio/mp1"},
    {"plf", "Tonequill Playlist File", "audio/plf"},
};

}  // namespace

platform::FileAssociation Tonequill_File_Association(FileType type)
{
    const TypeRow& row = Rows[static_cast<int>(type)];
    const QString exe = modCodingPlatform::Get_Program_Exe_Path();
    const QString quote = QStringLiteral("\"");
    platform::FileAssociation association;
    // Both the executable and the %1 placeholder are quoted, so a path holding spaces stays one
    // argument.
    association.verbs = {{QStringLiteral("Open"), quote + exe + quote + u' ' + quote + QStringLiteral("%1") + quote}};
    association.extension = QString::fromLatin1(row.extension);
    association.fileType = QStringLiteral("Tonequill");
    association.description = QString::fromLatin1(row.description);
    association.contentType = QString::fromLatin1(row.contentType);
    association.iconPath = exe;
    association.iconIndex = 0;
    return association;
}

bool Create_File_Association(const platform::FileAssociation& association)
{
    platform::Associations* associations = app::services().associations.get();
    // With no service installed this returns true, so callers see no failure.
    return !associations || associations->create(association);
}

void Refresh_File_Associations()
{
    if (platform::Associations* associations = app::services().associations.get())
        associations->refresh();
}

}  // namespace modFileAssociations
