#include "moods/MoodListFile.h"

#include "app/Services.h"

namespace moods {

QString moodListPath(const QString& mood)
{
    return app::paths().dataFolder() + QStringLiteral("/Lists/") + mood + QStringLiteral(".lst");
}

}  // namespace moods
