/*
 * Builds one call list row from its inputs and carries out the taps on it. The constructor builds
 * the collapsed line and, for an expanded row, the details below it; nothing is updated in place
 * later, so a changed input needs a new row. Taps either call back into the list through the
 * functions in the inputs, push a page that may reload the list when it closes, or spawn a
 * coroutine. The spawned work captures copies and never the row, because the row may be deleted
 * before the answer arrives. Most actions first check that the row has a phone stock id and
 * otherwise do nothing.
 */
#include "campaigns/screens/call_list/campaign_bc_item_process.h"

#include "auth/bloc/authentication_bloc.h"
#include "campaigns/actions/campaign_action_calls.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/campaign_shell.h"
#include "campaigns/localization/call_list_texts.h"
#include "campaigns/screens/call_list/call_list_pages.h"
#include "campaigns/screens/call_list/call_list_style.h"
#include "campaigns/screens/campaign_widgets.h"
#include "campaigns/zns/zns_send_calls.h"
#include "platform/guarded_zone.h"
#include "ui/assets/kit_assets.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::campaigns {

namespace {

using L = CallListStyle;

// A one-line label that cuts its text with an ellipsis to the width it is given, drawn in its
// own colour (the style sheets of the screens around it would otherwise decide the colour).
class CallRowText final : public PlainLabel
{
public:
    // Keeps the full text in m_full apart from the text shown, since the label's own text is
    // replaced by a cut version at each resize.
    CallRowText(QString text, Qt::Alignment alignment)
        : m_full(std::move(text))
    {
        setAlignment(alignment | Qt::AlignVCenter);
        // The Ignored policy keeps the text length out of the layout, so the stretch factors alone
        // share out the width and the columns of different rows line up. With the usual policy a
        // long name would push the phone and history aside.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(1);
        setToolTip(OutsideText::toolTip(m_full));
        setText(m_full);
    }

    void setColour(QRgb colour) { m_colour = QColor::fromRgba(colour); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        PlainLabel::resizeEvent(event);
        // Cuts from m_full and not from text(), otherwise a label that was narrow once could not
        // get its lost characters back when it grows. The qMax keeps the width at 1 or more.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(1, width())));
    }
    void paintEvent(QPaintEvent *) override
    {
        // Paints the text itself and does not call the base class, so the pen below decides the
        // colour whatever style sheet is inherited. Anything else the label should show, such as a
        // pixmap, would have to be drawn here too.
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(m_colour);
        painter.drawText(contentsRect(), int(alignment()), text());
    }

private:
    QString m_full;
    QColor m_colour = Qt::black;
};

// The thin line between the parts of a row.
class CallRowDivider final : public QWidget
{
public:
    CallRowDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(CallListStyle::divider));
    }
};

// The collapsed line: a tap on its history text opens the contact history, a tap anywhere else
// toggles the details.
class CallRowLine final : public QWidget
{
public:
    // Either function may be empty; the tap it stands for then does nothing.
    CallRowLine(std::function<void()> onTap, std::function<void()> onHistory)
        : m_onTap(std::move(onTap))
        , m_onHistory(std::move(onHistory))
    {
        setCursor(Qt::PointingHandCursor);
    }

    // Has to be a direct child of this widget, because its geometry is compared with positions in
    // this widget's coordinates. While it is null, a tap anywhere counts as a tap on the line.
    QWidget *history = nullptr;

protected:
    // Accepting the press is what brings the release here. The default handler ignores the press,
    // and the parent would then receive both.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A finger or mouse that leaves the line before the release cancels the tap.
        const QPoint at = event->position().toPoint();
        if (!rect().contains(at))
            return;
        if (history && history->geometry().contains(at)) {
            // The callback may delete this widget, so nothing after it may touch a member.
            if (m_onHistory)
                m_onHistory();
        } else if (m_onTap) {
            m_onTap();
        }
    }

private:
    std::function<void()> m_onTap;
    std::function<void()> m_onHistory;
};

// The collapsed line's texts are many and made while scrolling: a font and a colour of their
// own, no style sheet. The details (one row at a time) use style sheets like the other screens.
void styleCallRowText(CallRowText *label, QRgb color, bool bold = false)
{
    QFont font = label->font();
    font.setPixelSize(14);
    font.setBold(bold);
    label->setFont(font);
    label->setColour(color);
}

QString callRowStyle(QRgb color, bool italic = false)
{
    // Both places are filled by one arg() call, so a percent sign inside the first value could not
    // be taken for the second place. Without italics the second place becomes empty.
    return QStringLiteral("color: %1; font-size: 14px; background: transparent; %2")
        .arg(campaignCss(color), italic ? QStringLiteral("font-style: italic;") : QString());
}

QWidget *callRowDivider()
{
    return new CallRowDivider;
}

bool present(const std::optional<QString> &text)
{
    return text.has_value();
}

// get-number for the dialled phone stock; its answer joins the saved call ids.
QCoro::Task<> postGetNumber(std::shared_ptr<CampaignActionCalls> actions,
                            std::shared_ptr<SaveCallIdBloc> callIds, qint64 stock)
{
    // The parameters are taken by value so that the coroutine frame owns both pointers while it
    // waits; the row that was tapped may be gone by then.
    auto asking = actions->getNumber(stock);
    const GetNumber answer = co_await asking;
    // Without a bloc the request has still been sent and only its answer is dropped. An answer
    // without id_parent is saved with 0.
    if (callIds)
        callIds->add(
            AddSaveCallId{stock, answer.id_parent.value_or(0), answer.message, answer.success});
}

} // namespace

// The order matters: the column layout has to be installed before buildLine, which fetches it
// through layout(). In a collapsed row m_details and all the controls inside it stay null, so
// callers of the accessors have to expect null.
CampaignBcItemProcess::CampaignBcItemProcess(CampaignScreensDeps deps, Inputs inputs,
                                             QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_in(std::move(inputs))
{
    setObjectName(QStringLiteral("CampaignBcItemProcess"));
    // A plain QWidget does not paint its palette background as a child unless this is set; the
    // white set below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildLine();
    column->addWidget(callRowDivider());
    if (m_in.expanded) {
        buildDetails();
        column->addWidget(m_details);
    }
}

QString CampaignBcItemProcess::maskedPhone(const CustomerDataList &row)
{
    if (!row.contact_info || !row.contact_info->phone)
        return QString();
    // The plain phone only decides whether anything is shown; the characters come from
    // encrypted_phone. One that ends in 678 gives "*678", a shorter one is taken whole, and a
    // missing one leaves just "*".
    return QLatin1Char('*') + row.encrypted_phone.value_or(QString()).right(3);
}

// Drops everything else, so "+84 (90) 123-45.67" becomes "+84901234567". Only the ASCII digits
// pass, not those of other scripts, and a text without any allowed character gives an empty
// number.
QString CampaignBcItemProcess::dialNumber(const QString &phone)
{
    QString number;
    for (const QChar c : phone) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
            c == QLatin1Char('*') || c == QLatin1Char('#'))
            number.append(c);
    }
    return number;
}

// The tests run in a fixed order: first whether ZNS applies at all, then the limit, and only then
// the show flag. A contact at its limit therefore gets the yellow picture even when show is true.
CampaignBcItemProcess::ZnsBadge CampaignBcItemProcess::znsBadgeOf(const CustomerDataList &row)
{
    const bool hasCustomer = row.contact_info && row.contact_info->customer &&
                             row.contact_info->customer->id_customer.has_value();
    const bool hasZalo =
        row.contact_info && row.contact_info->zalo && row.contact_info->zalo->social_id;
    // ZNS is for a contact with a customer id but no Zalo social id. One that has a Zalo id gets
    // the chat icon instead.
    if (!hasCustomer || hasZalo)
        return ZnsBadge::none;
    const auto &check = row.checkZnsConnect;
    const std::optional<qint64> current = check ? check->current_sent : std::nullopt;
    const std::optional<qint64> max = check ? check->max_sent : std::nullopt;
    // Compares optionals, so two missing counts are equal as well, and a row without
    // checkZnsConnect ends here. With 3 sent of 3 the badge is atLimit; with 1 of 3 the show flag
    // decides.
    if (current == max)
        return ZnsBadge::atLimit;
    return check && check->show.value_or(false) ? ZnsBadge::ready : ZnsBadge::faded;
}

bool CampaignBcItemProcess::isOwnRow(const CustomerDataList &row, std::optional<qint64> userId)
{
    // The owner is raw JSON and may hold any type. For user 7, both 7 and 7.0 match, while the
    // string "7" or null does not; testing is_number first also keeps get() from throwing on such
    // values.
    const nlohmann::json &owner = row.compaign_user_id;
    if (!userId || !owner.is_number())
        return false;
    if (owner.is_number_float())
        return owner.get<double>() == double(*userId);
    return owner.get<qint64>() == *userId;
}

void CampaignBcItemProcess::buildLine()
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(L::rowPadding, L::rowPadding, L::rowPadding, L::rowPadding);
    line->setSpacing(6);
    if (m_in.selectable) {
        m_tick = campaignTickBox("callRowTick");
        // The state is set before the signal is connected. The signal is clicked, which only a
        // user's tap or click() raises, so setChecked from code does not report a change back to
        // the list.
        m_tick->setChecked(m_in.ticked);
        connect(m_tick, &QCheckBox::clicked, this, [this](bool ticked) {
            // The callbacks may rebuild the list (and this row) at once.
            const auto onChange = m_in.onSelectionChange;
            const auto onToggle = m_in.onTickToggle;
            // The id joins the two functions as a local copy, since m_in goes away with the row.
            // After onChange neither this nor m_in may be used, and onToggle still runs from its
            // copy.
            const std::optional<qint64> id = m_in.row.id_campaign_phonestock;
            if (onChange)
                onChange(id, ticked);
            if (onToggle)
                onToggle();
        });
        line->addWidget(m_tick);
    }
    const CustomerDataList &row = m_in.row;
    const bool highlighted = row.set_color.value_or(false);
    auto *tapArea = new CallRowLine(
        [this] {
            // Copies the function before calling it, because the list may replace this row, and
            // m_in with it, during the call.
            if (const auto onTap = m_in.onHeaderTap)
                onTap();
        },
        [this] { tapHistory(); });
    tapArea->setObjectName(QStringLiteral("callRowLine"));
    auto *tapLayout = new QHBoxLayout(tapArea);
    tapLayout->setContentsMargins(0, 0, 0, 0);
    tapLayout->setSpacing(6);
    // Row 12 without a contact name reads "12. ", so the number shows even for an unnamed contact.
    const QString name =
        QString::number(m_in.number) + QStringLiteral(". ") + row.contact_name.value_or(QString());
    auto *nameText = new CallRowText(name, Qt::AlignLeft);
    nameText->setObjectName(QStringLiteral("callRowName"));
    styleCallRowText(nameText, highlighted ? L::red : L::black, true);
    auto *phoneText = new CallRowText(maskedPhone(row), Qt::AlignHCenter);
    phoneText->setObjectName(QStringLiteral("callRowPhone"));
    styleCallRowText(phoneText, highlighted ? L::red : L::black);
    auto *historyText = new CallRowText(row.history.value_or(QString()), Qt::AlignLeft);
    historyText->setObjectName(QStringLiteral("callRowHistory"));
    styleCallRowText(historyText, highlighted ? L::red : L::grey);
    m_name = nameText;
    m_phone = phoneText;
    m_history = historyText;
    // Kept apart because the label offers no way to read its colour back. It repeats the choice
    // made for nameText above, so the two have to change together.
    m_nameColour = QColor::fromRgba(highlighted ? L::red : L::black);
    // Without this link a tap on the history text would toggle the details like the rest of the
    // line.
    tapArea->history = m_history;
    tapLayout->addWidget(m_name, L::nameParts);
    tapLayout->addWidget(m_phone, L::phoneParts);
    tapLayout->addWidget(m_history, L::historyParts);
    line->addWidget(tapArea, 1);
    // The cast relies on the constructor having installed a QVBoxLayout. The line goes in before
    // the divider and the details, which is what puts it on top.
    static_cast<QVBoxLayout *>(layout())->addLayout(line);
}

// The button is made without a parent and gets one when the caller adds it to a layout that
// belongs to a widget. The icon is tinted here once, so a new colour needs a new icon.
QPushButton *CampaignBcItemProcess::channelButton(const char *name, const char *icon, QRgb tint)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(L::channelBox, L::channelBox);
    button->setIconSize(QSize(L::channelIcon, L::channelIcon));
    button->setIcon(QIcon(KitAssets::pixmap(
        QLatin1String(icon), QSizeF(L::channelIcon, L::channelIcon), QColor::fromRgba(tint))));
    return button;
}

void CampaignBcItemProcess::buildDetails()
{
    const bool vi = m_deps.vietnamese;
    const CustomerDataList &row = m_in.row;
    const bool highlighted = row.set_color.value_or(false);
    // Has no parent yet; the constructor's addWidget gives it to the row, which then deletes it.
    // Controls that do not apply to this contact are not created, and their members stay null.
    m_details = new QWidget;
    m_details->setObjectName(QStringLiteral("callRowDetails"));
    auto *column = new QVBoxLayout(m_details);
    column->setContentsMargins(L::rowPadding, 0, L::rowPadding, 0);
    column->setSpacing(0);

    // The agent in charge, and the contact result at the right end.
    auto *agentLine = new QHBoxLayout;
    // Stays empty when there is no authentication bloc. No row then counts as the user's own, and
    // name_bc is shown.
    std::optional<qint64> userId;
    if (m_deps.authentication)
        userId = informationOf(m_deps.authentication->state()).id;
    const QString agent = isOwnRow(row, userId) ? CallListTexts::text(CallListText::you, vi)
                                                : row.name_bc.value_or(QString());
    m_agent = new PlainLabel(CallListTexts::text(CallListText::agentName, vi) +
                             QStringLiteral(": ") + agent);
    m_agent->setObjectName(QStringLiteral("callRowAgent"));
    m_agent->setStyleSheet(callRowStyle(L::black));
    agentLine->addWidget(m_agent, 1);
    m_result = channelButton("callRowResult", L::historyIcon, L::green);
    connect(m_result, &QPushButton::clicked, this, [this] { openNotes(0); });
    agentLine->addWidget(m_result);
    column->addLayout(agentLine);
    column->addWidget(callRowDivider());

    // The ways to reach the contact.
    auto *contactLine = new QHBoxLayout;
    contactLine->setSpacing(4);
    auto *contactCaption =
        new PlainLabel(CallListTexts::text(CallListText::contact, vi) + QStringLiteral(":"));
    contactCaption->setStyleSheet(callRowStyle(L::black));
    contactLine->addWidget(contactCaption);
    // An empty ContactInfo stands in for a missing one, so the tests below need no extra check and
    // simply leave out the dial and Facebook buttons.
    const ContactInfo contact = row.contact_info.value_or(ContactInfo{});
    if (contact.phone) {
        m_dial = channelButton("callRowDial", L::phoneIcon, L::green);
        connect(m_dial, &QPushButton::clicked, this, [this] { dial(); });
        contactLine->addWidget(m_dial);
    }
    // Exactly one of three widgets takes this place: the limit picture, the ZNS button or the Zalo
    // button. The Zalo button also appears for a contact without a Zalo id, and a tap on it then
    // does nothing.
    const ZnsBadge badge = znsBadgeOf(row);
    if (badge == ZnsBadge::atLimit) {
        m_znsPicture = new PlainLabel;
        m_znsPicture->setObjectName(QStringLiteral("callRowZnsLimit"));
        m_znsPicture->setFixedSize(L::channelBox, L::channelBox);
        m_znsPicture->setAlignment(Qt::AlignCenter);
        m_znsPicture->setPixmap(KitAssets::pixmap(
            QLatin1String(L::znsYellow), QSizeF(L::zns, L::zns), QColor::fromRgba(L::yellow)));
        contactLine->addWidget(m_znsPicture);
    } else if (badge == ZnsBadge::ready || badge == ZnsBadge::faded) {
        m_zns = channelButton("callRowZns", L::znsBlue, L::blue);
        m_zns->setIconSize(QSize(L::zns, L::zns));
        if (badge == ZnsBadge::faded) {
            // The effect only dims the picture. The button stays enabled and still emits clicked,
            // so it is the test in the handler below that stops a faded button from sending.
            auto *faded = new QGraphicsOpacityEffect(m_zns);
            faded->setOpacity(0.5);
            m_zns->setGraphicsEffect(faded);
            m_zns->setCursor(Qt::ArrowCursor);
        }
        connect(m_zns, &QPushButton::clicked, this, [this] {
            if (znsBadgeOf(m_in.row) == ZnsBadge::ready)
                sendZns();
        });
        contactLine->addWidget(m_zns);
    } else {
        m_zalo = channelButton("callRowZalo", L::zaloIcon, L::blue);
        connect(m_zalo, &QPushButton::clicked, this, [this] { openConversation(false); });
        contactLine->addWidget(m_zalo);
    }
    // Unlike Zalo, the Facebook button is left out when there is no social id.
    if (contact.facebook && contact.facebook->social_id) {
        m_facebook = channelButton("callRowFacebook", L::facebookIcon, L::blue);
        connect(m_facebook, &QPushButton::clicked, this, [this] { openConversation(true); });
        contactLine->addWidget(m_facebook);
    }
    m_info = channelButton("callRowInfo", L::infoIcon, L::green);
    connect(m_info, &QPushButton::clicked, this, [this] { openCustomerView(); });
    contactLine->addWidget(m_info);
    contactLine->addStretch(1);
    column->addLayout(contactLine);
    column->addWidget(callRowDivider());

    m_store = new PlainLabel(CallListTexts::text(CallListText::storeName, vi) +
                             QStringLiteral(": ") + row.nearest_store.value_or(QString()));
    m_store->setObjectName(QStringLiteral("callRowStore"));
    m_store->setStyleSheet(callRowStyle(L::black));
    m_store->setMinimumHeight(L::channelBox);
    column->addWidget(m_store);
    // Tests only that a message is there, so an empty string still adds the divider and the
    // caption.
    if (present(row.error_message)) {
        column->addWidget(callRowDivider());
        m_notice = new PlainLabel(CallListTexts::text(CallListText::notice, vi) +
                                  QStringLiteral(": ") + *row.error_message);
        m_notice->setObjectName(QStringLiteral("callRowNotice"));
        m_notice->setWordWrap(true);
        m_notice->setStyleSheet(callRowStyle(highlighted ? L::red : L::green, true));
        m_notice->setContentsMargins(0, 4, 0, 4);
        // Room for three lines plus 12 pixels, 8 of which are the margins above. With a line
        // spacing of 17 that makes 63 pixels, and a longer message is cut off.
        m_notice->setMaximumHeight(m_notice->fontMetrics().lineSpacing() * 3 + 12);
        column->addWidget(m_notice);
    }
    column->addWidget(callRowDivider());
}

// Without a phone neither the call nor get-number starts. Without a shell the call is left out but
// get-number still goes out, as long as the row has an id and the actions are there.
void CampaignBcItemProcess::dial()
{
    const CustomerDataList &row = m_in.row;
    if (!row.contact_info || !row.contact_info->phone)
        return;
    const QString number = dialNumber(*row.contact_info->phone);
    if (m_deps.shell)
        m_deps.shell->dialPhone(this, number);
    // get-number goes out in the same tap, whatever the call comes to.
    if (!row.id_campaign_phonestock || !m_deps.actions)
        return;
    // Locals, so that the lambda captures these and not this; the row may be scrolled away before
    // the answer is in.
    const auto actions = m_deps.actions;
    const auto callIds = m_deps.callIds;
    const qint64 stock = *row.id_campaign_phonestock;
    spawn([actions, callIds, stock] { return postGetNumber(actions, callIds, stock); },
          QStringLiteral("campaign get-number"));
}

void CampaignBcItemProcess::sendZns()
{
    const CustomerDataList &row = m_in.row;
    if (!row.id_campaign_phonestock || !m_deps.send)
        return;
    const qint64 stock = *row.id_campaign_phonestock;
    // The ZNS button calls this only for a ready badge, which requires a customer id, so the 0 can
    // only come from a direct call.
    const qint64 customer = row.contact_info && row.contact_info->customer
                                ? row.contact_info->customer->id_customer.value_or(0)
                                : 0;
    const auto send = m_deps.send;
    const auto list = m_deps.customerList;
    const bool vi = m_deps.vietnamese;
    // Opened before the send starts, and handed to the coroutine as a QPointer, because it may
    // have been closed by other means when the answer comes.
    QPointer<Route> processing =
        openProcessingDialog(this, CallListTexts::text(CallListText::processing, vi));
    spawn(
        [send, list, vi, stock, customer, processing]() -> QCoro::Task<> {
            std::optional<SendZnsModel> answer;
            // Turns a thrown error into an empty answer, so that the dialog is closed on both
            // paths. A throw that left the coroutine here would leave the processing dialog open.
            try {
                auto sending = send->sendZns(customer);
                answer = co_await sending;
            } catch (...) {
                answer.reset();
            }
            Navigator::closeRoute(processing);
            // After an error there is no toast, and the list is not told anything.
            if (!answer)
                co_return;
            if (answer->success)
                MyToast::show(CallListTexts::text(CallListText::success, vi), MyToastType::success,
                              MyToastDurationType::short_);
            else
                MyToast::show(CallListTexts::text(CallListText::znsLimit, vi), MyToastType::fail,
                              MyToastDurationType::short_);
            // Sent after a refusal as well as after a success, since both mean the service has
            // answered for this contact.
            if (list)
                list->add(ToggleZnsCheckForUser{stock, false});
        },
        QStringLiteral("call list ZNS send"));
}

void CampaignBcItemProcess::tapHistory()
{
    // Checked here although openNotes checks it too: openNotes returns silently, and the user
    // should see why the tap opens nothing.
    if (!m_in.row.id_campaign_phonestock) {
        MyToast::show(CallListTexts::text(CallListText::lackOfCustomer, m_deps.vietnamese),
                      MyToastType::fail, MyToastDurationType::short_);
        return;
    }
    openNotes(1);
}

void CampaignBcItemProcess::openConversation(bool facebook)
{
    const ContactInfo contact = m_in.row.contact_info.value_or(ContactInfo{});
    // These stay empty and 0 when the contact lacks the chosen channel; a channel without a type
    // keeps the type 0.
    std::optional<QString> socialId;
    qint64 socialType = 0;
    if (facebook && contact.facebook) {
        socialId = contact.facebook->social_id;
        socialType = contact.facebook->social_type.value_or(0);
    } else if (!facebook && contact.zalo) {
        socialId = contact.zalo->social_id;
        socialType = contact.zalo->social_type.value_or(0);
    }
    // Starts as false, so one test covers both a missing id and one that is not a whole number.
    // "123" opens conversation look-up 123, while "12a" or an empty string does nothing.
    bool numeric = false;
    const qint64 id = socialId ? socialId->toLongLong(&numeric) : 0;
    if (!numeric)
        return;
    openSocialConversation(m_deps, id, socialType);
}

void CampaignBcItemProcess::openCustomerView()
{
    if (!m_in.row.id_campaign_phonestock)
        return;
    // The page is built for this row's campaign. If it closes with a campaign id, the list in
    // m_customerList's place, m_deps.customerList, loads its first page again.
    pushAndReload(this, customerViewPage(m_deps, m_in.row, m_in.campaignId, this),
                  m_deps.customerList);
}

void CampaignBcItemProcess::openNotes(int tab)
{
    if (!m_in.row.id_campaign_phonestock)
        return;
    // The page is built before the push, and pushAndReload takes it over. It replaces nothing in
    // this row; new data arrives through the list, which then rebuilds its rows.
    pushAndReload(
        this,
        contactNotesPage(m_deps, *m_in.row.id_campaign_phonestock, m_in.campaignId, tab, this),
        m_deps.customerList);
}

} // namespace zara::campaigns
