#pragma once

#include "customers/customer_event.h"
#include "customers/customer_state.h"
#include "data/envelopes/list_ids.h"
#include "data/envelopes/meta_list_response.h"
#include "platform/http/query_params.h"
#include "platform/hydrated_bloc.h"

#include <QSet>
#include <memory>

namespace zara::customers {

class CustomerRepository;

// The one state machine behind every list of CRM customers: the plain list page by page, a
// keyword search with its own paging, the lookup by phone and the customer just created. It
// persists the plain list under "CustomerBloc" as {"customers", "page", "hasReachedMax"}, with
// the last page that settled (never one still being requested). A short list is written at each
// change; a long one (it grows page by page) at most once every `longListWriteIntervalMs`, the
// latest then, so that paging through thousands of customers does not write them all again for
// every page, its text made off the UI thread. A pending write is made at destruction, and any
// short state (a reset) replaces it. A page is appended to the list in place.
//
// Handlers overlap; a generation number per list, bumped by a first-page load, a refresh, a
// search or a reset, drops the answers of requests that a later one superseded, so that the
// latest keyword wins and nothing arrives after a reset. Appended pages skip customers whose id
// the list already holds.
class CustomerBloc final : public HydratedBloc<CustomerEvent, CustomerState>
{
public:
    // Lists longer than this are written at most once per interval.
    static constexpr int longListCustomers = 500;
    static constexpr int longListWriteIntervalMs = 1000;

    CustomerBloc(std::shared_ptr<CustomerRepository> repository,
                 std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);
    ~CustomerBloc() override;

    QString typeName() const override { return QStringLiteral("CustomerBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const CustomerState &state) const override;
    std::optional<CustomerState> fromJson(const nlohmann::json &json) const override;
    // The stored form written straight to text.
    std::optional<std::string> toJsonText(const CustomerState &state) const override;
    // The same text, made on a worker from the list's shared copy.
    std::function<std::string()> longStateText(const CustomerState &state) const override;
    bool writesOnChange(const CustomerState &state) const override;
    qsizetype storedLength(const CustomerState &state) const override;

private:
    // One page of the customer list, or the failure that ended its request.
    struct PageAnswer
    {
        std::optional<MetaListResponse<Customer>> page;
        QString failure;
    };

    // The current fields, without the created customer (only its own state carries it).
    CustomerFields current() const;
    // The current fields moved out of the state, to be emitted again before the next wait.
    CustomerFields takeFields();
    void reset();
    QCoro::Task<PageAnswer> fetchPage(int page, QueryParams query);
    QCoro::Task<> getCustomers();
    QCoro::Task<> refreshCustomers();
    QCoro::Task<> searchCustomers(SearchCustomersEvent event);
    QCoro::Task<> addNewCustomer(AddNewCustomer event);
    QCoro::Task<> searchCustomerByPhone(SearchCustomerByPhone event);

    // The page the stored list stands at: not one still being asked for.
    int settledPage(const CustomerFields &fields) const;

    std::shared_ptr<CustomerRepository> m_repository;
    quint64 m_listGeneration = 0;
    quint64 m_searchGeneration = 0;
    quint64 m_resets = 0;
    // The plain page being requested by the current generation, if any.
    std::optional<int> m_pageInFlight;
    ListIds<int> m_plainIds;
};

} // namespace zara::customers
