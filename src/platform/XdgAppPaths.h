#pragma once
// The program's folders on a freedesktop system; $TONEQUILL_HOME moves data and settings together.

#include "platform/AppPaths.h"

namespace platform {

class XdgAppPaths : public AppPaths {
public:
    // Reads the environment once, at construction.
    XdgAppPaths();

    QString dataFolder() const override { return dataFolder_; }
    QString settingsFile() const override { return settingsFile_; }
    QString resourceFolder() const override { return resourceFolder_; }
    QString executablePath() const override;
    QString runtimeFolder() const override { return runtimeFolder_; }

private:
    QString dataFolder_;
    QString settingsFile_;
    QString resourceFolder_;
    QString runtimeFolder_;
};

}  // namespace platform
