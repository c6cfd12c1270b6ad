/*
 * Loads the option lists of the customer form and publishes them as one state. A load emits the
 * loading state, awaits the repository's requests in turn, then emits either all the lists or the
 * error. A reset shares the counter m_resets with a load that is still waiting, which is how that
 * load learns it is out of date.
 */
#include "customers/customer_items_bloc.h"

#include "customers/customer_repository.h"

namespace zara::customers {

CustomerItemsBloc::CustomerItemsBloc(std::shared_ptr<CustomerRepository> repository,
                                     QObject *parent)
    : Bloc(CustomerItemsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<GetCustomerItemsEvent>([this](GetCustomerItemsEvent) { return getCustomerItems(); });
    on<ResetCustomerItemsEvent>([this](ResetCustomerItemsEvent) -> QCoro::Task<> {
        // Counted before the empty state is emitted, so a waiting load finds a different number
        // when it resumes.
        ++m_resets;
        emit(CustomerItemsInitial{});
        co_return;
    });
}

QCoro::Task<> CustomerItemsBloc::getCustomerItems()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    emit(CustomerItemsLoading{});
    // Filled privately: if careers fails, the three lists already received are dropped and cards
    // is not requested.
    CustomerItemsLoaded loaded;
    QString failure;
    bool failed = false;
    try {
        auto types = m_repository->getCustomerTypes();
        loaded.types = co_await types;
        auto sources = m_repository->getCustomerSources();
        loaded.sources = co_await sources;
        auto creators = m_repository->getCustomerCreators();
        loaded.creators = co_await creators;
        auto careers = m_repository->getCustomerCareers();
        loaded.careers = co_await careers;
        auto cards = m_repository->getCustomerCards();
        loaded.cards = co_await cards;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
        failed = true;
    }
    // The liveness test comes first because m_resets belongs to the bloc. A load begun at count 0
    // and resumed at count 1 ends here.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (failed) {
        CustomerItemsError error;
        error.error = failure;
        emit(error);
        co_return;
    }
    emit(loaded);
}

} // namespace zara::customers
