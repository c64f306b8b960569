/*
 * Creates a shape frame styled through a style sheet scoped to its own name. The frame lets the
 * mouse through and is sent below its siblings.
 */
#include "runtime/Shape.h"

#include "runtime/Conversions.h"

#include <QFrame>

namespace rt {

QFrame* makeShape(QWidget* parent, const QString& name, const QRect& geometry, std::uint32_t colour,
                  int borderWidth, bool filled)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString rgb = bgr(colour).name();
    shape->setStyleSheet(filled ? QStringLiteral("QFrame#%1 { background: %2; border: none; }").arg(name, rgb)
                                : QStringLiteral("QFrame#%1 { background: transparent; border: %2px solid %3; }")
                                      .arg(name)
                                      .arg(borderWidth)
                                      .arg(rgb));
    shape->setGeometry(geometry);
    // The frame goes to the bottom of the parent's stacking order, under every sibling that
    // already exists, so those controls are drawn over it.
    shape->lower();
    return shape;
}

}  // namespace rt
