#pragma once
// Shared pieces of the benchmarks: wall-clock seconds, the bare tag-block read baseline, and
// the data folder and settings of a program run by a benchmark.

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <fcntl.h>
#include <unistd.h>
#include <QList>
#include <QHash>
#include <QString>

#include "platform/AppPaths.h"
#include "platform/SettingsStore.h"

namespace bench {

// Process CPU seconds (every thread) spent on the work.
inline double cpuSecondsOf(const std::function<void()>& work)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds to open each file, seek to its last 128 bytes, read them and close it: the least any
// tag reader must do.
inline double readLastBlocks(const QList<QByteArray>& nativePaths)
{
    const auto start = std::chrono::steady_clock::now();
    char block[128];
    for (const QByteArray& path : nativePaths) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::lseek(fd, -128, SEEK_END) >= 0)
            benchmark::DoNotOptimize(::read(fd, block, sizeof block));
        ::close(fd);
    }
    return secondsSince(start);
}

class BenchPaths : public platform::AppPaths {
public:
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
        return values_.value(section + u'/' + key, defaultValue);
    }
    void set(const QString& section, const QString& key, const QString& value) override
    {
        values_.insert(section + u'/' + key, value);
    }
    void remove(const QString& section, const QString& key) override { values_.remove(section + u'/' + key); }
    bool contains(const QString& section, const QString& key) override { return values_.contains(section + u'/' + key); }
    bool sync() override { return true; }

private:
    QHash<QString, QString> values_;
};

}  // namespace bench
