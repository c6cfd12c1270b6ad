/*
 * Translates the repository's calls into CustomerClient requests and unwraps the answers for the
 * state machines and pages. The customer list keeps its whole envelope, since callers need the
 * paging data, while a creation and the option lists are reduced to their data. Missing data there
 * becomes an exception, which the caller meets when it awaits the task.
 */
#include "customers/customer_repository_imp.h"

#include "data/envelopes/list_data_of.h"

#include <QLoggingCategory>
#include <stdexcept>

namespace zara::customers {

namespace {

// Logging rules can switch the warning below on or off under this category name.
Q_LOGGING_CATEGORY(lcCustomerRepository, "zara.customers")

} // namespace

CustomerRepositoryImp::CustomerRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Customer>> CustomerRepositoryImp::getCustomerList(int page,
                                                                               QueryParams queries)
{
    // The page goes in before the caller's queries, which the interface allows to override it:
    // page 2 with a queries entry "page" of 5 is meant to ask for 5.
    QueryParams query{{QStringLiteral("page"), page}};
    query.merge(queries);
    auto request = m_client.getCustomerList(std::move(query));
    auto answer = co_await request;
    co_return answer;
}

QCoro::Task<Customer> CustomerRepositoryImp::getCustomerDetail(int id)
{
    auto request = m_client.getCustomerDetail(QueryParams{{QStringLiteral("id"), id}});
    auto customer = co_await request;
    co_return customer;
}

QCoro::Task<Customer> CustomerRepositoryImp::getCustomerDetailByPhone(QString phone)
{
    // Same endpoint as the lookup by id, with the phone as its only parameter. The text is sent as
    // given, with no reformatting here.
    auto request =
        m_client.getCustomerDetail(QueryParams{{QStringLiteral("phone"), phone.toStdString()}});
    auto customer = co_await request;
    co_return customer;
}

QCoro::Task<Customer> CustomerRepositoryImp::createNewCustomer(CustomerCreatingEntity entity)
{
    auto request = m_client.createNewCustomer(entity.toJson());
    auto answer = co_await request;
    // Checked before the data is dereferenced below; without a customer there is nothing to
    // return, whatever the success flag says.
    if (!answer.data)
        throw std::runtime_error("The customer creation answer carries no data");
    // Only logged: throwing here would report a failure although the answer holds a customer.
    if (answer.success == false)
        qCWarning(lcCustomerRepository) << "The customer creation answered success false; the "
                                           "customer it sent is kept";
    Customer created = std::move(*answer.data);
    co_return created;
}

QCoro::Task<QList<TypeModel>> CustomerRepositoryImp::getCustomerTypes()
{
    // The client's task is passed on unawaited and listDataOf does the unwrapping. Fails makes an
    // answer without data an error, so it cannot pass for an empty list; the other option lists do
    // the same.
    return listDataOf(m_client.getCustomerTypes(), MissingListData::Fails, "customer type");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerSources()
{
    return listDataOf(m_client.getCustomerSources(), MissingListData::Fails, "customer source");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCreators()
{
    return listDataOf(m_client.getCustomerCreators(), MissingListData::Fails, "customer creator");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCareers()
{
    return listDataOf(m_client.getCustomerCareers(), MissingListData::Fails, "customer career");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCards()
{
    return listDataOf(m_client.getCustomerCards(), MissingListData::Fails, "customer card");
}

} // namespace zara::customers
