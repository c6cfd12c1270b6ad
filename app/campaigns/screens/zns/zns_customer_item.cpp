/*
 * Builds one row of the ZNS customer list and runs what its taps start. The constructor decides
 * from the row's record between a still picture and a send button, and lays out a details panel
 * whose height an animation drives. A tap on the name leads either to that panel, with a file-wide
 * pointer to the open row keeping the panels exclusive, or to the link question. Sending and
 * linking are coroutines that copy what they need, show a processing dialog, wait, close the
 * dialog and then report by toast. The list may be rebuilt during a wait, so after it they work on
 * their own copies.
 */
#include "campaigns/screens/zns/zns_customer_item.h"

#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/campaign_shell.h"
#include "campaigns/localization/zns_texts.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/screens/campaigns_style.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "campaigns/zns/zns_send_calls.h"
#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zara::campaigns {

namespace {

constexpr int kZnsIcon = CampaignsStyle::znsIcon;
constexpr int kCallIcon = CampaignsStyle::znsCallIcon;
constexpr int kIconBox = CampaignsStyle::znsIconBox;
constexpr int kPanelMs = 300;
constexpr QRgb kCallGreen = CampaignsStyle::znsCallGreen;
constexpr QRgb kNoticeGreen = CampaignsStyle::znsNoticeGreen;
constexpr QRgb kDivider = CampaignsStyle::znsDivider;
constexpr const char *kZnsPassive = "assets/icons/zns_yellow.png";
constexpr const char *kZnsSend = "assets/icons/zns_blue.png";
constexpr const char *kCallPicture = "assets/icons/call.png";

// Shared by all rows: the one whose panel is open, or null. toggleDropdown() sets it and the
// destructor clears it, so it never outlives the row it points at.
ZnsCustomerItem *g_expandedRow = nullptr;

QFrame *znsDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(campaignCss(kDivider)));
    return line;
}

// A JSON string gives its bare text. Anything else is dumped as JSON, because get<std::string>()
// throws on other types: the number 12 reads "12", and an object keeps its braces and quotes.
QString znsErrorText(const nlohmann::json &error)
{
    return error.is_string() ? QString::fromStdString(error.get<std::string>())
                             : QString::fromStdString(error.dump());
}

// Opens the processing dialog over the whole window; its route, to close it once.
QPointer<Route> openProcessing(QWidget *context, const QString &text)
{
    // The dialog is not awaited here, as the caller closes it itself. Its route is read straight
    // after showing, while it is on top of the root navigator; a route pushed between the two
    // calls would be returned instead.
    showAppDialog(context, new LoadingDialog(text), false);
    Navigator *root = Navigator::rootOf(context);
    return root ? QPointer<Route>(root->topRoute()) : QPointer<Route>();
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The link question: "Bạn có muốn liên kết khách hàng" NAME "với " CONVERSATION "này không?".
// Answers true for "Có" only.
QCoro::Task<bool> askZnsLink(QWidget *context, bool vietnamese, QString customer,
                             QString conversation)
{
    using S = CampaignsStyle;
    // The names are parameters by value, so the coroutine owns them across the wait. The context
    // widget is used before the wait only and may be gone afterwards.
    auto *frame = new DialogFrame(QMargins(S::side, S::side, S::side, S::side));
    frame->setObjectName(QStringLiteral("ZnsLinkDialog"));
    frame->setFixedWidth(S::dialogWidth);
    auto *title =
        campaignLabel(ZnsTexts::text(ZnsText::confirm, vietnamese), S::titleFont, S::black, true);
    title->setAlignment(Qt::AlignCenter);
    frame->body()->addWidget(title);
    // Names come from outside: escaped, so they read as the text they are.
    const QString green = campaignCss(S::green);
    auto *body = new PlainLabel;
    body->setObjectName(QStringLiteral("znsLinkQuestion"));
    OutsideText::markSanitisedHtml(body);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("font-size: %1px; color: black;").arg(S::textFont));
    // One arg() call with all six values fills the places in a single pass, so a customer name
    // that contains "%3" stays as typed. Chained calls would let a later value land inside an
    // earlier one. %2, the green, is used twice.
    body->setText(
        QStringLiteral("%1 <b style=\"color:%2\">%3</b> %4<b style=\"color:%2\">%5</b> %6")
            .arg(htmlEscaped(ZnsTexts::text(ZnsText::askLink, vietnamese)), green,
                 htmlEscaped(customer), htmlEscaped(ZnsTexts::text(ZnsText::with, vietnamese)),
                 htmlEscaped(conversation),
                 htmlEscaped(ZnsTexts::text(ZnsText::thisPerson, vietnamese))));
    frame->body()->addWidget(body);
    auto *buttons = new QHBoxLayout;
    QPointer<QWidget> owner(frame);
    // "No" is added first and so stands on the left; "Yes" is the filled one.
    for (const bool yes : {false, true}) {
        auto *button =
            new QPushButton(ZnsTexts::text(yes ? ZnsText::yes : ZnsText::no, vietnamese));
        button->setObjectName(yes ? QStringLiteral("znsLinkYes") : QStringLiteral("znsLinkNo"));
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(S::buttonHeight);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                           "border-radius: %4; font-size: %5; font-weight: bold; }")
                .arg(yes ? green : QStringLiteral("white"), yes ? QStringLiteral("white") : green,
                     green, cssPx(S::buttonRadius), cssPx(S::textFont)));
        // pop() closes the dialog's route and carries the bool to the wait below. The guarded
        // pointer makes a click do nothing once the frame is gone or has no navigator.
        QObject::connect(button, &QPushButton::clicked, frame, [owner, yes] {
            if (Navigator *navigator = owner ? Navigator::of(owner) : nullptr)
                navigator->pop(yes);
        });
        buttons->addWidget(button);
    }
    frame->body()->addLayout(buttons);
    auto answering = showAppDialog(context, frame, true);
    const QVariant answer = co_await answering;
    // An invalid QVariant converts to false, so an answer that carries no value counts as "No".
    co_return answer.toBool();
}

} // namespace

// The row is built once from its record and has no way to take a new one; a changed record needs a
// new row, which is how ZnsCustomerScreen::render() works.
ZnsCustomerItem::ZnsCustomerItem(ZnsScreensDeps deps, Params params, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_params(std::move(params))
{
    using S = CampaignsStyle;
    setObjectName(QStringLiteral("ZnsCustomerItem"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, S::znsRowPaddingY, 0, S::znsRowPaddingY);
    line->setSpacing(S::rowGap);

    m_nameArea = new QPushButton;
    m_nameArea->setObjectName(QStringLiteral("znsNameArea"));
    m_nameArea->setCursor(Qt::PointingHandCursor);
    m_nameArea->setFlat(true);
    m_nameArea->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed
    // inside it, so the height has to be set by hand.
    m_nameArea->setMinimumHeight(S::buttonHeight);
    auto *nameRow = new QHBoxLayout(m_nameArea);
    nameRow->setContentsMargins(0, 0, 0, 0);
    m_name = campaignLabel(m_params.customerName, S::textFont, S::black, true);
    m_name->setObjectName(QStringLiteral("znsName"));
    // Ignoring the width hint keeps a long name from widening the row; name and phone then share
    // the width by their equal stretch.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_phone = campaignLabel(phoneTail(m_params.phone), S::textFont, S::black);
    m_phone->setObjectName(QStringLiteral("znsPhone"));
    // The labels lie on top of the button. Letting the mouse through them makes a tap on the text
    // count as a click on the button.
    for (QLabel *label : {m_name, m_phone})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(m_phone, 1);
    connect(m_nameArea, &QPushButton::clicked, this, [this] { tapName(); });
    line->addWidget(m_nameArea, 1);

    // Read from the member, since the constructor's own params has been moved from.
    const CustomerDataList &row = m_params.data;
    // Exactly one of m_znsPicture and m_znsButton is created and the other stays null, so users of
    // the accessors must check.
    if (isPassive(row)) {
        m_znsPicture = new PlainLabel;
        m_znsPicture->setObjectName(QStringLiteral("znsPassive"));
        m_znsPicture->setFixedSize(kIconBox, kIconBox);
        m_znsPicture->setAlignment(Qt::AlignCenter);
        m_znsPicture->setPixmap(KitAssets::pixmap(QLatin1String(kZnsPassive),
                                                  QSizeF(kZnsIcon, kZnsIcon),
                                                  QColor::fromRgba(S::znsPassiveIcon)));
        line->addWidget(m_znsPicture);
    } else {
        // A missing check or a missing flag both read as "do not show".
        const bool show = row.checkZnsConnect && row.checkZnsConnect->show.value_or(false);
        m_znsButton = new QPushButton;
        m_znsButton->setObjectName(QStringLiteral("znsSend"));
        m_znsButton->setFixedSize(kIconBox, kIconBox);
        m_znsButton->setFlat(true);
        m_znsButton->setCursor(show ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_znsButton->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; }"));
        m_znsButton->setIconSize(QSize(kZnsIcon, kZnsIcon));
        m_znsButton->setIcon(
            QIcon(KitAssets::pixmap(QLatin1String(kZnsSend), QSizeF(kZnsIcon, kZnsIcon),
                                    QColor::fromRgba(S::znsSendIcon))));
        if (!show) {
            auto *faded = new QGraphicsOpacityEffect(m_znsButton);
            faded->setOpacity(0.5);
            m_znsButton->setGraphicsEffect(faded);
        }
        // The button stays enabled even when faded; the captured flag alone makes the click do
        // nothing. It is fixed at build time, like the cursor and the opacity.
        connect(m_znsButton, &QPushButton::clicked, this, [this, show] {
            if (show)
                spawn([this] { return sendZns(); }, QStringLiteral("ZNS send"));
        });
        line->addWidget(m_znsButton);
    }
    m_call = new QPushButton;
    m_call->setObjectName(QStringLiteral("znsCall"));
    m_call->setFixedSize(kIconBox, kIconBox);
    m_call->setFlat(true);
    m_call->setCursor(Qt::PointingHandCursor);
    m_call->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    m_call->setIconSize(QSize(kCallIcon, kCallIcon));
    m_call->setIcon(QIcon(KitAssets::pixmap(
        QLatin1String(kCallPicture), QSizeF(kCallIcon, kCallIcon), QColor::fromRgba(kCallGreen))));
    // The whole stored phone is dialled, although the label shows just its tail.
    connect(m_call, &QPushButton::clicked, this, [this] {
        if (m_deps.shell)
            m_deps.shell->dialPhone(this, m_params.phone);
    });
    line->addWidget(m_call);
    column->addLayout(line);
    column->addWidget(znsDivider());
    buildDetails();
    column->addWidget(m_details);

    // One animation serves both directions. The values set here are replaced by runAnimation() on
    // each run; the duration and the curve stay.
    m_controller = new QVariantAnimation(this);
    m_controller->setDuration(kPanelMs);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_controller, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setHeightFactor(value.toDouble()); });
    // The panel starts closed. This must follow buildDetails(), which creates the m_details that
    // setHeightFactor() works on.
    setHeightFactor(0);
}

// The list drops its rows on every rebuild. Without this, the next tap on another row would read
// m_expanded through a dangling pointer.
ZnsCustomerItem::~ZnsCustomerItem()
{
    if (g_expandedRow == this)
        g_expandedRow = nullptr;
}

// Three tests in turn: equal counts, no CRM customer id, a Zalo social id already present. A row
// that passes none of them gets the send button, so such a row surely has a customer id.
bool ZnsCustomerItem::isPassive(const CustomerDataList &row)
{
    const std::optional<qint64> current =
        row.checkZnsConnect ? row.checkZnsConnect->current_sent : std::nullopt;
    const std::optional<qint64> max =
        row.checkZnsConnect ? row.checkZnsConnect->max_sent : std::nullopt;
    // The optionals themselves are compared. 3 of 3 is passive and 1 of 3 is not; two absent
    // counts are equal and so passive too, while an absent count against 3 goes on to the next
    // tests.
    if (current == max)
        return true;
    if (!row.contact_info || !row.contact_info->customer ||
        !row.contact_info->customer->id_customer)
        return true;
    // Only the presence of the id counts, not its value.
    return row.contact_info->zalo && row.contact_info->zalo->social_id.has_value();
}

QString ZnsCustomerItem::phoneTail(const QString &phone)
{
    // The length test matters for short input: right(4) alone would show all of "091", while this
    // gives an empty text.
    return phone.size() >= 4 ? phone.right(4) : QString();
}

QString ZnsCustomerItem::noticeOf(const CustomerDataList &row, bool vietnamese)
{
    const auto &check = row.checkZnsConnect;
    // All double quotes go, also those inside a dumped object: {"code":1} reads {code:1}.
    if (check && check->error && !check->error->isEmpty())
        return znsErrorText(check->error->first()).remove(QLatin1Char('"'));
    return ZnsTexts::text(ZnsText::canContinue, vietnamese);
}

ZnsCustomerItem *ZnsCustomerItem::expandedRow()
{
    return g_expandedRow;
}

void ZnsCustomerItem::buildDetails()
{
    using S = CampaignsStyle;
    const bool vi = m_deps.vietnamese;
    const CustomerDataList &row = m_params.data;
    const auto &check = row.checkZnsConnect;
    // Absent counts read as 0, so the line always has its form.
    const QString sent = QStringLiteral("%1/ %2 %3")
                             .arg(check ? check->current_sent.value_or(0) : 0)
                             .arg(check ? check->max_sent.value_or(0) : 0)
                             .arg(ZnsTexts::text(ZnsText::messages, vi));
    const QString sender =
        check && check->sender ? check->sender->full_name.value_or(QString()) : QString();
    // The order of this table is the order on the panel and also the order detailValues() returns.
    // Only the notice line is drawn in green.
    const struct
    {
        QString label;
        QString value;
        bool green;
    } lines[] = {
        {ZnsTexts::text(ZnsText::campaign, vi) + QStringLiteral(": "),
         row.campaign_name.value_or(QString()), false},
        {ZnsTexts::text(ZnsText::sender, vi) + QStringLiteral(":"), sender, false},
        {ZnsTexts::text(ZnsText::sentCount, vi) + QStringLiteral(":"), sent, false},
        {ZnsTexts::text(ZnsText::notice, vi) + QStringLiteral(":"), noticeOf(row, vi), true},
    };
    m_details = new QWidget;
    m_details->setObjectName(QStringLiteral("znsDetails"));
    auto *column = new QVBoxLayout(m_details);
    column->setContentsMargins(0, S::znsDetailPaddingY, 0, S::znsDetailPaddingY);
    column->setSpacing(S::znsDetailGap);
    bool first = true;
    for (const auto &entry : lines) {
        // The divider goes before each line but the first, so four lines get three dividers and
        // none hangs at either end.
        if (!first)
            column->addWidget(znsDivider());
        first = false;
        auto *line = new QHBoxLayout;
        const QRgb ink = entry.green ? kNoticeGreen : S::black;
        line->addWidget(campaignLabel(entry.label, S::smallFont, ink, true));
        auto *value = campaignLabel(entry.value, S::smallFont, ink);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setWordWrap(true);
        // Kept so that detailValues() can read the texts back; the labels themselves belong to the
        // panel.
        m_values << value;
        line->addWidget(value, 1);
        column->addLayout(line);
    }
}

QStringList ZnsCustomerItem::detailValues() const
{
    QStringList values;
    for (QLabel *value : m_values)
        values << value->text();
    return values;
}

// Caps the panel at a fraction of its natural height: with a hint of 120, a factor of 0.5 allows
// 60. At 0 the panel is hidden as well, so the column gives it no room. The factor is remembered
// because runAnimation() starts from it.
void ZnsCustomerItem::setHeightFactor(double factor)
{
    m_heightFactor = factor;
    m_details->setMaximumHeight(int(m_details->sizeHint().height() * factor));
    m_details->setVisible(factor > 0);
}

void ZnsCustomerItem::runAnimation(bool forward)
{
    m_controller->stop();
    // With transitions switched off the panel jumps to its end state, and the animation stays
    // stopped.
    if (Navigator::instantTransitions()) {
        setHeightFactor(forward ? 1 : 0);
        return;
    }
    // Starting from the present factor avoids a jump when the direction changes midway: a panel
    // stopped at 0.4 while opening closes from 0.4 to 0, still over the full 300 ms.
    m_controller->setStartValue(m_heightFactor);
    m_controller->setEndValue(forward ? 1.0 : 0.0);
    m_controller->start();
}

// Opens or closes this row's panel and closes another open one first. With A open, a tap on B sets
// A to closed and starts its animation, then B becomes the shared row; a second tap on B closes it
// and leaves the pointer null. A must be handled before the pointer is overwritten, or nothing
// would lead back to it.
void ZnsCustomerItem::toggleDropdown()
{
    if (g_expandedRow && g_expandedRow != this && g_expandedRow->m_expanded) {
        g_expandedRow->m_expanded = false;
        g_expandedRow->runAnimation(false);
    }
    m_expanded = !m_expanded;
    g_expandedRow = m_expanded ? this : nullptr;
    runAnimation(m_expanded);
}

// In list mode the tap works the panel and ends there; just select mode reaches the link question.
void ZnsCustomerItem::tapName()
{
    if (!m_params.isSelectMode) {
        toggleDropdown();
        return;
    }
    // A row without a CRM customer has nothing to link.
    if (m_params.customerId == 0)
        return;
    spawn([this] { return confirmAndLink(); }, QStringLiteral("ZNS link"));
}

QCoro::Task<> ZnsCustomerItem::sendZns()
{
    // A reference into the row, so it may be read only before the first wait. Without a phone
    // stock id or a sender nothing starts, not even the dialog.
    const CustomerDataList &row = m_params.data;
    if (!row.id_campaign_phonestock || !m_deps.send)
        co_return;
    const qint64 stock = *row.id_campaign_phonestock;
    // A row with a send button has a customer id, as isPassive() demands one, so the 0 is just a
    // fallback.
    const qint64 customer = row.contact_info && row.contact_info->customer
                                ? row.contact_info->customer->id_customer.value_or(0)
                                : 0;
    // What the answer needs outlives the row: a reload rebuilds the rows.
    const ZnsScreensDeps deps = m_deps;
    const bool vi = deps.vietnamese;
    QPointer<Route> processing = openProcessing(this, ZnsTexts::text(ZnsText::processing, vi));
    std::optional<SendZnsModel> answer;
    // An exception is turned into "no answer", so the code below still runs and closes the dialog.
    // The user then sees no toast.
    try {
        auto sending = deps.send->sendZns(customer);
        answer = co_await sending;
    } catch (...) {
        answer.reset();
    }
    // From here on only local copies are used, since the row may have been destroyed during the
    // wait.
    Navigator::closeRoute(processing);
    if (!answer)
        co_return;
    // Runs for any answer, a refusal included, and turns the check off for this phone stock entry.
    if (deps.customerList)
        deps.customerList->add(ToggleZnsCheckForUser{stock, false});
    if (answer->success) {
        MyToast::show(ZnsTexts::text(ZnsText::success, vi), MyToastType::success,
                      MyToastDurationType::short_);
        // Only a successful send fetches the list again, with the same event as the screen's first
        // load.
        if (deps.zns)
            deps.zns->add(FetchZnsCustomer{0, false});
    } else {
        MyToast::show(ZnsTexts::text(ZnsText::sendingLimit, vi), MyToastType::fail,
                      MyToastDurationType::short_);
    }
}

QCoro::Task<> ZnsCustomerItem::confirmAndLink()
{
    // Guards the first wait: the row can vanish while the question is open, and the code after it
    // still needs the widget.
    QPointer<ZnsCustomerItem> self(this);
    const ZnsScreensDeps deps = m_deps;
    const Params params = m_params;
    const bool vi = deps.vietnamese;
    auto asking = askZnsLink(this, vi, params.customerName, params.conversationName);
    const bool yes = co_await asking;
    // The self test must come before the next use of this. From here to the next co_await nothing
    // suspends, so the widget can be used directly.
    if (!self || !yes || !deps.shell)
        co_return;
    QPointer<Route> processing = openProcessing(this, ZnsTexts::text(ZnsText::processing, vi));
    // The page that holds the row, closed with true once the customer is linked.
    QPointer<Route> page;
    // The page is looked up before the second wait, because the search needs this row as a widget.
    // The loop does not stop at a match, so the last matching route wins.
    if (Navigator *navigator = Navigator::of(this)) {
        for (Route *route : navigator->routes()) {
            QWidget *view = route->view();
            if (view && (view == this || view->isAncestorOf(this)))
                page = route;
        }
    }
    auto linking = deps.shell->linkZnsCustomer(params.conversationId, params.customerId);
    const std::optional<ZnsLinkAnswer> answer = co_await linking;
    // Closed before the answer is looked at, so each way out below leaves no dialog behind. A
    // missing answer ends quietly; a refusal shows its own error text.
    Navigator::closeRoute(processing);
    if (!answer)
        co_return;
    if (!answer->success) {
        MyToast::show(answer->errors, MyToastType::fail, MyToastDurationType::long_);
        co_return;
    }
    MyToast::show(ZnsTexts::text(ZnsText::success, vi), MyToastType::success,
                  MyToastDurationType::long_);
    if (page && page->navigator()) {
        // pop() closes the top route, so it is called only while this page is on top; otherwise it
        // would close some other page. The guarded pointer covers a page that was closed during
        // the wait.
        if (page->navigator()->topRoute() == page)
            page->navigator()->pop(true);
    }
}

} // namespace zara::campaigns
