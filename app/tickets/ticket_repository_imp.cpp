#include "tickets/ticket_repository_imp.h"

#include <stdexcept>

namespace zara::tickets {

namespace {

// What an option list answer without data gives.
enum class WithoutData { Empty, Fails };

template <typename T>
QList<T> ticketListData(BaseListResponse<T> answer, WithoutData rule, const char *what)
{
    if (answer.data)
        return std::move(*answer.data);
    if (rule == WithoutData::Fails)
        throw std::runtime_error(std::string("The ") + what + " answer carries no data");
    return {};
}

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
    QueryParams query{{QStringLiteral("id_preset"), idPreset}, {QStringLiteral("page"), page}};
    query.merge(params);
    auto request = m_client.getTicketList(std::move(query));
    auto answer = co_await request;
    co_return answer;
}

QCoro::Task<Ticket> TicketRepositoryImp::getTicketInfo(int id)
{
    auto request = m_client.getTicketInfo(QueryParams{{QStringLiteral("id"), id}});
    auto ticket = co_await request;
    co_return ticket;
}

QCoro::Task<Ticket> TicketRepositoryImp::createNewTicket(TicketCreatingEntity entity)
{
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
    auto request = m_client.getPresets();
    auto answer = co_await request;
    co_return answer;
}

QCoro::Task<QList<TypeModel>> TicketRepositoryImp::getTicketTypes()
{
    auto request = m_client.getTicketTypes();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Empty, "ticket type");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketUsers()
{
    auto request = m_client.getTicketUsers();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Fails, "ticket user");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketServiceCategories()
{
    auto request = m_client.getTicketServiceCategories();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Empty, "service category");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getStores()
{
    auto request = m_client.getStores();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Fails, "store");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketProcessUnits()
{
    auto request = m_client.getTicketProcessUnits();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Empty, "process unit");
}

QCoro::Task<QList<Priority>> TicketRepositoryImp::getTicketPriorities()
{
    auto request = m_client.getTicketPriorities();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Fails, "priority");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketContactChannels()
{
    auto request = m_client.getTicketContactChannels();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Fails, "contact channel");
}

QCoro::Task<QList<Status>> TicketRepositoryImp::getTicketStatuses()
{
    auto request = m_client.getTicketStatuses();
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Fails, "status");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketProcessUnitOwners(int idProcessUnit)
{
    auto request = m_client.getTicketProcessUnitOwners(
        QueryParams{{QStringLiteral("id_process_unit"), idProcessUnit}});
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Empty, "process unit owner");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketServiceReasons(int idRelated)
{
    auto request =
        m_client.getTicketServiceReasons(QueryParams{{QStringLiteral("id_related"), idRelated}});
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Fails, "service reason");
}

QCoro::Task<QList<IdName>> TicketRepositoryImp::getTicketRelated(int idServiceCategory)
{
    auto request = m_client.getTicketRelated(
        QueryParams{{QStringLiteral("id_service_category"), idServiceCategory}});
    auto answer = co_await request;
    co_return ticketListData(std::move(answer), WithoutData::Empty, "related category");
}

} // namespace zara::tickets
