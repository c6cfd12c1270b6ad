/*
 * Builds a customer panel: a title bar above a scrolling column with the customer card, the latest
 * order and the purchase tabs, plus a button floating over them that leads to the purchase
 * history. The constructor lays out the sections once from the data it is given. After that
 * refreshCart() adds or removes the floating button as permission changes, and resizeEvent() keeps
 * it in place. Everything outside the panel is reached through the optional functions in m_ports,
 * each tested before it is called, while back() picks whoever should close the panel.
 */
#include "calling/screens/customer_view1.h"

#include "calling/localization/calling_texts.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/calling_texts_css.h"
#include "calling/screens/web_rtc_call_processing.h"
#include "ui/assets/kit_assets.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/navigation/navigator.h"
#include "ui/purchases/customer_tab_view.h"
#include "ui/text/plain_label.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::calling {

namespace {

// Copies the calling texts into the purchase widgets' table by position: entry i fills slot i, so
// slot 2 is date and slot 3 dateColon. The order must match the slot order those widgets expect,
// since a swapped pair would still compile and just show the wrong labels. Too many entries would
// not compile, but a missing one would silently leave the last slots with the enum's zero value.
PurchaseTabTexts callingPurchaseTexts(bool vi)
{
    const CallingText entries[kPurchaseTextCount] = {CallingText::noData,
                                                     CallingText::latestOrderDetails,
                                                     CallingText::date,
                                                     CallingText::dateColon,
                                                     CallingText::totalAmount,
                                                     CallingText::totalAmountColon,
                                                     CallingText::discount,
                                                     CallingText::staffInCharge,
                                                     CallingText::orderCode,
                                                     CallingText::productCode,
                                                     CallingText::productCodeLong,
                                                     CallingText::productName,
                                                     CallingText::productNameLong,
                                                     CallingText::quantityShort,
                                                     CallingText::totalPrice,
                                                     CallingText::recentOrders,
                                                     CallingText::topSkusByQty,
                                                     CallingText::topSkusBySales,
                                                     CallingText::vouchers,
                                                     CallingText::vouchersSpa,
                                                     CallingText::voucherName,
                                                     CallingText::status,
                                                     CallingText::value};
    PurchaseTabTexts texts;
    for (int i = 0; i < kPurchaseTextCount; ++i)
        texts.texts[std::size_t(i)] = CallingTexts::of(vi).text(entries[i]);
    return texts;
}

// Phone numbers and record bodies go only to this category, which release builds leave off.
#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcCustomerPanel, "zara.calling.customerpanel", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcCustomerPanel, "zara.calling.customerpanel")
#endif

// A phone for the log: all but its last three characters masked.
QString maskedPhone(const QString &phone)
{
    // Without this case a phone of three characters or fewer would be logged whole, because
    // right(3) would return all of it. "12" becomes "**".
    if (phone.size() <= 3)
        return QString(phone.size(), QLatin1Char('*'));
    // The length is kept, so "0912345678" becomes "*******678".
    return QString(phone.size() - 3, QLatin1Char('*')) + phone.right(3);
}

// The orange "Customer" box with the customer card.
class CustomerInforHistoryTab final : public QWidget
{
public:
    // Copies everything it shows into labels, so info need not outlive the call. Only the scale is
    // kept, because paintEvent needs it for the corner radius.
    CustomerInforHistoryTab(const CustomerInfo &info, const RelativeUnit &sy, bool vi)
        : m_sy(sy)
    {
        setObjectName(QStringLiteral("customerInforHistoryTab"));
        auto *layout = new QVBoxLayout(this);
        const int pad = px(sy(CallingStyle::panelPadding));
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(px(sy(CallingStyle::panelCardGap)));
        auto *heading = new PlainLabel(CallingTexts::of(vi).text(CallingText::customer));
        heading->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1px;")
                                   .arg(px(sy(CallingStyle::panelHeadingFont))));
        layout->addWidget(heading);

        // The card: name, then six label and value rows.
        auto *card = new QWidget;
        card->setObjectName(QStringLiteral("customerInfor"));
        card->setAttribute(Qt::WA_StyledBackground, true);
        // The id selector limits the white rounded box to the card itself, while the QLabel rule
        // reaches the labels inside it. The name label overrides the font size with a sheet of its
        // own.
        card->setStyleSheet(QStringLiteral("#customerInfor { background: white; border-radius: "
                                           "%1; } QLabel { color: black; font-size: %2; }")
                                .arg(cssPx(px(sy(CallingStyle::panelCardRadius))),
                                     cssPx(px(sy(CallingStyle::panelFont)))));
        auto *rows = new QVBoxLayout(card);
        rows->setContentsMargins(pad, pad, pad, pad);
        auto *name = new PlainLabel;
        name->setObjectName(QStringLiteral("customerName"));
        name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: %1px;")
                                .arg(px(sy(CallingStyle::panelHeadingFont))));
        // The name is cut to 600 pixels with an ellipsis at the end, and the tool tip is given the
        // uncut name.
        name->setText(name->fontMetrics().elidedText(info.name, Qt::ElideRight, 600));
        name->setToolTip(OutsideText::toolTip(info.name));
        rows->addWidget(name);
        // The array's order is the order on screen. A row appears even when its value is empty, so
        // the card keeps the same six rows for each customer.
        const std::pair<QString, QString> lines[] = {
            {CallingTexts::of(vi).text(CallingText::address), info.address},
            {CallingTexts::of(vi).text(CallingText::cardCode13), info.card_code},
            {QStringLiteral("Email"), info.email},
            {CallingTexts::of(vi).text(CallingText::firstOrderDate), info.first_purchase_date},
            {CallingTexts::of(vi).text(CallingText::recentPurchaseDate), info.last_purchase_date},
            {CallingTexts::of(vi).text(CallingText::membership), info.rank},
        };
        for (const auto &[label, value] : lines) {
            // A one pixel divider goes above each row, so the first one separates the address from
            // the name and none follows the last row.
            auto *line = new QWidget;
            line->setFixedHeight(1);
            line->setStyleSheet(
                QStringLiteral("background: %1;").arg(cssRgb(CallingStyle::panelDivider)));
            rows->addWidget(line);
            auto *row = new QHBoxLayout;
            auto *labelText = new PlainLabel(label);
            labelText->setObjectName(QStringLiteral("infoLabel"));
            labelText->setStyleSheet(QStringLiteral("font-weight: bold;"));
            auto *valueText = new PlainLabel(value);
            valueText->setObjectName(QStringLiteral("infoValue"));
            valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valueText->setWordWrap(true);
            // Values may wrap over several lines; aligning the label to the top keeps it beside
            // the first of them. The value takes the remaining width through its stretch of 1.
            row->addWidget(labelText, 0, Qt::AlignTop);
            row->addWidget(valueText, 1);
            rows->addLayout(row);
        }
        layout->addWidget(card);
    }

protected:
    // Draws the rounded box behind the heading and the card. Child widgets paint after their
    // parent, so the card ends up on top of it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(CallingStyle::panelBox));
        const double r = m_sy(CallingStyle::panelRadius);
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    RelativeUnit m_sy;
};

} // namespace

// The sections are built from the data as it is now, and later changes to that data would not
// reach them. The cart button comes last, because it has to lie above the scroll area created
// before it.
CustomerView1::CustomerView1(const CustomerData &data, RelativeUnit sx, RelativeUnit sy,
                             QString phone, CustomerPanelPorts ports, bool vietnamese,
                             QWidget *parent)
    : QWidget(parent)
    , m_data(data)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
    , m_phone(std::move(phone))
    , m_ports(std::move(ports))
    , m_vietnamese(vietnamese)
{
    setObjectName(QStringLiteral("customerPanel"));
    const bool vi = vietnamese;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title bar: white, the back control and the black title.
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("panelTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#panelTitleBar { background: white; }"));
    bar->setFixedHeight(px(m_sy(CallingStyle::panelTitleBarHeight)));
    auto *barRow = new QHBoxLayout(bar);
    auto *backButton = new QToolButton;
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setText(QStringLiteral("←"));
    backButton->setStyleSheet(QStringLiteral("QToolButton { border: none; font-size: %1; }")
                                  .arg(cssPx(CallingStyle::panelBackGlyph)));
    backButton->setCursor(Qt::PointingHandCursor);
    QObject::connect(backButton, &QToolButton::clicked, this, [this] { back(); });
    auto *title = new PlainLabel(CallingTexts::of(vi).text(CallingText::customerInformation));
    title->setObjectName(QStringLiteral("panelTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: black; font-weight: 600; font-size: %1px;")
                             .arg(px(m_sy(CallingStyle::panelTitleFont))));
    barRow->addWidget(backButton);
    barRow->addWidget(title, 1);
    // Reserves as much room on the right as the back button asks for on the left, so the title
    // centres in the whole bar: a 30 pixel button is matched by 30 empty pixels.
    barRow->addSpacing(backButton->sizeHint().width());
    column->addWidget(bar);

    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("panelScroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The scroll area, its viewport and its content must all stay unfilled, or they would cover
    // the background that paintEvent draws on the panel.
    area->setStyleSheet(QStringLiteral("QScrollArea, #panelContent { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("panelContent"));
    auto *sections = new QVBoxLayout(content);
    const int side = px(m_sx(CallingStyle::panelSide));
    const int gap = px(m_sy(CallingStyle::panelGap));
    // The extra bottom margin lets the last section scroll clear of the floating button. With a
    // gap of 10 and panelCartButton coming to 60, 70 pixels stay free at the end.
    sections->setContentsMargins(side, gap, side, gap + px(m_sy(CallingStyle::panelCartButton)));
    sections->setSpacing(gap);
    // Missing customer or order data is replaced by default values, so the sections are built
    // either way and need no null checks.
    const CustomerInfo info = m_data.customer_info.value_or(CustomerInfo{});
    const OrderInfo orders = m_data.order_info.value_or(OrderInfo{});
    sections->addWidget(new CustomerInforHistoryTab(info, m_sy, vi));
    m_latest = new DetailLastProduct(orders, m_sx, m_sy, callingPurchaseTexts(vi));
    sections->addWidget(m_latest);
    m_tabs = new CustomerTabView(orders, m_sx, m_sy, callingPurchaseTexts(vi));
    sections->addWidget(m_tabs);
    // Takes up spare height, so short content stays at the top instead of being spread over the
    // panel.
    sections->addStretch(1);
    area->setWidget(content);
    column->addWidget(area, 1);

    // The callback holds a plain pointer to the panel, so it must not run after the panel is gone;
    // the panel is passed along with it as the first argument.
    if (m_ports.listen)
        m_ports.listen(this, [this] { refreshCart(); });
    // Sets the first state directly, so the button does not depend on the listener being told of a
    // change.
    refreshCart();
}

// Returns null while the button is absent, which is the case whenever the purchases may not be
// opened, so callers must check.
QWidget *CustomerView1::cartButton() const
{
    return m_cart ? m_cart->mainButton() : nullptr;
}

// Brings the button in line with the current permission and can be called any number of times. A
// permission function that is not set counts as a refusal.
void CustomerView1::refreshCart()
{
    const bool may = m_ports.mayOpenPurchases && m_ports.mayOpenPurchases();
    if (!may) {
        // Deleting null is harmless, so a repeated refusal does nothing. The later tests of m_cart
        // rely on it reading as null once the widget is deleted; a plain pointer would dangle
        // here.
        delete m_cart.data();
        return;
    }
    // Permission is unchanged and the button exists, so it is kept; going on would stack a second
    // one on top.
    if (m_cart)
        return;
    UtilsButton::Params params;
    params.icon = QStringLiteral("assets/icons/solar_broken_line_icons/add_order");
    params.direct = true;
    // Capturing this is sound because the button is a child of the panel and is destroyed with it.
    params.onTap = [this] { openPurchases(); };
    params.margin = QMarginsF(0, 0, m_sx(CallingStyle::panelSide), m_sy(CallingStyle::panelGap));
    m_cart = new UtilsButton(m_sy, m_sx, std::move(params), this);
    m_cart->setObjectName(QStringLiteral("purchaseHistoryButton"));
    // The widget spans everything below the title bar, not just the visible button: a 400 by 800
    // panel with a 50 pixel bar gives it 400 by 750 starting at y 50. resizeEvent() repeats this
    // sum, so change both together.
    m_cart->setGeometry(rect().adjusted(0, px(m_sy(CallingStyle::panelTitleBarHeight)), 0, 0));
    // A child added to a parent that is already visible stays hidden until shown, which matters
    // when the listener triggers this later. raise() then puts it above the scroll area.
    m_cart->show();
    m_cart->raise();
}

void CustomerView1::openPurchases()
{
    // The brand is asked for at each tap, so a change since the panel was built is respected. A
    // missing function and an empty answer are treated alike: nothing opens.
    const QString brand = m_ports.brand ? m_ports.brand() : QString();
    if (brand.isEmpty()) {
        qCDebug(lcCustomerPanel).noquote()
            << "Cannot navigate: Phone is " + maskedPhone(m_phone) + ", Brand is " + "empty";
        return;
    }
    qCDebug(lcCustomerPanel).noquote() << "Phone: " + maskedPhone(m_phone);
    qCDebug(lcCustomerPanel).noquote() << "Brand: " + brand;
    // The full phone number goes to the purchase history; only the log gets the masked one.
    if (m_ports.openPurchaseHistory)
        m_ports.openPurchaseHistory(this, m_phone, brand);
}

// Tries three ways to close, in order, and uses just the first that applies: the onBack handler,
// then the nearest enclosing call screen, then the navigator. The order matters, since a panel
// shown as a sheet in a call screen would otherwise ask the navigator to pop instead of closing
// the sheet.
void CustomerView1::back()
{
    if (onBack) {
        onBack();
        return;
    }
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *screen = qobject_cast<WebRtcCallProcessing *>(up)) {
            screen->closeSheet();
            return;
        }
    }
    if (Navigator *navigator = Navigator::of(this))
        navigator->maybePop();
}

void CustomerView1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The customer section asks for the organisation list when it first shows.
    if (!m_fetched) {
        // Show events come each time the panel reappears, and the flag limits the request to the
        // first. It is set before the call, so a show event arriving during the request cannot
        // start another.
        m_fetched = true;
        if (m_ports.fetchOrganization)
            m_ports.fetchOrganization();
    }
}

// The floating button is in no layout, so nothing else would move it when the panel changes size.
// It may be absent, hence the test.
void CustomerView1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_cart)
        m_cart->setGeometry(rect().adjusted(0, px(m_sy(CallingStyle::panelTitleBarHeight)), 0, 0));
}

void CustomerView1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The plain colour goes down first, so it shows through transparent parts of the picture and
    // remains as the background when the pixmap is null.
    painter.fillRect(rect(), QColor::fromRgba(CallingStyle::panelBackground));
    const QPixmap picture =
        KitAssets::pixmap(QLatin1String(CallingStyle::panelBackgroundImage), size());
    if (!picture.isNull())
        painter.drawPixmap(rect(), picture);
}

} // namespace zara::calling
