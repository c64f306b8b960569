#pragma once
// The pictures the sliders are drawn from (drawn by tools/draw_slider.py).
// The short pictures suit the 10-pixel volume and balance sliders, the tall ones the
// 14-pixel position slider.

#include <QPixmap>

class QString;
class QWidget;
class US_wScrollbar;

namespace controls {

// A thin groove, transparent elsewhere so the slider's back colour shows; wider than any slider.
QPixmap sliderTrackPicture(bool tall = false);
// A rounded green thumb, 10 pixels wide, 10 high (14 when tall).
QPixmap sliderThumbPicture(bool tall = false);

// A player window's slider: grey back, those pictures, placed in twips on the parent.
US_wScrollbar* makePlayerSlider(QWidget* parent, const QString& name, double left, double top, double width,
                                bool tall);

}  // namespace controls
