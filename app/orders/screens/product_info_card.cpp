/*
 * Builds the catalogue card for one product and the placeholder card shown in its place during
 * loading. The constructor puts the picture and the texts into a layout once, from the product it
 * was given. The promotion badge, the add button and the sold-out cover stay outside that layout:
 * placeOverlays() positions and stacks them, at the end of construction, after a resize and after
 * the add button is made. After construction only the right to create orders can change, through
 * setMayCreateOrder(). Taps leave through the OrderCard base, additions through onAddToCart.
 */
#include "orders/screens/product_info_card.h"

#include "orders/localization/order_texts.h"
#include "orders/screens/currency_text.h"
#include "orders/screens/orders_style.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/images/my_network_image.h"
#include "ui/images/shimmer_bar.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

constexpr const char *kCartAddIcon = "assets/icons/cart_add";

// The sold-out cover: black at 40 % over the card, the word turned by 30 degrees.
class SoldOutCover final : public QWidget
{
public:
    SoldOutCover(QString text, RelativeUnit sy, QWidget *parent)
        : QWidget(parent)
        , m_text(std::move(text))
        , m_sy(std::move(sy))
    {
        setObjectName(QStringLiteral("soldOutCover"));
        // Taps pass to the card below (its own tap still works); the add button stays covered.
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Half the height is the upper limit, so a low cover keeps round ends: at 20 px high the
        // radius is at most 10.
        const double radius = std::min(m_sy(C::cardRadius), height() / 2.0);
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        // fromRgba keeps the alpha of the colour value; the plain QColor constructor for a QRgb
        // would drop it and paint the cover opaque.
        painter.fillPath(shape, QColor::fromRgba(C::soldOutCover));
        // The origin moves to the centre before the turn, so the word rotates about the middle of
        // the card and not about its corner.
        painter.translate(rect().center());
        painter.rotate(30);
        painter.setFont(AppFonts::inter(m_sy(C::soldOutFont), 600));
        painter.setPen(QColor::fromRgba(C::soldOutText));
        // The text box is centred on the new origin and twice as wide as the cover, so the turned
        // word has room beyond the sides: a 200 px cover gives a box from -200 to 200.
        painter.drawText(QRectF(-width(), -height() / 2.0, 2.0 * width(), height()),
                         Qt::AlignCenter, m_text);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The card's own tap.
        if (auto *card = qobject_cast<OrderCard *>(parentWidget()))
            card->tap();
        QWidget::mouseReleaseEvent(event);
    }

private:
    QString m_text;
    RelativeUnit m_sy;
};

} // namespace

// The base takes onTap from options first; only after that is options moved into m_options.
ProductInfoCard::ProductInfoCard(Product product, Options options, RelativeUnit sx, RelativeUnit sy,
                                 QWidget *parent)
    : OrderCard(sy, options.onTap, parent)
    , m_product(std::move(product))
    , m_options(std::move(options))
    , m_sx(std::move(sx))
{
    setObjectName(QStringLiteral("ProductInfoCard"));
    const OrderTexts &texts = OrderTexts::of(m_options.vietnamese);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(m_sy(C::lineGap)));
    MyNetworkImage::Options picture;
    picture.name = m_product.name;
    picture.backgroundColor = QColor::fromRgba(C::sageTint);
    picture.height = C::pictureHeight;
    picture.radius = C::cardRadius;
    auto *image = new MyNetworkImage(m_sy, picture);
    image->setObjectName(QStringLiteral("productPicture"));
    // The picture ignores the mouse, so a tap on it reaches the card.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setFixedHeight(px(m_sy(C::pictureHeight)));
    m_picture = image;
    column->addWidget(image);

    auto *text = new QVBoxLayout;
    const int pad = px(m_sy(C::gridSpacing));
    text->setContentsMargins(pad, 0, pad, pad);
    text->setSpacing(px(m_sy(C::lineGap)));
    auto *name = orderLabel(m_product.name, m_sy(C::smallFont), AppColors::black);
    name->setObjectName(QStringLiteral("productName"));
    name->setWordWrap(true);
    // The name wraps but may not grow past nameLines lines plus a little room, which keeps a long
    // name from pushing the price down.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * C::nameLines + C::nameRoom);
    text->addWidget(name);
    // The sign of maxQuantity selects the case: -1 shows no stock line, 0 shows the line and the
    // sold-out cover further down, 5 shows the line alone.
    if (m_product.maxQuantity >= 0) {
        m_stock = orderLabel(texts.text(OrderText::quantity) + QStringLiteral(": ") +
                                 QString::number(m_product.maxQuantity),
                             m_sy(C::tinyFont), C::stock);
        m_stock->setObjectName(QStringLiteral("productStock"));
        text->addWidget(m_stock);
    }
    m_price = orderLabel(
        CurrencyText::format(linePrice(m_product.price, m_product.discount, m_product.tax.rate, 1),
                             m_product.currency),
        m_sy(C::priceFont), C::total, true);
    m_price->setObjectName(QStringLiteral("productPrice"));
    text->addWidget(m_price);
    text->addStretch(1);
    column->addLayout(text, 1);

    if (m_product.promotion > 0) {
        m_promotion = orderPill(texts.text(OrderText::promotion), m_sy(C::tinyFont), C::accent,
                                m_sy(C::pillRadius),
                                QMargins(px(m_sy(C::badgePaddingX)), C::pillPaddingY,
                                         px(m_sy(C::badgePaddingX)), C::pillPaddingY));
        // The badge is a child of the card but not part of the layout, so it needs the parent set
        // here and its place from placeOverlays().
        m_promotion->setParent(this);
        m_promotion->setObjectName(QStringLiteral("promotionBadge"));
        m_promotion->adjustSize();
    }
    // Goes through the setter so that the add button is built in one place. The cover does not
    // exist yet at this point and is raised above the button afterwards.
    setMayCreateOrder(m_options.mayCreateOrder);
    if (m_product.maxQuantity == 0) {
        m_cover = new SoldOutCover(texts.text(OrderText::soldOut), m_sy, this);
        m_cover->raise();
    }
    // Needed even after setMayCreateOrder(), which returns early without the right and runs before
    // the cover is made.
    placeOverlays();
}

// Creates or removes the add button to match the right. Repeated calls with the same value change
// nothing, since an existing button is kept.
void ProductInfoCard::setMayCreateOrder(bool may)
{
    m_options.mayCreateOrder = may;
    if (!may) {
        // The button goes at once, not through the event loop, so a pointer taken earlier from
        // addButton() is invalid after this call.
        delete m_add;
        m_add = nullptr;
        return;
    }
    if (m_add)
        return;
    SameColorIconButton::Options button;
    button.icon =
        m_options.addIcon.isEmpty() ? QString::fromLatin1(kCartAddIcon) : m_options.addIcon;
    button.color = QColor::fromRgba(C::sage);
    button.scale = C::addIconFactor;
    // The button is a child of the card, so the captured pointer lives as long as the button does.
    // Without a handler the tap does nothing.
    button.onTap = [this] {
        if (!m_add || !m_options.onAddToCart)
            return;
        // The box is in global coordinates because the receiver works outside this card's own
        // coordinate system.
        m_options.onAddToCart(QRect(m_add->mapToGlobal(QPoint(0, 0)), m_add->size()));
    };
    m_add = new SameColorIconButton(m_sy, button, this);
    m_add->setObjectName(QStringLiteral("addToCart"));
    m_add->show();
    // A new child starts on top of its siblings, which would leave the button tappable on a
    // sold-out card.
    if (m_cover)
        m_cover->raise();
    placeOverlays();
}

void ProductInfoCard::resizeEvent(QResizeEvent *event)
{
    OrderCard::resizeEvent(event);
    placeOverlays();
}

// Places what the layout does not manage. The raise order is the stacking order: badge, add
// button, then the cover above both. Missing overlays are skipped.
void ProductInfoCard::placeOverlays()
{
    const QRect inner = contentsRect();
    if (m_promotion && m_picture) {
        const QRect picture = m_picture->geometry();
        m_promotion->adjustSize();
        const int inset = px(m_sy(C::cornerInset));
        // QRect::right() is the last pixel inside the box. For a picture 100 px wide at x 0 it is
        // 99, so a 30 px badge with an inset of 8 lands at x 61.
        m_promotion->move(picture.right() - m_promotion->width() - inset,
                          picture.bottom() - m_promotion->height() - inset);
        m_promotion->raise();
    }
    if (m_add) {
        const QSize hint = m_add->sizeHint();
        m_add->resize(hint);
        const int inset = px(m_sy(C::cornerInset));
        m_add->move(inner.right() - hint.width() - inset, inner.bottom() - hint.height() - inset);
        m_add->raise();
    }
    if (m_cover) {
        m_cover->setGeometry(inner);
        m_cover->raise();
    }
}

// The base gets an empty tap action. Picture height, radius, gaps and padding use the same
// constants as ProductInfoCard, so the two keep the same outline.
ProductShimmer::ProductShimmer(bool vietnamese, RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : OrderCard(sy, {}, parent)
{
    Q_UNUSED(sx)
    setObjectName(QStringLiteral("ProductShimmer"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(m_sy(C::lineGap)));
    MyNetworkImage::Options picture;
    picture.name = OrderTexts::of(vietnamese).text(OrderText::product);
    picture.backgroundColor = QColor::fromRgba(C::shimmer);
    picture.height = C::pictureHeight;
    picture.radius = C::cardRadius;
    auto *image = new MyNetworkImage(m_sy, picture);
    image->setFixedHeight(px(m_sy(C::pictureHeight)));
    column->addWidget(image);
    auto *bars = new QVBoxLayout;
    const int pad = px(m_sy(C::gridSpacing));
    bars->setContentsMargins(pad, 0, pad, pad);
    bars->addWidget(new ShimmerBar(m_sy, 0.8));
    bars->addWidget(new ShimmerBar(m_sy, 0.6));
    bars->addStretch(1);
    // This button only draws the add icon in the shimmer colour; it has no onTap. Unlike the real
    // one it sits in the layout, at the right below the stretch.
    SameColorIconButton::Options button;
    button.icon = QString::fromLatin1(kCartAddIcon);
    button.color = QColor::fromRgba(C::shimmer);
    button.scale = C::addIconFactor;
    auto *add = new SameColorIconButton(m_sy, button);
    bars->addWidget(add, 0, Qt::AlignRight);
    column->addLayout(bars, 1);
}

} // namespace zara::orders
