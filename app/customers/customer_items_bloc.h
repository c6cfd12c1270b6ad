#pragma once

#include "customers/customer_items_state.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::customers {

class CustomerRepository;

// The option lists of the new-customer form (types, sources, creators, careers, cards), loaded
// in one go on request and kept for the run; not persisted. A failure of any request empties
// all five. A load that a reset overtook emits nothing.
class CustomerItemsBloc final : public Bloc<CustomerItemsEvent, CustomerItemsState>
{
public:
    explicit CustomerItemsBloc(std::shared_ptr<CustomerRepository> repository,
                               QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("CustomerItemsBloc"); }

private:
    QCoro::Task<> getCustomerItems();

    std::shared_ptr<CustomerRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::customers
