#include "runtime/Look.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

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

MenuBarFrame makeMenuBarFrame(QWidget* window)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    window->setFont(font);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(bar);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    layout->addWidget(client);
    return {layout, bar, client};
}

}  // namespace rt
