#pragma once
// Drive letters D: to Z: of the CD device. Settings section "CDDrives" maps a letter (key "D"
// to "Z") to a drive (/dev/sr0) or a disc image (.cue); with no letter set there, the system's
// CD drives take D:, E:, ... in order. The source only ever goes to libcdio.

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// The value stored under a key of "CDDrives", "" when there is none.
using CdDriveSetting = std::function<QString(const QString& key)>;

// The source behind the letter (any case); "" for an unmapped letter. systemDevices is asked
// only when no letter is set.
QString cdDriveSource(QChar letter, const CdDriveSetting& setting,
                      const std::function<QStringList()>& systemDevices);

// The system's CD drives as libcdio finds them.
QStringList systemCdDevices();

}  // namespace platform
