/*
 * Sends each ticket request and reads the JSON answer into a typed value. The ticket page and the
 * single ticket go through getJson, the option lists through getList, which adds the envelope step
 * on top of getJson, and the two saves through postTicketForm. The raw answer is written to the
 * debug log before it is converted. Nothing here catches, so a transport or conversion error
 * surfaces where the caller awaits the task.
 */
#include "tickets/ticket_client.h"

#include "tickets/ticket_debug_log.h"

namespace zara::tickets {

TicketClient::TicketClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : JsonCalls(std::move(http), std::move(baseUrl))
{
}

// Both parameters are taken by value because the coroutine frame must own them across the await; a
// reference could dangle once a caller such as getTicketTypes has returned the task.
QCoro::Task<nlohmann::json> TicketClient::getJson(QString path, QueryParams query)
{
    // path is passed without a move since the log line below still needs it.
    auto request = get(path, std::move(query));
    nlohmann::json answer = co_await request;
    // qCDebug evaluates its operands only when the category is enabled, so the whole answer is not
    // dumped to text otherwise.
    qCDebug(lcTicketDebug).noquote() << "[Ticket]" << path << QString::fromStdString(answer.dump());
    co_return answer;
}

// T cannot be deduced from the arguments, so each caller names the element type.
template <typename T>
QCoro::Task<BaseListResponse<T>> TicketClient::getList(QString path, QueryParams query)
{
    auto request = getJson(std::move(path), std::move(query));
    const nlohmann::json answer = co_await request;
    auto list = BaseListResponse<T>::fromJson(answer);
    co_return list;
}

QCoro::Task<BaseResponse<Ticket>> TicketClient::postTicketForm(QString path, MultipartForm form)
{
    auto request = postForm(path, std::move(form), {});
    const nlohmann::json answer = co_await request;
    // Logged before fromJson, so an answer that cannot be converted still shows up in the log.
    qCDebug(lcTicketDebug).noquote() << "[Ticket]" << path << QString::fromStdString(answer.dump());
    auto ticket = BaseResponse<Ticket>::fromJson(answer);
    co_return ticket;
}

QCoro::Task<MetaListResponse<Ticket>> TicketClient::getTicketList(QueryParams query)
{
    auto request = getJson(QStringLiteral("/v2/feedback/index"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Ticket>::fromJson(answer);
    co_return page;
}

QCoro::Task<Ticket> TicketClient::getTicketInfo(QueryParams query)
{
    auto request = getJson(QStringLiteral("/v2/feedback/info"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto ticket = zara::fromJson<Ticket>(answer);
    co_return ticket;
}

// Not a coroutine itself: it hands back the helper's task, and form has moved into that
// coroutine's parameter before this function returns.
QCoro::Task<BaseResponse<Ticket>> TicketClient::createNewTicket(MultipartForm form)
{
    return postTicketForm(QStringLiteral("/v2/feedback/create"), std::move(form));
}

QCoro::Task<BaseResponse<Ticket>> TicketClient::updateTicket(MultipartForm form)
{
    return postTicketForm(QStringLiteral("/v2/feedback/process"), std::move(form));
}

QCoro::Task<BaseListResponse<Preset>> TicketClient::getPresets()
{
    return getList<Preset>(QStringLiteral("/feedback/get-presets"));
}

QCoro::Task<BaseListResponse<TypeModel>> TicketClient::getTicketTypes()
{
    return getList<TypeModel>(QStringLiteral("/feedback/get-types"));
}

QCoro::Task<BaseListResponse<IdName>> TicketClient::getTicketUsers()
{
    return getList<IdName>(QStringLiteral("/feedback/get-users"));
}

QCoro::Task<BaseListResponse<IdName>> TicketClient::getTicketServiceCategories()
{
    return getList<IdName>(QStringLiteral("/feedback/get-service-categories"));
}

QCoro::Task<BaseListResponse<IdName>> TicketClient::getStores()
{
    return getList<IdName>(QStringLiteral("/feedback/get-stores"));
}

QCoro::Task<BaseListResponse<IdName>> TicketClient::getTicketProcessUnits()
{
    return getList<IdName>(QStringLiteral("/feedback/get-process-units"));
}

QCoro::Task<BaseListResponse<Priority>> TicketClient::getTicketPriorities()
{
    return getList<Priority>(QStringLiteral("/feedback/get-priorities"));
}

QCoro::Task<BaseListResponse<IdName>> TicketClient::getTicketContactChannels()
{
    return getList<IdName>(QStringLiteral("/feedback/get-contact-channels"));
}

QCoro::Task<BaseListResponse<Status>> TicketClient::getTicketStatuses()
{
    return getList<Status>(QStringLiteral("/feedback/get-statuses"));
}

// The query comes ready made from the caller and is passed on without a check.
QCoro::Task<BaseListResponse<IdName>> TicketClient::getTicketProcessUnitOwners(QueryParams query)
{
    return getList<IdName>(QStringLiteral("/feedback/get-process-unit-owners"), std::move(query));
}

QCoro::Task<BaseListResponse<IdName>> TicketClient::getTicketServiceReasons(QueryParams query)
{
    return getList<IdName>(QStringLiteral("/feedback/get-service-reasons"), std::move(query));
}

QCoro::Task<BaseListResponse<IdName>> TicketClient::getTicketRelated(QueryParams query)
{
    return getList<IdName>(QStringLiteral("/feedback/get-related"), std::move(query));
}

} // namespace zara::tickets
