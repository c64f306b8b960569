#pragma once
// Settings in an INI file: [Section] and Key=Value, names spelled exactly as the program gives them.

#include "platform/SettingsStore.h"

#include <QHash>
#include <QSettings>
#include <memory>
#include <optional>

namespace platform {

class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& fileName);
    ~IniSettingsStore() override;

    QString get(const QString& section, const QString& key, const QString& defaultValue) override;
    void set(const QString& section, const QString& key, const QString& value) override;
    void remove(const QString& section, const QString& key) override;
    bool contains(const QString& section, const QString& key) override;
    bool sync() override;

private:
    void open();

    QString fileName_;
    std::unique_ptr<QSettings> settings_;
    // Changes not yet on disk (a value, or nothing for a removal), kept to retry a failed write.
    QHash<QString, std::optional<QString>> unsaved_;
};

}  // namespace platform
