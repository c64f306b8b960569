// Volume, balance and position: the two levels kept as the text of lblVolume and lblBalance,
// their menu commands and sliders, the position slider, and Timer3.

#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "playback/PlaybackWindows.h"
#include "runtime/Conversions.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Centre = 50;

// The control's units of a level 0..100.
int volumeUnits(int level) { return level * 60 - 6000; }
int balanceUnits(int level) { return level * 100 - 5000; }

int levelOf(const QLabel* label)
{
    return FrmMainWindow::levelFromText(label->text());
}

// An unchanged text costs nothing.
void setLabelText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

// The sound menu follows a new level at once: Timer3 does not run while nothing plays.
void setLevelText(QLabel* label, int level)
{
    const QString text = QString::number(level);
    if (label->text() == text)
        return;
    label->setText(text);
    if (auto* main = qobject_cast<FrmMainWindow*>(label->window()))
        main->Timer3Tick();
}

// The position label shows a second of the song as elapsed or remaining, as the menu says. The
// time left needs the song's length: until its file has been measured the label shows the elapsed.
void showPosition(FrmMainWindow& main, double position)
{
    const double duration = main.App_Player1 ? main.App_Player1->duration() : 0.0;
    const bool remaining = !main.mnu(QStringLiteral("mnuTimeElasped")).Checked() && duration > 0;
    const double shown = remaining ? duration - position : position;
    setLabelText(main.Label10, modCodingPlatform::Format_Play_Time(rt::roundToInt(shown)));
}

// The slider repaints on every setting, so an unchanged value is not set again.
void setValue(US_wScrollbar& slider, int value)
{
    if (slider.Value() != value)
        slider.setValue(value);
}

void setMax(US_wScrollbar& slider, int max)
{
    if (slider.Max() != max)
        slider.setMax(max);
}

// Milliseconds until the position or the time left, read in whole seconds, turns over (both
// round at the half second), plus a little so the tick lands past the turn. A playing song moves
// on in real time; a tick that finds it slower simply waits again.
int msToNextTurn(double position, double duration)
{
    constexpr int PastTheTurnMs = 5;
    if (!std::isfinite(position) || !std::isfinite(duration))
        return FrmMainWindow::Timer3Ms;
    double until = std::floor(position + 0.5) + 0.5 - position;
    const double left = duration - position;
    if (left > 0)
        until = std::min(until, left - (std::ceil(left - 0.5) - 0.5));
    return int(std::ceil(until * 1000)) + PastTheTurnMs;
}

// The "%" sign stands right after its number. The number label sizes itself to its text here,
// whoever wrote the text (the start-up writes the stored level straight into it).
void placePercent(QLabel* number, QLabel* percent)
{
    number->adjustSize();
    percent->move(number->x() + number->width(), percent->y());
}

}  // namespace

int FrmMainWindow::levelFromText(const QString& text)
{
    bool ok = false;
    const int level = text.trimmed().toInt(&ok);
    if (!ok)
        return Centre;
    return std::clamp(level, 0, 100);
}

void FrmMainWindow::VolumeSetting()
{
    const int level = levelOf(lblVolume);
    setLevelText(lblVolume, level);  // a stored text that was no level shows what plays
    if (App_Player1)
        App_Player1->setVolume(volumeUnits(level));
    pgbVolumeSlider->setValue(level);
    placePercent(lblVolume, Label6);
}

void FrmMainWindow::BalanceSetting()
{
    const int level = levelOf(lblBalance);
    setLevelText(lblBalance, level);
    if (App_Player1)
        App_Player1->setBalance(balanceUnits(level));
    pgbBalanceSlider->setValue(level);
    placePercent(lblBalance, Label7);
}

void FrmMainWindow::mnuIncreaseVolumeClick()
{
    const int level = levelOf(lblVolume);
    if (level > 99)
        return;
    setLevelText(lblVolume, level + 1);
    placePercent(lblVolume, Label6);
    VolumeSetting();
}

void FrmMainWindow::mnuDecreaseVolumeClick()
{
    const int level = levelOf(lblVolume);
    if (level < 1)
        return;
    setLevelText(lblVolume, level - 1);
    placePercent(lblVolume, Label6);
    VolumeSetting();
}

void FrmMainWindow::mnuMaxVolumeClick()
{
    if (App_Player1)
        App_Player1->setVolume(platform::MediaControl::MaxVolume);
    setLevelText(lblVolume, 100);
    pgbVolumeSlider->setValue(100);
    placePercent(lblVolume, Label6);
}

void FrmMainWindow::mnuLowestVolumeClick()
{
    if (App_Player1)
        App_Player1->setVolume(platform::MediaControl::MinVolume);
    setLevelText(lblVolume, 0);
    pgbVolumeSlider->setValue(0);
    placePercent(lblVolume, Label6);
}

void FrmMainWindow::mnuIncreaseBalanceToRightClick()
{
    const int level = levelOf(lblBalance);
    if (level >= 100)
        return;
    setLevelText(lblBalance, level + 1);
    pgbBalanceSlider->setValue(level + 1);
    BalanceSetting();
}

void FrmMainWindow::mnuIncreaseBalanceToLeftClick()
{
    const int level = levelOf(lblBalance);
    if (level <= 0)
        return;
    setLevelText(lblBalance, level - 1);
    pgbBalanceSlider->setValue(level - 1);
    BalanceSetting();
}

void FrmMainWindow::mnuCenterTheBalanceClick()
{
    setLevelText(lblBalance, Centre);
    pgbBalanceSlider->setValue(Centre);
    BalanceSetting();
}

void FrmMainWindow::mnuDefaultSettingsClick()
{
    setLevelText(lblBalance, Centre);
    BalanceSetting();
    setLevelText(lblVolume, Centre);
    placePercent(lblVolume, Label6);
    VolumeSetting();
}

void FrmMainWindow::pgbVolumeSliderMouseDown(int button)
{
    if (button == rt::ButtonRight)
        menus().popup(QStringLiteral("mnuVolume"), QStringLiteral("mnuIncreaseVolume"));
}

// A drag of the thumb changes the level as it goes.
void FrmMainWindow::pgbVolumeSliderMouseMove(int button)
{
    if (button != rt::ButtonLeft)
        return;
    setLevelText(lblVolume, pgbVolumeSlider->Value());
    placePercent(lblVolume, Label6);
    VolumeSetting();
}

void FrmMainWindow::pgbBalanceSliderMouseDown(int button)
{
    if (button == rt::ButtonRight)
        menus().popup(QStringLiteral("mnuBalance"), QStringLiteral("mnuCenterTheBalance"));
}

void FrmMainWindow::pgbBalanceSliderMouseMove(int button)
{
    if (button != rt::ButtonLeft)
        return;
    setLevelText(lblBalance, pgbBalanceSlider->Value());
    placePercent(lblBalance, Label7);
    BalanceSetting();
}

void FrmMainWindow::pgbPositionSliderMouseDown(int button)
{
    if (button == rt::ButtonRight)
        PopUp_Playback_Menu();
    else if (button == rt::ButtonLeft)
        Is_Scanning = true;
}

// While dragging, the position label previews the thumb's time; the song moves on release.
void FrmMainWindow::pgbPositionSliderMouseMove(int button)
{
    if (button != rt::ButtonLeft || !Is_Scanning)
        return;
    showPosition(*this, pgbPositionSlider->Value());
}

void FrmMainWindow::pgbPositionSliderMouseUp(int button)
{
    // A drag that outlived its song seeks no other.
    if (button != rt::ButtonLeft || !Is_Scanning)
        return;
    const int value = pgbPositionSlider->Value();
    if (App_Player1)
        App_Player1->setCurrentPosition(value);
    setLabelText(Label10, modCodingPlatform::Format_Play_Time(value));
    // The drag ends even when the player refused the seek.
    Is_Scanning = false;
    positionMoved();
}

void FrmMainWindow::letGoOfPositionDrag()
{
    if (!Is_Scanning)
        return;
    Is_Scanning = false;
    pgbPositionSlider->letGoOfBar();
    // The preview goes with the hold: a pause shows its second, as a pause without a drag does.
    if (App_Player1 && App_Player1->playState() == platform::MediaControl::Paused)
        showPosition(*this, CurrentPosition);
}

void FrmMainWindow::positionMoved()
{
    // A running timer starts its interval again.
    Timer3->setInterval(Timer3Ms);
}

void FrmMainWindow::Timer3Tick()
{
    const int balance = levelOf(lblBalance);
    mnu(QStringLiteral("mnuIncreaseBalanceToRight")).setEnabled(balance != 100);
    mnu(QStringLiteral("mnuIncreaseBalanceToLeft")).setEnabled(balance != 0);
    mnu(QStringLiteral("mnuCenterTheBalance")).setEnabled(balance != Centre);

    const int volume = levelOf(lblVolume);
    mnu(QStringLiteral("mnuLowestVolume")).setEnabled(volume != 0);
    mnu(QStringLiteral("mnuDecreaseVolume")).setEnabled(volume != 0);
    mnu(QStringLiteral("mnuIncreaseVolume")).setEnabled(volume != 100);
    mnu(QStringLiteral("mnuMaxVolume")).setEnabled(volume != 100);

    const int state = App_Player1 ? App_Player1->playState() : int(platform::MediaControl::Stopped);
    US_wScrollbar& slider = *pgbPositionSlider;
    if (state == platform::MediaControl::Playing) {
        const double position = App_Player1->currentPosition();
        const double duration = App_Player1->duration();
        // Value before Max: a value the old range refuses is made good on the next tick.
        if (!Is_Scanning) {
            setValue(slider, rt::roundToInt(position));
            setMax(slider, rt::roundToInt(duration));
        }
        setLabelText(Label9, modCodingPlatform::Format_Play_Time(rt::roundToInt(duration)));
        slider.setBarVisible(true);
        slider.setEnabled(true);
        if (!Is_Scanning)
            showPosition(*this, position);
        // A value the slider refused waits only for the next ordinary tick.
        const bool settled = Is_Scanning || slider.Value() == std::min(rt::roundToInt(position), slider.Max());
        Timer3->setInterval(settled ? msToNextTurn(position, duration) : Timer3Ms);
        return;
    }
    Timer3->setInterval(Timer3Ms);
    if (state == platform::MediaControl::Paused) {
        // Frozen at the pause second: no seeking while paused.
        slider.setEnabled(false);
        slider.setBarVisible(true);
        setValue(slider, CurrentPosition);
    } else {
        slider.setEnabled(true);
        slider.setBarVisible(false);
        setValue(slider, 0);
    }
}
