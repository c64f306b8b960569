#pragma once
// Per-user settings: text values by section and key, each read with a default.

#include <QString>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString get(const QString& section, const QString& key, const QString& defaultValue) = 0;
    virtual void set(const QString& section, const QString& key, const QString& value) = 0;
    virtual void remove(const QString& section, const QString& key) = 0;
    virtual bool contains(const QString& section, const QString& key) = 0;
    // Writes pending values to disk (atomically); false when that failed.
    virtual bool sync() = 0;
};

}  // namespace platform
