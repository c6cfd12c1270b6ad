#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/base_list_response.h"
#include "data/envelopes/base_response.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/id_name.h"
#include "data/models/preset.h"
#include "data/models/priority.h"
#include "data/models/status.h"
#include "data/models/ticket.h"
#include "data/models/type_model.h"

namespace zara::tickets {

// REST client of the ticket endpoints, one operation per endpoint with its fixed method and
// path, on "https://" + the session's server + "/apiv2" composed at each request. Answers are
// read into their envelopes; transport and read failures reach the caller as they came.
class TicketClient final : private JsonCalls
{
public:
    TicketClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    // GET /v2/feedback/index
    QCoro::Task<MetaListResponse<Ticket>> getTicketList(QueryParams query);
    // GET /v2/feedback/info: the body itself is the ticket.
    QCoro::Task<Ticket> getTicketInfo(QueryParams query);
    // POST /v2/feedback/create with a multipart body.
    QCoro::Task<BaseResponse<Ticket>> createNewTicket(MultipartForm form);
    // POST /v2/feedback/process with a multipart body.
    QCoro::Task<BaseResponse<Ticket>> updateTicket(MultipartForm form);
    // GET /feedback/get-presets
    QCoro::Task<BaseListResponse<Preset>> getPresets();
    // GET /feedback/get-types
    QCoro::Task<BaseListResponse<TypeModel>> getTicketTypes();
    // GET /feedback/get-users
    QCoro::Task<BaseListResponse<IdName>> getTicketUsers();
    // GET /feedback/get-service-categories
    QCoro::Task<BaseListResponse<IdName>> getTicketServiceCategories();
    // GET /feedback/get-stores
    QCoro::Task<BaseListResponse<IdName>> getStores();
    // GET /feedback/get-process-units
    QCoro::Task<BaseListResponse<IdName>> getTicketProcessUnits();
    // GET /feedback/get-priorities
    QCoro::Task<BaseListResponse<Priority>> getTicketPriorities();
    // GET /feedback/get-contact-channels
    QCoro::Task<BaseListResponse<IdName>> getTicketContactChannels();
    // GET /feedback/get-statuses
    QCoro::Task<BaseListResponse<Status>> getTicketStatuses();
    // GET /feedback/get-process-unit-owners
    QCoro::Task<BaseListResponse<IdName>> getTicketProcessUnitOwners(QueryParams query);
    // GET /feedback/get-service-reasons
    QCoro::Task<BaseListResponse<IdName>> getTicketServiceReasons(QueryParams query);
    // GET /feedback/get-related
    QCoro::Task<BaseListResponse<IdName>> getTicketRelated(QueryParams query);

private:
    template <typename T>
    QCoro::Task<BaseListResponse<T>> getList(QString path, QueryParams query = {});
    QCoro::Task<nlohmann::json> getJson(QString path, QueryParams query);
    QCoro::Task<BaseResponse<Ticket>> postTicketForm(QString path, MultipartForm form);
};

} // namespace zara::tickets
