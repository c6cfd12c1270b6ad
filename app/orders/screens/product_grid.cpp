#include "orders/screens/product_grid.h"

#include "orders/localization/order_texts.h"
#include "orders/screens/currency_text.h"
#include "orders/screens/order_widgets.h"
#include "orders/screens/orders_style.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/buttons_style.h"
#include "ui/images/images_style.h"
#include "ui/images/picture_placeholder.h"
#include "ui/images/shimmer_sheen.h"
#include "ui/motion/clock_animation.h"
#include "ui/motion/ui_clock.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

constexpr const char *kGridCartAddIcon = "assets/icons/cart_add";
constexpr int kGridRippleSpreadMs = 300;
constexpr int kGridRippleFadeMs = 200;
// The pictures of whole cards kept at once, in KB (about 60 cards at a normal density), and of
// the parts that cards share (a few sizes of the card, the badge and the button, the picture box
// with each letter).
constexpr int kCardCacheKb = 16 * 1024;
constexpr int kPieceCacheKb = 8 * 1024;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter;

// The layout measures with these font helpers and the drawing code paints with them, so a size
// changed here keeps boxes and text in step.
QFont nameFont(const RelativeUnit &sy)
{
    return AppFonts::inter(sy(C::smallFont), 400);
}

QFont stockFont(const RelativeUnit &sy)
{
    return AppFonts::inter(sy(C::tinyFont), 400);
}

QFont priceFont(const RelativeUnit &sy)
{
    return AppFonts::inter(sy(C::priceFont), 600);
}

QFont badgeFont(const RelativeUnit &sy)
{
    return AppFonts::inter(sy(C::tinyFont), 600);
}

// The height a label of one line takes in its layout.
int lineHeight(const QFont &font, const QString &text)
{
    return QFontMetrics(font).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, text).height();
}

// The cost counts device pixels at four bytes each: 200 x 320 pixels cost 250. The product is
// taken in 64 bits against overflow, and the floor of 1 keeps tiny pictures from being free in the
// cache.
int pictureCostKb(const QPixmap &pixmap)
{
    return std::max(1, int(pixmap.width() * qint64(pixmap.height()) * 4 / 1024));
}

// A negative maximum yields no text, and the layout leaves the line out on the same condition; 0
// is still shown as a number.
QString stockText(const OrderTexts &texts, const Product &product)
{
    if (product.maxQuantity < 0)
        return {};
    return texts.text(OrderText::quantity) + QStringLiteral(": ") +
           QString::number(product.maxQuantity);
}

// The price of a single unit with discount and tax. The text is also part of a card's cache key,
// so a new price or currency leads to a new picture.
QString priceText(const Product &product)
{
    return CurrencyText::format(linePrice(product.price, product.discount, product.tax.rate, 1),
                                product.currency);
}

// Paints a grid row: its two cells, each a card, a stand-in or nothing.
class ProductGridDelegate final : public QStyledItemDelegate
{
public:
    explicit ProductGridDelegate(ProductGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    // The height depends on the row, because the first one has an extra gap above it.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return {m_grid->viewport()->width(), m_grid->rowHeight(index.row())};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int row = index.row();
        // Only the vertical place comes from the view. Taking x and width from the viewport, as
        // cellRect does, keeps painted cells and mouse areas equal.
        const QRect line(0, option.rect.y(), m_grid->viewport()->width(), option.rect.height());
        const qreal dpr = painter->device()->devicePixelRatioF();
        ProductCardPainter &cards = m_grid->painter();
        // The cards' pictures are drawn at their own size: smoothing would only take the slow
        // way through the raster engine.
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (int column = 0; column < 2; ++column) {
            const int cell = row * 2 + column;
            const QRect box = m_grid->cellInRow(line, column, row);
            if (cell < m_grid->cardCount()) {
                // The cast holds because the grid installs this delegate and a ProductGridModel
                // together in its constructor.
                const auto *model = static_cast<const ProductGridModel *>(index.model());
                cards.paintCard(*painter, box, model->product(cell), m_grid->mayCreateOrder(), dpr);
                // Feedback is painted over the finished card and never into its cached picture, so
                // hovering does not cause a card to be rendered again.
                const bool hovered = m_grid->hoveredAddCell() == cell;
                const double fade = m_grid->rippleCell() == cell ? m_grid->rippleFade() : 0.0;
                if (hovered || fade > 0)
                    cards.paintAddFeedback(*painter, m_grid->addButtonRect(cell), hovered,
                                           m_grid->rippleCentre(), m_grid->rippleSpread(), fade);
            } else if (cell < m_grid->cellCount()) {
                cards.paintShimmer(*painter, box, dpr);
            }
        }
        painter->restore();
    }

private:
    ProductGrid *m_grid;
};

} // namespace

// ---- ProductCardPainter ----

ProductCardPainter::ProductCardPainter(RelativeUnit sy, bool vietnamese, QString addIcon)
    : m_sy(std::move(sy))
    , m_vietnamese(vietnamese)
    , m_addIcon(addIcon.isEmpty() ? QString::fromLatin1(kGridCartAddIcon) : std::move(addIcon))
    , m_pieces(kPieceCacheKb)
    , m_cards(kCardCacheKb)
{
}

// The circle's diameter is fractional, so it is rounded up to whole pixels to make a box that can
// hold it.
QSize ProductCardPainter::addButtonSize() const
{
    const double glyph = m_sy(ButtonsStyle::sameGlyph) * C::addIconFactor;
    const double d = glyph + 2 * m_sy(ButtonsStyle::samePadding) * C::addIconFactor;
    const int side = int(std::ceil(d));
    return {side, side};
}

// The result is relative to the cell. With a room of 4, a gap of 8 and a button of 44, a 180 x 320
// cell has inner edges at 175 and 315, which puts the button at (123, 263).
QRect ProductCardPainter::addButtonBox(QSize cell) const
{
    const int room = px(m_sy(C::shadowBlur) / 2);
    const QRect inner(room, room, cell.width() - 2 * room, cell.height() - 2 * room);
    const QSize size = addButtonSize();
    const int gap = px(m_sy(C::cornerInset));
    return {QPoint(inner.right() - size.width() - gap, inner.bottom() - size.height() - gap), size};
}

// The exact circle inside the rounded-up box: centred across and resting on the bottom edge. A
// diameter of 43.2 in a box of 44 starts 0.4 from the left and 0.8 from the top. Painting,
// feedback and the press test all use it.
QRectF ProductCardPainter::addCircle(const QRect &button) const
{
    const double glyph = m_sy(ButtonsStyle::sameGlyph) * C::addIconFactor;
    const double d = glyph + 2 * m_sy(ButtonsStyle::samePadding) * C::addIconFactor;
    return {button.x() + (button.width() - d) / 2, button.y() + button.height() - d, d, d};
}

// All boxes are relative to the cell's corner, so callers move them by the cell's position. Parts
// a card does not have keep an empty rectangle, and renderCard decides by that what to draw. The
// vertical position runs down from the picture through name, stock and price, so a missing stock
// line pulls the price up.
ProductCardLayout ProductCardPainter::layout(const Product &product, QSize cell,
                                             bool mayCreateOrder) const
{
    const OrderTexts &texts = OrderTexts::of(m_vietnamese);
    ProductCardLayout parts;
    const int room = px(m_sy(C::shadowBlur) / 2);
    parts.inner = QRect(room, room, cell.width() - 2 * room, cell.height() - 2 * room);
    const int gap = px(m_sy(C::lineGap));
    parts.picture =
        QRect(parts.inner.topLeft(), QSize(parts.inner.width(), px(m_sy(C::pictureHeight))));
    const int pad = px(m_sy(C::gridSpacing));
    const int left = parts.inner.x() + pad;
    const int width = parts.inner.width() - 2 * pad;
    // QRect::bottom is the last row inside the box, so the next free row is one further; the same
    // + 1 recurs below.
    int y = parts.picture.bottom() + 1 + gap;

    const QFont name = nameFont(m_sy);
    const QFontMetrics nameMetrics(name);
    // The wrapped height is limited to two lines plus two pixels: with a line spacing of 17, a
    // name needing 51 gets 36, while a short one keeps its own height.
    const int nameHeight = std::min(
        nameMetrics.boundingRect(0, 0, width, 2000, Qt::AlignLeft | Qt::TextWordWrap, product.name)
            .height(),
        nameMetrics.lineSpacing() * 2 + 2);
    parts.name = QRect(left, y, width, nameHeight);
    y = parts.name.bottom() + 1 + gap;
    if (product.maxQuantity >= 0) {
        parts.stock = QRect(left, y, width, lineHeight(stockFont(m_sy), stockText(texts, product)));
        y = parts.stock.bottom() + 1 + gap;
    }
    parts.price = QRect(left, y, width, lineHeight(priceFont(m_sy), priceText(product)));

    const int badgeGap = px(m_sy(C::cornerInset));
    if (product.promotion > 0) {
        const QString badge = texts.text(OrderText::promotion);
        const QRect text =
            QFontMetrics(badgeFont(m_sy)).boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, badge);
        // The inset also serves as the padding beside the text, and the 4 is two pixels above and
        // two below. The badge drawing in renderCard insets its text by badgePaddingX and 2, so
        // these values must stay equal for the text to fit.
        const QSize size(text.width() + 2 * badgeGap, text.height() + 4);
        parts.promotion = QRect(QPoint(parts.picture.right() - size.width() - badgeGap,
                                       parts.picture.bottom() - size.height() - badgeGap),
                                size);
    }
    // A sold-out card gets its button too; the cover is painted over it and addButtonLive refuses
    // the press.
    if (mayCreateOrder)
        parts.add = addButtonBox(cell);
    if (product.maxQuantity == 0)
        parts.cover = parts.inner;
    return parts;
}

// Returns a shared part from the cache, or has the callback paint it once. The size and pixel
// ratio are added to the key here; anything else that changes the drawing, such as a colour,
// letter or icon, must be in the caller's key, or the wrong picture would be found.
QPixmap ProductCardPainter::piece(const QString &key, QSize size, qreal dpr,
                                  const std::function<void(QPainter &, const QRect &)> &paint)
{
    const QString full = key + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('x') +
                         QString::number(size.height()) + QLatin1Char('@') + QString::number(dpr);
    if (const QPixmap *found = m_pieces.object(full))
        return *found;
    // Rounded up so that no fraction is cut off: 181 units at a ratio of 1.25 need 226.25 pixels
    // and get 227.
    QPixmap pixmap(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the cache, since a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&pixmap);
        paint(painter, QRect(QPoint(0, 0), size));
    }
    // The cache owns its copy and may delete it at once if it costs too much, so the local pixmap
    // is returned instead of a pointer into the cache. Copies share their pixels, which keeps this
    // cheap.
    m_pieces.insert(full, new QPixmap(pixmap), pictureCostKb(pixmap));
    return pixmap;
}

// The picture covers the whole cell, including the transparent room around the card that the
// shadow needs. One size of cell thus needs one frame for all its cards.
void ProductCardPainter::paintFrame(QPainter &painter, const QRect &cell)
{
    const int room = px(m_sy(C::shadowBlur) / 2);
    const QPixmap frame =
        piece(QStringLiteral("frame"), cell.size(), painter.device()->devicePixelRatioF(),
              [this, room](QPainter &p, const QRect &rect) {
                  p.setRenderHint(QPainter::Antialiasing);
                  const QRectF box = QRectF(rect).adjusted(room, room, -room, -room);
                  const double radius = std::min(m_sy(C::cardRadius), box.height() / 2);
                  const double spread = m_sy(C::shadowSpread);
                  QPainterPath halo;
                  halo.addRoundedRect(box.adjusted(-spread, -spread + 1, spread, spread + 1),
                                      radius + spread, radius + spread);
                  p.fillPath(halo, QColor::fromRgba(C::shadow));
                  QPainterPath card;
                  card.addRoundedRect(box, radius, radius);
                  p.fillPath(card, QColor::fromRgba(C::card));
              });
    painter.drawPixmap(cell.topLeft(), frame);
}

void ProductCardPainter::paintPicture(QPainter &painter, const QRect &box, const QString &name,
                                      QRgb fill)
{
    // The key uses this text and not the full name, so products that yield the same text share one
    // picture.
    const QString letter = PicturePlaceholder::text(QString(), name);
    const QPixmap picture =
        piece(QStringLiteral("picture|") + QString::number(fill, 16) + QLatin1Char('|') + letter,
              box.size(), painter.device()->devicePixelRatioF(),
              [this, letter, fill](QPainter &p, const QRect &rect) {
                  p.setRenderHint(QPainter::Antialiasing);
                  const QRectF area(rect);
                  QPainterPath path;
                  const double r = m_sy(C::cardRadius);
                  path.addRoundedRect(area, r, r);
                  p.fillPath(path, QColor::fromRgba(fill));
                  const double size = m_sy(PicturePlaceholder::fontUnits(0));
                  QFont font = AppFonts::inter(size);
                  const double room = area.width() * 0.9;
                  const double wide = QFontMetricsF(font).horizontalAdvance(letter);
                  // Text wider than nine tenths of the box is scaled down in proportion: size 40
                  // with a width of 200 and room for 150 becomes size 30.
                  if (wide > room && wide > 0)
                      font = AppFonts::inter(size * room / wide);
                  p.setFont(font);
                  p.setPen(AppColors::withOpacity(AppColors::black, ImagesStyle::placeholderText));
                  p.drawText(area, Qt::AlignCenter, letter);
              });
    painter.drawPixmap(box.topLeft(), picture);
}

void ProductCardPainter::paintAddButton(QPainter &painter, const QRect &box, QRgb colour,
                                        const QString &icon)
{
    const QPixmap button =
        piece(QStringLiteral("add|") + QString::number(colour, 16) + QLatin1Char('|') + icon,
              box.size(), painter.device()->devicePixelRatioF(),
              [this, colour, icon](QPainter &p, const QRect &rect) {
                  p.setRenderHint(QPainter::Antialiasing);
                  // Taken from addCircle and not from the box, so that the visible circle is the
                  // one that answers a press.
                  const QRectF circle = addCircle(rect);
                  const QColor base = QColor::fromRgba(colour);
                  p.setPen(Qt::NoPen);
                  p.setBrush(AppColors::withOpacity(base, ButtonsStyle::sameCircleOpacity));
                  p.drawEllipse(circle);
                  const double s = m_sy(ButtonsStyle::sameGlyph) * C::addIconFactor;
                  const QRectF glyph(circle.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
                  KitAssets::paint(p, glyph, icon, base);
              });
    painter.drawPixmap(box.topLeft(), button);
}

// Paints from back to front: frame, picture, texts, badge, button and last the cover, which has to
// dim all the others. It serves both for filling a cached picture, where the cell starts at 0, and
// for painting straight onto the view.
void ProductCardPainter::renderCard(QPainter &painter, const QRect &cell, const Product &product,
                                    bool mayCreateOrder, qreal dpr)
{
    Q_UNUSED(dpr)
    const OrderTexts &texts = OrderTexts::of(m_vietnamese);
    const ProductCardLayout parts = layout(product, cell.size(), mayCreateOrder);
    const QPoint at = cell.topLeft();
    paintFrame(painter, cell);
    paintPicture(painter, parts.picture.translated(at), product.name, C::sageTint);

    painter.setFont(nameFont(m_sy));
    painter.setPen(QColor::fromRgba(AppColors::black));
    painter.drawText(parts.name.translated(at), kTextFlags | Qt::TextWordWrap, product.name);
    if (!parts.stock.isEmpty()) {
        painter.setFont(stockFont(m_sy));
        painter.setPen(QColor::fromRgba(C::stock));
        painter.drawText(parts.stock.translated(at), kTextFlags, stockText(texts, product));
    }
    painter.setFont(priceFont(m_sy));
    painter.setPen(QColor::fromRgba(C::total));
    painter.drawText(parts.price.translated(at), kTextFlags, priceText(product));

    if (!parts.promotion.isEmpty()) {
        const QString text = texts.text(OrderText::promotion);
        const QPixmap badge = piece(
            QStringLiteral("badge"), parts.promotion.size(), painter.device()->devicePixelRatioF(),
            [this, text](QPainter &p, const QRect &rect) {
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromRgba(C::accent));
                const double radius = std::min(m_sy(C::pillRadius), rect.height() / 2.0);
                p.drawRoundedRect(QRectF(rect), radius, radius);
                const int side = px(m_sy(C::badgePaddingX));
                p.setFont(badgeFont(m_sy));
                p.setPen(QColor::fromRgba(AppColors::white));
                p.drawText(rect.adjusted(side, 2, -side, -2), kTextFlags, text);
            });
        painter.drawPixmap(parts.promotion.translated(at).topLeft(), badge);
    }
    if (!parts.add.isEmpty())
        paintAddButton(painter, parts.add.translated(at), C::sage, m_addIcon);
    if (!parts.cover.isEmpty()) {
        // The word is drawn apart from the cached cover, since it is rotated and belongs to the
        // whole card and not to the dark shape alone.
        const QString text = texts.text(OrderText::soldOut);
        const QPixmap cover =
            piece(QStringLiteral("cover"), parts.cover.size(),
                  painter.device()->devicePixelRatioF(), [this](QPainter &p, const QRect &rect) {
                      p.setRenderHint(QPainter::Antialiasing);
                      QPainterPath shape;
                      const double radius = std::min(m_sy(C::cardRadius), rect.height() / 2.0);
                      shape.addRoundedRect(QRectF(rect), radius, radius);
                      p.fillPath(shape, QColor::fromRgba(C::soldOutCover));
                  });
        const QRect box = parts.cover.translated(at);
        painter.drawPixmap(box.topLeft(), cover);
        // The word over the cover, turned by 30 degrees about the cover's middle.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(box.topLeft() + QRect(QPoint(0, 0), box.size()).center());
        painter.rotate(30);
        painter.setFont(AppFonts::inter(m_sy(C::soldOutFont), 600));
        painter.setPen(QColor::fromRgba(C::soldOutText));
        // After the translation the origin is the middle of the cover. The box reaches equally far
        // to both sides, so the text turns about its own centre, and the doubled width leaves room
        // for a long word.
        painter.drawText(QRectF(-box.width(), -box.height() / 2.0, 2.0 * box.width(), box.height()),
                         Qt::AlignCenter, text);
        painter.restore();
    }
}

void ProductCardPainter::paintCard(QPainter &painter, const QRect &cell, const Product &product,
                                   bool mayCreateOrder, qreal dpr)
{
    // Everything the card shows, so that a product that changes is painted again.
    const QString key =
        QString::number(product.id) + QLatin1Char('|') + product.name + QLatin1Char('|') +
        QString::number(product.maxQuantity) + QLatin1Char('|') + priceText(product) +
        QLatin1Char('|') + QLatin1Char(product.promotion > 0 ? 'p' : '-') +
        QLatin1Char(mayCreateOrder ? 'a' : '-') + QLatin1Char('|') + QString::number(cell.width()) +
        QLatin1Char('x') + QString::number(cell.height()) + QLatin1Char('@') + QString::number(dpr);
    // The key holds the price as text, whether there is a promotion and whether the add button
    // shows, besides id, name, stock, size and ratio. A field newly drawn on the card has to be
    // added to it, or old pictures would stay in use.
    QPixmap *card = m_cards.object(key);
    if (!card) {
        auto *made = new QPixmap(
            QSize(int(std::ceil(cell.width() * dpr)), int(std::ceil(cell.height() * dpr))));
        // Must be set before painting: renderCard reads the ratio back from the device to choose
        // its parts, and cell coordinates are in logical units.
        made->setDevicePixelRatio(dpr);
        made->fill(Qt::transparent);
        {
            QPainter p(made);
            renderCard(p, QRect(QPoint(0, 0), cell.size()), product, mayCreateOrder, dpr);
        }
        card = made;
        // The cache takes ownership, and a refused picture is deleted inside insert. Both made and
        // card then point to nothing, which is why this branch paints directly and returns.
        if (!m_cards.insert(key, made, pictureCostKb(*made))) {
            // Too large to keep: paint it this once.
            QPainter &p = painter;
            renderCard(p, cell, product, mayCreateOrder, dpr);
            return;
        }
    }
    // The pointer is good here because nothing has been inserted into the card cache since it was
    // obtained; rendering adds to the piece cache only.
    painter.drawPixmap(cell.topLeft(), *card);
}

// Not cached as a whole because the sheen moves between frames; the frame, picture box and button
// still come from the piece cache. Only the inner and picture boxes of the empty product's layout
// are used.
void ProductCardPainter::paintShimmer(QPainter &painter, const QRect &cell, qreal dpr)
{
    Q_UNUSED(dpr)
    const ProductCardLayout parts = layout(Product{}, cell.size(), false);
    const QPoint at = cell.topLeft();
    paintFrame(painter, cell);
    paintPicture(painter, parts.picture.translated(at),
                 OrderTexts::of(m_vietnamese).text(OrderText::product), C::shimmer);
    const int gap = px(m_sy(C::lineGap));
    const int pad = px(m_sy(C::gridSpacing));
    const int left = at.x() + parts.inner.x() + pad;
    const int width = parts.inner.width() - 2 * pad;
    const int barHeight = qRound(m_sy(ImagesStyle::shimmerBarHeight));
    int y = at.y() + parts.picture.bottom() + 1 + gap;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Two bars stand in for the text lines, at 80 and 60 percent of the text width: 128 and 96 for
    // a width of 160.
    for (double factor : {0.8, 0.6}) {
        const QRectF bar(left, y, width * factor, barHeight);
        QPainterPath path;
        const qreal corner = bar.height() / C::shimmerCornerDivisor;
        path.addRoundedRect(bar, corner, corner);
        // The sheen runs across the bar's own box, as on a bar of its own.
        painter.translate(left, y);
        QPainterPath local;
        local.addRoundedRect(QRectF(0, 0, bar.width(), bar.height()), corner, corner);
        ShimmerSheen::paint(painter, local, QRectF(0, 0, bar.width(), bar.height()),
                            AppColors::of(ImagesStyle::shimmerBarGrey));
        // Undoes the shift, as the next bar starts again from the cell's coordinates.
        painter.translate(-left, -y);
        y += barHeight + gap;
    }
    painter.restore();
    const QSize button = addButtonSize();
    // Placed by the text column's padding and not by addButtonBox, so its right edge lines up with
    // the end of that column.
    const QRect box(QPoint(left + width - button.width(),
                           at.y() + parts.inner.bottom() + 1 - pad - button.height()),
                    button);
    paintAddButton(painter, box, C::shimmer, QString::fromLatin1(kGridCartAddIcon));
}

// Draws over a card that is already painted. The centre is relative to the button's corner, the
// spread sets the size of the splash and the fade its strength, both from 0 to 1.
void ProductCardPainter::paintAddFeedback(QPainter &painter, const QRect &button, bool hovered,
                                          QPointF centre, double spread, double fade) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addEllipse(addCircle(button));
    // The splash grows larger than the button, so it is clipped to the circle.
    painter.setClipPath(shape);
    if (hovered)
        painter.fillPath(shape, AppColors::of(AppColors::hoverShade));
    if (fade > 0.0) {
        const QRectF bounds = shape.boundingRect();
        const double reach = std::hypot(bounds.width(), bounds.height());
        // The radius runs from 30 to 100 percent of the diagonal. For a circle 40 wide that is
        // about 17 to 57, which at the end covers the circle wherever inside it the press was.
        const double radius = reach * (0.3 + 0.7 * spread);
        QColor splash = AppColors::of(AppColors::buttonShadow);
        splash.setAlphaF(float(splash.alphaF() * fade));
        painter.setPen(Qt::NoPen);
        painter.setBrush(splash);
        painter.drawEllipse(centre + QPointF(button.topLeft()), radius, radius);
    }
    painter.restore();
}

// ---- ProductGridModel ----

bool ProductGridModel::setCells(const QList<Product> &products, int cells)
{
    // Equal content raises no signal, so the view keeps its rows untouched.
    if (products == m_products && cells == m_cells)
        return false;
    const int oldRows = rowCount();
    const int rows = (cells + 1) / 2;
    // Growth means the old products are an unchanged start of the new list and no row goes away.
    // The size test must stand before std::equal, which would otherwise read past the end of a
    // shorter new list.
    const bool grows = oldRows > 0 && rows >= oldRows && products.size() >= m_products.size() &&
                       std::equal(m_products.cbegin(), m_products.cend(), products.cbegin());
    // A true result tells the grid that cell numbers may now mean other products. After growth
    // they keep their meaning, and the result is false.
    if (!grows) {
        beginResetModel();
        m_products = products;
        m_cells = cells;
        endResetModel();
        return true;
    }
    // A further page: the last row may change (its stand-in becomes a card), rows follow.
    if (rows > oldRows)
        beginInsertRows(QModelIndex(), oldRows, rows - 1);
    // Both fields change between the begin and end calls, because rowCount is computed from the
    // cell count. Going from 8 to 14 cells inserts rows 4 to 6.
    m_products = products;
    m_cells = cells;
    if (rows > oldRows)
        endInsertRows();
    Q_EMIT dataChanged(index(oldRows - 1), index(oldRows - 1));
    return false;
}

int ProductGridModel::rowCount(const QModelIndex &parent) const
{
    // Seven cells need four rows, hence the + 1. A valid parent has no children, as this is a flat
    // list.
    return parent.isValid() ? 0 : (m_cells + 1) / 2;
}

QVariant ProductGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::AccessibleTextRole || !index.isValid())
        return {};
    QStringList names;
    for (int cell = index.row() * 2; cell < index.row() * 2 + 2 && cell < cardCount(); ++cell)
        names << m_products[cell].name;
    return names.join(QStringLiteral(", "));
}

// ---- ProductGrid ----

ProductGrid::ProductGrid(Options options, RelativeUnit sy, QWidget *parent)
    : QListView(parent)
    , m_options(std::move(options))
    , m_sy(std::move(sy))
    , m_painter(m_sy, m_options.vietnamese, m_options.addIcon)
    , m_model(new ProductGridModel(this))
    , m_rippleSpread(new ClockAnimation(this))
    , m_rippleFade(new ClockAnimation(this))
{
    setFrameShape(QFrame::NoFrame);
    // Scrolling by pixel makes the scroll bar's value a pixel offset, which the scroll offset
    // methods pass on as it is.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row widths follow the viewport, so a resize has to lay the rows out again.
    setResizeMode(QListView::Adjust);
    // Must stay false: the first row is higher than the others, and a uniform size would misplace
    // all that follow.
    setUniformItemSizes(false);
    // Hovering needs move events while no button is held, which Qt sends only with tracking on.
    setMouseTracking(true);
    setModel(m_model);
    setItemDelegate(new ProductGridDelegate(this));
    // Each animation step repaints just the button with the ripple; before the first press there
    // is none and the cell is -1.
    const auto repaintRipple = [this] {
        if (m_rippleCell >= 0)
            viewport()->update(addButtonRect(m_rippleCell));
    };
    connect(m_rippleSpread, &ClockAnimation::valueChanged, this, repaintRipple);
    connect(m_rippleFade, &ClockAnimation::valueChanged, this, repaintRipple);
}

// The scheduled call uses this object, so a pending one must not outlive it.
ProductGrid::~ProductGrid()
{
    if (m_shimmerTimer != 0)
        UiClock::global().cancel(m_shimmerTimer);
}

bool ProductGrid::setCells(const QList<Product> &products, int cells, bool mayCreateOrder)
{
    const bool rightChanged = mayCreateOrder != m_mayCreateOrder;
    // Stored before the model is changed, because painting and the button geometry read it once
    // the view reacts.
    m_mayCreateOrder = mayCreateOrder;
    const bool startedOver = m_model->setCells(products, cells);
    // After a reset the remembered cell numbers could point at other products, and a release would
    // then act on the wrong one.
    if (startedOver) {
        m_pressCell = -1;
        m_pressAdd = -1;
        setHoverAdd(-1);
    }
    // Lays the rows out now and not at the next event, so that cell positions and the scroll range
    // are up to date when this returns.
    doItemsLayout();
    verticalScrollBar()->setSingleStep(std::max(1, viewport()->height() / 20));
    // A changed right alters the add buttons but is unknown to the model, which may have reported
    // no change at all.
    if (rightChanged)
        viewport()->update();
    return startedOver;
}

// Every row has a gap below its cells and the first one also above: with a cell height of 320 and
// a gap of 12, row 0 is 344 high and the others 332.
int ProductGrid::rowHeight(int row) const
{
    const int gap = px(m_sy(C::gridSpacing));
    return px(m_sy(C::cellHeight)) + gap + (row == 0 ? gap : 0);
}

// Three gaps are taken off the width, and the second cell gets the odd pixel. A width of 401 with
// gaps of 12 leaves 365: cells of 182 and 183, at x 12 and 206.
QRect ProductGrid::cellInRow(const QRect &row, int column, int rowIndex) const
{
    const int gap = px(m_sy(C::gridSpacing));
    const int room = std::max(0, row.width() - 2 * gap - gap);
    const int first = room / 2;
    const int top = row.y() + (rowIndex == 0 ? gap : 0);
    const int height = px(m_sy(C::cellHeight));
    if (column == 0)
        return {row.x() + gap, top, first, height};
    return {row.x() + gap + first + gap, top, room - first, height};
}

// In viewport coordinates, so the result moves with scrolling and is good only until the next
// scroll or layout. It is empty for an index out of range or a row that has no place.
QRect ProductGrid::cellRect(int cell) const
{
    if (cell < 0 || cell >= cellCount())
        return {};
    const int row = cell / 2;
    const QRect rect = visualRect(m_model->index(row));
    if (!rect.isValid())
        return {};
    return cellInRow(QRect(0, rect.y(), viewport()->width(), rect.height()), cell % 2, row);
}

// An empty result needs no special care from callers: it contains no point, and updating it
// repaints nothing.
QRect ProductGrid::addButtonRect(int cell) const
{
    if (cell < 0 || cell >= cardCount() || !m_mayCreateOrder)
        return {};
    const QRect box = cellRect(cell);
    if (box.isEmpty())
        return {};
    return m_painter.addButtonBox(box.size()).translated(box.topLeft());
}

int ProductGrid::cellAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return -1;
    for (int column = 0; column < 2; ++column) {
        const int cell = index.row() * 2 + column;
        if (cellRect(cell).contains(point))
            return cell;
    }
    return -1;
}

// The range tests come first because product may be read only for an existing card. A negative
// maximum leaves the button usable; just 0 blocks it.
bool ProductGrid::addButtonLive(int cell) const
{
    // A sold-out card's cover lies over its add button.
    return cell >= 0 && cell < cardCount() && m_mayCreateOrder &&
           m_model->product(cell).maxQuantity != 0;
}

qint64 ProductGrid::scrollOffset() const
{
    return verticalScrollBar()->value();
}

qint64 ProductGrid::maxScrollOffset() const
{
    return verticalScrollBar()->maximum();
}

void ProductGrid::setScrollOffset(qint64 offset)
{
    verticalScrollBar()->setValue(int(offset));
}

double ProductGrid::rippleSpread() const
{
    return m_rippleSpread->value();
}

double ProductGrid::rippleFade() const
{
    return m_rippleFade->value();
}

// Repaints the button that loses the highlight and the one that gains it. The early return matters
// since this runs on every mouse move.
void ProductGrid::setHoverAdd(int cell)
{
    if (cell == m_hoverAdd)
        return;
    if (m_hoverAdd >= 0)
        viewport()->update(addButtonRect(m_hoverAdd));
    m_hoverAdd = cell;
    if (cell >= 0) {
        viewport()->setCursor(Qt::PointingHandCursor);
        viewport()->update(addButtonRect(cell));
    } else {
        viewport()->unsetCursor();
    }
}

void ProductGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int cell = cellAt(at);
    if (event->button() != Qt::LeftButton || cell < 0 || cell >= cardCount()) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressCell = cell;
    m_pressAdd = -1;
    const QRect add = addButtonRect(cell);
    // The press has to fall within the circle itself; a corner of its box counts as a press on the
    // card.
    if (addButtonLive(cell) && m_painter.addCircle(add).contains(event->position())) {
        m_pressAdd = cell;
        // The ripple belongs to one cell at a time, so the former button is repainted to remove
        // what remains of its splash.
        if (m_rippleCell >= 0 && m_rippleCell != cell)
            viewport()->update(addButtonRect(m_rippleCell));
        // Set before the animations start, because their change signal repaints the button of this
        // cell.
        m_rippleCell = cell;
        // Kept relative to the button, so the splash stays in place on it when the list scrolls.
        m_rippleCentre = event->position() - QPointF(add.topLeft());
        m_rippleSpread->setValue(0.0);
        m_rippleSpread->animateTo(1.0, kGridRippleSpreadMs);
        // The splash stays at full strength while the button is held; the release starts the fade.
        m_rippleFade->setValue(1.0);
        viewport()->update(add);
    }
}

void ProductGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressCell < 0) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    const int cell = m_pressCell;
    const int add = m_pressAdd;
    // Cleared before any callback runs, so that a handler which refills the grid or opens a window
    // finds no press still pending.
    m_pressCell = -1;
    m_pressAdd = -1;
    if (cell >= cardCount())
        return;
    // A copy and not a reference: the handler may change the product list while it is still using
    // the product.
    const Product product = m_model->product(cell);
    // A press that began on the add button ends here in every case. Sliding off before the release
    // cancels it and does not open the card instead.
    if (add >= 0) {
        m_rippleFade->animateTo(0.0, kGridRippleFadeMs);
        const QRect box = addButtonRect(add);
        // The release is tested against the whole box, a little more than the circle needed for
        // the press. The handler receives the box in global coordinates.
        if (box.contains(at) && addButtonLive(add) && m_options.onAddToCart)
            m_options.onAddToCart(product,
                                  QRect(viewport()->mapToGlobal(box.topLeft()), box.size()));
        return;
    }
    // A sold-out card's cover hands on every release; elsewhere the release must stay on the card.
    if ((product.maxQuantity == 0 || cellRect(cell).contains(at)) && m_options.onTap)
        m_options.onTap(product);
}

void ProductGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second press, as on any widget.
    mousePressEvent(event);
}

void ProductGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    int hovered = -1;
    // While a card is held outside its add button, neither branch applies and no button is
    // highlighted.
    if (m_pressAdd >= 0) {
        // The pressed button keeps the mouse.
        hovered = addButtonRect(m_pressAdd).contains(at) ? m_pressAdd : -1;
    } else if (m_pressCell < 0) {
        const int cell = cellAt(at);
        hovered = addButtonLive(cell) && addButtonRect(cell).contains(at) ? cell : -1;
    }
    setHoverAdd(hovered);
    event->ignore();
}

// No move event follows once the pointer is outside, so the highlight and the hand cursor have to
// be dropped here.
void ProductGrid::leaveEvent(QEvent *event)
{
    setHoverAdd(-1);
    QListView::leaveEvent(event);
}

void ProductGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // The step is a twentieth of the visible height, 40 for 800 pixels, so it has to follow each
    // resize.
    verticalScrollBar()->setSingleStep(std::max(1, viewport()->height() / 20));
}

void ProductGrid::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    // Stand-ins on show shimmer: their rows are painted again next frame.
    if (cellCount() > cardCount() && m_shimmerTimer == 0) {
        const QRect first = cellRect(cardCount());
        if (!first.isEmpty() && first.intersects(viewport()->rect()))
            m_shimmerTimer = UiClock::global().schedule(ClockAnimation::kFrameMs, this,
                                                        [this] { tickShimmer(); });
    }
}

void ProductGrid::tickShimmer()
{
    // Cleared first, because the paint caused below schedules the next frame only when no timer is
    // set.
    m_shimmerTimer = 0;
    // A hidden grid stops here without asking for a repaint; the paint on being shown again
    // restarts the chain.
    if (!isVisible())
        return;
    for (int cell = cardCount(); cell < cellCount(); ++cell)
        viewport()->update(cellRect(cell));
}

} // namespace zara::orders
