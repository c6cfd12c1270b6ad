/*
 * Shows the customer page of one phone stock: a contact card, the latest order and the purchase
 * tabs, with two floating buttons on top. The constructor listens to the look-up machine before
 * sending it a request, and render() turns its states into a spinner, new panels or an update of
 * the panels already there. The card rebuilds its body when the customer part changes and hands
 * taps back to CustomerView through callbacks. Work that waits for an answer runs in spawned
 * coroutines holding shared or guarded pointers, because the view may close first.
 */
#include "campaigns/screens/customer_view/customer_view.h"

#include "campaigns/actions/campaign_action_calls.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/campaign_shell.h"
#include "campaigns/campaigns_log.h"
#include "campaigns/localization/customer_view_texts.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/screens/customer_view/customer_view_style.h"
#include "platform/guarded_zone.h"
#include "shared_screens/appbar_custom1.h"
#include "shared_screens/hide_phone_number.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/same_color_icon_button.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/dialogs/circular_spinner.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"
#include "ui/navigation/route.h"
#include "ui/purchases/customer_tab_view.h"
#include "ui/text/plain_label.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using ViewLook = CustomerViewStyle;

QString viewText(CustomerViewText entry, bool vietnamese)
{
    return CustomerViewTexts::text(entry, vietnamese);
}

// The order panels' wording: the customer view's own, with " đ" after a voucher's value and
// "đ" after a spa voucher's.
PurchaseTabTexts customerViewPurchaseTexts(bool vi)
{
    using T = CustomerViewText;
    // The plain and colon slots of the date and the total amount share one wording. For product
    // code and name, the plain slot takes the short wording and the Long slot the full one.
    const std::pair<PurchaseText, T> entries[] = {
        {PurchaseText::noData, T::noData},
        {PurchaseText::latestOrderDetails, T::latestOrderDetails},
        {PurchaseText::date, T::date},
        {PurchaseText::dateColon, T::date},
        {PurchaseText::totalAmount, T::totalAmount},
        {PurchaseText::totalAmountColon, T::totalAmount},
        {PurchaseText::discount, T::discount},
        {PurchaseText::staffInCharge, T::staffInCharge},
        {PurchaseText::orderCode, T::orderCode},
        {PurchaseText::productCode, T::productCodeShort},
        {PurchaseText::productCodeLong, T::productCode},
        {PurchaseText::productName, T::productNameShort},
        {PurchaseText::productNameLong, T::productName},
        {PurchaseText::quantityShort, T::quantityShort},
        {PurchaseText::totalPrice, T::totalPrice},
        {PurchaseText::recentOrders, T::recentOrders},
        {PurchaseText::topSkusByQty, T::topSkusByQty},
        {PurchaseText::topSkusBySales, T::topSkusBySales},
        {PurchaseText::vouchers, T::vouchers},
        {PurchaseText::vouchersSpa, T::vouchersSpa},
        {PurchaseText::voucherName, T::voucherName},
        {PurchaseText::status, T::status},
        {PurchaseText::value, T::value},
    };
    // This compares the number of entries, not the slots they name. A slot listed twice in place
    // of another would still compile and leave that other one without text, so keep one entry per
    // slot.
    static_assert(std::size(entries) == kPurchaseTextCount, "every order panel text is given");
    PurchaseTabTexts texts;
    // The slot's enumerator value is its index in the texts array, so the entries above may stand
    // in any order.
    for (const auto &[slot, entry] : entries)
        texts.texts[std::size_t(slot)] = viewText(entry, vi);
    texts.voucherSuffix = QStringLiteral(" đ");
    texts.spaVoucherSuffix = QStringLiteral("đ");
    return texts;
}

// Gives a colour in the form a Qt style sheet reads, adding the alpha when it is not full:
// 0xFF112233 becomes #112233 and 0x80112233 becomes #80112233.
QString viewCss(QRgb color)
{
    const QColor c = QColor::fromRgba(color);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QLabel *viewLabel(const QString &text, double size, bool bold = false)
{
    auto *label = new PlainLabel(text);
    QFont font = label->font();
    // The fraction is dropped, so 13.9 gives 13 pixels. Qt does not accept a pixel size of zero or
    // less, hence the floor of 1 for very small scales.
    font.setPixelSize(std::max(1, int(size)));
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(viewCss(ViewLook::text)));
    return label;
}

QWidget *viewDivider()
{
    auto *line = new QWidget;
    // The height is one pixel at any scale; the width comes from the layout the line is put in.
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(viewCss(ViewLook::divider)));
    return line;
}

// The contact-history picture of the card's band.
class HistoryPicture final : public QWidget
{
public:
    HistoryPicture(double size, std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("historyPicture"));
        setFixedSize(int(size), int(size));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        KitAssets::paint(painter, QRectF(rect()), QLatin1String(ViewLook::historyIcon),
                         QColor(Qt::white));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed even when the pointer has left it.
        // The position test lets the user cancel a tap by dragging off the picture.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The id of a social channel as a whole number; nothing for any other text.
std::optional<qint64> socialNumber(const QString &socialId)
{
    bool ok = false;
    // The parse fails on empty text, on other characters and on numbers beyond 64 bits. " 42 "
    // gives 42, while "42a" gives nothing.
    const qint64 value = socialId.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

// ---- information card

CustomerInforHistoryTab::CustomerInforHistoryTab(const CustomerInfo &info,
                                                 const CustomerDataList &row,
                                                 const HidePhoneNumberOptions &masking,
                                                 bool vietnamese, Actions actions, RelativeUnit sx,
                                                 RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_info(info)
    , m_row(row)
    , m_masking(masking)
    , m_vietnamese(vietnamese)
    , m_actions(std::move(actions))
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("customerInforHistoryTab"));
    auto *layout = new QVBoxLayout(this);
    const int pad = px(m_sy(ViewLook::cardPadding));
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(px(m_sy(ViewLook::gap)));
    auto *band = new QHBoxLayout;
    auto *heading = new PlainLabel(viewText(CustomerViewText::information, m_vietnamese));
    heading->setObjectName(QStringLiteral("cardHeading"));
    heading->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1px;")
                               .arg(px(m_sy(ViewLook::bandFont))));
    // The stretch gives the heading the spare width, which keeps the history picture at the right
    // edge.
    band->addWidget(heading, 1);
    band->addWidget(new HistoryPicture(m_sy(ViewLook::historyPicture), [this] {
        if (m_actions.history)
            m_actions.history();
    }));
    layout->addLayout(band);
    // The band must already be in the layout here: buildBody() appends the body at the end, both
    // now and on later rebuilds.
    buildBody();
}

void CustomerInforHistoryTab::setInfo(const CustomerInfo &info)
{
    // An equal record leaves the widgets alone, so repeated look-up states do not rebuild the body
    // for nothing.
    if (info == m_info)
        return;
    m_info = info;
    buildBody();
}

// Builds the white-label part below the band from m_row and m_info, replacing an earlier body. The
// row, masking rule and language stay as the constructor took them, so between two builds just the
// customer values differ.
void CustomerInforHistoryTab::buildBody()
{
    // The cast holds because the constructor installs a QVBoxLayout before the first call.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (m_body) {
        layout->removeWidget(m_body);
        m_body->hide();
        m_body->setParent(nullptr);
        // Deletion waits for the event loop, so a rebuild reached from a handler of the old body
        // does not destroy a widget still in use. Until then it is out of the layout, hidden and
        // without a parent, so it cannot show beside the new body.
        m_body->deleteLater();
    }
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("customerInfor"));
    m_body->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the background and the radius on this widget; without it the child
    // widgets would inherit the rule too.
    m_body->setStyleSheet(QStringLiteral("#customerInfor { background: %1; border-radius: %2; }")
                              .arg(viewCss(ViewLook::card), cssPx(px(m_sy(ViewLook::bodyRadius)))));
    auto *rows = new QVBoxLayout(m_body);
    const int pad = px(m_sy(ViewLook::cardPadding));
    rows->setContentsMargins(pad, pad, pad, pad);
    rows->setSpacing(0);
    const double font = m_sy(ViewLook::lineFont);
    const std::optional<ContactInfo> &contact = m_row.contact_info;

    // The name, then the chat buttons of the channels the contact has.
    auto *top = new QHBoxLayout;
    const QString name = m_row.contact_name.value_or(QString());
    auto *nameLabel = viewLabel(name, m_sy(ViewLook::nameFont), true);
    nameLabel->setObjectName(QStringLiteral("contactName"));
    nameLabel->setMinimumWidth(1);
    // With the Ignored policy and a minimum width of 1, a long name cannot widen the card or push
    // out the chat buttons. The text is cut to the scaled name width below, and the tooltip
    // carries the full name.
    nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nameLabel->setText(
        nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, px(m_sx(ViewLook::nameWidth))));
    nameLabel->setToolTip(OutsideText::toolTip(name));
    top->addWidget(nameLabel, 1);
    struct Channel
    {
        std::optional<QString> socialId;
        std::optional<qint64> socialType;
        const char *picture;
        QRgb colour;
        const char *objectName;
    };
    // A missing contact, a missing channel and a channel without a social id all end as an empty
    // socialId, which the loop skips. The array order is the order of the buttons.
    const Channel channels[] = {
        {contact && contact->zalo ? contact->zalo->social_id : std::nullopt,
         contact && contact->zalo ? contact->zalo->social_type : std::nullopt, ViewLook::zaloIcon,
         ViewLook::zalo, "zaloButton"},
        {contact && contact->facebook ? contact->facebook->social_id : std::nullopt,
         contact && contact->facebook ? contact->facebook->social_type : std::nullopt,
         ViewLook::facebookIcon, ViewLook::facebook, "facebookButton"},
    };
    for (const Channel &channel : channels) {
        if (!channel.socialId)
            continue;
        SameColorIconButton::Options options;
        options.image = QLatin1String(channel.picture);
        options.color = QColor::fromRgba(channel.colour);
        // The icon takes half of the scaled button size: a chat button scaled to 40 has an icon of
        // 20.
        options.iconSize = m_sy(ViewLook::chatButton) / 2;
        const QString socialId = *channel.socialId;
        // A channel without a type still gets its button and passes 0 as the type. Id and type are
        // copied into the callback because the channels array is gone by the time of a tap.
        const qint64 socialType = channel.socialType.value_or(0);
        options.onTap = [this, socialId, socialType] {
            if (m_actions.chat)
                m_actions.chat(socialId, socialType);
        };
        auto *button = new SameColorIconButton(m_sy, options);
        button->setObjectName(QLatin1String(channel.objectName));
        top->addWidget(button);
    }
    rows->addLayout(top);

    // Label and value lines; the phone's value is masked and ends in the call icon.
    const auto line = [&](CustomerViewText label, QWidget *value, const char *name) {
        // The divider goes above its line, so one separates the name from the phone and none
        // follows the last line.
        rows->addWidget(viewDivider());
        auto *row = new QWidget;
        row->setObjectName(QLatin1String(name));
        auto *cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, px(m_sy(ViewLook::linePadding)), 0,
                                  px(m_sy(ViewLook::linePadding)));
        QLabel *labelText = viewLabel(viewText(label, m_vietnamese), font, true);
        labelText->setObjectName(QStringLiteral("lineLabel"));
        // Values may wrap over several lines; top alignment keeps the label level with the first
        // of them.
        cells->addWidget(labelText, 0, Qt::AlignTop);
        if (value)
            cells->addWidget(value, 1);
        else
            cells->addStretch(1);
        rows->addWidget(row);
    };
    const auto textValue = [&](const QString &text) {
        QLabel *value = viewLabel(text, font);
        value->setObjectName(QStringLiteral("lineValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setWordWrap(true);
        return value;
    };

    // Stays null when the row has no phone. The phone line is then still drawn, with its label and
    // an empty stretch, but without a call button.
    QWidget *phoneValue = nullptr;
    if (contact && contact->phone) {
        phoneValue = new QWidget;
        auto *cells = new QHBoxLayout(phoneValue);
        cells->setContentsMargins(0, 0, 0, 0);
        Hidephonenumber::Look look;
        look.fontSize = font;
        look.alignment = Qt::AlignRight | Qt::AlignVCenter;
        auto *masked = new Hidephonenumber(*contact->phone, m_masking, look);
        masked->setObjectName(QStringLiteral("maskedPhone"));
        cells->addWidget(masked, 1);
        SameColorIconButton::Options options;
        options.icon = QLatin1String(ViewLook::callIconPath);
        options.color = QColor::fromRgba(ViewLook::callGreen);
        options.iconSize = m_sy(ViewLook::callIcon);
        options.onTap = [this] {
            // The callback carries no number: the masked label is for display, and
            // CustomerView::dial() takes the number from its own row.
            if (m_actions.dial)
                m_actions.dial();
        };
        auto *call = new SameColorIconButton(m_sy, options);
        call->setObjectName(QStringLiteral("callButton"));
        cells->addWidget(call);
    }
    line(CustomerViewText::phoneNumber, phoneValue, "phoneLine");
    // The array order is the order on the card. An empty value keeps its line, so the card has the
    // same lines before and after the details are known.
    const std::pair<CustomerViewText, QString> values[] = {
        {CustomerViewText::address, m_info.address},
        {CustomerViewText::cardCode13, m_info.card_code},
        {CustomerViewText::email, m_info.email},
        {CustomerViewText::firstOrderDate, m_info.first_purchase_date},
        {CustomerViewText::recentPurchaseDate, m_info.last_purchase_date},
        {CustomerViewText::membership, m_info.rank},
    };
    for (const auto &[label, value] : values)
        line(label, textValue(value), "infoLine");
    layout->addWidget(m_body);
}

// Fills the whole card with the band colour. The body lies on top with its own background, so the
// colour remains visible behind the heading and around the edges.
void CustomerInforHistoryTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(ViewLook::band));
    const double r = m_sy(ViewLook::cardRadius);
    painter.drawRoundedRect(QRectF(rect()), r, r);
}

// ---- screen

CustomerView::CustomerView(CustomerViewDeps deps, std::optional<CustomerDataList> row,
                           qint64 campaignId, std::optional<qint64> idCampaignPhonestock,
                           RelativeUnit sx, RelativeUnit sy, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_row(row.value_or(CustomerDataList{}))
    , m_campaignId(campaignId)
    , m_idPhonestock(idCampaignPhonestock)
    , m_sx(std::move(sx))
    , m_sy(std::move(sy))
{
    setObjectName(QStringLiteral("customerView"));
    // The deps, sx and sy parameters have been moved from by now, so the constructor body must
    // read the members instead.
    const bool vi = m_deps.notes.result.vietnamese;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bar = new AppbarCustom1(viewText(CustomerViewText::customerInformation, vi), AppColors::black,
                              AppColors::white, [this] {
                                  // The navigator is looked up at the tap, since the view may not
                                  // have been pushed yet while it is being built. The pop carries
                                  // no value, which tells the caller that the agent just went
                                  // back.
                                  if (Navigator *navigator = Navigator::of(this))
                                      navigator->pop();
                              });
    column->addWidget(m_bar);
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("customerViewScroll"));
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    // The scroll area and its viewport stay unpainted so that the page colour and picture drawn by
    // paintEvent() show through.
    m_area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_area->viewport()->setAutoFillBackground(false);
    column->addWidget(m_area, 1);

    // What the look-up machine holds now may be another phone stock's: the view waits for the
    // first state its own request brings.
    if (m_deps.notes.detail)
        m_deps.notes.detail->listen(this, [this](const CustomerDetailState &) {
            // A state of any kind ends the wait, a loading one included; render() then looks at
            // the kind, so the spinner stays until the state is loaded or failed.
            m_awaitingLookup = false;
            render();
        });
    if (m_deps.notes.result.callIds)
        m_deps.notes.result.callIds->add(LoadSaveCallIds{phonestock()});
    if (m_deps.notes.detail) {
        // Set before the request goes out. If a state arrives while add() is still running, the
        // listener's false is then not overwritten.
        m_awaitingLookup = true;
        const QString phone = rowPhone();
        // The row is tested directly because rowPhone() returns empty text for a missing phone,
        // which would hide the difference that picks the request.
        if (m_row.contact_info && m_row.contact_info->phone)
            m_deps.notes.detail->add(FetchCustomerDetail{phone});
        else
            m_deps.notes.detail->add(FetchCustomerDetailById{phonestock()});
    }
    // Puts up the first content: the spinner while the look-up is awaited, or the card from the
    // row alone when there is no look-up machine.
    render();
    refreshButtons();
}

CustomerView::~CustomerView() = default;

QString CustomerView::rowPhone() const
{
    return m_row.contact_info ? m_row.contact_info->phone.value_or(QString()) : QString();
}

// Brings the body in line with the look-up state. Ready with a card updates the panels in place,
// and not ready with the spinner up changes nothing. The other cases rebuild the body, so a
// loading state that arrives while a card is shown brings the spinner back.
void CustomerView::render()
{
    const std::optional<CustomerDetailState> state =
        m_deps.notes.detail ? std::optional<CustomerDetailState>(m_deps.notes.detail->state())
                            : std::nullopt;
    // Without the look-up there is nothing to wait for: the row alone is shown.
    const bool ready =
        !state || (!m_awaitingLookup && (std::holds_alternative<CustomerDetailLoaded>(*state) ||
                                         std::holds_alternative<CustomerDetailError>(*state)));
    const CustomerDetailModel detail = state ? customerDetailOf(*state) : CustomerDetailModel{};
    // A missing detail or customer part becomes an empty record. After a failed look-up the card
    // can therefore still show the row's name and phone, with what the detail lacks left blank.
    const CustomerInfo info =
        detail.data && detail.data->customer_info ? *detail.data->customer_info : CustomerInfo{};
    const OrderInfo orders =
        detail.data && detail.data->order_info ? *detail.data->order_info : OrderInfo{};
    if (ready && m_card) {
        // The panels stay, with their tabs and open rows; only what they show changes.
        m_card->setInfo(info);
        m_latest->setOrderInfo(orders);
        m_tabs->setOrderInfo(orders);
        return;
    }
    if (!ready && m_body && !m_card)
        return;
    if (m_body) {
        // Taking the widget out first matters: QScrollArea::setWidget() deletes the widget it
        // still holds at once, while deleteLater() waits until running handlers have returned.
        m_area->takeWidget();
        m_body->hide();
        m_body->deleteLater();
    }
    // These pointed into the old body. Clearing them makes the accessors return null during
    // loading and tells the next render() to build new panels.
    m_card = nullptr;
    m_latest = nullptr;
    m_tabs = nullptr;
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("customerViewContent"));
    m_body->setStyleSheet(QStringLiteral("#customerViewContent { background: transparent; }"));
    auto *sections = new QVBoxLayout(m_body);
    const int side = px(m_sx(ViewLook::side));
    const int gap = px(m_sy(ViewLook::gap));
    sections->setContentsMargins(side, gap, side, 0);
    sections->setSpacing(0);
    if (!ready) {
        auto *spinner = new CircularSpinner(4.0, QColor(Qt::white));
        spinner->setObjectName(QStringLiteral("customerViewLoading"));
        // The two stretches centre the spinner vertically, which works because the scroll area
        // resizes its content to fill the viewport.
        sections->addStretch(1);
        sections->addWidget(spinner, 0, Qt::AlignCenter);
        sections->addStretch(1);
        m_area->setWidget(m_body);
        return;
    }
    const bool vi = m_deps.notes.result.vietnamese;
    CustomerInforHistoryTab::Actions actions;
    actions.dial = [this] { dial(); };
    actions.chat = [this](const QString &socialId, qint64 socialType) {
        openChat(socialId, socialType);
    };
    actions.history = [this] { openContactNotes(); };
    // The masking rule is asked for when a card is made; a card updated through setInfo() keeps
    // the rule it was given.
    const HidePhoneNumberOptions masking =
        m_deps.masking ? m_deps.masking() : HidePhoneNumberOptions{};
    m_card = new CustomerInforHistoryTab(info, m_row, masking, vi, std::move(actions), m_sx, m_sy);
    // A new card asks for the organisation list again (the purchase history's brand).
    if (m_deps.shell)
        m_deps.shell->fetchOrganizations();
    sections->addWidget(m_card);
    sections->addSpacing(gap);
    m_latest = new DetailLastProduct(orders, m_sx, m_sy, customerViewPurchaseTexts(vi));
    sections->addWidget(m_latest);
    sections->addSpacing(gap);
    m_tabs = new CustomerTabView(orders, m_sx, m_sy, customerViewPurchaseTexts(vi));
    sections->addWidget(m_tabs);
    sections->addSpacing(px(m_sy(ViewLook::endGap)));
    sections->addStretch(1);
    // Handed over last because QScrollArea needs the widget's layout to be in place first. From
    // here the scroll area owns the body.
    m_area->setWidget(m_body);
}

QWidget *CustomerView::cartButton() const
{
    return m_cart ? m_cart->mainButton() : nullptr;
}

QWidget *CustomerView::notesButton() const
{
    return m_notes ? m_notes->mainButton() : nullptr;
}

// Creates or removes the floating buttons by the current rights; one of the three rights is
// enough. It runs again on each show, so changed rights take effect when the view is next shown.
void CustomerView::refreshButtons()
{
    const PermissionsChecker rights =
        m_deps.permissions ? m_deps.permissions() : PermissionsChecker{};
    const bool shown = rights.createCampaign || rights.createCustomer || rights.createTicket;
    if (!shown) {
        // Deleting through the QPointers also sets them to null, so the accessors return null and
        // a later call can create the buttons again.
        delete m_cart.data();
        delete m_notes.data();
        return;
    }
    // Both buttons are created and deleted together, so the cart alone tells whether they exist.
    if (m_cart)
        return;
    // The main window's bar lies under the page: the buttons stand above it.
    const double bottom = m_sy(ViewLook::buttonMargin) + ViewLook::bottomBar;
    UtilsButton::Params cart;
    cart.icon = QLatin1String(ViewLook::cartIcon);
    cart.direct = true;
    cart.onTap = [this] { openPurchases(); };
    cart.margin = QMarginsF(0, 0, m_sx(ViewLook::buttonMargin), bottom);
    m_cart = new UtilsButton(m_sy, m_sx, std::move(cart), this);
    m_cart->setObjectName(QStringLiteral("cartFloatingButton"));
    // The contact-history button stands right above the cart.
    UtilsButton::Params notes;
    notes.image = QLatin1String(ViewLook::historyIcon);
    notes.direct = true;
    notes.onTap = [this] { openContactNotes(); };
    // The cart must exist by now because its real height is read. With a bottom margin of 76, a
    // cart 50 high and a gap of 10, this button's bottom margin is 136.
    notes.margin = QMarginsF(0, 0, m_sx(ViewLook::buttonMargin),
                             bottom + m_cart->mainButton()->height() + m_sy(ViewLook::buttonGap));
    m_notes = new UtilsButton(m_sy, m_sx, std::move(notes), this);
    m_notes->setObjectName(QStringLiteral("notesFloatingButton"));
    placeButtons();
    m_cart->show();
    m_notes->show();
}

void CustomerView::placeButtons()
{
    // Each button widget covers the whole area under the app bar, and its margins place the
    // visible button inside. A view of 400 by 800 with a bar 56 high gives an area of 400 by 744
    // starting at 56.
    const QRect below = rect().adjusted(0, m_bar->height(), 0, 0);
    for (UtilsButton *button : {m_cart.data(), m_notes.data()}) {
        if (!button)
            continue;
        button->setGeometry(below);
        // The buttons are siblings of the scroll area and outside the layout, so they have to be
        // raised to stay above it.
        button->raise();
    }
}

void CustomerView::dial()
{
    const qint64 id = phonestock();
    if (m_deps.shell)
        m_deps.shell->dialPhone(this, rowPhone());
    // A call id is asked for at every tap, whatever the call comes to; the answer joins the saved
    // ids even when the view has gone meanwhile.
    const std::shared_ptr<CampaignActionCalls> actions = m_deps.actions;
    // The coroutine captures these shared pointers and not the view, which keeps both objects
    // alive until the answer has been handled.
    const std::shared_ptr<SaveCallIdBloc> callIds = m_deps.notes.result.callIds;
    if (!actions)
        return;
    spawn(
        [actions, callIds, id]() -> QCoro::Task<> {
            std::optional<GetNumber> reply;
            try {
                auto asking = actions->getNumber(id);
                reply = co_await asking;
            } catch (const std::exception &error) {
                // A failed request is logged and ends here: no call id is saved, and the dial
                // already started is not affected.
                qCWarning(lcCampaigns) << "no call id for the dial:" << error.what();
                co_return;
            }
            if (!callIds)
                co_return;
            // The reply is stored whether or not it reports success, with 0 for a missing parent
            // id. The load is queued after the add so that it can pick up the new entry.
            callIds->add(
                AddSaveCallId{id, reply->id_parent.value_or(0), reply->message, reply->success});
            callIds->add(LoadSaveCallIds{id});
        },
        QStringLiteral("customer view call id"));
}

void CustomerView::openChat(const QString &socialId, qint64 socialType)
{
    const std::optional<qint64> number = socialNumber(socialId);
    // Conversations are looked up by number, so a social id that is not a whole number stops here
    // with a log line and no request.
    if (!number) {
        qCWarning(lcCampaigns) << "chat not opened: the social id is no whole number";
        return;
    }
    const std::shared_ptr<CampaignShell> shell = m_deps.shell;
    if (!shell)
        return;
    const qint64 id = *number;
    spawn(
        [shell, id, socialType]() -> QCoro::Task<> {
            auto finding = shell->findConversation(id, socialType);
            const std::optional<qint64> conversation = co_await finding;
            // When no conversation is found the tap ends without opening anything. The view itself
            // is not used here, so it may be gone by now.
            if (conversation)
                shell->openSocialChat(*conversation, false);
        },
        QStringLiteral("customer view chat"));
}

void CustomerView::openContactNotes()
{
    Navigator *navigator = Navigator::of(this);
    // The open flag stops a second tap from pushing another notes page while one is up. The three
    // machines are required because the notes page works on them.
    if (!navigator || m_notesOpen || !m_deps.notes.detail || !m_deps.notes.history ||
        !m_deps.notes.callActions)
        return;
    m_notesOpen = true;
    auto *notes =
        new NoteHistoryContact(m_deps.notes, phonestock(), m_campaignId, std::nullopt, m_sx, m_sy);
    // The view can be destroyed while the notes page is open, so the coroutine holds a guarded
    // pointer and checks it before touching a member.
    QPointer<CustomerView> self(this);
    spawn(
        [self, navigator = QPointer<Navigator>(navigator), notes]() -> QCoro::Task<> {
            auto pushing =
                navigator->push(new PageTransition(notes, PageTransitionType::slideToLeft));
            const QVariant value = co_await pushing;
            if (!self)
                co_return;
            // Cleared as soon as the page has ended, before the value is looked at, so the notes
            // can be opened again after a plain return.
            self->m_notesOpen = false;
            // A saved result closes this view too, with the same value.
            if (!value.isValid() || !navigator)
                co_return;
            for (Route *route : navigator->routes()) {
                QWidget *view = route->view();
                // The route's view may be this widget or a container around it, so both are
                // accepted as a match.
                if (view && (view == self || view->isAncestorOf(self))) {
                    // pop() names no route and acts on the top one, so it is used only when that
                    // is this view's route; otherwise the route is closed directly.
                    if (route == navigator->topRoute())
                        navigator->pop(value);
                    else
                        Navigator::closeRoute(route);
                    // Closing can change the navigator's list of routes, so the walk stops at the
                    // match.
                    break;
                }
            }
        },
        QStringLiteral("customer view contact notes"));
}

void CustomerView::openPurchases()
{
    if (m_deps.shell)
        m_deps.shell->openPurchaseHistory(this, rowPhone());
}

void CustomerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshButtons();
    // Needed even when the buttons already exist, because refreshButtons() then returns before
    // placing them, and the bar's height may have been settled since.
    placeButtons();
}

void CustomerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the floating buttons, so they must follow a new size by hand.
    placeButtons();
}

void CustomerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The plain colour goes down first, so the page is still filled when the background picture is
    // null.
    painter.fillRect(rect(), QColor::fromRgba(ViewLook::page));
    const QPixmap background = KitAssets::pixmap(QLatin1String(ViewLook::background), size());
    if (!background.isNull())
        painter.drawPixmap(rect(), background);
}

} // namespace zara::campaigns
