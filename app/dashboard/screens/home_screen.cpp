/*
 * Shows the Home tab's first screen and turns each dashboard configuration into one replaceable
 * body inside a scroll area. setConfiguration only stores the configuration in m_pending;
 * buildPending consumes it once, when the screen is visible or someone asks for the body. A body
 * with sections contains a campaign slot, which refills itself on each state of the shared
 * CampaignNewBloc and leaves the rest of the body alone. The app bar, refresh control and
 * quick-create button lie outside the scrolled body, so they outlive it, and resizeEvent places
 * and stacks them by hand.
 */
#include "dashboard/screens/home_screen.h"

#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/home/quick_create.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/screens/campaign_widget.h"
#include "dashboard/screens/dashboard_call_and_chat.h"
#include "dashboard/screens/dashboard_style.h"
#include "dashboard/screens/quick_create_button.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/provider_scope.h"
#include "shared_screens/appbar_main1.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "ui/call_buttons/utils_button.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zara::dashboard {

HomeScreen::HomeScreen(std::unique_ptr<HomeStartup> startup, QDate today, QWidget *parent)
    : QWidget(parent)
    , m_startup(std::move(startup))
    , m_today(today)
{
    setObjectName(QStringLiteral("HomeMain1"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // The background picture shows through the scrolling body.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // A rule without a selector reaches the viewport and the widgets below it, so the body
    // inherits it too; a widget that wants a background, like the error card, sets its own sheet.
    m_scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_refresh = new PullToRefresh(
        m_scroll, [this] { m_startup->pullToRefresh(); }, this);
    m_appBar = new AppbarMain1(this);
    // The widget is not visible during construction, so this only stores the default Loading
    // configuration and builds nothing yet.
    setConfiguration({});
}

HomeScreen::~HomeScreen() = default;

// The first show runs the start-up; later ones only build a configuration that arrived while the
// screen was hidden.
void HomeScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started) {
        buildPending();
        return;
    }
    // Set before start(), so that a show event arriving during it cannot start it a second time.
    m_started = true;
    m_startup->start();
    // The start-up's first load usually replaces the configuration on its first turn; the body
    // is made after that, still before the screen's first frame (which waits for the posted
    // events of normal priority).
    QMetaObject::invokeMethod(
        this, [this] { buildPending(); }, Qt::QueuedConnection);
}

QWidget *HomeScreen::body() const
{
    // Building on demand changes members, hence the cast in a const getter. The pointer returned
    // holds only until the next body replaces this one.
    const_cast<HomeScreen *>(this)->buildPending();
    return m_body;
}

void HomeScreen::resizeEvent(QResizeEvent *)
{
    // The bar keeps its own height and the body gets the rest: on a 400 x 800 screen with a bar 56
    // high, the scroll area starts at y = 56 and is 744 high.
    m_appBar->setGeometry(0, 0, width(), m_appBar->height());
    if (m_quickCreate) {
        m_quickCreate->setGeometry(rect());
        m_quickCreate->raise();
    }
    m_scroll->setGeometry(0, m_appBar->height(), width(), height() - m_appBar->height());
    m_refresh->setGeometry(m_scroll->geometry());
    m_refresh->raise();
    // Each raise() puts its widget on top, so the order of the calls is the stacking order; the
    // bar comes last to stay above the overlays.
    m_appBar->raise();
}

void HomeScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor::fromRgba(dashboard_style::homeBackgroundTop));
    background.setColorAt(1, QColor::fromRgba(dashboard_style::homeBackgroundBottom));
    painter.fillRect(rect(), background);
}

void HomeScreen::setConfiguration(const HomeConfiguration &configuration)
{
    m_pending = configuration;
    // isVisible() is also false while a parent is hidden; the configuration then waits for the
    // next show event.
    if (isVisible())
        buildPending();
}

void HomeScreen::buildPending()
{
    if (!m_pending)
        return;
    const HomeConfiguration configuration = std::move(*m_pending);
    // Moving the value out leaves the optional engaged, so it must be reset. Doing so before
    // building makes a nested call return at once instead of building a second body.
    m_pending.reset();
    QWidget *body = nullptr;
    // Each kind has to assign body, because it is dereferenced right after the switch; a new kind
    // needs its own case.
    switch (configuration.kind) {
    case HomeConfiguration::Kind::Loaded:
        // A loaded configuration without its data record cannot place any section.
        body = configuration.data ? buildSections(*configuration.data) : buildError();
        break;
    case HomeConfiguration::Kind::Error:
        body = buildError();
        break;
    case HomeConfiguration::Kind::Loading:
        body = buildProgress();
        break;
    }
    body->setAutoFillBackground(false);
    // When the old body held the sections and the new one does not, m_campaignSlot becomes null
    // here and later campaign states are ignored until sections are built again.
    m_scroll->setWidget(body); // deletes the previous body
    m_body = body;
}

QWidget *HomeScreen::buildProgress()
{
    // Made without a parent, like the other bodies: buildPending hands it to the scroll area,
    // which then owns it.
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("HomeProgress"));
    auto *layout = new QVBoxLayout(box);
    auto *busy = new QProgressBar(box);
    // An empty range makes the bar a busy indicator without a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(dashboard_style::busyBarWidth, dashboard_style::busyBarHeight);
    layout->addWidget(busy, 0, Qt::AlignCenter);
    return box;
}

QWidget *HomeScreen::buildError()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("HomeError"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(dashboard_style::bodyMargin, dashboard_style::bodyMargin,
                               dashboard_style::bodyMargin, dashboard_style::bodyMargin);
    auto *card =
        new PlainLabel(DashboardTexts::of(this)->text(DashboardText::homeConfigUnavailable), box);
    card->setObjectName(QStringLiteral("HomeErrorText"));
    card->setAlignment(Qt::AlignCenter);
    card->setWordWrap(true);
    card->setFont(AppFonts::inter(dashboard_style::errorTextSize, 700));
    card->setFixedHeight(dashboard_style::errorBoxHeight);
    card->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid white; "
                                       "border-radius: %1px; }")
                            .arg(dashboard_style::errorRadius));
    // With only a vertical alignment given, the card still fills the width between the margins.
    layout->addWidget(card, 0, Qt::AlignVCenter);
    return box;
}

QWidget *HomeScreen::buildSections(const PersonalDashboardData &data)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("HomeSections"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(dashboard_style::bodyMargin, dashboard_style::bodyMargin,
                               dashboard_style::bodyMargin, dashboard_style::bodyMargin);
    column->setSpacing(0);
    column->addWidget(new DashboardCallAndChat(data, m_today, body));
    // The campaign slots follow the campaigns' own state machine.
    m_campaignFlag = data.campaign;
    // The slot is a widget of its own so that a campaign state can replace its contents without
    // rebuilding the other sections.
    auto *campaigns = new QWidget(body);
    campaigns->setObjectName(QStringLiteral("CampaignSlot"));
    new QVBoxLayout(campaigns);
    campaigns->layout()->setContentsMargins(0, 0, 0, 0);
    campaigns->layout()->setSpacing(0);
    m_campaignSlot = campaigns;
    column->addWidget(campaigns);
    column->addSpacing(dashboard_style::sectionGap);
    // Runs after m_campaignFlag and m_campaignSlot are set, since it reads both. The new slot has
    // no card yet, so a new body starts at campaign page 0.
    refreshCampaignSlot();
    if (DashboardCallAndChat::isOn(data.todoList)) {
        column->addSpacing(dashboard_style::bodyMargin);
        // The to-do card, by name from the task feature.
        QWidget *todo = FeatureScreens::create(QStringLiteral("TodoListScreen"), {});
        todo->setParent(body);
        todo->setObjectName(QStringLiteral("TodoListScreen"));
        column->addWidget(todo);
    }
    if (DashboardCallAndChat::isOn(data.feedback)) {
        // The ticket list's embedded section, by name from the ticket feature.
        QWidget *tickets = FeatureScreens::create(QStringLiteral("TicketList"), {});
        tickets->setParent(body);
        tickets->setObjectName(QStringLiteral("TicketList"));
        tickets->setMinimumHeight(dashboard_style::ticketMinHeight);
        tickets->setMaximumHeight(dashboard_style::ticketMaxHeight);
        column->addWidget(tickets);
        column->addSpacing(dashboard_style::chatGap);
    }
    if (DashboardCallAndChat::isOn(data.socialChat))
        column->addSpacing(dashboard_style::chatGap);
    // The panel of customer conversations, by name from the shell.
    QWidget *social = FeatureScreens::create(QStringLiteral("TabChatSocial"), {});
    social->setParent(body);
    social->setObjectName(QStringLiteral("TabChatSocial"));
    column->addWidget(social);
    // Takes up the spare height, so that the sections stay at the top when they are shorter than
    // the viewport.
    column->addStretch(1);
    return body;
}

} // namespace zara::dashboard

namespace zara::dashboard {

void HomeScreen::setPermissions(const PermissionsChecker &permissions)
{
    delete m_quickCreate;
    // Cleared before the early return below, because quickCreate() and resizeEvent would otherwise
    // use the deleted button.
    m_quickCreate = nullptr;
    const auto texts = DashboardTexts::of(this);
    const auto entries = quickCreateEntries(permissions, *texts);
    if (entries.empty())
        return;
    auto *button = makeQuickCreateButton(
        this, entries,
        QMarginsF(0, 0, dashboard_style::quickCreateRight, dashboard_style::quickCreateBottom));
    button->setObjectName(QStringLiteral("QuickCreate"));
    m_quickCreate = button;
}

} // namespace zara::dashboard

namespace zara::dashboard {

void HomeScreen::setConnectivity(std::shared_ptr<ConnectivityChecker> connectivity)
{
    // A card receives this pointer when refreshCampaignSlot builds it, so a later change reaches
    // the card only at its next rebuild.
    m_connectivity = std::move(connectivity);
}

// May build a waiting body first; code that runs while a body is being made uses builtCampaignCard
// instead.
QWidget *HomeScreen::campaignCard() const
{
    const_cast<HomeScreen *>(this)->buildPending();
    return builtCampaignCard();
}

QWidget *HomeScreen::builtCampaignCard() const
{
    // The card is found by object name and callers cast the result to CampaignWidget, so nothing
    // else below the slot may carry that name.
    return m_campaignSlot ? m_campaignSlot->findChild<QWidget *>(QStringLiteral("CampaignWidget"))
                          : nullptr;
}

void HomeScreen::openFeature(const QString &screen, const QVariantMap &values)
{
    // Looked up before the screen is created, so that without a navigator no ownerless widget is
    // left behind.
    auto *navigator = Navigator::of(this);
    if (!navigator)
        return;
    FeatureScreenArgs args;
    args.values = values;
    auto pushing = navigator->push(new PageRoute(FeatureScreens::create(screen, args)));
    QCoro::connect(std::move(pushing), this, [](const QVariant &) {});
}

// Empties the slot and fills it for the bloc's present state, either with a busy bar or with a new
// card. It runs for each new body and again for each campaign state.
void HomeScreen::refreshCampaignSlot()
{
    if (!m_campaignSlot)
        return;
    // The bloc is kept across bodies, so the screen listens once however often the body is
    // rebuilt. Without a scope the slot stays empty and the next body with sections tries again.
    if (!m_campaignBloc) {
        auto *scope = ProviderScope::of(this);
        if (!scope)
            return;
        m_campaignBloc = scope->read<CampaignNewBloc>();
        m_campaignBloc->listen(this, [this](const CampaignNewState &) { refreshCampaignSlot(); });
    }
    // The page on screen survives a reload in place; a load (with its indicator) starts over.
    const auto *previous = static_cast<CampaignWidget *>(builtCampaignCard());
    // Read before the loop below deletes the old card. With page 2 on screen, a reload that goes
    // from loaded to loaded reopens page 2; a loading state in between removes the card, and the
    // next one starts at 0.
    const int page = previous ? previous->pageNow() : 0;
    auto *layout = static_cast<QVBoxLayout *>(m_campaignSlot->layout());
    // takeAt hands over the item but not its widget, so both are deleted; for a spacing item
    // widget() is null and that delete does nothing.
    while (auto *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CampaignNewState &state = m_campaignBloc->state();
    // An error counts as ready too: the card is then built from the error state instead of leaving
    // the busy bar running.
    const bool ready = std::holds_alternative<CampaignNewLoaded>(state) ||
                       std::holds_alternative<CampaignNewError>(state);
    if (!ready) {
        layout->addSpacing(dashboard_style::campaignBusyTop);
        auto *busy = new QProgressBar(m_campaignSlot);
        busy->setObjectName(QStringLiteral("CampaignProgress"));
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(dashboard_style::busyBarWidth, dashboard_style::busyBarHeight);
        layout->addWidget(busy, 0, Qt::AlignHCenter);
        layout->addSpacing(dashboard_style::sectionGap);
        return;
    }
    if (!campaignsOf(state).isEmpty())
        layout->addSpacing(dashboard_style::campaignsTop);
    layout->addSpacing(dashboard_style::sectionGap);
    CampaignCardActions actions;
    actions.connectivity = m_connectivity;
    actions.openPhoneStock = [this](int id, bool locked, std::optional<int> status) {
        QVariantMap values{{QStringLiteral("id_campaign"), id}, {QStringLiteral("locked"), locked}};
        // The key is left out when there is no status: campaign 7, unlocked and without one, gives
        // only id_campaign = 7 and locked = false.
        if (status)
            values.insert(QStringLiteral("id_call_result_status"), *status);
        openFeature(QStringLiteral("CustomerListScreen"), values);
    };
    actions.openApproval = [this](const CampaignNew &campaign) {
        openFeature(
            QStringLiteral("ConfirmReopenCampaignList"),
            {{QStringLiteral("name"), campaign.name},
             {QStringLiteral("id"), campaign.id},
             {QStringLiteral("manager_button"), campaign.displayApprovalButton.manager_button},
             {QStringLiteral("store_manager_button"),
              campaign.displayApprovalButton.store_manager_button},
             {QStringLiteral("supervisor_button"),
              campaign.displayApprovalButton.supervisor_button}});
    };
    actions.openExceptions = [this](int id) {
        openFeature(QStringLiteral("ConfirmTransferRequestList"), {{QStringLiteral("id"), id}});
    };
    auto *card =
        new CampaignWidget(state, m_campaignFlag, std::move(actions), m_today, m_campaignSlot);
    card->jumpToPage(page);
    layout->addWidget(card);
    // The new card has not been given the request list yet, so the remembered one is applied
    // again.
    refreshExceptionRequests();
}

void HomeScreen::setExceptionRequestCampaigns(const QList<int> &campaignIds)
{
    // Kept even when no card exists; the next card receives it as soon as it is built.
    m_requestCampaigns = campaignIds;
    refreshExceptionRequests();
}

void HomeScreen::refreshExceptionRequests()
{
    auto *card = static_cast<CampaignWidget *>(builtCampaignCard());
    if (card)
        card->setExceptionRequestCampaigns(m_requestCampaigns);
}

} // namespace zara::dashboard
