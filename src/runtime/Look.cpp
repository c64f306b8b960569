/*
 * Builds the pieces of a window's look. Colour literals are turned into Qt colours by bgr() and
 * set on a widget's palette or style sheet, and twips positions are turned into pixels by the
 * Twips helpers. Labels are plain-text QLabels placed in twips and sized to their caption.
 * makeMenuBarFrame stacks a menu bar over a client widget in a margin-free layout. ElidingLabel
 * paints its own text so a long caption loses its middle instead of being cut at the end.
 */
#include "runtime/Look.h"

#include "runtime/Conversions.h"
#include "runtime/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace rt {

void fillBackground(QWidget* w, std::uint32_t colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, bgr(colour));
    w->setPalette(pal);
    // Without auto-fill, a child widget does not paint its palette's Window colour, so the fill
    // would not show.
    w->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                  std::uint32_t colour, bool bold)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // A caption such as "<b>" is shown as those characters, never parsed as rich text.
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
    // Sizing comes last, so the label fits the caption in its final font, bold included.
    label->adjustSize();
    return label;
}

void resizeTwips(QWidget* w, int width, int height)
{
    // Each resize keeps the other dimension as it is now, so a negative width or height leaves
    // only that side unchanged.
    if (width >= 0)
        w->resize(twipsToPixels(width), w->height());
    if (height >= 0)
        w->resize(w->width(), twipsToPixels(height));
}

QFrame* makeShape(QWidget* parent, const QString& name, const QRect& geometry, std::uint32_t colour,
                  int borderWidth, bool filled)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString rgb = bgr(colour).name();
    // The QFrame#name selector limits the style to this frame, so widgets inside it do not inherit
    // the border or background.
    shape->setStyleSheet(filled ? QStringLiteral("QFrame#%1 { background: %2; border: none; }").arg(name, rgb)
                                : QStringLiteral("QFrame#%1 { background: transparent; border: %2px solid %3; }")
                                      .arg(name)
                                      .arg(borderWidth)
                                      .arg(rgb));
    shape->setGeometry(geometry);
    return shape;
}

QFrame* makeBorder(QWidget* parent, int width)
{
    // The border takes the parent's rectangle once, at creation; it does not follow later resizes
    // of the parent.
    return makeShape(parent, QStringLiteral("Shape1"), parent->rect(), 0x00008000, width);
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
    // setMenuBar keeps the bar above all layout items, and with zero margins and spacing the
    // client fills everything under it.
    layout->setMenuBar(bar);
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    layout->addWidget(client);
    return {layout, bar, client};
}

QString ElidingLabel::shownText() const
{
    // The elision width is the contents rectangle at the present size, so the shown text changes
    // as the label is resized.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // QLabel's own painting is replaced, so the stored text stays whole while only the elided form
    // is drawn.
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

}  // namespace rt
