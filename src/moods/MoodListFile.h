#pragma once
// The ten moods and where each keeps its list of songs: "Lists/<mood>.lst" in the data folder.
// One catalogue serves the mood window's Send To items, the playlist pop-up's Send To items and
// the main window's Moods menu, all in this order.

#include <QString>

#include <array>

namespace moods {

struct Mood {
    const char* name;             // "Happy": the mood's name and the stem of its file
    const char* moodWindowItem;   // the mood window's Send To item and its caption
    const char* moodWindowCaption;
    const char* sendToItem;       // the playlist pop-up's Send To item and its caption
    const char* sendToCaption;
    const char* moodsMenuItem;    // the main window's Moods item; its caption is the name
};

inline constexpr std::array<Mood, 10> Moods{{
    {"Happy", "mnuAddToHappy", "&Happy", "mnuSendToHappy", "&Happy", "mnuOpenM_Happy"},
    {"Sad", "mnuAddToSad", "&Sad", "mnuSendToSad", "S&ad", "mnuOpenM_Sad"},
    {"Low", "mnuAddToLow", "&Low", "mnuSendToLow", "&Low", "mnuOpenM_Low"},
    {"Hyper", "mnuAddToHyper", "H&yper", "mnuSendToHyper", "&Hyper", "mnuOpenM_Hyper"},
    {"Bored", "mnuAddToBored", "&Bored", "mnuSendToBored", "B&ored", "mnuOpenM_Bored"},
    {"Energetic", "mnuAddToEnergetic", "&Energetic", "mnuSendToEnergetic", "&Energetic", "mnuOpenM_Energetic"},
    {"Slow", "mnuAddToSlow", "S&low", "mnuSendToSlow", "Slo&w", "mnuOpenM_Slow"},
    {"Fast", "mnuAddToFast", "&Fast", "mnuSendToFast", "&Fast", "mnuOpenM_Fast"},
    {"Angry", "mnuAddToAngry", "&Angry", "mnuSendToAngry", "A&ngry", "mnuOpenM_Angry"},
    {"Other", "mnuAddToOther", "&Other", "mnuSendToOther", "O&ther", "mnuOpenM_Other"},
}};

// The list file of a mood named as the catalogue names it ("Happy", "Sad", ...).
QString moodListPath(const QString& mood);

// Send To: appends the path as the mood file's last line (the file is made when missing). A
// file that cannot be written is left as it was, and so is the file for a path holding a line
// break; nothing is said.
void Add_Path_To_Mood(const QString& mood, const QString& path);

}  // namespace moods
