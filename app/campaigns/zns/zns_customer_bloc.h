#pragma once

#include "campaigns/zns/zns_customer_state.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::campaigns {

class CustomerListRepository;

// The customers to whom a ZNS connection was sent, page by page from page 0 until a page without
// meta.next is empty. A reload passes through loading with an empty list and supersedes the
// reloads and pages still running; a next page appends its rows (skipping those already held).
// A search filters the rows loaded since the last reload by their lower-cased name (the query
// lower-cased and trimmed), drops a page still coming and stops paging until the next reload.
// Nothing is persisted.
class ZnsCustomerBloc final : public Bloc<ZnsCustomerEvent, ZnsCustomerState>
{
public:
    explicit ZnsCustomerBloc(std::shared_ptr<CustomerListRepository> repository,
                             QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ZnsCustomerBloc"); }

private:
    QCoro::Task<> reload(bool clearCache);
    QCoro::Task<> loadMore(bool clearCache);
    void search(const QString &query);

    std::shared_ptr<CustomerListRepository> m_repository;
    std::optional<QList<CustomerDataList>> m_searchCache;
    // Bumped by a reload and a reset: older reloads and pages are dropped.
    int m_generation = 0;
    // Bumped by a search too: a page still coming would add to the search's rows.
    int m_pageGeneration = 0;
};

} // namespace zara::campaigns
