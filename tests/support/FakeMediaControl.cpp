/*
 * Implements a playback control that keeps its state in fields and moves time only when a test
 * calls advance or finish. Durations and load failures come from one static script shared by all
 * controls. The script also remembers every control made, so a test can find the one a player
 * created. Every public command is appended to calls, and playStateChanged fires only on an actual
 * state change.
 */
#include "support/FakeMediaControl.h"

#include "platform/FileBlocks.h"

#include <algorithm>

namespace testing_support {

namespace {
struct Script {
    QHash<QString, double> durations;
    QSet<QString> failing;
    // Entries turn null when a control is destroyed, and last() skips them.
    QList<QPointer<FakeMediaControl>> created;
};

Script& script()
{
    // A function-local static is built on first use and shared by every control.
    static Script s;
    return s;
}
}  // namespace

FakeMediaControl::FakeMediaControl()
{
    script().created.append(this);
}

void FakeMediaControl::setDuration(const QString& path, double seconds)
{
    script().durations.insert(path, seconds);
}

void FakeMediaControl::failLoad(const QString& path)
{
    script().failing.insert(path);
}

void FakeMediaControl::resetScript()
{
    script() = Script{};
}

QList<QPointer<FakeMediaControl>> FakeMediaControl::created()
{
    return script().created;
}

FakeMediaControl* FakeMediaControl::last()
{
    const auto& all = script().created;
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (*it)
            return it->data();
    }
    return nullptr;
}

void FakeMediaControl::advance(double seconds)
{
    if (state_ != Playing || seconds <= 0)
        return;
    // Example: with a 180 s clip at 175 s, advancing 10 stops at 180 and finishes the clip.
    position_ = std::min(position_ + seconds, duration_);
    if (position_ >= duration_)
        finish();
}

bool FakeMediaControl::finish()
{
    if (state_ != Playing)
        return false;
    position_ = duration_;
    // The state changes before endOfMedia, so handlers see a stopped control at its end.
    setState(Stopped);
    emit endOfMedia(0);
    return true;
}

bool FakeMediaControl::setFileName(const QString& path)
{
    calls << QStringLiteral("setFileName ") + path;
    // Any load, failed or not, first stops the control and rewinds it.
    setState(Stopped);
    position_ = 0;
    if (path.isEmpty() || script().failing.contains(path)) {
        fileName_.clear();
        duration_ = 0;
        return false;
    }
    fileName_ = path;
    duration_ = script().durations.value(path, DefaultDuration);
    // The real control looks at the file on a thread of its own; here at once.
    platform::FileLook look;
    look.path = path;
    platform::FileBlocks file(path);
    // fileLooked is emitted only when lookAtEnd reports success; the load succeeds either way.
    if (platform::lookAtEnd(file, look))
        emit fileLooked(look);
    return true;
}

void FakeMediaControl::unload()
{
    calls << QStringLiteral("unload");
    fileName_.clear();
    setState(Stopped);
    position_ = 0;
    duration_ = 0;
}

void FakeMediaControl::play()
{
    calls << QStringLiteral("play");
    // Without a loaded file, play is logged but the state stays unchanged.
    if (!fileName_.isEmpty())
        setState(Playing);
}

void FakeMediaControl::pause()
{
    calls << QStringLiteral("pause");
    if (state_ == Playing)
        setState(Paused);
}

void FakeMediaControl::stop()
{
    // Stopping keeps the position; callers that want the start set it themselves.
    calls << QStringLiteral("stop");
    setState(Stopped);
}

void FakeMediaControl::setState(int state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit playStateChanged();
}

void FakeMediaControl::setCurrentPosition(double seconds)
{
    calls << QStringLiteral("setCurrentPosition ") + QString::number(seconds);
    if (!fileName_.isEmpty())
        position_ = std::clamp(seconds, 0.0, std::max(duration_, 0.0));
}

void FakeMediaControl::setVolume(int hundredthsDb)
{
    calls << QStringLiteral("setVolume ") + QString::number(hundredthsDb);
    volume = hundredthsDb;
}

void FakeMediaControl::setBalance(int value)
{
    calls << QStringLiteral("setBalance ") + QString::number(value);
    balance = value;
}

}  // namespace testing_support
