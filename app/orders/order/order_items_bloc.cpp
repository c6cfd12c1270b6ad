/*
 * Loads the order form's three option lists in sequence and publishes them together, so a partly
 * filled result is never emitted. A reset counter and a liveness token let a suspended load notice
 * that its result is no longer wanted.
 */
#include "orders/order/order_items_bloc.h"

#include "orders/order/order_repository.h"

namespace zara::orders {

OrderItemsBloc::OrderItemsBloc(std::shared_ptr<OrderRepository> repository, QObject *parent)
    : Bloc(OrderItemsInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<GetOrderItemsEvent>([this](GetOrderItemsEvent) { return load(); });
    on<ResetOrderItemsEvent>([this](ResetOrderItemsEvent) -> QCoro::Task<> {
        ++m_resets;
        emit(OrderItemsInitial{});
        co_return;
    });
}

QCoro::Task<> OrderItemsBloc::load()
{
    std::weak_ptr<bool> alive = m_alive;
    // Remembers the count at the start: a load begun at 0 stops silently once a reset has made it
    // 1.
    const quint64 resets = m_resets;
    emit(OrderItemsLoading{orderItemsFieldsOf(state())});

    OrderItemsFields received;
    QString failure;
    bool loaded = false;
    try {
        auto payments = m_repository->getPayments();
        received.payments = co_await payments;
        // Liveness is tested first, because m_resets must not be read after the object is gone.
        if (alive.expired() || resets != m_resets)
            co_return;
        auto stores = m_repository->getStores();
        received.stores = co_await stores;
        if (alive.expired() || resets != m_resets)
            co_return;
        auto categories = m_repository->getCategories();
        received.categories = co_await categories;
        loaded = true;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // Covers the last request and the failure path too, so a late error cannot overwrite a reset.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!loaded) {
        emit(OrderItemsError{orderItemsFieldsOf(state()), failure});
        co_return;
    }
    emit(OrderItemsLoaded{received});
}

} // namespace zara::orders
