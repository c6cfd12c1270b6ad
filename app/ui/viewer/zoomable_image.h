#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>

namespace zara {

class CircularSpinner;

// One picture that fits inside the view at first and can be zoomed (wheel, double click to go
// back) up to six times its natural size and panned while zoomed. While the picture is missing
// it shows a spinner, and once it failed the image-not-supported icon. Given encoded bytes it
// decodes them at the size it shows them first (a large photo opens fast) and decodes the full
// resolution only once the picture is zoomed past fitting, so the zoom stays sharp.
class ZoomableImage final : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, loaded, failed };

    ZoomableImage(double failIconSize, QWidget *parent = nullptr);

    // A picture already decoded at its full size.
    void setImage(const QImage &image);
    // An encoded picture (any format the image codecs know, its orientation applied); fails
    // when the bytes are no picture.
    void setEncoded(const QByteArray &bytes);
    void setFailed();
    State state() const { return m_state; }
    // The picture as decoded so far: reduced to the view's size until a zoom needs more.
    const QImage &image() const { return m_image; }
    // The picture's own size, whatever size it is decoded at now.
    QSize naturalSize() const { return m_natural; }
    bool isFullResolution() const { return !m_image.isNull() && m_image.size() == m_natural; }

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
    QSize previewBound() const;
    bool needsSharper() const;
    void sharpen();

    double m_failIcon;
    State m_state = State::loading;
    QImage m_image;
    QSize m_natural;
    QByteArray m_encoded; // kept until the full resolution is decoded
    QTimer m_sharpen;
    double m_scale = 0; // 0: follow the fit
    QPointF m_offset;   // of the picture's centre from the view's centre
    QPointF m_dragFrom;
    bool m_dragging = false;
    CircularSpinner *m_spinner;
};

} // namespace zara
