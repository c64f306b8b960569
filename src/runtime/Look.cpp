#include "runtime/Look.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QFrame>
#include <QLabel>

namespace rt {

void fillBackground(QWidget* w, std::uint32_t colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, bgr(colour));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                  std::uint32_t colour, bool bold)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, bgr(colour));
    label->setPalette(pal);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(twipsPoint(left, top));
    label->adjustSize();
    return label;
}

QFrame* makeBorder(QWidget* parent, int width)
{
    auto* border = new QFrame(parent);
    border->setObjectName(QStringLiteral("Shape1"));
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { background: transparent; border: %1px solid #008000; }").arg(width));
    border->setGeometry(parent->rect());
    return border;
}

}  // namespace rt
