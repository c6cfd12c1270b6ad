/*
 * Links the Home tab with the shell in both directions. Requests from the tab arrive as HomeShell
 * and DialPort calls and leave as events on blocs found in the provider scope, or as calls to
 * services found in the service locator. The other way, follow() hands the blocs' current states
 * to the tab and then subscribes to later ones. A bloc or service that is not there turns the
 * request into a no-op instead of an error. A bridge belongs to the widget it serves; only one
 * made by createTab() runs follow() and so knows a tab, while one made for the HomeMain page does
 * not.
 */
#include "core/screens/home/home_tab_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "campaigns/exceptions/get_confirm_user_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/display/font_size_bloc.h"
#include "core/display/language_bloc.h"
#include "core/env/environment.h"
#include "core/env/flavor_config.h"
#include "core/localization/app_localization.h"
#include "core/modules/base_modules.h"
#include "core/modules/home_loads.h"
#include "core/personal_dashboard/personal_dashboard_bloc.h"
#include "core/preloads/dashboard_old_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "core/screens/features/customers/customer_screens_wiring.h"
#include "core/screens/navigation/navigation_keys.h"
#include "dashboard/home/home_startup.h"
#include "dashboard/screens/home_main.h"
#include "dashboard/screens/home_screen.h"
#include "dashboard/screens/home_tab.h"
#include "notifications/centre/notification_category_bloc.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/sip/dial_port.h"
#include "platform/store/preferences.h"
#include "shared_screens/appbar_main1.h"
#include "shared_screens/feature_screens.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QDebug>
#include <QLoggingCategory>

namespace zara {

namespace {

// The threshold is warning, so the qCDebug lines below stay silent until a logging rule turns on
// debug output for zara.home.tabs.
Q_LOGGING_CATEGORY(homeTabLog, "zara.home.tabs", QtWarningMsg)

dashboard::HomeConfiguration homeConfigurationOf(const PersonalDashboardState &state)
{
    using Kind = dashboard::HomeConfiguration::Kind;
    // The lambda is compiled once per state type and picks its branch by that type. A state that
    // is neither loaded nor an error, including one added to the variant later, falls into the
    // last branch and counts as loading without data. An error still passes on the data its state
    // carries.
    return std::visit(
        [](const auto &s) -> dashboard::HomeConfiguration {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, PersonalDashboardLoaded>)
                return {Kind::Loaded, s.personalDashboard.data};
            else if constexpr (std::is_same_v<S, PersonalDashboardError>)
                return {Kind::Error, s.personalDashboard.data};
            else
                return {Kind::Loading, std::nullopt};
        },
        state);
}

} // namespace

HomeTabBridge::HomeTabBridge(ProviderScope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
}

// Turns a missing provider into a null pointer, so callers test the result instead of catching. A
// null scope gives the same answer. The lookup is repeated on every call and nothing is cached, so
// callers hold the shared pointer only as long as they need it.
template <typename T> std::shared_ptr<T> HomeTabBridge::optional() const
{
    if (!m_scope)
        return nullptr;
    try {
        return m_scope->read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

// Builds in a fixed order: the setup is filled first because it is moved into the tab, and
// follow() comes last because it needs the finished tab and its home screen. The unique_ptr owns
// the bridge until the tab takes over as its parent, so an exception before that point does not
// leak it.
QWidget *HomeTabBridge::createTab(ProviderScope *scope)
{
    auto bridge = std::make_unique<HomeTabBridge>(scope);
    auto &locator = ServiceLocator::instance();
    dashboard::HomeTabSetup setup;
    setup.shell = bridge.get();
    setup.dialPort = bridge.get();
    // Launch links are the shell's own (LaunchLinks); the home screen gets none.
    setup.launchLink = [] { return std::optional<QUrl>(); };
    setup.preferences = &Preferences::instance();
    // Without an authentication bloc the setup keeps its default user. The id is narrowed to int
    // here, as the setup's user takes one.
    if (auto signedIn = bridge->optional<AuthenticationBloc>()) {
        const Authentication &user = informationOf(signedIn->state());
        setup.user = {int(user.id), user.locale};
    }
    // The app's own delegate goes in first and those of the flavor's modules are appended after
    // it. Without a flavor set, the app's delegate is the only one.
    setup.delegates = LocalizationsDelegates{AppLocalization::delegate()};
    if (FlavorConfig::isSet()) {
        for (auto &delegate : FlavorConfig::env().modules().localizationsDelegates())
            setup.delegates.push_back(delegate);
    }
    if (locator.isRegistered<ConnectivityChecker>())
        setup.connectivity = locator.get<ConnectivityChecker>();
    setup.navigatorKey = &NavigationKeys::navHomeState();
    auto *tab = new dashboard::HomeTab(std::move(setup));
    CustomerScreensWiring::install(scope, tab);
    // The older home page opens from the menu tab, over the same providers.
    registerLegacyHome(scope);
    // The parent is set before release() gives up the pointer, so the bridge has an owner at each
    // moment and is deleted together with the tab. The setup already holds raw pointers to it as
    // shell and dial port, which is why its life is tied to the tab's.
    bridge->setParent(tab);
    bridge.release()->follow(tab);
    return tab;
}

// Call once per tab, as a second call would subscribe every handler again. The first blocks share
// one pattern: apply the current state, then listen with the same function, because a state
// reached before the tab existed would otherwise not show until the next change. The widget a
// handler captures by raw pointer is also the receiver given to listen().
void HomeTabBridge::follow(dashboard::HomeTab *tab)
{
    m_tab = tab;
    dashboard::HomeScreen *home = tab->homeScreen();
    // The language goes to the whole tab, so the tab is the receiver here; the handlers further
    // down act on the home screen and use that.
    if (auto language = optional<LanguageBloc>()) {
        auto apply = [tab](const LanguageState &state) {
            tab->setLanguage(languageOf(state).type);
        };
        apply(language->state());
        language->listen(tab, apply);
    }
    if (auto personal = optional<PersonalDashboardBloc>()) {
        auto apply = [home](const PersonalDashboardState &state) {
            home->setConfiguration(homeConfigurationOf(state));
        };
        apply(personal->state());
        personal->listen(home, apply);
    }
    if (auto requests = optional<campaigns::GetConfirmUserBloc>()) {
        // The campaign cards offer the exception requests' button for the campaigns that have
        // some in the list loaded last.
        auto apply = [home](const campaigns::GetConfirmUserState &state) {
            home->setExceptionRequestCampaigns(campaigns::confirmUserListOf(state).campaignIds());
        };
        apply(requests->state());
        requests->listen(home, apply);
    }
    if (auto preloads = optional<PreloadsBloc>()) {
        auto apply = [home](const PreloadsState &state) {
            // Only a state that has a SIP account touches the app bar. One without it, such as a
            // state from before the preloads arrived, leaves the account shown last in place.
            if (const auto &sip = preloadsValues(state).sip)
                home->appBar()->setSipAccount(*sip);
        };
        apply(preloads->state());
        preloads->listen(home, apply);
    }
    if (auto counts = optional<notifications::NotificationCategoryBloc>()) {
        // The bell shows the unread total of the notification centre.
        auto apply = [home](const notifications::NotificationCategoryState &state) {
            home->appBar()->setUnreadCount(notifications::categoryModelOf(state).data.total_unread);
        };
        apply(counts->state());
        counts->listen(home, apply);
    }
    // The rest: only what happens after the tab was made, except that a configuration loaded
    // before (its answer came first, or it was kept from the last run) still starts a real-time
    // client that nothing started yet; otherwise live events would hang on the network's timing.
    if (auto config = optional<DashboardOldBloc>()) {
        auto realtime = optional<MQTTBloc>();
        // Both conditions are needed. A client past MQTTInitial was already started elsewhere and
        // must not be started again, and a configuration that is not loaded yet will reach the
        // listener below when it is.
        if (realtime && std::holds_alternative<MQTTInitial>(realtime->state()) &&
            std::holds_alternative<DashboardOldLoaded>(config->state()))
            home->startup().onDashboardConfig(true, dashboardOldValues(config->state()).mqttModel);
        // Later states are passed on whether loaded or not; the flag tells the start-up which it
        // is, and the model comes from the values the state holds at that time.
        config->listen(home, [home](const DashboardOldState &state) {
            home->startup().onDashboardConfig(std::holds_alternative<DashboardOldLoaded>(state),
                                              dashboardOldValues(state).mqttModel);
        });
    }
    if (auto realtime = optional<MQTTBloc>()) {
        // Of the real-time states only campaign messages matter here. The current state is not
        // applied, so a message that came before the tab existed is not replayed.
        realtime->listen(home, [home](const MQTTState &state) {
            if (const auto *campaign = std::get_if<MQTTMessageCampaign>(&state))
                home->startup().onCampaignMessage(campaign->payload.userId,
                                                  campaign->payload.data.id_object);
        });
    }
    if (auto bus = optional<AppBloc>()) {
        // The bus carries app-wide states of many kinds, so the handler picks out CampaignOpened
        // and ignores the rest.
        bus->listen(home, [home](const AppState &state) {
            if (const auto *opened = std::get_if<app_states::CampaignOpened>(&state))
                home->startup().onCampaignOpened(int(opened->id));
        });
    }
    if (auto signedIn = optional<AuthenticationBloc>()) {
        // The quick-create entries follow the user's permissions: the current ones, then every
        // state's.
        home->setPermissions(permissionsCheckerOf(signedIn->state()));
        signedIn->listen(home, [home](const AuthenticationState &state) {
            home->setPermissions(permissionsCheckerOf(state));
            // Either state counts as signed out. A sign-out that passes through LoggingOut and
            // then AuthenticationInitial calls onSignedOut() twice, so that call has to tolerate
            // repetition. The permissions are updated first in both cases.
            if (std::holds_alternative<LoggingOut>(state) ||
                std::holds_alternative<AuthenticationInitial>(state))
                home->startup().onSignedOut();
        });
    }
}

void HomeTabBridge::loadFontSize()
{
    if (auto fontSize = optional<FontSizeBloc>())
        fontSize->add(LoadFontSize{});
}

// The personal dashboard has its own bloc and is asked directly; other loads go through
// sendHomeLoad(). A false result and a missing provider end the same way, with one debug line.
void HomeTabBridge::load(dashboard::HomeLoad load)
{
    // Returns even when the bloc is absent, so this load never reaches sendHomeLoad() and leaves
    // no log line.
    if (load == dashboard::HomeLoad::PersonalDashboard) {
        if (auto personal = optional<PersonalDashboardBloc>())
            personal->add(FetchPersonalDashboard{});
        return;
    }
    // Like every other request of the bridge, a load whose state machine is not provided here
    // is skipped rather than thrown out of the home screen's start-up.
    bool served = false;
    try {
        // The null test comes first because the scope is dereferenced right after it.
        served = m_scope && sendHomeLoad(*m_scope, load);
    } catch (const ProviderNotFound &) {
        served = false;
    }
    if (!served)
        qCDebug(homeTabLog) << "[Home] no screen serves the load" << int(load) << "yet";
}

void HomeTabBridge::setLanguage(LanguageType language)
{
    if (auto bloc = optional<LanguageBloc>())
        bloc->add(SetLanguageEvent{language});
}

// Only queues the connect request. Campaign messages that the client then receives come back
// through the subscription made in follow().
void HomeTabBridge::connectRealtime(const MqttModel &configuration)
{
    if (auto realtime = optional<MQTTBloc>())
        realtime->add(MQTTConnect{configuration});
}

// Posts the wish on the app bus and does not switch anything itself; the two chat requests below
// work the same way, so without a bus they have no effect.
void HomeTabBridge::changeTab(int index)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::ChangeIndex{index});
}

void HomeTabBridge::goToInternalChat(int conversationId)
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToInternalChat{conversationId});
}

void HomeTabBridge::goToChat()
{
    if (auto bus = optional<AppBloc>())
        bus->add(app_events::GoToChat{});
}

// Needs a tab, which only follow() sets. On a bridge made for the HomeMain page the call returns
// at once, as it does when no CoreController is registered.
void HomeTabBridge::openSocialConversation(int conversationId)
{
    auto &locator = ServiceLocator::instance();
    if (!m_tab || !locator.isRegistered<CoreController>())
        return;
    auto controller = locator.get<CoreController>();
    // The task may run or resume apart from this call, so it captures a guarded pointer and not
    // this. If the tab is deleted before the body starts, the pointer reads null and the task
    // ends. The controller is captured as well, which keeps the handle from the locator for the
    // task.
    QPointer<dashboard::HomeTab> tab = m_tab;
    spawn(
        [controller, tab, conversationId]() -> QCoro::Task<> {
            if (!tab)
                co_return;
            auto opening = controller->onSocialChat(tab->homeScreen(), conversationId);
            co_await opening;
        },
        QStringLiteral("open social conversation"));
}

// Like openSocialConversation(), does nothing on a bridge without a tab.
void HomeTabBridge::openCampaign(int campaignId)
{
    if (!m_tab)
        return;
    // Goes back to the tab's first page before pushing. Opening campaign 5 and then campaign 9
    // therefore leaves the first page with the list of 9 on top, not two lists stacked.
    m_tab->popToFirst();
    Navigator *navigator = m_tab->navigator();
    if (!navigator)
        return;
    qCDebug(homeTabLog) << "[Home] campaign" << campaignId << "opened";
    FeatureScreenArgs args;
    // The page is created by name and gets its campaign only through this map, so the key must
    // match the one CustomerListScreen reads.
    args.values.insert(QStringLiteral("id_campaign"), campaignId);
    auto pushing = navigator->push(
        new PageRoute(FeatureScreens::create(QStringLiteral("CustomerListScreen"), args)));
    // Nobody waits for the pushed page's result, so the callback is empty; the navigator is the
    // context object that bounds the connection.
    QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
}

// The port is looked up at each call, so one registered after the tab was made is still found. The
// bridge is a DialPort too and must not be the registered one, or this call would go round in
// circles.
void HomeTabBridge::dial(const QString &number)
{
    auto &locator = ServiceLocator::instance();
    if (locator.isRegistered<DialPort>())
        locator.get<DialPort>()->dial(number);
    else
        qWarning() << "[Home] no call path can dial yet";
}

// A snapshot taken at the time of the call. Where a bloc is missing, its figures keep their
// defaults. Summary and daily tasks are copied even when the state is not loaded, so readers check
// the loaded flag to tell the two apart.
dashboard::LegacyHomeFigures HomeTabBridge::legacyFigures() const
{
    dashboard::LegacyHomeFigures figures;
    if (auto config = optional<DashboardOldBloc>()) {
        const DashboardOldValues &values = dashboardOldValues(config->state());
        figures.summary = values.dashboardSummary;
        figures.dailyTasks = values.dailyTasks;
        figures.loaded = std::holds_alternative<DashboardOldLoaded>(config->state());
    }
    if (auto preloads = optional<PreloadsBloc>())
        figures.sip = preloadsValues(preloads->state()).sip;
    return figures;
}

// The callback gets no data: it says that something changed, and the receiver calls
// legacyFigures() again. It runs for every state of both blocs, including those that leave the
// figures as they were.
void HomeTabBridge::listenLegacyFigures(QObject *receiver, std::function<void()> changed)
{
    if (auto config = optional<DashboardOldBloc>())
        config->listen(receiver, [changed](const DashboardOldState &) { changed(); });
    if (auto preloads = optional<PreloadsBloc>())
        preloads->listen(receiver, [changed](const PreloadsState &) { changed(); });
}

void HomeTabBridge::viewUserDetail(QWidget *context, const Authentication &user)
{
    auto &locator = ServiceLocator::instance();
    if (!context || !locator.isRegistered<CoreController>())
        return;
    locator.get<CoreController>()->onViewUserDetail(context, user.avatar, user.fullName,
                                                    int(user.id), user.username);
}

// The bus reports far more than record changes, so only these six ticket and task states trigger
// the callback. A new state that should refresh the lists has to be added to this test.
void HomeTabBridge::listenRecordChanges(QObject *receiver, std::function<void()> changed)
{
    auto bus = optional<AppBloc>();
    if (!bus)
        return;
    bus->listen(receiver, [changed](const AppState &state) {
        using namespace app_states;
        if (std::holds_alternative<UpdatedTicket>(state) ||
            std::holds_alternative<MyCreatedTicket>(state) ||
            std::holds_alternative<TicketRefreshed>(state) ||
            std::holds_alternative<TicketInfoUpdated>(state) ||
            std::holds_alternative<TaskInfoUpdated>(state) ||
            std::holds_alternative<TaskCreated>(state))
            changed();
    });
}

// The two requests are independent: a missing session bloc does not keep the preloads from being
// refreshed, nor the other way round.
void HomeTabBridge::refreshUserAndPreloads()
{
    if (auto session = optional<AuthenticationBloc>())
        session->add(RefreshUserEvent{});
    if (auto preloads = optional<PreloadsBloc>())
        preloads->add(RefreshDashboardEvent{});
}

// The factory keeps scope as a raw pointer and uses it each time the page is opened, so scope must
// outlive the registration's use. Every page gets a bridge of its own, without follow(), hence
// without a tab.
void HomeTabBridge::registerLegacyHome(ProviderScope *scope)
{
    FeatureScreens::registerFactory(QStringLiteral("HomeMain"),
                                    [scope](const FeatureScreenArgs &) -> QWidget * {
                                        auto bridge = std::make_unique<HomeTabBridge>(scope);
                                        dashboard::HomeMainDeps deps;
                                        deps.shell = bridge.get();
                                        deps.session = bridge->optional<AuthenticationBloc>();
                                        // Read when the page is opened, not when the factory is
                                        // registered, so a page opened the next day gets the new
                                        // date.
                                        deps.today = QDate::currentDate();
                                        auto *page = new dashboard::HomeMain(std::move(deps));
                                        // As in createTab(), the page becomes the owner once it
                                        // exists; before that the unique_ptr cleans up if building
                                        // the page throws.
                                        bridge.release()->setParent(page);
                                        return page;
                                    });
}

} // namespace zara
