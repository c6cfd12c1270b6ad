#pragma once

#include "platform/bloc.h"
#include "tickets/ticket_items_state.h"

#include <functional>
#include <memory>

namespace zara::tickets {

class TicketRepository;

// The ticket option lists that every ticket form, the ticket filter, the customer form and the
// campaign call lists pick from. It handles one event at a time, of any kind, in arrival order,
// so a dependent list asked for right after a base load is not emptied by it. A failed base load
// keeps the base lists of the last success; a failed dependent load leaves that list empty.
// Not persisted.
class TicketItemsBloc final : public Bloc<TicketItemsEvent, TicketItemsState>
{
public:
    explicit TicketItemsBloc(std::shared_ptr<TicketRepository> repository,
                             QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("TicketItemsBloc"); }

private:
    using DependentList = QList<IdName> TicketItemsLists::*;
    using DependentFetch = std::function<QCoro::Task<QList<IdName>>()>;

    QCoro::Task<> getTicketItems();
    QCoro::Task<> getDependent(DependentList list, DependentFetch fetch);

    std::shared_ptr<TicketRepository> m_repository;
};

} // namespace zara::tickets
