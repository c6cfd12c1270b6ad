/*
 * Declares the ticket repository that works over HTTP. The constructor arguments go into one
 * TicketClient, and every operation is sent through it, so overlapping calls share the client and
 * nothing else. Callers hold it as a TicketRepository and await the returned tasks.
 */
#pragma once

#include "tickets/ticket_client.h"
#include "tickets/ticket_repository.h"

namespace zara::tickets {

// The ticket repository over TicketClient; it keeps no state of its own.
class TicketRepositoryImp final : public TicketRepository
{
public:
    TicketRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Ticket>> getTicketList(int idPreset, int page,
                                                        QueryParams params) override;
    QCoro::Task<Ticket> getTicketInfo(int id) override;
    // Both writes take their entity by value, so the coroutine has its own copy and the form on
    // screen may change or close meanwhile.
    QCoro::Task<Ticket> createNewTicket(TicketCreatingEntity entity) override;
    QCoro::Task<Ticket> updateTicket(TicketUpdatingEntity entity) override;
    QCoro::Task<BaseListResponse<Preset>> getPresets() override;
    QCoro::Task<QList<TypeModel>> getTicketTypes() override;
    QCoro::Task<QList<IdName>> getTicketUsers() override;
    QCoro::Task<QList<IdName>> getTicketServiceCategories() override;
    QCoro::Task<QList<IdName>> getStores() override;
    QCoro::Task<QList<IdName>> getTicketProcessUnits() override;
    QCoro::Task<QList<Priority>> getTicketPriorities() override;
    QCoro::Task<QList<IdName>> getTicketContactChannels() override;
    QCoro::Task<QList<Status>> getTicketStatuses() override;
    QCoro::Task<QList<IdName>> getTicketProcessUnitOwners(int idProcessUnit) override;
    QCoro::Task<QList<IdName>> getTicketServiceReasons(int idRelated) override;
    QCoro::Task<QList<IdName>> getTicketRelated(int idServiceCategory) override;

private:
    // Held by value, so it lives exactly as long as the repository.
    TicketClient m_client;
};

} // namespace zara::tickets
