#pragma once
// The program's file types and the writer that registers them with the desktop. Start-up and the
// association keeper register the same records; only the order and the choice of types differ.

#include "platform/Associations.h"

#include <array>

namespace modFileAssociations {

enum class FileType { MP3, MP2, MP1, PLF };
inline constexpr std::array<FileType, 4> AllFileTypes = {FileType::MP3, FileType::MP2, FileType::MP1, FileType::PLF};

// The record of one type: opened with this executable, described and typed as the program's own.
platform::FileAssociation Tonequill_File_Association(FileType type);

// Writes one type through the installed associations service; nothing while none is installed.
// Returns false when a write failed.
bool Create_File_Association(const platform::FileAssociation& association);
// Tells the desktop that file types changed; nothing while no service is installed.
void Refresh_File_Associations();

}  // namespace modFileAssociations
