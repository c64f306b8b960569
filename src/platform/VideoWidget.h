#pragma once
// The video area of a playback control: paints the latest frame scaled to fit with its aspect
// ratio kept, black around it and black when nothing plays; a frame that already has the size it
// is shown at is painted as it is. Used on the UI thread only; the control hands frames over from
// its streaming thread and scales them down to the widget's size.

#include <QImage>
#include <QWidget>

namespace platform {

class VideoWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoWidget(QWidget* parent = nullptr);

    // Shows this frame from now on.
    void presentFrame(const QImage& frame);
    // Back to black.
    void clearFrame();
    QImage frame() const { return frame_; }
    // Size of the frame shown; empty when none is.
    QSize frameSize() const { return frame_.size(); }
    // Where the frame is drawn inside the widget.
    QRect frameRect() const;

    // Place and size in twips, as the video window lays its area out.
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;
    void moveTwips(double left, double top);
    void resizeTwips(double width, double height);

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage frame_;
};

}  // namespace platform
