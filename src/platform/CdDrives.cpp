/*
 * Maps a drive letter to a disc source. Letters set in the settings take priority; only when none
 * of D to Z is set do the system's drives fill the letters from D on. systemCdDevices lists those
 * drives through libcdio.
 */
#include "platform/CdDrives.h"

#include "platform/CdDisc.h"

#include <cdio/cdio.h>

namespace platform {

namespace {

constexpr char FirstLetter = 'D';
constexpr char LastLetter = 'Z';

}  // namespace

QString cdDriveSource(QChar letter, const CdDriveSetting& setting, const std::function<QStringList()>& systemDevices)
{
    const QChar upper = letter.toUpper();
    if (upper < QLatin1Char(FirstLetter) || upper > QLatin1Char(LastLetter))
        return {};
    bool anySet = false;
    // Once any letter is set, unset letters map to nothing: with only F set, D gives "".
    for (char c = FirstLetter; c <= LastLetter; ++c) {
        const QString value = setting(QString(QLatin1Char(c))).trimmed();
        if (value.isEmpty())
            continue;
        if (QLatin1Char(c) == upper)
            return value;
        anySet = true;
    }
    if (anySet)
        return {};
    const QStringList devices = systemDevices();
    // D is index 0, so with devices /dev/sr0 and /dev/sr1, E gives /dev/sr1 and F gives "".
    const qsizetype index = upper.unicode() - FirstLetter;
    return index < devices.size() ? devices[index] : QString();
}

QStringList systemCdDevices()
{
    CdDisc::quietLibcdio();
    QStringList devices;
    char** list = cdio_get_devices(DRIVER_DEVICE);
    if (!list)
        return devices;
    for (char** d = list; *d; ++d)
        devices << QString::fromLocal8Bit(*d);
    // The device names are copied into the list first, then the list is given back to libcdio to
    // free.
    cdio_free_device_list(list);
    return devices;
}

}  // namespace platform
