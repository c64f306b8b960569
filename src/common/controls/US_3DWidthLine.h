#pragma once
// An etched horizontal separator: a shadow line over a white one, across the whole width.
// The control is always 255 twips high; another height springs back at once.

#include <QWidget>

class US_3DWidthLine : public QWidget {
    Q_OBJECT
public:
    explicit US_3DWidthLine(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
