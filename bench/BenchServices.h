/*
 * Stands in for the platform paths, settings and dialogs without touching real folders or showing
 * windows. Every path hangs off one root given at construction, settings live in a hash, and
 * dialogs give fixed answers. The public openAnswer and messages fields let the caller choose the
 * open answer and read the message count.
 */
#pragma once
// Service stand-ins of the benchmarks: a temporary data folder, settings in memory, and dialogs
// that answer from fields and count messages.

#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace bench {

class BenchPaths : public platform::AppPaths {
public:
    // Every path is built by appending to root; with root "/tmp/b" the data folder is
    // "/tmp/b/data", and the resource and runtime folders are the root itself.
    explicit BenchPaths(const QString& root) : root_(root) {}
    QString dataFolder() const override { return root_ + QStringLiteral("/data"); }
    QString settingsFile() const override { return root_ + QStringLiteral("/Tonequill.ini"); }
    QString resourceFolder() const override { return root_; }
    QString executablePath() const override { return root_ + QStringLiteral("/tonequill"); }
    QString runtimeFolder() const override { return root_; }

private:
    QString root_;
};

class BenchSettings : public platform::SettingsStore {
public:
    QString get(const QString& section, const QString& key, const QString& defaultValue) override
    {
        // Section and key are joined by a slash, so section "Main" with key "Volume" is stored as
        // "Main/Volume"; a missing entry yields defaultValue.
        return values_.value(section + u'/' + key, defaultValue);
    }
    void set(const QString& section, const QString& key, const QString& value) override
    {
        values_.insert(section + u'/' + key, value);
    }
    void remove(const QString& section, const QString& key) override { values_.remove(section + u'/' + key); }
    bool contains(const QString& section, const QString& key) override { return values_.contains(section + u'/' + key); }
    // Nothing is written anywhere, so syncing always reports success.
    bool sync() override { return true; }

private:
    QHash<QString, QString> values_;
};

// The open dialog answers with one path (none when empty); messages are counted.
class BenchDialogs : public platform::Dialogs {
public:
    QString openAnswer;
    int messages = 0;
    // Each call adds one to messages and answers Ok whatever buttons were offered.
    platform::Answer message(QWidget*, const QString&, platform::Icon, platform::Buttons, const QString&) override
    {
        ++messages;
        return platform::Answer::Ok;
    }
    std::optional<QString> inputBox(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QStringList openFiles(QWidget*, const platform::FileDialogOptions&) override
    {
        // An empty openAnswer gives an empty list; otherwise the list holds that one path.
        return openAnswer.isEmpty() ? QStringList() : QStringList{openAnswer};
    }
    QString saveFile(QWidget*, const platform::FileDialogOptions&) override { return {}; }
    QString pickFolder(QWidget*, const QString&) override { return {}; }
};

}  // namespace bench
