#pragma once
// Folder and file names made from outside text (tag fields, typed names). A name must stay one
// name inside the folder it is meant for: no separator, no NUL, never "." or "..".

#include <QSet>
#include <QString>
#include <optional>

namespace safenames {

// What the name is for. A playlist file must also open where other systems read it, so it
// keeps clear of the characters they forbid.
enum class Use { Folder, Playlist };

// The name with "/" and NUL (for a playlist also \ < > : " | ? * and control characters)
// replaced by "_"; nothing when the result is empty, "." or "..".
std::optional<QString> nameFromText(const QString& text, Use use);

// Whether a name the user typed can be made as one folder: not blank, no separator or NUL,
// not "." or "..".
bool isUsableFolderName(const QString& typed);

// The name itself when it is not taken yet, else the name with " (2)", " (3)" ... appended;
// the result is added to taken. Names compare as the file system compares them (exactly).
QString uniqueName(const QString& name, QSet<QString>& taken);

}  // namespace safenames
