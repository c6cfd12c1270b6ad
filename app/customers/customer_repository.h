#pragma once

#include "customers/customer_creating_entity.h"
#include "data/envelopes/meta_list_response.h"
#include "data/models/customer.h"
#include "data/models/id_name.h"
#include "data/models/type_model.h"
#include "platform/http/query_params.h"

#include <qcoro/qcorotask.h>

namespace zara::customers {

// Where customers and the customer form's option lists come from. Failures reach the caller
// unchanged; the option lists and the creation fail when the answer carries no data.
class CustomerRepository
{
public:
    virtual ~CustomerRepository() = default;

    // One page of customers; an entry of queries named "page" replaces the page.
    virtual QCoro::Task<MetaListResponse<Customer>> getCustomerList(int page,
                                                                    QueryParams queries) = 0;
    virtual QCoro::Task<Customer> getCustomerDetail(int id) = 0;
    virtual QCoro::Task<Customer> getCustomerDetailByPhone(QString phone) = 0;
    // The created customer; the answer's success flag does not decide.
    virtual QCoro::Task<Customer> createNewCustomer(CustomerCreatingEntity entity) = 0;
    virtual QCoro::Task<QList<TypeModel>> getCustomerTypes() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerSources() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerCreators() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerCareers() = 0;
    virtual QCoro::Task<QList<IdName>> getCustomerCards() = 0;
};

} // namespace zara::customers
