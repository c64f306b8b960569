#pragma once
// A picture used as a button: the pressed picture on mouse-down, the resting picture again on
// mouse-up, and the command on a left-button mouse-up. A button that opens a window has a third
// picture, shown while its window is open.

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace rt {

class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPictures(const QPixmap& normal, const QPixmap& pressed, const QPixmap& open = {});
    // Which resting picture shows: the open one while true (when there is one), else the normal one.
    void setOpen(bool open);
    bool isOpen() const;
    bool isPressed() const;
    // The picture shown now.
    const QPixmap& picture() const;

    // When set, Click is raised on a left mouse-up only while this returns true.
    void setCommandEnabled(std::function<bool()> test);

    void setToolTipText(const QString& text) { setToolTip(text); }

signals:
    // Button 1 left, 2 right, 4 middle; shift mask; x and y in twips.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap normal_, pressed_, open_;
    bool isOpen_ = false;
    bool isPressed_ = false;
    std::function<bool()> commandEnabled_;
};

}  // namespace rt
