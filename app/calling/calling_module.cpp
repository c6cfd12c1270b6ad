#include "calling/calling_module.h"

#include "auth/local/session_server_address.h"
#include "calling/calling_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/service_locator.h"

namespace zara {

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
    static const auto module = std::make_shared<CallingModuleImp>();
    return module;
}

std::shared_ptr<CallingRepository> makeCallingRepository()
{
    return std::make_shared<CallingRepositoryImp>(ServiceLocator::instance().get<HttpClient>(),
                                                  callingSessionServerAddress);
}

} // namespace zara
