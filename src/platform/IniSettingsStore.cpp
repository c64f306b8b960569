#include "platform/IniSettingsStore.h"

namespace platform {

namespace {
// The section becomes the INI group; the key stays one name inside it.
QString fullKey(const QString& section, const QString& key)
{
    return section + u'/' + key;
}
}  // namespace

IniSettingsStore::IniSettingsStore(const QString& fileName) : fileName_(fileName)
{
    open();
}

IniSettingsStore::~IniSettingsStore() = default;

void IniSettingsStore::open()
{
    settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
    settings_->setFallbacksEnabled(false);
}

QString IniSettingsStore::get(const QString& section, const QString& key, const QString& defaultValue)
{
    const QVariant value = settings_->value(fullKey(section, key));
    if (!value.isValid())
        return defaultValue;
    // An unquoted value with commas, edited in by hand, comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void IniSettingsStore::set(const QString& section, const QString& key, const QString& value)
{
    const QString k = fullKey(section, key);
    // A value already held is no change: it must not make the next sync rewrite the file (start-up
    // sets the same program values every time).
    const QVariant held = settings_->value(k);
    if (held.isValid() && held.typeId() == QMetaType::QString && held.toString() == value)
        return;
    settings_->setValue(k, value);
    unsaved_.insert(k, value);
}

void IniSettingsStore::remove(const QString& section, const QString& key)
{
    const QString k = fullKey(section, key);
    settings_->remove(k);
    unsaved_.insert(k, std::nullopt);
}

bool IniSettingsStore::contains(const QString& section, const QString& key)
{
    return settings_->contains(fullKey(section, key));
}

bool IniSettingsStore::sync()
{
    // QSettings keeps reporting an error once it had one (also from its own deferred writes):
    // start afresh on the same file with the unsaved changes, so this sync tells the truth.
    if (settings_->status() == QSettings::AccessError) {
        settings_.reset();
        open();
        for (auto it = unsaved_.cbegin(); it != unsaved_.cend(); ++it) {
            if (it.value())
                settings_->setValue(it.key(), *it.value());
            else
                settings_->remove(it.key());
        }
    }
    settings_->sync();
    // A format error concerns reading the file; only an access error means the write failed.
    if (settings_->status() == QSettings::AccessError)
        return false;
    unsaved_.clear();
    return true;
}

}  // namespace platform
