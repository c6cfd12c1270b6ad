/*
 * Describes how the customers package's blocs and repositories are built, without building any of
 * them. The module passes the dependencies taken from the services to two list functions, and each
 * entry in those lists is a factory that runs when a scope first needs the object. The bloc
 * factories read their repository from the scope, so a scope that serves the blocs must also reach
 * the repository entries.
 */
#include "customers/customers_module.h"

#include "customers/customer_bloc.h"
#include "customers/customer_items_bloc.h"
#include "customers/customer_repository_imp.h"
#include "customers/organization/organization_bloc.h"
#include "customers/organization/organization_repository.h"

namespace zara::customers {

namespace {

// Spells out the std::function type, so a lambda returning a pointer to an implementation is
// registered under the interface T. CustomerRepositoryImp is thus found by
// read<CustomerRepository>().
template <typename T, typename Make> Provider featureEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class CustomersModuleImp final : public CustomersModule
{
public:
    QString name() const override { return QStringLiteral("customers"); }

    std::vector<Provider> blocProviders() const override
    {
        return customerBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return customerRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<CustomersModule> CustomersModule::instance()
{
    // Built once, on the first call; later calls share the same module.
    static const auto module = std::make_shared<CustomersModuleImp>();
    return module;
}

std::vector<Provider> customerBlocProviders(const FeatureDependencies &deps)
{
    // The factories run after this function has returned, so they capture deps by value; a
    // captured reference would dangle.
    return {
        featureEntry<CustomerBloc>([deps](ProviderScope &scope) {
            return std::make_shared<CustomerBloc>(scope.read<CustomerRepository>(), deps.storage());
        }),
        featureEntry<CustomerItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<CustomerItemsBloc>(scope.read<CustomerRepository>());
        }),
        featureEntry<OrganizationBloc>([deps](ProviderScope &scope) {
            return std::make_shared<OrganizationBloc>(scope.read<OrganizationRepository>(),
                                                      deps.storage());
        }),
    };
}

std::vector<Provider> customerRepositoryProviders(const FeatureDependencies &deps)
{
    return {
        featureEntry<CustomerRepository>([deps](ProviderScope &) {
            // The base URL object is made when the repository is built, from the captured server
            // address.
            return std::make_shared<CustomerRepositoryImp>(deps.http(),
                                                           ApiBaseUrl(deps.serverAddress));
        }),
        featureEntry<OrganizationRepository>([deps](ProviderScope &) {
            return std::make_shared<OrganizationRepositoryImp>(deps.http(),
                                                               ApiBaseUrl(deps.serverAddress));
        }),
    };
}

} // namespace zara::customers
