#pragma once
// The file side of renaming a song: whether a name is free in its folder, which names can be
// given, and a move that never replaces a file.

#include <QString>

namespace tags {

// Whether the folder holds an entry of that name, of any kind (hidden files, folders, links,
// broken links too), the letter case ignored and "*" and "?" read as wildcards. So a name that
// differs from an existing one only in case counts as taken.
bool Name_Taken(const QString& folder, const QString& name);

// Backslash, slash, colon, asterisk, question mark, double quote, less-than, greater-than,
// vertical bar, or a control character.
bool Has_Unsupported_Character(const QString& name);

// Longer than the file system takes: more than 255 bytes once encoded.
bool Name_Too_Long(const QString& name);

enum class MoveResult { Moved, TargetExists, Failed };
// Moves the file to the new path, refusing atomically when something is already there.
MoveResult Move_Without_Replacing(const QString& oldPath, const QString& newPath);

}  // namespace tags
