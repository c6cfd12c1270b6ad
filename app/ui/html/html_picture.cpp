/*
 * Shows one picture by stacking child widgets on the same rectangle and making one of them
 * visible. load() creates the NetworkPicture, and its stateChanged signal runs follow(), which
 * picks the visible child and sets the height that heightForWidth() gives for the state.
 * resizeEvent() then stretches the children over the whole widget. Mouse events pass through the
 * children, so taps are handled here: the first one loads a picture not yet asked for, later ones
 * open the viewer.
 */
#include "ui/html/html_picture.h"

#include "ui/assets/kit_assets.h"
#include "ui/images/images_icons.h"
#include "ui/images/images_style.h"
#include "ui/images/network_picture.h"
#include "ui/images/shimmer_image_card.h"
#include "ui/viewer/image_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>

namespace zara {

namespace {

// The look of a picture that could not be loaded: a grey broken-picture icon in the middle.
class HtmlBrokenBox final : public QWidget
{
public:
    explicit HtmlBrokenBox(double icon, const char *glyph = ImagesIcons::brokenImage)
        : m_icon(icon)
        , m_glyph(glyph)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The icon is a square around the centre: with the centre at (50, 60) and a size of 40 it
        // starts at (30, 40).
        const QPointF c = QRectF(rect()).center();
        KitAssets::paint(painter,
                         QRectF(c - QPointF(m_icon / 2, m_icon / 2), QSizeF(m_icon, m_icon)),
                         QString::fromLatin1(m_glyph), AppColors::of(ImagesStyle::brokenTint));
    }

private:
    double m_icon;
    // Only the pointer is kept, so the string has to outlive the box.
    const char *m_glyph;
};

} // namespace

HtmlPicture::HtmlPicture(QString src, QString heroTag, RelativeUnit sy, QWidget *parent,
                         Loading loading)
    : QWidget(parent)
    , m_src(std::move(src))
    , m_heroTag(std::move(heroTag))
    , m_sy(std::move(sy))
{
    ImagesIcons::init();
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_shimmer = new ShimmerImageCard(m_sy, this);
    m_broken = new HtmlBrokenBox(m_sy(ImagesStyle::brokenIcon));
    m_broken->setParent(this);
    m_tapToLoad = new HtmlBrokenBox(m_sy(ImagesStyle::brokenIcon), ImagesIcons::imageRounded);
    m_tapToLoad->setObjectName(QStringLiteral("tapToLoadPicture"));
    m_tapToLoad->setParent(this);
    for (QWidget *w : {static_cast<QWidget *>(m_shimmer), m_broken, m_tapToLoad})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both branches reach follow(), which sets the first visibility and height; load() calls it
    // itself.
    if (loading == Loading::atOnce)
        load();
    else
        follow();
}

void HtmlPicture::load()
{
    // The picture is created once; a later call leaves the existing one in place, whatever its
    // state.
    if (m_picture)
        return;
    m_picture = new NetworkPicture(m_src, NetworkPicture::Fit::fitWidth, this);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_picture, &NetworkPicture::stateChanged, this, [this] { follow(); });
    follow();
}

void HtmlPicture::follow()
{
    // Without a picture the optional is empty and equals no state, so the shimmer and the broken
    // box hide and the tap-to-load box alone shows.
    const auto state = m_picture ? std::optional(m_picture->state()) : std::nullopt;
    m_tapToLoad->setVisible(!state);
    m_shimmer->setVisible(state == NetworkPicture::State::loading);
    if (m_picture)
        m_picture->setVisible(state == NetworkPicture::State::loaded);
    m_broken->setVisible(state == NetworkPicture::State::failed);
    setFixedHeight(heightForWidth(width()));
    updateGeometry();
    // Called by hand because no resize event comes when the size stays the same, while a newly
    // made picture still needs its geometry. The handler ignores its argument, so null is fine.
    resizeEvent(nullptr);
}

int HtmlPicture::heightForWidth(int width) const
{
    if (!m_picture)
        return px(m_sy(ImagesStyle::brokenHeight));
    switch (m_picture->state()) {
    case NetworkPicture::State::loading:
        // The natural height is not known yet, so a square is reserved: 300 wide gives 300 high.
        return width;
    case NetworkPicture::State::loaded:
        return m_picture->heightForWidth(width);
    case NetworkPicture::State::failed:
        break;
    }
    return px(m_sy(ImagesStyle::brokenHeight));
}

QSize HtmlPicture::sizeHint() const
{
    const int w = qMax(width(), 100);
    return {w, heightForWidth(w)};
}

void HtmlPicture::resizeEvent(QResizeEvent *)
{
    const int h = heightForWidth(width());
    // setFixedHeight() causes another resize event; by then the height matches, so the nesting
    // ends there.
    if (height() != h)
        setFixedHeight(h);
    for (QWidget *w : {static_cast<QWidget *>(m_shimmer), m_broken, m_tapToLoad,
                       static_cast<QWidget *>(m_picture)})
        if (w)
            w->setGeometry(0, 0, width(), h);
}

void HtmlPicture::tap()
{
    // The first tap on a picture not yet loaded loads it.
    if (!m_picture) {
        load();
        return;
    }
    // The size on screen now, none while not laid out.
    const bool laidOut = width() > 0 && height() > 0 && isVisible();
    ImageView::openSheet(this, laidOut ? std::optional<double>(height()) : std::nullopt, m_heroTag,
                         m_src, laidOut ? std::optional<double>(width()) : std::nullopt, 0, {},
                         ImageViewType::network, this);
}

void HtmlPicture::mousePressEvent(QMouseEvent *event)
{
    // An accepted press makes this widget the receiver of the release; QWidget's default would
    // pass the press on to the parent.
    event->accept();
}

void HtmlPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the widget cancels the tap.
    if (rect().contains(event->position().toPoint()))
        tap();
}

} // namespace zara
