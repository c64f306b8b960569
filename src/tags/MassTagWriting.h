#pragma once
// Writing the mass tag editor's values into one song file: every field typed replaces the file's
// own, every field left empty keeps it, and the title is always the file's own.

#include <QString>

namespace tags {

struct MassTagValues {
    // An empty text keeps the file's own value; blanks are written as blanks (and so empty the
    // field in every file).
    QString artist;
    QString album;
    QString year;
    QString comment;
    // The genre code to write, or -1 to keep each file's own genre byte.
    int genre = -1;
};

// Reads the file's own tag, builds the record and writes it. False when nothing was written
// (no regular file, or the write failed).
bool Write_Mass_Tag(const QString& path, const MassTagValues& values);

}  // namespace tags
