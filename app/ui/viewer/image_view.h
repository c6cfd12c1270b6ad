#pragma once

#include "ui/sizing/relative_unit.h"
#include "ui/viewer/image_view_type.h"

#include <QByteArray>
#include <QRectF>
#include <QWidget>
#include <optional>

namespace zara {

class ClockAnimation;
class ModalSheetRoute;
class MyIconButton;
class ZoomableImage;

// One picture full-window on black, zoomable, with a close button. It opens with a flight of
// the tapped thumbnail: a box that grows from the thumbnail's size (at least) to the whole view
// while its corners lose the thumbnail's rounding; the close button shows only once the flight
// has settled and the viewer's top is at the window's top.
class ImageView final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString url;     // network and file
        QByteArray data; // data
        ImageViewType type = ImageViewType::network;
        QString heroTag;
        std::optional<double> width;  // of the thumbnail, logical pixels
        std::optional<double> height; // of the thumbnail
        double borderRadius = 0;      // of the thumbnail
        // Where the thumbnail sat, in the viewer's coordinates (the view's centre when unset).
        std::optional<QRectF> from;
    };

    ImageView(RelativeUnit sy, Options options, QWidget *parent = nullptr);
    ~ImageView() override;

    // Opens one picture full-window in a black modal sheet on the outermost navigator, whatever
    // navigator holds context; no drag to close, the keyboard stays, Escape closes. The flight
    // starts from source (the thumbnail) when given. Null without a navigator.
    static ModalSheetRoute *openSheet(QWidget *context, std::optional<double> height,
                                      const QString &heroTag, const QString &url,
                                      std::optional<double> width, double borderRadius = 0,
                                      QByteArray data = {},
                                      ImageViewType type = ImageViewType::network,
                                      const QWidget *source = nullptr);

    const Options &options() const { return m_options; }
    ZoomableImage *picture() const { return m_picture; }
    MyIconButton *closeButton() const { return m_close; }
    bool showsClose() const { return m_showClose; }
    // The flight's progress, 0 at the thumbnail and 1 in place.
    double flight() const;
    // The shuttle's box and corner radius at progress t.
    QRectF shuttleRect(double t) const;
    double shuttleRadius(double t) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void load();
    void updatePosition();
    void close();

    RelativeUnit m_sy;
    Options m_options;
    ZoomableImage *m_picture;
    MyIconButton *m_close;
    ClockAnimation *m_flight;
    bool m_flightStarted = false;
    bool m_showClose = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace zara
