/*
 * In-memory doubles of the platform services that the app reaches through platform interfaces.
 * Each keeps what it was asked in public fields, in call order, and answers from public queues or
 * flags that a test fills before acting. None of them reaches the desktop, a printer or the
 * settings file. installExtraDoubles, declared at the end, puts the remaining doubles in place.
 */
#pragma once
// Test doubles of the platform services.

#include "app/Services.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

// Records every message and answers from a script (Ok / the first button when the script is empty).
class FakeDialogs : public platform::Dialogs {
public:
    struct Message {
        QString title;
        QString text;
        platform::Icon icon;
        platform::Buttons buttons;
        // QPointer turns null if that window is destroyed before the test looks.
        QPointer<QWidget> parent;  // the window that asked
    };
    std::vector<Message> messages;
    // Consumed front first, one per message call; inputs, openAnswers, saveAnswers and
    // folderAnswers work the same way for their own calls.
    std::deque<platform::Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QStringList> openAnswers;
    std::deque<QString> saveAnswers;
    std::deque<QString> folderAnswers;
    QStringList folderPrompts;
    // Options of every openFiles and saveFile call, together in one list in call order.
    std::vector<platform::FileDialogOptions> fileDialogs;

    platform::Answer message(QWidget*, const QString& text, platform::Icon icon,
                             platform::Buttons buttons, const QString& title) override;
    std::optional<QString> inputBox(QWidget*, const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QStringList openFiles(QWidget*, const platform::FileDialogOptions& options) override;
    QString saveFile(QWidget*, const platform::FileDialogOptions& options) override;
    QString pickFolder(QWidget*, const QString& prompt) override;
};

class FakeShell : public platform::Shell {
public:
    QStringList opened;
    struct About {
        QString programName;
        QString extraText;
    };
    std::vector<About> abouts;
    // Always reports success; the target is only recorded.
    bool open(const QString& target) override
    {
        opened << target;
        return true;
    }
    void about(QWidget*, const QString& programName, const QString& extraText, const QIcon&) override
    {
        abouts.push_back({programName, extraText});
    }
};

class FakeLinePrinter : public platform::LinePrinter {
public:
    // Decides the result of both begin and end; printLine records lines regardless.
    bool available = true;
    QString fontFamily;
    double pointSize = 0;
    QStringList lines;
    int documentsEnded = 0;
    bool begin(const QString& family, double size) override
    {
        fontFamily = family;
        pointSize = size;
        return available;
    }
    void printLine(const QString& line) override { lines << line; }
    bool end() override
    {
        ++documentsEnded;
        return available;
    }
};

// Settings in memory, keyed "Section/Key". Every write is logged in order as
// "Section/Key=value", so tests can check the order the program saves in.
class MemorySettings : public platform::SettingsStore {
public:
    QHash<QString, QString> values;
    QStringList writes;
    int syncs = 0;
    QString get(const QString& section, const QString& key, const QString& defaultValue) override
    {
        return values.value(section + u'/' + key, defaultValue);
    }
    void set(const QString& section, const QString& key, const QString& value) override
    {
        values.insert(section + u'/' + key, value);
        writes << section + u'/' + key + u'=' + value;
    }
    // remove is not logged in writes, so writes shows only the order of set calls.
    void remove(const QString& section, const QString& key) override { values.remove(section + u'/' + key); }
    bool contains(const QString& section, const QString& key) override
    {
        return values.contains(section + u'/' + key);
    }
    // sync only counts calls; values are never written anywhere.
    bool sync() override
    {
        ++syncs;
        return true;
    }
};

// Paths inside a temporary folder of the test.
class TempPaths : public platform::AppPaths {
public:
    explicit TempPaths(const QString& root) : root_(root) {}
    // Each path is fixed under root: root /tmp/t gives /tmp/t/data. Nothing here creates the
    // folders.
    QString dataFolder() const override { return root_ + QStringLiteral("/data"); }
    QString settingsFile() const override { return root_ + QStringLiteral("/Tonequill.ini"); }
    QString resourceFolder() const override { return root_ + QStringLiteral("/resources"); }
    QString executablePath() const override { return root_ + QStringLiteral("/bin/tonequill"); }
    QString runtimeFolder() const override { return root_ + QStringLiteral("/run"); }

private:
    QString root_;
};

class FakeInstanceGuard : public platform::InstanceGuard {
public:
    // Set by the test to make previousInstance report another running copy.
    bool another = false;
    bool previousInstance() override { return another; }
};

}  // namespace testing_support

namespace testing_support {
// Installs the doubles of the remaining services (media control, tray icon, ...).
void installExtraDoubles(app::Services& services);
}  // namespace testing_support
