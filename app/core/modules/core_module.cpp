/*
 * Wires the core package together: inject() prepares the local stores and the connectivity check,
 * and the two provider lists describe how the state machines and repositories are built. The
 * factories in those lists run later, on lookup, and pull what they need from the provider scope,
 * the ServiceLocator or the process-wide storage objects. The session's address and user name are
 * passed on as functions, so they follow a sign-in that happens after the objects are made. The
 * shell must hand over its CoreController through newInstance() before instance() can be used.
 */
#include "core/modules/core_module.h"

#include "auth/local/session_server_address.h"
#include "auth/remote/auth_repository.h"
#include "calling/calling_module.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_call_flags.h"
#include "core/bus/app_bloc.h"
#include "core/chat_cache/save_chat_detail_bloc.h"
#include "core/controllers/core_controller.h"
#include "core/display/font_size_bloc.h"
#include "core/display/language_bloc.h"
#include "core/display/size_height_bloc.h"
#include "core/display/splash_api.h"
#include "core/display/splash_bloc.h"
#include "core/env/env.h"
#include "core/localization/core_texts.h"
#include "core/personal_dashboard/personal_dashboard_bloc.h"
#include "core/pickers/address_items_bloc.h"
#include "core/pickers/emote_bloc.h"
#include "core/preloads/dashboard_old_bloc.h"
#include "core/preloads/preloads_bloc.h"
#include "core/realtime/mqtt_bloc.h"
#include "data/common/common_repository_impl.h"
#include "data/common/my_emote_repository_imp.h"
#include "data/local/core_injection.h"
#include "data/local/global_repository.h"
#include "data/personal_dashboard/personal_dashboard_imp.h"
#include "data/preloads/preloads_repository_impl.h"
#include "platform/connectivity/network_connectivity_checker.h"
#include "platform/device/device_information.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"

namespace zara {

namespace {

// The session's server address as sign-in makes it, read at every request; none before the
// sign-in module has registered it (the modules' registrations run side by side).
std::optional<QString> sessionServerAddress()
{
    // Looks the address up afresh on each call and keeps no copy, so a caller holding this
    // function sees a changed server without being rebuilt.
    auto &locator = ServiceLocator::instance();
    // The check comes before get() because a missing registration is a normal case here, reported
    // as nullopt rather than as a failure.
    if (!locator.isRegistered<SessionServerAddress>())
        return std::nullopt;
    return locator.get<SessionServerAddress>()->current();
}

// The login name of the user signed in during this run, empty before any login.
QString currentUsername()
{
    // Two cases give the same empty string: no AuthRepository is registered, or one is registered
    // but holds no user name. Callers can't tell them apart.
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<AuthRepository>())
        return QString();
    return locator.get<AuthRepository>()->currentUsername().value_or(QString());
}

// Called inside the factories, not while the provider list is built. The checker is registered by
// inject() below, so the state machines that use it must be looked up after that has run.
std::shared_ptr<ConnectivityChecker> connectivity()
{
    return ServiceLocator::instance().get<ConnectivityChecker>();
}

// Names the provided type explicitly while the factory's own type is deduced. The std::function
// converts the result to shared_ptr<T>, so a factory returning shared_ptr<CommonRepositoryImpl>
// under provide<CommonRepository> is found by the interface, not by the implementing class.
template <typename T, typename Make> Provider provide(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// Holds no data of its own; everything it hands out comes from the locator, the scope or the
// shared stores, which is why one instance can serve every caller.
class CoreModuleImp final : public CoreModule
{
public:
    QString name() const override { return QStringLiteral("core"); }

    // The persisted state storage, the shared local store and the global repository, then the
    // connectivity check, which falls back to the session's server when no host is configured.
    QCoro::Task<> inject() override
    {
        // Awaited before the checker is registered: if the local stores fail to come up, the
        // exception leaves here and the registration below is not reached.
        co_await CoreInjection::instance().inject();
        // The checker receives a function instead of an address, because sign-in may not have
        // registered one at this point. While there is none, the function yields an empty string.
        ServiceLocator::instance().registerSingleton<ConnectivityChecker>(
            std::make_shared<NetworkConnectivityChecker>(
                [] { return sessionServerAddress().value_or(QString()); }));
    }

    // The app-wide state machines, each made on first lookup.
    std::vector<Provider> blocProviders() const override
    {
        // Building this list makes no state machine; it only stores factories. Those that call
        // scope.read need the matching entry of repositoryProviders() to be reachable from the
        // same scope.
        return {
            provide<AddressItemsBloc>([](ProviderScope &scope) {
                return std::make_shared<AddressItemsBloc>(scope.read<CommonRepository>());
            }),
            provide<PersonalDashboardBloc>([](ProviderScope &scope) {
                // Preferences and StateStorage are fetched when the factory runs, not when the
                // list is built, so the list itself can be made without touching either store.
                return std::make_shared<PersonalDashboardBloc>(
                    scope.read<PersonalDashboardRepository>(), connectivity(),
                    Preferences::instance(), StateStorage::shared());
            }),
            provide<AppBloc>([](ProviderScope &) { return std::make_shared<AppBloc>(); }),
            provide<LanguageBloc>([](ProviderScope &) {
                return std::make_shared<LanguageBloc>(StateStorage::shared());
            }),
            provide<PreloadsBloc>([](ProviderScope &scope) {
                return std::make_shared<PreloadsBloc>(scope.read<PreloadsRepository>(),
                                                      connectivity(), StateStorage::shared());
            }),
            provide<SplashBloc>([](ProviderScope &) {
                // SplashApi gets the locator itself rather than single services, so it can look
                // them up when it needs them.
                return std::make_shared<SplashBloc>(
                    std::make_shared<SplashApi>(ServiceLocator::instance()));
            }),
            provide<FontSizeBloc>([](ProviderScope &) {
                return std::make_shared<FontSizeBloc>(Preferences::instance());
            }),
            provide<SizeHeightBloc>(
                [](ProviderScope &) { return std::make_shared<SizeHeightBloc>(); }),
            provide<EmoteBloc>([](ProviderScope &scope) {
                return std::make_shared<EmoteBloc>(scope.read<EmoteRepository>(), connectivity(),
                                                   Preferences::instance(), StateStorage::shared());
            }),
            provide<SaveChatDetailBloc>([](ProviderScope &) {
                return std::make_shared<SaveChatDetailBloc>(StateStorage::shared());
            }),
            provide<DashboardOldBloc>([](ProviderScope &scope) {
                // Asks the scope for the same repository type as PreloadsBloc, so both depend on
                // the one PreloadsRepository entry below.
                return std::make_shared<DashboardOldBloc>(scope.read<PreloadsRepository>(),
                                                          connectivity(), StateStorage::shared());
            }),
            provide<MQTTBloc>(
                [](ProviderScope &) { return std::make_shared<MQTTBloc>(&currentUsername); }),
            provide<calling::CurrentCallBloc>(
                [](ProviderScope &) { return std::make_shared<calling::CurrentCallBloc>(); }),
            // The call markers of the WebSocket path, shared by its listener and call session.
            provide<calling::SipCallFlags>(
                [](ProviderScope &) { return std::make_shared<calling::SipCallFlags>(); }),
            provide<calling::CallSessionBloc>([](ProviderScope &scope) {
                // The current-call machine is passed as a plain reference, which gives no
                // ownership, so the scope has to keep it alive for as long as the session uses it.
                // The flags are passed with their shared_ptr. Reading both from the scope, instead
                // of making them here, is what lets other readers of that scope see the same
                // objects.
                return calling::makeCallSession(*scope.read<calling::CurrentCallBloc>(),
                                                scope.read<calling::SipCallFlags>());
            }),
        };
    }

    // The shared repositories; state machines above look them up. Each takes the shared HTTP
    // client when it is made and the session's server address at every request.
    std::vector<Provider> repositoryProviders() const override
    {
        // The address function is named without parentheses in these entries: calling it here
        // would freeze the server known at creation and miss a later sign-in.
        return {
            provide<CommonRepository>([](ProviderScope &) {
                return std::make_shared<CommonRepositoryImpl>(
                    ServiceLocator::instance().get<HttpClient>(), sessionServerAddress);
            }),
            provide<PreloadsRepository>([](ProviderScope &) {
                auto &locator = ServiceLocator::instance();
                // The dependencies are filled by position, so their order must match the struct's
                // declaration. GlobalRepository must be registered by the time this runs, while
                // DeviceInformation is made just for this repository and the bundle id is read
                // once.
                return std::make_shared<PreloadsRepositoryImpl>(
                    PreloadsRepositoryImpl::Dependencies{
                        locator.get<HttpClient>(), sessionServerAddress,
                        locator.get<GlobalRepository>(), std::make_shared<DeviceInformation>(),
                        Env::appBundleId()});
            }),
            provide<PersonalDashboardRepository>([](ProviderScope &) {
                return std::make_shared<PersonalDashboardImp>(
                    ServiceLocator::instance().get<HttpClient>(), sessionServerAddress);
            }),
            provide<EmoteRepository>([](ProviderScope &) {
                return std::make_shared<MyEmoteRepositoryImp>(
                    ServiceLocator::instance().get<HttpClient>(), sessionServerAddress);
            }),
        };
    }

    std::shared_ptr<LocalizationsDelegate> localizationsDelegate() const override
    {
        // The core text table comes from this delegate, so it is supplied with the module and
        // needs no provider entry.
        return CoreTexts::delegate();
    }
};

} // namespace

// The controller is registered first because instance() throws without one. Calling this again
// still returns the same module object, since that object is static.
std::shared_ptr<CoreModule> CoreModule::newInstance(std::shared_ptr<CoreController> controller)
{
    ServiceLocator::instance().registerSingleton<CoreController>(std::move(controller));
    return instance();
}

std::shared_ptr<CoreModule> CoreModule::instance()
{
    // Checked on every call, not just the first, and before the static is reached, so a failed
    // early call leaves nothing half made and a later call can succeed.
    if (!ServiceLocator::instance().isRegistered<CoreController>())
        throw CoreControllerNotSet();
    static const auto module = std::make_shared<CoreModuleImp>();
    return module;
}

} // namespace zara
