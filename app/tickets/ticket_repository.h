#pragma once

#include "data/envelopes/base_list_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"
#include "data/models/preset.h"
#include "data/models/priority.h"
#include "data/models/status.h"
#include "data/models/ticket.h"
#include "data/models/type_model.h"
#include "platform/http/query_params.h"
#include "tickets/ticket_creating_entity.h"
#include "tickets/ticket_updating_entity.h"

#include <qcoro/qcorotask.h>

namespace zara::tickets {

// Where tickets, presets and the ticket option lists come from. Failures reach the caller
// unchanged. An answer without data gives an empty list for types, service categories, process
// units, their owners and related categories, and fails for the other lists and the two writes.
class TicketRepository
{
public:
    virtual ~TicketRepository() = default;

    // The query is id_preset, page, then params in their order; an entry of params named
    // id_preset or page replaces that value in its place.
    virtual QCoro::Task<MetaListResponse<Ticket>> getTicketList(int idPreset, int page,
                                                                QueryParams params) = 0;
    virtual QCoro::Task<Ticket> getTicketInfo(int id) = 0;
    virtual QCoro::Task<Ticket> createNewTicket(TicketCreatingEntity entity) = 0;
    virtual QCoro::Task<Ticket> updateTicket(TicketUpdatingEntity entity) = 0;
    virtual QCoro::Task<BaseListResponse<Preset>> getPresets() = 0;
    virtual QCoro::Task<QList<TypeModel>> getTicketTypes() = 0;
    virtual QCoro::Task<QList<IdName>> getTicketUsers() = 0;
    virtual QCoro::Task<QList<IdName>> getTicketServiceCategories() = 0;
    virtual QCoro::Task<QList<IdName>> getStores() = 0;
    virtual QCoro::Task<QList<IdName>> getTicketProcessUnits() = 0;
    virtual QCoro::Task<QList<Priority>> getTicketPriorities() = 0;
    virtual QCoro::Task<QList<IdName>> getTicketContactChannels() = 0;
    virtual QCoro::Task<QList<Status>> getTicketStatuses() = 0;
    virtual QCoro::Task<QList<IdName>> getTicketProcessUnitOwners(int idProcessUnit) = 0;
    virtual QCoro::Task<QList<IdName>> getTicketServiceReasons(int idRelated) = 0;
    virtual QCoro::Task<QList<IdName>> getTicketRelated(int idServiceCategory) = 0;
};

} // namespace zara::tickets
