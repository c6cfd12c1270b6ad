/*
 * Carries out ticket requests through TicketClient and turns the answers into what callers of the
 * repository expect. Single reads and writes await the client in a coroutine, while the plain
 * lists share listDataOf, which is told for each list whether missing data means empty or failure.
 * No call catches anything, so an exception from the client or from building a form ends up in the
 * task the caller awaits.
 */
#include "tickets/ticket_repository_imp.h"

#include "data/envelopes/list_data_of.h"

#include <stdexcept>

namespace zara::tickets {

namespace {

// Unwraps the answer to a write. The text in what goes into the exception message, so a failed
// creation can be told from a failed processing step.
Ticket ticketData(BaseResponse<Ticket> answer, const char *what)
{
    if (!answer.data)
        throw std::runtime_error(std::string("The ") + what + " answer carries no ticket");
    return std::move(*answer.data);
}

} // namespace

TicketRepositoryImp::TicketRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Ticket>> TicketRepositoryImp::getTicketList(int idPreset, int page,
                                                                         QueryParams params)
{
    // The two fixed entries go in first so that params can override them: with preset 3, page 2
    // and a params entry page=5, the request asks for preset 3, page 5.
    QueryParams query{{QStringLiteral("id_preset"), idPreset}, {QStringLiteral("page"), page}};
    query.merge(params);
    auto request = m_client.getTicketList(std::move(query));
    auto answer = co_await request;
    co_return answer;
}

QCoro::Task<Ticket> TicketRepositoryImp::getTicketInfo(int id)
{
    // The client already gives a bare Ticket here, so there is no envelope to check as there is
    // for the two writes.
    auto request = m_client.getTicketInfo(QueryParams{{QStringLiteral("id"), id}});
    auto ticket = co_await request;
    co_return ticket;
}

QCoro::Task<Ticket> TicketRepositoryImp::createNewTicket(TicketCreatingEntity entity)
{
    // The form is built before the request is made, so a file that cannot be read fails the task
    // and nothing is sent.
    MultipartForm form = entity.toFormData();
    auto request = m_client.createNewTicket(std::move(form));
    auto answer = co_await request;
    co_return ticketData(std::move(answer), "ticket creation");
}

QCoro::Task<Ticket> TicketRepositoryImp::updateTicket(TicketUpdatingEntity entity)
{
    MultipartForm form = entity.toFormData();
    auto request = m_client.updateTicket(std::move(form));
    auto answer = co_await request;
    co_return ticketData(std::move(answer), "ticket processing");
}

QCoro::Task<BaseListResponse<Preset>> TicketRepositoryImp::getPresets()
{
    // The whole envelope is passed on, which leaves the meaning of missing data to the caller;
    // TicketPresetsBloc takes it as an empty list.
    auto request = m_client.getPresets();
    auto answer = co_await request;
    co_return answer;
}

QCoro::Task<QList<TypeModel>> TicketRepositoryImp::getTicketTypes()
{
    // Not a coroutine itself: the client's task goes straight into listDataOf, and the task that
    // returns is handed to the caller. The other plain lists work the same way.
    return listDataOf(m_client.getTicketTypes(), MissingListData::IsEmpty, "ticket type");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketUsers()
{
    return listDataOf(m_client.getTicketUsers(), MissingListData::Fails, "ticket user");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketServiceCategories()
{
    return listDataOf(m_client.getTicketServiceCategories(), MissingListData::IsEmpty,
                      "service category");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getStores()
{
    return listDataOf(m_client.getStores(), MissingListData::Fails, "store");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketProcessUnits()
{
    return listDataOf(m_client.getTicketProcessUnits(), MissingListData::IsEmpty, "process unit");
}

QCoro::Task<QList<Priority>> TicketRepositoryImp::getTicketPriorities()
{
    return listDataOf(m_client.getTicketPriorities(), MissingListData::Fails, "priority");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketContactChannels()
{
    return listDataOf(m_client.getTicketContactChannels(), MissingListData::Fails,
                      "contact channel");
}

QCoro::Task<QList<Status>> TicketRepositoryImp::getTicketStatuses()
{
    return listDataOf(m_client.getTicketStatuses(), MissingListData::Fails, "status");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketProcessUnitOwners(int idProcessUnit)
{
    // An empty list is a valid result here, so a unit without owners and an answer without data
    // look alike to the caller.
    return listDataOf(m_client.getTicketProcessUnitOwners(
                          QueryParams{{QStringLiteral("id_process_unit"), idProcessUnit}}),
                      MissingListData::IsEmpty, "process unit owner");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketServiceReasons(int idRelated)
{
    // Unlike the owners and the related categories, missing data is an error here, so callers need
    // to handle a failed task.
    return listDataOf(
        m_client.getTicketServiceReasons(QueryParams{{QStringLiteral("id_related"), idRelated}}),
        MissingListData::Fails, "service reason");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketRelated(int idServiceCategory)
{
    return listDataOf(m_client.getTicketRelated(
                          QueryParams{{QStringLiteral("id_service_category"), idServiceCategory}}),
                      MissingListData::IsEmpty, "related category");
}

} // namespace zara::tickets
