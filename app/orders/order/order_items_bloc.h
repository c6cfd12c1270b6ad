#pragma once

#include "orders/order/order_items_state.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::orders {

class OrderRepository;

// The order form's option lists: payment methods, stores and service categories, asked one
// after the other. A failure stops the rest and keeps the lists from before the load. Loads are
// not guarded: each one runs to its own end. Nothing is persisted; a reset (logout) empties the
// lists and drops the loads still on their way.
class OrderItemsBloc final : public Bloc<OrderItemsEvent, OrderItemsState>
{
public:
    explicit OrderItemsBloc(std::shared_ptr<OrderRepository> repository, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("OrderItemsBloc"); }

private:
    QCoro::Task<> load();

    std::shared_ptr<OrderRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::orders
