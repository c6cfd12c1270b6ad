#pragma once

#include "campaigns/call_list/customer_list_repository.h"
#include "campaigns/call_list/customer_list_state.h"
#include "data/envelopes/list_ids.h"
#include "platform/bloc.h"

#include <QSet>
#include <memory>

namespace zara::campaigns {

// The phone-stock list of the campaign call list, one instance for every campaign. A first-page
// load (the fetch of page 0, the store, agent and status filters, the search) passes through
// loading with an empty list; the next page goes out with the filter or search that produced
// the list, and rows whose set_color is on always come first. The fetch, the search and the
// status filter keep the answer's display flags, which every later list shows.
//
// A newer first-page load supersedes an older one still running (its answer is dropped), a
// next page for another campaign than the last one fetched or filtered is ignored, and an
// appended page skips the rows the list holds already; it is added to the rows in place.
// Nothing is persisted.
class CustomerListBloc final : public Bloc<CustomerListEvent, CustomerListState>
{
public:
    explicit CustomerListBloc(std::shared_ptr<CustomerListRepository> repository,
                              QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("CustomerListBloc"); }

private:
    enum class FirstPage { Fetch, Store, Agent, Search, Status };

    QCoro::Task<> fetch(FetchCustomerList event);
    QCoro::Task<> firstPage(qint64 idCampaign, CustomerListQuery query, FirstPage kind);
    QCoro::Task<> loadMore(qint64 idCampaign);
    void toggleZns(qint64 idCampaignPhonestock);
    void reset();

    std::shared_ptr<CustomerListRepository> m_repository;
    std::optional<DisplayButton> m_keptDisplay;
    // The filter or search of the list shown, with its campaign.
    std::optional<qint64> m_filterCampaign;
    CustomerListQuery m_filter;
    std::optional<qint64> m_lastCampaign;
    int m_generation = 0;
    // The phone-stock ids of the rows listed, kept between pages so that a page costs what it
    // adds.
    ListIds<qint64> m_ids;
};

} // namespace zara::campaigns
