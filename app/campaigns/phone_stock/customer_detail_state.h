#pragma once

#include "campaigns/phone_stock/customer_detail_model.h"

#include <variant>

namespace zara::campaigns {

// The states of the two look-up machines. Each carries a detail: the empty one at first and
// after a failure, the one shown before while loading, the answer when loaded.
template <int Kind, int Machine> struct CustomerDetailCase
{
    CustomerDetailModel customerDetail;
    friend bool operator==(const CustomerDetailCase &, const CustomerDetailCase &) = default;
};
template <int Machine> struct CustomerDetailFailure
{
    CustomerDetailModel customerDetail;
    QString errorMessage;
    friend bool operator==(const CustomerDetailFailure &, const CustomerDetailFailure &) = default;
};

using CustomerDetailInitial = CustomerDetailCase<0, 0>;
using CustomerDetailLoading = CustomerDetailCase<1, 0>;
using CustomerDetailLoaded = CustomerDetailCase<2, 0>;
using CustomerDetailError = CustomerDetailFailure<0>;
using CustomerDetailState = std::variant<CustomerDetailInitial, CustomerDetailLoading,
                                         CustomerDetailLoaded, CustomerDetailError>;

using CustomerDetailNotHydraInitial = CustomerDetailCase<0, 1>;
using CustomerDetailNotHydraLoading = CustomerDetailCase<1, 1>;
using CustomerDetailNotHydraLoaded = CustomerDetailCase<2, 1>;
using CustomerDetailNotHydraError = CustomerDetailFailure<1>;
using CustomerDetailNotHydraState =
    std::variant<CustomerDetailNotHydraInitial, CustomerDetailNotHydraLoading,
                 CustomerDetailNotHydraLoaded, CustomerDetailNotHydraError>;

template <typename State> const CustomerDetailModel &customerDetailOf(const State &state)
{
    return std::visit([](const auto &s) -> const CustomerDetailModel & { return s.customerDetail; },
                      state);
}

// Look a phone stock up by its contact's phone.
struct FetchCustomerDetail
{
    QString phone;
};
// Look a phone stock up by its id.
struct FetchCustomerDetailById
{
    qint64 idCampaignPhonestock = 0;
};
// Back to the empty start state (logout).
struct ResetCustomerDetail
{
};
using CustomerDetailEvent =
    std::variant<FetchCustomerDetail, FetchCustomerDetailById, ResetCustomerDetail>;

// The in-memory look-up by phone that forms of other features use.
struct FetchCustomerDetailNotHydra
{
    QString phone;
};
using CustomerDetailNotHydraEvent = std::variant<FetchCustomerDetailNotHydra>;

} // namespace zara::campaigns
