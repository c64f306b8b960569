#pragma once
// Where each mood keeps its list of songs: "Lists/<mood>.lst" in the data folder.

#include <QString>

namespace moods {

// The list file of a mood named as its menu item shows it ("Happy", "Sad", ...).
QString moodListPath(const QString& mood);

}  // namespace moods
