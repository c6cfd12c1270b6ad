/*
 * Builds the small visual pieces that order pages are put together from: coloured labels, pills
 * and rules, a card, a tap area, a page background and a quantity field between two buttons.
 * Colours arrive as QRgb and reach the screen through palettes or direct painting, while the
 * quantity field takes its own through a style sheet. A tap goes to the inner tap area first and
 * reaches the card around it unless the inner handler takes it. In the stepper, button presses and
 * typing both end in the text of the field, which is the one store of the quantity; the buttons
 * are then refreshed and a signal is emitted.
 */
#include "orders/screens/order_widgets.h"

#include "orders/screens/orders_style.h"
#include "shared_screens/appbar_custom1.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace zara::orders {

namespace {

using C = OrderCardsStyle;

constexpr const char *kMinusIcon = "assets/icons/minus";
constexpr const char *kPlusIcon = "assets/icons/icon_add";

} // namespace

// Style sheets take alpha as a fraction, so the 0 to 255 value is divided by 255 and kept to three
// decimals: 0x14000000 has alpha 20 and gives "rgba(0, 0, 0, 0.078)".
QString orderCss(QRgb color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(color))
        .arg(qGreen(color))
        .arg(qBlue(color))
        .arg(qAlpha(color) / 255.0, 0, 'f', 3);
}

QLabel *orderLabel(const QString &text, double size, QRgb color, bool bold)
{
    auto *label = new OrderLabel(color);
    label->setText(text);
    label->setFont(AppFonts::inter(size, bold ? 600 : 400));
    return label;
}

OrderLabel::OrderLabel(QRgb colour, QWidget *parent)
    : PlainLabel(parent)
    , m_colour(colour)
{
    applyColour();
}

void OrderLabel::applyColour()
{
    // Inside a scroll view a label takes the view's base role and draws with Text: both roles.
    QPalette palette = this->palette();
    const QColor colour = QColor::fromRgba(m_colour);
    // Setting a palette sends change events through the widget, so nothing is set when both roles
    // already hold the colour.
    if (palette.color(QPalette::WindowText) == colour && palette.color(QPalette::Text) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    setPalette(palette);
}

QWidget *orderDivider(RelativeUnit sy)
{
    // Made without a parent: the layout it is added to takes ownership. The same holds for the
    // labels and pills made here.
    auto *rule = new OrderFill(C::divider);
    rule->setObjectName(QStringLiteral("orderDivider"));
    // On a small scale the height could round to 0 and the rule would vanish, hence at least one
    // pixel.
    rule->setFixedHeight(std::max(1, px(sy(C::dividerHeight))));
    return rule;
}

QLabel *orderPill(const QString &text, double size, QRgb fill, double radius, QMargins padding)
{
    auto *pill = new OrderPill(fill, radius);
    pill->setText(text);
    pill->setFont(AppFonts::inter(size, 600));
    pill->setContentsMargins(padding);
    pill->setProperty("colour", QVariant::fromValue<uint>(fill));
    return pill;
}

OrderFill::OrderFill(QRgb colour, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
}

void OrderFill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(m_colour));
}

OrderPill::OrderPill(QRgb fill, double radius, QWidget *parent)
    : OrderLabel(AppColors::white, parent)
    , m_fill(fill)
    , m_radius(radius)
{
}

// The fill has to be painted first, as the base class then draws the text over it.
void OrderPill::paintEvent(QPaintEvent *event)
{
    {
        // This painter lives in its own block because only one painter may be active on a widget,
        // and the base paintEvent opens another.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(m_fill));
        // Half the height is the largest corner that still gives round ends: a radius of 40 on a
        // pill 22 pixels high becomes 11.
        const double radius = std::min(m_radius, height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    OrderLabel::paintEvent(event);
}

QRgb orderStatusColour(const IdName &status)
{
    // An id that is missing or is text, even "3", gets grey; reading it as a number without this
    // check would fail.
    if (!status.id.is_number())
        return OrderStatusColours::grey;
    // Read as a double so that 3 and 3.0 choose the same colour.
    const double id = status.id.get<double>();
    if (id == 1)
        return OrderStatusColours::amber;
    if (id == 3)
        return OrderStatusColours::tealGreen;
    if (id == 5)
        return OrderStatusColours::red;
    if (id == 6)
        return OrderStatusColours::darkGreen;
    if (id == 7)
        return OrderStatusColours::green;
    return OrderStatusColours::grey;
}

void setOrderPageColour(QWidget *page, QRgb colour)
{
    // Without auto fill a child widget does not paint its Window colour, and the palette change
    // below would not show.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(colour));
    page->setPalette(palette);
}

void paintOrderBackground(QWidget *widget)
{
    QPainter painter(widget);
    // The colour goes down first: it shows through clear parts of the picture and stands alone
    // when the picture cannot be loaded.
    painter.fillRect(widget->rect(), QColor::fromRgba(OrdersStyle::background));
    const QPixmap picture =
        KitAssets::pixmap(QLatin1String(OrdersStyle::backgroundImage), widget->size());
    if (!picture.isNull())
        painter.drawPixmap(widget->rect(), picture);
}

QHBoxLayout *addOrderTitleBar(QVBoxLayout *column, const QString &title, RelativeUnit sx)
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, px(sx(C::cardPadding)), 0);
    // The stretch of 1 lets the title take all spare width, so widgets the caller appends to the
    // returned row end up at the right edge.
    row->addWidget(new AppbarCustom1(title, AppColors::black, AppColors::white, {}), 1);
    column->addWidget(bar);
    return row;
}

int quantityLowerBound(int minQuantity, int maxQuantity)
{
    // The maximum is applied last and therefore wins: 3 with a maximum of 10 gives 3, 5 with a
    // maximum of 2 gives 2, and any minimum with a maximum of 0 gives 0.
    const int raised = std::max(minQuantity, 1);
    const int max = maxQuantity == -1 ? 1 : maxQuantity;
    return std::min(raised, max);
}

double linePrice(double price, double discount, int ratePercent, int quantity)
{
    // The discount is taken off each unit before tax. Price 100, discount 10, rate 8 and quantity
    // 2 give 90 x 1.08 x 2 = 194.4; nothing is rounded here.
    return (price - discount) * (1 + ratePercent / 100.0) * quantity;
}

OrderCard::OrderCard(RelativeUnit sy, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_onTap(std::move(onTap))
{
    // The margins keep the layout's children off the strip where the shadow is drawn; paintEvent
    // removes the same margins to find the card's box.
    const int room = px(m_sy(C::shadowBlur) / 2);
    setContentsMargins(room, room, room, room);
}

void OrderCard::tap()
{
    if (m_onTap)
        m_onTap();
}

void OrderCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(contentsMargins());
    const double radius = std::min(m_sy(C::cardRadius), box.height() / 2);
    // A faint shadow: one rounded outline a little wider and lower than the card.
    const double spread = m_sy(C::shadowSpread);
    QPainterPath halo;
    // The extra 1 moves the outline down: with a spread of 2 it shows 1 pixel above the card and 3
    // below. Adding the spread to the radius keeps both curves parallel.
    halo.addRoundedRect(box.adjusted(-spread, -spread + 1, spread, spread + 1), radius + spread,
                        radius + spread);
    painter.fillPath(halo, QColor::fromRgba(C::shadow));
    QPainterPath card;
    card.addRoundedRect(box, radius, radius);
    painter.fillPath(card, QColor::fromRgba(C::card));
}

void OrderCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

OrderTapArea::OrderTapArea(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void OrderTapArea::tap()
{
    if (m_onTap)
        m_onTap();
}

void OrderTapArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        // Accepting the event after the call stops it here, so the card around this area does not
        // run its own tap as well.
        m_onTap();
        event->accept();
        return;
    }
    // Without a handler the tap belongs to the card below.
    event->ignore();
}

void OrderTapArea::paintEvent(QPaintEvent *)
{
    // A QWidget subclass with its own paintEvent shows a style sheet background or border only if
    // it draws this primitive itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

QuantityStepper::QuantityStepper(RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(px(m_sx(C::stepperGap)));
    SameColorIconButton::Options minus;
    minus.icon = QString::fromLatin1(kMinusIcon);
    minus.color = QColor::fromRgba(C::accent);
    minus.iconSize = C::stepperSide * 0.6;
    minus.onTap = [this] { decrease(); };
    m_decrease = new SameColorIconButton(m_sy, minus);
    m_decrease->setObjectName(QStringLiteral("decrease"));
    m_decrease->setFixedSize(px(m_sy(C::stepperSide)), px(m_sy(C::stepperSide)));
    // Copied from the minus options so that both buttons share colour and size; only the icon and
    // the action are replaced.
    SameColorIconButton::Options plus = minus;
    plus.icon = QString::fromLatin1(kPlusIcon);
    plus.onTap = [this] { increase(); };
    m_increase = new SameColorIconButton(m_sy, plus);
    m_increase->setObjectName(QStringLiteral("increase"));
    m_increase->setFixedSize(px(m_sy(C::stepperSide)), px(m_sy(C::stepperSide)));

    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("quantityField"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(AppFonts::inter(m_sy(C::textFont), 600));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    // Whole numbers only, at most nine digits, so that no text can reach a line or a price.
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_field));
    // Each arg call fills the lowest number left, so the colour goes to %1 although %2 stands
    // earlier in the text.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: %2px solid %1; "
                                          "background: transparent; }")
                               .arg(orderCss(C::accent))
                               .arg(C::quantityUnderline));
    m_field->installEventFilter(this);
    // textEdited comes from the user alone, whereas textChanged also follows setText. Thus a value
    // set by code resizes the field without being reported as typed.
    connect(m_field, &QLineEdit::textEdited, this, &QuantityStepper::onEdited);
    connect(m_field, &QLineEdit::textChanged, this, [this] { fitWidth(); });
    row->addWidget(m_decrease);
    row->addWidget(m_field);
    row->addWidget(m_increase);
    row->addStretch(1);
    // No text has changed yet, so the starting width must be set by hand.
    fitWidth();
}

// Changes only which buttons are enabled; a number already in the field stays as it is, even
// outside the new bounds.
void QuantityStepper::setBounds(int lower, int max)
{
    m_lower = lower;
    m_max = max;
    refresh();
}

void QuantityStepper::setValue(int value)
{
    m_field->setText(QString::number(value));
    refresh();
}

std::optional<int> QuantityStepper::value() const
{
    bool ok = false;
    const int number = m_field->text().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

bool QuantityStepper::isEmpty() const
{
    return m_field->text().isEmpty();
}

// An empty field counts as decreasable, since decrease then fills in the lower bound.
bool QuantityStepper::canDecrease() const
{
    const auto v = value();
    return !v || *v > m_lower;
}

// With a maximum set, an empty field cannot be increased; with none, the button is always enabled.
bool QuantityStepper::canIncrease() const
{
    const auto v = value();
    return m_max == -1 || (v && *v < m_max);
}

// An empty field starts at the lower bound. At the maximum the number stays put, yet stepped is
// still emitted with it.
void QuantityStepper::increase()
{
    const auto v = value();
    int next = m_lower;
    if (v)
        next = (m_max == -1 || *v < m_max) ? *v + 1 : *v;
    m_field->setText(QString::number(next));
    refresh();
    Q_EMIT stepped(next);
}

void QuantityStepper::decrease()
{
    const auto v = value();
    int next = m_lower;
    // A number below the lower bound is lifted to it rather than lowered further; one at the bound
    // stays there.
    if (v && *v >= m_lower)
        next = *v > m_lower ? *v - 1 : *v;
    m_field->setText(QString::number(next));
    refresh();
    Q_EMIT stepped(next);
}

void QuantityStepper::refresh()
{
    m_decrease->setDisabled(!canDecrease());
    m_increase->setDisabled(!canIncrease());
}

// With bounds 1 to 20, "25" becomes "20", "0" becomes "1" and "007" becomes "7". The lower bound
// is tested first.
void QuantityStepper::onEdited(const QString &text)
{
    if (text.isEmpty()) {
        refresh();
        Q_EMIT typed(std::nullopt);
        return;
    }
    bool ok = false;
    const qint64 typedNumber = text.toLongLong(&ok);
    qint64 number = ok ? typedNumber : m_lower;
    if (number < m_lower)
        number = m_lower;
    else if (m_max != -1 && number > m_max)
        number = m_max;
    const QString shown = QString::number(number);
    // setText does not raise textEdited, so this method is not entered again and typed is emitted
    // once per edit.
    if (shown != text)
        m_field->setText(shown);
    refresh();
    // The cast cannot overflow, as the validator allows nine digits at most and the bounds are
    // ints.
    Q_EMIT typed(int(number));
}

void QuantityStepper::fitWidth()
{
    const int n = int(m_field->text().size());
    // One character takes 40 units and each further one 12, so three digits need 64; the cap of
    // 160 is reached at eleven characters.
    const double units =
        n == 0 ? C::quantityWidth : C::quantityWidth + C::quantityPerChar * (n - 1);
    m_field->setFixedWidth(px(m_sx(std::min(units, C::quantityMaxWidth))));
}

bool QuantityStepper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        if (event->type() == QEvent::FocusIn)
            Q_EMIT focusChanged(true);
        else if (event->type() == QEvent::FocusOut)
            Q_EMIT focusChanged(false);
    }
    // The event is only observed: the base class does not consume it, so the field still handles
    // its own focus.
    return QWidget::eventFilter(watched, event);
}

} // namespace zara::orders
