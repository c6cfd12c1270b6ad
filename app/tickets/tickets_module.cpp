/*
 * Wires the ticket package into the provider scope. The module object takes the dependencies from
 * the services and passes them to two free functions, which can also be called with other
 * dependencies. Each entry holds a factory that runs when the entry is made; the bloc factories
 * read their repositories from the scope, so both sets of providers must be reachable there.
 */
#include "tickets/tickets_module.h"

#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_new_bloc.h"
#include "tickets/ticket_new_repository_imp.h"
#include "tickets/ticket_presets_bloc.h"
#include "tickets/ticket_repository_imp.h"

namespace zara::tickets {

namespace {

// Registers under T, not under the type the factory makes: TicketRepositoryImp is found as
// TicketRepository, which is the type the blocs ask for.
template <typename T, typename Make> Provider featureEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class TicketsModuleImp final : public TicketsModule
{
public:
    QString name() const override { return QStringLiteral("tickets"); }

    std::vector<Provider> blocProviders() const override
    {
        return ticketBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return ticketRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<TicketsModule> TicketsModule::instance()
{
    // Built at the first call and shared by all later ones.
    static const auto module = std::make_shared<TicketsModuleImp>();
    return module;
}

std::vector<Provider> ticketBlocProviders(const FeatureDependencies &deps)
{
    // deps is captured by copy, because the factory may run long after the caller's reference has
    // gone.
    return {
        featureEntry<TicketItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<TicketItemsBloc>(scope.read<TicketRepository>());
        }),
        featureEntry<TicketNewBloc>([deps](ProviderScope &scope) {
            return std::make_shared<TicketNewBloc>(scope.read<TicketNewRepository>(),
                                                   deps.storage());
        }),
        featureEntry<TicketPresetsBloc>([](ProviderScope &scope) {
            return std::make_shared<TicketPresetsBloc>(scope.read<TicketRepository>());
        }),
    };
}

std::vector<Provider> ticketRepositoryProviders(const FeatureDependencies &deps)
{
    return {
        featureEntry<TicketRepository>([deps](ProviderScope &) {
            // The HTTP client and the address are taken when the repository is made, not when it
            // is registered.
            return std::make_shared<TicketRepositoryImp>(deps.http(),
                                                         ApiBaseUrl(deps.serverAddress));
        }),
        featureEntry<TicketNewRepository>(
            [](ProviderScope &) { return std::make_shared<TicketNewRepositoryImp>(); }),
    };
}

} // namespace zara::tickets
