// A campaign's call list of 10,000 phone stocks loaded page by page (100 a page) from an
// in-process repository: the first rows painted after the first page, all pages loaded, the p99
// frame while pages arrive and while scrolling the whole list, and the memory of the list, each
// beside its goal.
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/customer_list_repository.h"
#include "campaigns/screens/call_list/customer_list_screen.h"
#include "list_bench.h"
#include "ui/lists/lazy_list_view.h"

#include <QApplication>
#include <memory>

namespace {

using namespace zara;
using namespace zara::campaigns;

constexpr int kStocks = 10000;
constexpr int kPageSize = 100;

CustomerDataList madeUpStock(int i)
{
    CustomerDataList row;
    row.id_campaign_phonestock = i + 1;
    row.contact_name = QStringLiteral("Khách hàng số %1").arg(i);
    row.encrypted_phone = QStringLiteral("x9f%1").arg(1000 + i);
    row.history = i % 3 == 0 ? QStringLiteral("Hẹn gọi lại") : QStringLiteral("Chưa liên hệ");
    row.set_color = i % 17 == 0;
    row.nearest_store = QStringLiteral("Cửa hàng %1").arg(i % 40);
    ContactInfo contact;
    contact.phone = QStringLiteral("090%1").arg(1000000 + i);
    row.contact_info = contact;
    return row;
}

// Pages of made-up phone stocks, answered at once; the last page has no `next`.
class BenchCallListRepository final : public CustomerListRepository
{
public:
    QCoro::Task<CustomerNewModal> getCustomerNewList(qint64, qint64 page,
                                                     CustomerListQuery) override
    {
        CustomerNewModal answer;
        QList<CustomerDataList> rows;
        for (int i = int(page) * kPageSize; i < (page + 1) * kPageSize && i < kStocks; ++i)
            rows << madeUpStock(i);
        answer.data = rows;
        CustomerListMeta meta;
        if ((page + 1) * kPageSize < kStocks)
            meta.next = QStringLiteral("next");
        answer.meta = meta;
        answer.display_button.button_search = true;
        co_return answer;
    }
    QCoro::Task<CustomerNewModal> getZnsCustomer(bool, qint64) override { co_return {}; }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    CampaignScreensDeps deps;
    deps.customerList =
        std::make_shared<CustomerListBloc>(std::make_shared<BenchCallListRepository>());
    std::unique_ptr<CustomerListScreen> screen;
    return bench::runPagedList("campaign call list", kStocks, [&] {
        screen = std::make_unique<CustomerListScreen>(deps, CustomerListScreen::Params{21});
        screen->resize(430, 932);
        CustomerListScreen *shown = screen.get();
        const auto list = deps.customerList;
        bench::PagedList paged;
        paged.rows = [shown] { return int(shown->rows().size()); };
        paged.loading = [list] {
            return customerListFieldsOf(list->state()).isLoadingMore ||
                   !std::holds_alternative<CustomerListLoaded>(list->state());
        };
        paged.loadMore = [list] { list->add(FetchCustomerList{21, 1}); };
        paged.area = shown->list();
        return paged;
    });
}
