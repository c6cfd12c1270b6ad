#pragma once

#include "customers/customer_repository.h"
#include "data/models/customer.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::customers {

// What the customer page reads again, and nothing more: one customer by id. Failures reach the
// caller unchanged.
class CustomerReading
{
public:
    virtual ~CustomerReading() = default;

    virtual QCoro::Task<Customer> customer(int id) = 0;
};

// The page's reading over the feature's repository, as the shell hands it in.
class RepositoryCustomerReading final : public CustomerReading
{
public:
    explicit RepositoryCustomerReading(std::shared_ptr<CustomerRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<Customer> customer(int id) override { return m_repository->getCustomerDetail(id); }

    // None without a repository.
    static std::shared_ptr<CustomerReading> over(std::shared_ptr<CustomerRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryCustomerReading>(std::move(repository));
    }

private:
    std::shared_ptr<CustomerRepository> m_repository;
};

} // namespace zara::customers
