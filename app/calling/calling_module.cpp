/*
 * Wires the calling feature together: providers for the signed-in frame, and factories for callers
 * that need a repository, a phone book or a call session of their own. The two bloc providers take
 * the CallingRepository from the scope they are created in, so the repository provider has to be
 * reachable there. The factories instead build a new repository straight from the service locator.
 */
#include "calling/calling_module.h"

#include "auth/local/session_server_address.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/customer/calling_repository_imp.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/session/call_session_bloc.h"
#include "calling/web_rtc/sip_call_flags.h"
#include "platform/http/http_client.h"
#include "platform/localization/localization_scope.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/state_storage.h"

namespace zara::calling {

namespace {

// The session's server address as it is when the repository is made.
std::optional<QString> callingSessionServerAddress()
{
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<SessionServerAddress>())
        return std::nullopt;
    return locator.get<SessionServerAddress>()->current();
}

class CallingModuleImp final : public CallingModule
{
public:
    QString name() const override { return QStringLiteral("calling"); }

    // One phone book for the signed-in frame; it names the group of ungrouped entries in the
    // language of the screens above the frame.
    std::vector<Provider> blocProviders() const override
    {
        return {
            Provider::of<ContactsBloc>(
                std::function<std::shared_ptr<ContactsBloc>(ProviderScope &)>(
                    [](ProviderScope &scope) {
                        // The bloc can outlive the widget tree it was made in, so the host is held
                        // weakly. Once it is gone, the language test answers false. The nearest
                        // scope is looked up at each call, so a later change of language is seen
                        // the next time the name is asked for.
                        QPointer<QObject> host = scope.host();
                        auto vietnamese = [host] {
                            const LocalizationScope *texts =
                                host ? LocalizationScope::nearest(host) : nullptr;
                            return texts && texts->locale().language() == QLocale::Vietnamese;
                        };
                        return std::make_shared<ContactsBloc>(scope.read<CallingRepository>(),
                                                              StateStorage::shared(), vietnamese);
                    })),
            // One call history for the signed-in frame.
            Provider::of<MyCallsBloc>(std::function<std::shared_ptr<MyCallsBloc>(ProviderScope &)>(
                [](ProviderScope &scope) {
                    return std::make_shared<MyCallsBloc>(scope.read<CallingRepository>(),
                                                         StateStorage::shared());
                }))};
    }

    // Made at the first lookup, on the server address cached then.
    std::vector<Provider> repositoryProviders() const override
    {
        return {Provider::of<CallingRepository>(
            std::function<std::shared_ptr<CallingRepository>(ProviderScope &)>(
                [](ProviderScope &) { return makeCallingRepository(); }))};
    }
};

} // namespace

std::shared_ptr<CallingModule> CallingModule::instance()
{
    // A function-local static is initialised once, even when threads race to the first call; every
    // caller shares this instance.
    static const auto module = std::make_shared<CallingModuleImp>();
    return module;
}

std::shared_ptr<CallingRepository> makeCallingRepository()
{
    // The address goes in as a function and not as a value, so it is the repository that reads it.
    return std::make_shared<CallingRepositoryImp>(ServiceLocator::instance().get<HttpClient>(),
                                                  callingSessionServerAddress);
}

std::shared_ptr<ContactsBloc> makeForwardingContacts()
{
    // ContactsBloc throws from its constructor when it has no storage, hence the stand-by in
    // memory. No language test is passed either, so ungrouped entries get the name used for
    // languages other than Vietnamese.
    std::shared_ptr<StateStorage> storage = StateStorage::shared();
    if (!storage)
        storage = std::make_shared<MemoryStateStorage>();
    return std::make_shared<ContactsBloc>(makeCallingRepository(), std::move(storage));
}

std::shared_ptr<CallSessionBloc> makeCallSession(CurrentCallBloc &currentCall,
                                                 std::shared_ptr<SipCallFlags> flags)
{
    CallSessionDeps deps;
    deps.repository = [] { return makeCallingRepository(); };
    // Capturing the shared pointer keeps the flags alive as long as the session holds this
    // function. Without flags or without a call the answer is false.
    deps.acceptedFromNotification = [flags](const std::shared_ptr<SipUaCall> &call) {
        return flags && call && flags->acceptedFromNotification.appliesTo(call->id(), flags->now());
    };
    // A call state kept from an earlier run never answers a call by itself.
    deps.cachedCallState = [] { return false; };
    return std::make_shared<CallSessionBloc>(currentCall, std::move(deps));
}

} // namespace zara::calling
