/*
 * Helpers that create the fixed dialogs' buttons, labels and etched lines, each as a child of the
 * given parent and placed by converting its twips rectangle to pixels with rt::twipsRect.
 */
#include "common/controls/DialogControls.h"

#include "common/controls/US_3DWidthLine.h"
#include "runtime/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace controls {

QPushButton* commandButton(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                           double width, double height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default, a focused button does not become the default button and take Enter.
    button->setAutoDefault(false);
    button->setGeometry(rt::twipsRect(left, top, width, height));
    return button;
}

QLabel* plainLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                   double width, double height, bool bold)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Plain text format keeps a caption that looks like markup from being drawn as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rt::twipsRect(left, top, width, height));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

void etchedLine(QWidget* parent, double left, double top, double width)
{
    auto* line = new US_3DWidthLine(parent);
    // A height of 255 twips matches US_3DWidthLine's fixed thickness, so its resizeEvent has
    // nothing to undo.
    line->setGeometry(rt::twipsRect(left, top, width, 255));
}

}  // namespace controls
