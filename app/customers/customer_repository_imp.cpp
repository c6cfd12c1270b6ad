#include "customers/customer_repository_imp.h"

#include <QLoggingCategory>
#include <stdexcept>

namespace zara::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerRepository, "zara.customers")

template <typename T> QList<T> customerOptionData(BaseListResponse<T> answer, const char *what)
{
    if (!answer.data)
        throw std::runtime_error(std::string("The ") + what + " answer carries no data");
    return std::move(*answer.data);
}

} // namespace

CustomerRepositoryImp::CustomerRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Customer>> CustomerRepositoryImp::getCustomerList(int page,
                                                                               QueryParams queries)
{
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
    auto request =
        m_client.getCustomerDetail(QueryParams{{QStringLiteral("phone"), phone.toStdString()}});
    auto customer = co_await request;
    co_return customer;
}

QCoro::Task<Customer> CustomerRepositoryImp::createNewCustomer(CustomerCreatingEntity entity)
{
    // The server's object keeps no key order; the entity's order is what the form filled.
    auto request = m_client.createNewCustomer(nlohmann::json(entity.toJson()));
    auto answer = co_await request;
    if (!answer.data)
        throw std::runtime_error("The customer creation answer carries no data");
    if (answer.success == false)
        qCWarning(lcCustomerRepository) << "The customer creation answered success false; the "
                                           "customer it sent is kept";
    Customer created = std::move(*answer.data);
    co_return created;
}

QCoro::Task<QList<TypeModel>> CustomerRepositoryImp::getCustomerTypes()
{
    auto request = m_client.getCustomerTypes();
    auto answer = co_await request;
    co_return customerOptionData(std::move(answer), "customer type");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerSources()
{
    auto request = m_client.getCustomerSources();
    auto answer = co_await request;
    co_return customerOptionData(std::move(answer), "customer source");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCreators()
{
    auto request = m_client.getCustomerCreators();
    auto answer = co_await request;
    co_return customerOptionData(std::move(answer), "customer creator");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCareers()
{
    auto request = m_client.getCustomerCareers();
    auto answer = co_await request;
    co_return customerOptionData(std::move(answer), "customer career");
}

QCoro::Task<QList<IdName>> CustomerRepositoryImp::getCustomerCards()
{
    auto request = m_client.getCustomerCards();
    auto answer = co_await request;
    co_return customerOptionData(std::move(answer), "customer card");
}

} // namespace zara::customers
