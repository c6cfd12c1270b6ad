/*
 * Connects the call settings, the call rating and the customer panel to the blocs and services
 * they need. Each screen receives functions instead of blocs, and those that read a bloc hold it
 * weakly, so a call made after the bloc has gone does nothing or returns a default value. The
 * settings sheet and the rating page are built by name through the screen registry, while the
 * customer panel is asked for directly.
 */
#include "core/screens/features/calling/call_feature_screens.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/local/session_server_address.h"
#include "calling/screens/call_screen_factory.h"
#include "calling/screens/calling_language.h"
#include "core/preloads/preloads_bloc.h"
#include "core/screens/features/orders/purchase_history.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "customers/organization/organization_bloc.h"
#include "customers/organization/organization_repository.h"
#include "notifications/static_notification_repository.h"
#include "orders/search_order/search_order_bloc.h"
#include "orders/search_order/search_order_repository.h"
#include "platform/guarded_zone.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"

#include <QPointer>

namespace zara {

namespace {

// Handed to ApiBaseUrl as a function, not as a string, so the session's address is looked up
// whenever ApiBaseUrl calls it. It gives nullopt when no address service is registered.
std::optional<QString> callFeatureServerAddress()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<SessionServerAddress>())
        return std::nullopt;
    return locator.get<SessionServerAddress>()->current();
}

std::shared_ptr<HttpClient> callFeatureHttp()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<HttpClient>() ? locator.get<HttpClient>() : nullptr;
}

// ForwardLoading and ForwardLoaded are alternatives of one variant, so at most one flag is true
// and in other states both are false. The call setting itself is filled in from the values
// whatever the state is.
calling::CallSettingView callSettingViewOf(const PreloadsState &state)
{
    calling::CallSettingView view;
    view.callSetting = preloadsValues(state).callSetting;
    view.forwardLoading = std::holds_alternative<ForwardLoading>(state);
    view.forwardLoaded = std::holds_alternative<ForwardLoaded>(state);
    return view;
}

// Serves as the scale for both axes of the settings sheet and returns its input, so 16 units stay
// 16 at any window size.
double callFeatureUnit(double units)
{
    return units;
}

} // namespace

calling::CallSettingPorts CallFeatureScreens::callSettingPorts(ProviderScope *scope)
{
    calling::CallSettingPorts ports;
    auto preloads = ProviderScope::tryRead<PreloadsBloc>(scope);
    if (!preloads)
        return ports;
    // Held weakly so that an open sheet does not keep the bloc alive once its scope has let it go.
    std::weak_ptr<PreloadsBloc> weak = preloads;
    ports.current = [weak] {
        auto bloc = weak.lock();
        return bloc ? callSettingViewOf(bloc->state()) : calling::CallSettingView{};
    };
    ports.listen = [weak](QObject *context,
                          std::function<void(const calling::CallSettingView &)> f) {
        // Each state is turned into the sheet's own view before f sees it, and the listener is
        // tied to context rather than to these ports.
        if (auto bloc = weak.lock())
            bloc->listen(context, [f](const PreloadsState &state) { f(callSettingViewOf(state)); });
    };
    ports.setDnD = [weak](bool enable) {
        // The change goes in as an event and nothing is returned, so the sheet learns the outcome
        // only from the states that listen passes on.
        if (auto bloc = weak.lock())
            bloc->add(SetDnDEvent{enable});
    };
    ports.setForward = [weak](bool failOver, const QString &failOverNumber,
                              const QString &forwardAll, const QString &forwardNoAnswer) {
        if (auto bloc = weak.lock())
            bloc->add(SetForwardEvent{failOver, failOverNumber, forwardAll, forwardNoAnswer});
    };
    return ports;
}

bool CallFeatureScreens::mayOpenPurchaseHistory(const PermissionsChecker &rights)
{
    // One right is enough: a user who may only create tickets gets true.
    return rights.createCampaign || rights.createCustomer || rights.createTicket;
}

QWidget *CallFeatureScreens::customerPanel(ProviderScope *scope, const calling::CustomerData &data,
                                           const QString &phone, bool vietnamese)
{
    std::shared_ptr<StateStorage> storage = StateStorage::shared();
    // Without a shared storage the organisation bloc gets a new MemoryStateStorage of its own, so
    // it is given a storage in either case.
    if (!storage)
        storage = std::make_shared<MemoryStateStorage>();
    auto organizations = std::make_shared<customers::OrganizationBloc>(
        std::make_shared<customers::OrganizationRepositoryImp>(
            callFeatureHttp(), ApiBaseUrl(&callFeatureServerAddress)),
        storage);
    organizations->add(customers::FetchOrganization{});
    auto auth = ProviderScope::tryRead<AuthenticationBloc>(scope);
    std::weak_ptr<AuthenticationBloc> weakAuth = auth;

    calling::CustomerPanelPorts ports;
    ports.mayOpenPurchases = [weakAuth] {
        auto bloc = weakAuth.lock();
        // A missing authentication bloc counts as having no rights, so the answer is false.
        if (!bloc)
            return false;
        return mayOpenPurchaseHistory(permissionsCheckerOf(bloc->state()));
    };
    // The ports must not own the bloc. The strong reference kept past the end of this function is
    // the capture in the handler of the panel's destroyed signal, which Qt releases together with
    // the connection.
    std::weak_ptr<customers::OrganizationBloc> weakOrganizations = organizations;
    ports.brand = [weakOrganizations] {
        auto bloc = weakOrganizations.lock();
        return bloc ? customers::firstOrganizationName(bloc->state()) : QString();
    };
    // One callback serves two sources and carries no data, so the panel has to ask brand and
    // mayOpenPurchases again when f runs.
    ports.listen = [weakOrganizations, weakAuth](QObject *context, std::function<void()> f) {
        if (auto bloc = weakOrganizations.lock())
            bloc->listen(context, [f](const customers::OrganizationState &) { f(); });
        if (auto bloc = weakAuth.lock())
            bloc->listen(context, [f](const AuthenticationState &) { f(); });
    };
    ports.fetchOrganization = [weakOrganizations] {
        if (auto bloc = weakOrganizations.lock())
            bloc->add(customers::FetchOrganization{});
    };
    ports.openPurchaseHistory = [vietnamese](QWidget *context, const QString &number,
                                             const QString &brand) {
        // A new search bloc is made at each opening and moved on to the history, so two openings
        // share no bloc.
        auto search = std::make_shared<orders::SearchOrderBloc>(
            std::make_shared<orders::SearchOrderRepositoryImp>(
                callFeatureHttp(), ApiBaseUrl(&callFeatureServerAddress)));
        pushPurchaseHistory(context, number, brand, std::move(search), vietnamese);
    };
    QWidget *panel = calling::createCustomerPanel(data, phone, vietnamese, std::move(ports));
    // The organisation list lives as long as the panel.
    QObject::connect(panel, &QObject::destroyed, [organizations] {});
    return panel;
}

void CallFeatureScreens::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    ScreenRegistry::global().define(
        QLatin1String(screen_names::callSettingSheet),
        [root](QWidget *context, const QVariantMap &) -> QWidget * {
            // The scope around the opening widget comes first; the app's root providers step in
            // when there is no context or no scope around it.
            ProviderScope *scope = context ? ProviderScope::of(context) : nullptr;
            if (!scope && root)
                scope = &root->providers();
            auto *sheet = new calling::CallSetting(&callFeatureUnit, &callFeatureUnit,
                                                   callSettingPorts(scope), context);
            // Detached after construction, so the widget that opened the sheet neither owns nor
            // deletes it; ownership passes to the caller of the registry.
            sheet->setParent(nullptr);
            return sheet;
        });
    ScreenRegistry::global().define(
        QLatin1String(screen_names::callRating),
        [](QWidget *context, const QVariantMap &args) -> QWidget * {
            // If "callId" is absent, the map yields an invalid value and the id becomes an empty
            // string.
            return callRating(context, args.value(QStringLiteral("callId")).toString());
        });
}

QWidget *CallFeatureScreens::callRating(QWidget *context, const QString &id)
{
    auto *page = new calling::CallRating(
        id,
        [](bool good, const QString &notification) {
            // The task copies the choice and the id, so it can finish after the rating page has
            // been closed.
            spawn(
                [good, notification]() -> QCoro::Task<> {
                    auto report = notifications::StaticNotificationRepository::notificationCallback(
                        good ? notifications::NotificationCallAction::good
                             : notifications::NotificationCallAction::bad,
                        notification);
                    // The answer is awaited so that the request completes inside the guarded task,
                    // but it changes nothing on the page.
                    const bool sent = co_await std::move(report);
                    Q_UNUSED(sent);
                },
                QStringLiteral("call rating"));
        },
        context);
    page->setParent(nullptr);
    return page;
}

} // namespace zara
