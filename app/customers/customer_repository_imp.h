/*
 * Declares the repository that serves the customer feature over REST. Calls go through the one
 * client it owns, and callers see only the CustomerRepository interface.
 */
#pragma once

#include "customers/customer_client.h"
#include "customers/customer_repository.h"

namespace zara::customers {

// The customer repository over CustomerClient; it keeps no state of its own.
class CustomerRepositoryImp final : public CustomerRepository
{
public:
    CustomerRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Customer>> getCustomerList(int page, QueryParams queries) override;
    QCoro::Task<Customer> getCustomerDetail(int id) override;
    QCoro::Task<Customer> getCustomerDetailByPhone(QString phone) override;
    // Throws std::runtime_error when the answer has no customer; a success flag of false is only
    // logged.
    QCoro::Task<Customer> createNewCustomer(CustomerCreatingEntity entity) override;
    QCoro::Task<QList<TypeModel>> getCustomerTypes() override;
    QCoro::Task<QList<IdName>> getCustomerSources() override;
    QCoro::Task<QList<IdName>> getCustomerCreators() override;
    QCoro::Task<QList<IdName>> getCustomerCareers() override;
    QCoro::Task<QList<IdName>> getCustomerCards() override;

private:
    // Held by value, so it lives exactly as long as the repository.
    CustomerClient m_client;
};

} // namespace zara::customers
