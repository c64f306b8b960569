#pragma once
// The store of button and header pictures, loaded on first use and kept until exit.

#include <QColor>
#include <QPixmap>
#include <QString>

namespace FrmImages {

// The picture of that name ("imgPlay2", "imgML3", "imgBackground"); a null pixmap when unknown.
QPixmap picture(const QString& name);

// The small close box of the header bars: a frame with a cross, in the given colour on black.
QPixmap closeBox(const QColor& colour);

}  // namespace FrmImages
