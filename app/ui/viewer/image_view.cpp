/*
 * Shows a single picture that flies in from its thumbnail. Loading and the flight run
 * independently: the picture may arrive before, during or after the flight. While the flight runs,
 * paintEvent draws the picture itself in a growing box; once it finishes, the ZoomableImage child
 * is shown and takes over. updatePosition decides when the close button appears, and openSheet
 * builds the view and pushes it on the root navigator in a sheet without a transition of its own.
 */
#include "ui/viewer/image_view.h"

#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/images/images_style.h"
#include "ui/motion/clock_animation.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sizing/static_relative_builder.h"
#include "ui/theme/app_colors.h"
#include "ui/viewer/viewer_source.h"
#include "ui/viewer/zoomable_image.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zara {

ImageView::ImageView(RelativeUnit sy, Options options, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_options(std::move(options))
{
    // paintEvent fills the whole rectangle with black, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_picture = new ZoomableImage(m_sy(ImagesStyle::viewerFailIcon), this);
    // Kept hidden during the flight, since a visible child would cover the box that paintEvent
    // draws. It still holds the loaded image that paintEvent reads.
    m_picture->hide();
    m_close = new MyIconButton(m_sy, {.icon = QString::fromLatin1(KitIcons::close),
                                      .color = AppColors::of(ImagesStyle::viewerGlyph),
                                      .backgroundColor = AppColors::withOpacity(
                                          AppColors::black, ImagesStyle::viewerButtonShade),
                                      .type = MyIconButtonType::opacity,
                                      .onTap = [this] { close(); }});
    m_close->setParent(this);
    m_close->hide();
    m_flight = new ClockAnimation(this);
    connect(m_flight, &ClockAnimation::valueChanged, this, [this] { update(); });
    // The flight ends by handing over to the child widget; the repaint clears the last shuttle
    // frame, and updatePosition can now find the view settled.
    connect(m_flight, &ClockAnimation::finished, this, [this] {
        m_picture->show();
        update();
        updatePosition();
    });
    load();
}

ImageView::~ImageView()
{
    *m_alive = false;
}

void ImageView::load()
{
    // The load can finish after the view is destroyed. The coroutine holds its own share of the
    // flag, which the destructor sets to false, and must test it after the wait before touching
    // any member.
    auto alive = m_alive;
    const Options o = m_options;
    spawn(
        [this, alive, o]() -> QCoro::Task<> {
            auto loading = ViewerSource::load(o.type, o.url, o.data);
            const ViewerSource::Picture picture = co_await loading;
            if (!*alive)
                co_return;
            ViewerSource::show(m_picture, picture);
            // If the picture arrives in mid-flight, this repaint lets paintEvent start drawing it
            // at the current progress.
            update();
        },
        QStringLiteral("ImageView"));
}

double ImageView::flight() const
{
    return m_flight->value();
}

QRectF ImageView::shuttleRect(double t) const
{
    // With a view 1000 wide and a thumbnail 200 wide, t = 0.1 gives 200 (the thumbnail is the
    // floor) and t = 0.5 gives 500. Without a thumbnail size, that side is full from the start.
    const double w = m_options.width ? std::max(width() * t, *m_options.width) : width();
    const double h = m_options.height ? std::max(height() * t, *m_options.height) : height();
    const QPointF end = QRectF(rect()).center();
    const QPointF start = m_options.from ? m_options.from->center() : end;
    const QPointF centre = start + (end - start) * t;
    return QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
}

double ImageView::shuttleRadius(double t) const
{
    // A thumbnail radius of 12 is down to 9 at t = 0.25 and to 0 at the end.
    return m_options.borderRadius * (1 - t);
}

void ImageView::showEvent(QShowEvent *)
{
    // A widget can be shown more than once; the flag keeps the flight from running again after a
    // hide.
    if (m_flightStarted)
        return;
    m_flightStarted = true;
    m_flight->animateTo(1, ImagesStyle::heroFlightMs);
}

void ImageView::resizeEvent(QResizeEvent *)
{
    m_picture->setGeometry(rect());
    const QSize button = m_close->sizeHint();
    const int margin = px(m_sy(ImagesStyle::viewerButtonMargin));
    m_close->setGeometry(width() - margin - button.width(), margin, button.width(),
                         button.height());
    updatePosition();
}

void ImageView::moveEvent(QMoveEvent *)
{
    updatePosition();
}

void ImageView::updatePosition()
{
    // A value of 1 alone is not enough: the flight must have been started and no longer be
    // running.
    const bool settled = m_flightStarted && !m_flight->isRunning() && m_flight->value() >= 1;
    const bool atTop = isVisible() && mapTo(window(), QPoint(0, 0)).y() == 0;
    const bool show = settled && atTop;
    if (show != m_showClose) {
        m_showClose = show;
        m_close->setVisible(show);
        if (show)
            m_close->raise();
    }
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const double t = m_flight->value();
    // Until the picture has loaded there is only black; from t = 1 on, the child widget draws it.
    if (t >= 1 || m_picture->state() != ZoomableImage::State::loaded)
        return;
    // The shuttle: the picture covering a box that grows from the thumbnail.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = shuttleRect(t);
    // The radius is capped at half of each side, so the corners can't overlap in a small box.
    const double radius = std::min({shuttleRadius(t), box.width() / 2, box.height() / 2});
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    painter.setClipPath(clip);
    const QImage &image = m_picture->image();
    QSizeF cover = image.size();
    // The picture covers the box and the clip cuts the excess: 400 by 200 in a box of 100 by 100
    // is drawn 200 by 100, losing 50 on the left and on the right.
    cover.scale(box.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(box.center() - QPointF(cover.width() / 2, cover.height() / 2), cover),
                      image);
}

void ImageView::close()
{
    SheetClosing::close(this);
}

namespace {

// The viewer's sheet: no slide, the picture's own flight brings it in.
class ImageViewRoute final : public ModalSheetRoute
{
public:
    using ModalSheetRoute::ModalSheetRoute;
    int transitionDurationMs() const override { return 0; }
    int reverseTransitionDurationMs() const override { return 0; }
};

} // namespace

ModalSheetRoute *ImageView::openSheet(QWidget *context, std::optional<double> height,
                                      const QString &heroTag, const QString &url,
                                      std::optional<double> width, double borderRadius,
                                      QByteArray data, ImageViewType type, const QWidget *source)
{
    Navigator *navigator = Navigator::rootOf(context);
    if (!navigator) {
        qWarning("MyBottomSheet: no navigator holds the context; the picture is not shown");
        return nullptr;
    }
    ImageView::Options options{.url = url,
                               .data = std::move(data),
                               .type = type,
                               .heroTag = heroTag,
                               .width = width,
                               .height = height,
                               .borderRadius = borderRadius};
    // The rectangle is mapped to the navigator's coordinates, which requires the navigator to be
    // an ancestor of source. shuttleRect uses only its centre; the starting size comes from width
    // and height.
    if (source && source->isVisible())
        options.from = QRectF(QRect(source->mapTo(navigator, QPoint(0, 0)), source->size()));
    auto *view = new ImageView(StaticRelativeBuilder(navigator).syFunction(), std::move(options));
    ModalSheetRoute::Options routeOptions;
    routeOptions.barrierColor = AppColors::of(AppColors::black);
    routeOptions.draggable = false;
    routeOptions.fill = true;
    auto *route = new ImageViewRoute(view, std::move(routeOptions));
    navigator->push(route);
    return route;
}

} // namespace zara
