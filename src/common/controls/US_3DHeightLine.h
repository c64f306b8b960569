#pragma once
// An etched vertical separator: a shadow line beside a white one, down the whole height.
// The control is always 255 twips wide; another width springs back at once.

#include <QWidget>

class US_3DHeightLine : public QWidget {
    Q_OBJECT
public:
    explicit US_3DHeightLine(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
