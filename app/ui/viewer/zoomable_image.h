#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace zara {

class CircularSpinner;

// One picture that fits inside the view at first and can be zoomed (wheel, double click to go
// back) up to six times its natural size and panned while zoomed. While the picture is missing
// it shows a spinner, and once it failed the image-not-supported icon.
class ZoomableImage final : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };

    ZoomableImage(double failIconSize, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    void setFailed();
    State state() const { return m_state; }
    const QImage &image() const { return m_image; }

    // Scale of the picture against its natural size; fitScale() when not zoomed.
    double scale() const { return m_scale; }
    double fitScale() const;
    double maxScale() const;
    void zoomBy(double factor, QPointF around);
    void resetZoom();
    bool isZoomed() const;

    CircularSpinner *spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRectF pictureRect() const;
    void clampOffset();

    double m_failIcon;
    State m_state = State::loading;
    QImage m_image;
    double m_scale = 0; // 0: follow the fit
    QPointF m_offset;   // of the picture's centre from the view's centre
    QPointF m_dragFrom;
    bool m_dragging = false;
    CircularSpinner *m_spinner;
};

} // namespace zara
