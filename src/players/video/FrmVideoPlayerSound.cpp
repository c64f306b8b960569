// The video window's own volume and balance. lblVolume and lblBalanceLevel hold them as text;
// every change writes the text first and applies it from there.

#include "players/video/FrmVideoPlayer.h"

#include "common/controls/US_wScrollbar.h"
#include "platform/MediaControl.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QLabel>
#include <algorithm>

namespace {

// The volume figure as a number; a text without one reads as 50.
double volumeOf(const QLabel* label)
{
    return rt::leadingNumber(label->text()).value_or(50);
}

}  // namespace

// Keeps Label6 beside lblVolume's text. After lblVolume is resized to fit, Label6's x becomes 2040
// twips plus lblVolume's width in twips plus 60, converted to pixels; its y is kept.
void FrmVideoPlayer::placeVolumeCaption()
{
    lblVolume->adjustSize();
    Label6->move(rt::twipsToPixels(2040 + rt::pixelsToTwips(lblVolume->width()) + 60), Label6->y());
}

void FrmVideoPlayer::VolumeSetting()
{
    // Each percent is 60 steps of the control's scale, 0 % at -6000. A stored figure outside
    // 0..100 is shown as it is but plays as its nearest end, as the main window's levels do.
    const double percent = std::clamp(volumeOf(lblVolume), 0.0, 100.0);
    // At 75 %, the control gets 75 * 60 - 6000 = -1500; a stored 150 plays as 100, which gives 0.
    if (App_Player1)
        App_Player1->setVolume(rt::roundToInt(percent * 60) - 6000);
    // The slider takes the text as a whole number, with its current value as the fallback.
    pgbVolumeSlider->setValue(rt::toInt(lblVolume->text(), pgbVolumeSlider->Value()));
}

// Applies only texts on the grid of tens from 0 to 100: index i gives -5000 + 1000 * i, so "0"
// gives -5000, "50" gives 0 and "100" gives 5000. Any other text, such as "55", leaves the balance
// unchanged.
void FrmVideoPlayer::BalanceSetting()
{
    static const QString Grid[] = {QStringLiteral("0"),  QStringLiteral("10"), QStringLiteral("20"),
                                   QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                                   QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80"),
                                   QStringLiteral("90"), QStringLiteral("100")};
    const QString text = lblBalanceLevel->text();
    for (int i = 0; i < 11; ++i) {
        if (text == Grid[i]) {
            if (App_Player1)
                App_Player1->setBalance(-5000 + 1000 * i);
            return;
        }
    }
}

void FrmVideoPlayer::stepVolume(int step)
{
    const double v = volumeOf(lblVolume);
    // The check runs before the step: at 99 an increase still reaches 100, at 99.5 or 100 it is
    // refused.
    if ((step > 0 && v > 99) || (step < 0 && v < 1))
        return;
    lblVolume->setText(QString::number(v + step));
    placeVolumeCaption();
    VolumeSetting();
}

void FrmVideoPlayer::mnuIncreaseVolumeClick()
{
    stepVolume(+1);
}

void FrmVideoPlayer::mnuDecreaseVolumeClick()
{
    stepVolume(-1);
}

// Sets the control straight to MaxVolume instead of going through VolumeSetting, then brings the
// text and the slider to 100.
void FrmVideoPlayer::mnuMaximumVolumeClick()
{
    if (App_Player1)
        App_Player1->setVolume(platform::MediaControl::MaxVolume);
    lblVolume->setText(QStringLiteral("100"));
    pgbVolumeSlider->setValue(100);
    placeVolumeCaption();
}

void FrmVideoPlayer::mnuLowestVolumeClick()
{
    if (App_Player1)
        App_Player1->setVolume(platform::MediaControl::MinVolume);
    lblVolume->setText(QStringLiteral("0"));
    pgbVolumeSlider->setValue(0);
    placeVolumeCaption();
}

void FrmVideoPlayer::mnuIncreaseBalanceToRightClick()
{
    // Steps of 10 up to 100. A text off the grid, such as 55, becomes 65, which BalanceSetting
    // does not apply.
    const double b = rt::val(lblBalanceLevel->text());
    if (b >= 100)
        return;
    lblBalanceLevel->setText(QString::number(b + 10));
    BalanceSetting();
}

void FrmVideoPlayer::mnuIncreaseBalanceToLeftClick()
{
    const double b = rt::val(lblBalanceLevel->text());
    if (b <= 0)
        return;
    lblBalanceLevel->setText(QString::number(b - 10));
    BalanceSetting();
}

void FrmVideoPlayer::mnuCenterTheBalanceClick()
{
    lblBalanceLevel->setText(QStringLiteral("50"));
    BalanceSetting();
}

// Centres the balance, then sets the volume to 50, so the control gets 50 * 60 - 6000 = -3000.
void FrmVideoPlayer::mnuDefaultSettingsClick()
{
    mnuCenterTheBalanceClick();
    lblVolume->setText(QStringLiteral("50"));
    placeVolumeCaption();
    VolumeSetting();
}

void FrmVideoPlayer::pgbVolumeSliderMouseDown(int button)
{
    // A right press opens the volume menu.
    if (button == rt::ButtonRight)
        menus().popup(QStringLiteral("mnuVolume"), QStringLiteral("mnuIncreaseVolume"));
}

void FrmVideoPlayer::pgbVolumeSliderMouseMove(int button)
{
    // Only a left drag copies the slider's value into the text, which VolumeSetting then applies.
    if (button != rt::ButtonLeft)
        return;
    lblVolume->setText(QString::number(pgbVolumeSlider->Value()));
    placeVolumeCaption();
    VolumeSetting();
}
