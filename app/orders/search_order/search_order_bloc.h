#pragma once

#include "orders/search_order/search_order_state.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::orders {

class SearchOrderRepository;

// The purchase-history search. Each fetch or search passes through loading (empty answer) and
// ends loaded or failed (empty answer); searches are not queued, the state emitted last stays.
// Nothing is persisted: every start begins from the initial state.
class SearchOrderBloc final : public Bloc<SearchOrderEvent, SearchOrderState>
{
public:
    explicit SearchOrderBloc(std::shared_ptr<SearchOrderRepository> repository,
                             QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("SearchOrderBloc"); }

private:
    QCoro::Task<> run(QString phone, QString brand, std::optional<QString> searchTerm);

    std::shared_ptr<SearchOrderRepository> m_repository;
    // Bumped by a reset: answers of requests sent before it are dropped.
    quint64 m_resets = 0;
};

} // namespace zara::orders
