#include "core/screens/home/home.h"

#include "auth/bloc/authentication_bloc.h"
#include "calling/screens/floating_call_bubble.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/controllers/sip_paths.h"
#include "core/display/size_height_bloc.h"
#include "core/localization/core_texts.h"
#include "core/modules/base_modules.h"
#include "core/pickers/address_items_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/features/chatting/chat_screens_wiring.h"
#include "core/screens/home/home_style.h"
#include "core/screens/home/home_tab_rail.h"
#include "core/screens/home/tab_placeholder.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "platform/module/base_module.h"
#include "platform/service_locator.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/page_route.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace zara {

namespace {
// The shell's own modules stand above the whole screen tree; the feature modules' providers
// live with the shell.
bool isShellModule(const BaseModule &module)
{
    return module.name() == QLatin1String("core") || module.name() == QLatin1String("auth");
}

constexpr int homeSocialTab = 0;
constexpr int homeInternalTab = 1;
} // namespace

const QStringList &Home::pageKeys()
{
    static const QStringList keys = {
        QStringLiteral("ChatSocial"), QStringLiteral("ChatInternal"),  QStringLiteral("Calling"),
        QStringLiteral("Home"),       QStringLiteral("Notifications"), QStringLiteral("Menu")};
    return keys;
}

NavigatorKey *Home::innerKeyOf(const QString &pageKey)
{
    if (pageKey == QLatin1String("ChatSocial"))
        return &NavigationKeysDesktop::navChattingSocialState();
    if (pageKey == QLatin1String("ChatInternal"))
        return &NavigationKeysDesktop::navChattingInternalState();
    if (pageKey == QLatin1String("Calling"))
        return &NavigationKeys::navCallingState();
    if (pageKey == QLatin1String("Home"))
        return &NavigationKeys::navHomeState();
    if (pageKey == QLatin1String("Notifications"))
        return &NavigationKeys::navNotificationsState();
    if (pageKey == QLatin1String("Menu"))
        return &NavigationKeys::navMenuState();
    return nullptr;
}

QString Home::badgeText(int total)
{
    if (total <= 0)
        return {};
    if (total > 99)
        return QStringLiteral("99+");
    return QString::number(total);
}

int Home::unreadTotal(const QList<qint64> &counts)
{
    constexpr qint64 most = std::numeric_limits<int>::max();
    qint64 total = 0;
    for (qint64 count : counts) {
        if (count > 0)
            total = std::min(total + std::min(count, most), most);
    }
    return int(total);
}

template <typename T> std::shared_ptr<T> Home::optional()
{
    try {
        return m_blocs.read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

Home::Home(const BaseModules &modules, ProviderScope *parentScope, QWidget *parent)
    : QWidget(parent)
    , m_repositories(parentScope)
    , m_blocs(&m_repositories)
{
    setObjectName(QStringLiteral("Home"));
    for (const auto &module : modules.modules()) {
        if (!isShellModule(*module))
            m_repositories.add(module->repositoryProviders());
    }
    for (const auto &module : modules.modules()) {
        if (!isShellModule(*module))
            m_blocs.add(module->blocProviders());
    }
    m_blocs.attachTo(this);
    // The chat tabs' live events are followed for as long as this frame lives.
    ChatScreensWiring::mount(m_blocs, this);

    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor::fromRgba(HomeStyle::pageBackground));
    setPalette(looks);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_rail = new HomeTabRail(this);
    m_rail->installEventFilter(this);
    layout->addWidget(m_rail);
    auto *divider = new QFrame(this);
    divider->setFixedWidth(HomeStyle::dividerWidth);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, QColor::fromRgba(HomeStyle::dividerColor));
    divider->setPalette(line);
    layout->addWidget(divider);

    // One slot per page key; a tab's navigator and root are made when the tab is first shown.
    m_pages = new QStackedWidget(this);
    for (const QString &pageKey : pageKeys()) {
        auto *slot = new QWidget(m_pages);
        slot->setObjectName(QStringLiteral("slot:") + pageKey);
        auto *slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        slotLayout->setSpacing(0);
        m_pages->addWidget(slot);
    }
    m_tabKeys.resize(size_t(pageKeys().size()));
    m_tabNavigators.resize(size_t(pageKeys().size()), nullptr);
    tabNavigator(m_selectedIndex);
    // The pages, and above them the line that says when the session's server cannot be reached.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_serverLine = new QLabel(this);
    m_serverLine->setObjectName(QStringLiteral("serverLine"));
    m_serverLine->setTextFormat(Qt::PlainText);
    m_serverLine->setWordWrap(true);
    m_serverLine->setAutoFillBackground(true);
    m_serverLine->setContentsMargins(HomeStyle::offlineLinePadding, HomeStyle::offlineLinePadding,
                                     HomeStyle::offlineLinePadding, HomeStyle::offlineLinePadding);
    QPalette warning = m_serverLine->palette();
    warning.setColor(QPalette::Window, QColor::fromRgba(HomeStyle::offlineLineBackground));
    warning.setColor(QPalette::WindowText, QColor::fromRgba(HomeStyle::offlineLineText));
    m_serverLine->setPalette(warning);
    QFont lineFont = m_serverLine->font();
    lineFont.setPixelSize(HomeStyle::offlineLinePixelSize);
    lineFont.setBold(true);
    m_serverLine->setFont(lineFont);
    m_serverLine->hide();
    column->addWidget(m_serverLine);
    column->addWidget(m_pages, 1);
    layout->addLayout(column, 1);
    m_pages->setCurrentIndex(m_selectedIndex);
    m_rail->setSelectedIndex(m_selectedIndex);
    addCallBubble();

    connect(m_rail, &HomeTabRail::destinationSelected, this, &Home::onTabTapped);
    if (auto bus = optional<AppBloc>())
        connect(bus.get(), &BlocBase::stateChanged, this, &Home::onAppState);
    if (auto preloads = optional<PreloadsBloc>())
        connect(preloads.get(), &BlocBase::stateChanged, this, &Home::onPreloadsState);
    if (auto realtime = optional<MQTTBloc>()) {
        connect(realtime.get(), &BlocBase::stateChanged, this, &Home::onRealtimeState);
        onRealtimeState();
    }
    if (auto social = optional<chatting::SocialChatBloc>()) {
        connect(social.get(), &BlocBase::stateChanged, this, &Home::onSocialChatState);
        onSocialChatState();
    }
    if (auto internal = optional<chatting::InternalChatBloc>()) {
        connect(internal.get(), &BlocBase::stateChanged, this, &Home::onInternalChatState);
        onInternalChatState();
    }

    // Both conversation lists and the address items start loading at once.
    if (auto addresses = optional<AddressItemsBloc>())
        addresses->add(GetAddressItemsEvent{});
    if (auto social = optional<chatting::SocialChatBloc>())
        social->add(chatting::GetSocialChatEvent{});
    if (auto internal = optional<chatting::InternalChatBloc>())
        internal->add(chatting::GetInternalChatEvent{});

    // After the first frame the Home tab returns to its first page; the speech permission step
    // asks for nothing on this platform.
    QPointer<Home> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->selectTab(QStringLiteral("Home"),
                            int(pageKeys().indexOf(QStringLiteral("Home"))));
    });
}

// The bubble floats over the tab pages, above whichever tab is shown; a tap reopens the call
// screen of the call it shows.
void Home::addCallBubble()
{
    auto currentCall = optional<calling::CurrentCallBloc>();
    auto session = optional<calling::CallSessionBloc>();
    if (!currentCall || !session)
        return;
    m_bubble = new calling::FloatingCallBubble(*currentCall, *session, m_pages);
    m_bubble->setObjectName(QStringLiteral("callBubble"));
    // Sized by the vertical unit of the window.
    m_bubble->setScale(StaticRelativeBuilder(this).syFunction());
    auto preloads = optional<PreloadsBloc>();
    std::weak_ptr<PreloadsBloc> weakPreloads = preloads;
    m_bubble->setWebSocketPath([weakPreloads] {
        auto bloc = weakPreloads.lock();
        if (!bloc)
            return false;
        const auto &account = bloc->values().sip;
        return account && account->isWss();
    });
    // The native path's incoming flag, while that path runs.
    m_bubble->setNativeIncoming([] {
        auto &locator = ServiceLocator::instance();
        if (!locator.isRegistered<SipPaths>())
            return false;
        return locator.get<SipPaths>()->tlsIncoming();
    });
    if (preloads) {
        QPointer<calling::FloatingCallBubble> bubble(m_bubble);
        connect(preloads.get(), &BlocBase::stateChanged, m_bubble, [bubble] {
            if (bubble)
                bubble->refresh();
        });
    }
    // A tab change must not cover the bubble.
    connect(m_pages, &QStackedWidget::currentChanged, m_bubble,
            &calling::FloatingCallBubble::refresh);
    connect(m_bubble, &calling::FloatingCallBubble::callScreenRequested, this,
            [](std::shared_ptr<SipUaCall> webRtcCall, std::optional<calling::SipCall> sipCall) {
                auto &locator = ServiceLocator::instance();
                if (!locator.isRegistered<CoreController>())
                    return;
                auto shell = locator.get<CoreController>();
                if (!shell)
                    return;
                if (webRtcCall)
                    shell->showWebRtcCallScreen(webRtcCall);
                else if (sipCall)
                    shell->showSipCallScreen(*sipCall);
            });
}

void Home::setServerUnreachable(bool unreachable)
{
    m_serverLine->setVisible(unreachable);
    updateServerLine();
}

// The preloads loading again means the server answers again.
void Home::onPreloadsState()
{
    auto preloads = optional<PreloadsBloc>();
    if (preloads && std::holds_alternative<InformationLoaded>(preloads->state()))
        setServerUnreachable(false);
}

void Home::updateServerLine()
{
    m_serverLine->setText(CoreTexts::text(this, CoreText::serverUnreachable));
}

// The rail's first paint on screen is the shell's first frame. The frames of a page transition
// draw the shell from out of sight (nothing of it is visible then) and do not count: the chat tabs
// are made after the page has come in, not while Home's first content is still on its way.
bool Home::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rail && event->type() == QEvent::Paint && !m_painted &&
        !m_rail->visibleRegion().isEmpty()) {
        m_painted = true;
        QPointer<Home> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self)
                return;
            self->tabNavigator(homeSocialTab);
            self->tabNavigator(homeInternalTab);
        });
    }
    return QWidget::eventFilter(watched, event);
}

Home::~Home()
{
    // The tab pages use the shell's providers; they go first.
    delete m_pages;
}

Navigator *Home::tabNavigator(int index)
{
    if (index < 0 || index >= int(m_tabNavigators.size()))
        return nullptr;
    Navigator *&navigator = m_tabNavigators[size_t(index)];
    if (navigator)
        return navigator;
    // The tab's own key, labelled with its page key; every route of it shows the tab's root
    // screen.
    const QString pageKey = pageKeys()[index];
    m_tabKeys[size_t(index)] = std::make_unique<NavigatorKey>(pageKey);
    Navigator::Options options;
    options.key = m_tabKeys[size_t(index)].get();
    options.onGenerateRoute = [this, pageKey](const RouteSettings &settings) -> Route * {
        const QString name = QLatin1String(screen_names::tabPrefix) + pageKey;
        QWidget *root = ScreenRegistry::global().isDefined(name)
                            ? ScreenRegistry::global().create(name, m_pages)
                            : new TabPlaceholder(pageKey, innerKeyOf(pageKey));
        return new PageRoute(root, settings);
    };
    QWidget *slot = m_pages->widget(index);
    navigator = new Navigator(std::move(options), slot);
    navigator->setObjectName(QStringLiteral("tab:") + pageKey);
    slot->layout()->addWidget(navigator);
    return navigator;
}

QWidget *Home::page(int index)
{
    Navigator *navigator = tabNavigator(index);
    if (!navigator || navigator->routes().empty())
        return nullptr;
    return navigator->routes().front()->view();
}

void Home::onTabTapped(int index)
{
    if (index < 0 || index >= pageKeys().size())
        return;
    if (index == m_selectedIndex) {
        NavigatorKey *inner = innerKeyOf(pageKeys()[index]);
        Navigator *navigator = inner ? inner->currentState() : nullptr;
        if (navigator && navigator->canPop())
            navigator->popUntilFirst();
    } else {
        selectTab(pageKeys()[index], index);
    }
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::ChangeIndex{index});
    if (auto realtime = optional<MQTTBloc>()) {
        if (!isConnectedOf(realtime->state()))
            realtime->add(ReconnectMQTTEvent{});
    }
}

void Home::selectTab(const QString &pageKey, int index)
{
    if (index < 0 || index >= int(m_tabNavigators.size()))
        return;
    if (pageKey == m_currentPageKey) {
        if (Navigator *navigator = tabNavigator(index))
            navigator->popUntilFirst();
    } else {
        m_currentPageKey = pageKey;
        m_selectedIndex = index;
        tabNavigator(index);
        m_pages->setCurrentIndex(index);
    }
    m_rail->setSelectedIndex(m_selectedIndex);
}

void Home::handleBack()
{
    const int index = int(pageKeys().indexOf(m_currentPageKey));
    const bool chatTab = index == homeSocialTab || index == homeInternalTab;
    NavigatorKey *inner = innerKeyOf(m_currentPageKey);
    Navigator *stack = chatTab ? tabNavigator(index) : (inner ? inner->currentState() : nullptr);
    if (stack && stack->canPop()) {
        stack->pop();
        if (auto sizes = optional<SizeHeightBloc>()) {
            if (stack->canPop())
                sizes->add(HideSizeHeightEvent{});
            else
                sizes->add(ShowSizeHeightEvent{});
        }
        return;
    }
    Navigator *current = tabNavigator(index);
    const bool exhausted = !(current && current->maybePop());
    if (exhausted && index != homeSocialTab) {
        selectTab(pageKeys()[homeSocialTab], homeSocialTab);
        m_canPop = false;
        return;
    }
    if (exhausted != m_canPop) {
        qDebug().noquote() << QStringLiteral("Không thể pop được nữa");
        m_canPop = exhausted;
    }
}

void Home::onAppState()
{
    auto bus = optional<AppBloc>();
    if (!bus)
        return;
    if (const auto *changed = std::get_if<app_states::IndexChanged>(&bus->state())) {
        const int index = int(changed->index);
        if (index < 0 || index >= pageKeys().size())
            return;
        m_selectedIndex = index;
        selectTab(pageKeys()[index], index);
    }
}

void Home::onRealtimeState()
{
    auto realtime = optional<MQTTBloc>();
    if (!realtime)
        return;
    m_rail->setConnected(isConnectedOf(realtime->state()));
}

// A loaded, non-empty conversation list of the chat state machine sets the tab's badge to the
// sum of its unread counts; any other state leaves the badge as it was.
template <typename Bloc, typename Kind> void Home::followUnread(Kind loaded, int tab, int &total)
{
    auto bloc = optional<Bloc>();
    if (!bloc)
        return;
    const auto &state = bloc->state();
    if (state.kind != loaded || state.data.chatList.isEmpty())
        return;
    QList<qint64> counts;
    for (const auto &chat : state.data.chatList)
        counts << chat.unreadCount;
    total = unreadTotal(counts);
    m_rail->setBadge(tab, badgeText(total));
}

void Home::onSocialChatState()
{
    followUnread<chatting::SocialChatBloc>(chatting::SocialChatKind::Loaded, homeSocialTab,
                                           m_socialUnread);
}

void Home::onInternalChatState()
{
    followUnread<chatting::InternalChatBloc>(chatting::InternalChatKind::Loaded, homeInternalTab,
                                             m_internalUnread);
}

Home *App::home() const
{
    return m_mainNavigator ? m_mainNavigator->findChild<Home *>() : nullptr;
}

ProviderScope *App::homeProviders() const
{
    Home *shown = home();
    return shown ? &shown->providers() : nullptr;
}

} // namespace zara
