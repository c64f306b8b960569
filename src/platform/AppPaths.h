#pragma once
// Where the program keeps its data and settings, and where its read-only resources lie.

#include <QString>

namespace platform {

class AppPaths {
public:
    virtual ~AppPaths() = default;
    // The program's data folder (Lists, Playlists, Updates live here); no trailing "/".
    virtual QString dataFolder() const = 0;
    // The settings file.
    virtual QString settingsFile() const = 0;
    // Folder of read-only resources (Changelog.rtf, Shortcuts.rtf).
    virtual QString resourceFolder() const = 0;
    // The running executable's full path.
    virtual QString executablePath() const = 0;
    // A per-user folder for run-time files such as the instance lock.
    virtual QString runtimeFolder() const = 0;
};

}  // namespace platform
