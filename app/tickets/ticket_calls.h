#pragma once

#include "data/envelopes/meta_list_response.h"
#include "data/models/ticket.h"
#include "platform/http/query_params.h"
#include "tickets/ticket_creating_entity.h"
#include "tickets/ticket_repository.h"
#include "tickets/ticket_updating_entity.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::tickets {

// What the ticket screens ask of the server, and nothing more: a page of a preset's tickets, one
// ticket, a new ticket and a saved change. Failures reach the caller unchanged.
class TicketCalls
{
public:
    virtual ~TicketCalls() = default;

    virtual QCoro::Task<MetaListResponse<Ticket>> tickets(int presetId, int page,
                                                          QueryParams query) = 0;
    virtual QCoro::Task<Ticket> ticket(int id) = 0;
    virtual QCoro::Task<Ticket> create(TicketCreatingEntity entity) = 0;
    virtual QCoro::Task<Ticket> update(TicketUpdatingEntity entity) = 0;
};

// The screens' calls over the feature's repository, as the shell hands them in.
class RepositoryTicketCalls final : public TicketCalls
{
public:
    explicit RepositoryTicketCalls(std::shared_ptr<TicketRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<MetaListResponse<Ticket>> tickets(int presetId, int page,
                                                  QueryParams query) override
    {
        return m_repository->getTicketList(presetId, page, std::move(query));
    }
    QCoro::Task<Ticket> ticket(int id) override { return m_repository->getTicketInfo(id); }
    QCoro::Task<Ticket> create(TicketCreatingEntity entity) override
    {
        return m_repository->createNewTicket(std::move(entity));
    }
    QCoro::Task<Ticket> update(TicketUpdatingEntity entity) override
    {
        return m_repository->updateTicket(std::move(entity));
    }

    // None without a repository.
    static std::shared_ptr<TicketCalls> over(std::shared_ptr<TicketRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryTicketCalls>(std::move(repository));
    }

private:
    std::shared_ptr<TicketRepository> m_repository;
};

} // namespace zara::tickets
