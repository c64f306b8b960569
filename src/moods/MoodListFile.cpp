/*
 * Builds a mood's list file path inside the data folder's Lists folder, and appends a path to that
 * file when the path is addable.
 */
#include "moods/MoodListFile.h"

#include "app/Services.h"
#include "common/ListFile.h"
#include "common/ListOperations.h"

namespace moods {

QString moodListPath(const QString& mood)
{
    return app::paths().dataFolder() + QStringLiteral("/Lists/") + mood + QStringLiteral(".lst");
}

void Add_Path_To_Mood(const QString& mood, const QString& path)
{
    if (listops::isAddableEntry(path))
        listfile::append(moodListPath(mood), path);
}

}  // namespace moods
