// The customer list of 10,000 customers loaded page by page (50 a page, as the ticket and task
// benchmarks) from an in-process repository, with the state machine persisting into a protected box
// file as the program does: the first rows painted after the first page, all pages loaded, the p99
// frame while pages arrive and while scrolling the whole list, and the memory of the list, each
// beside its goal.
#include "customers/customer_bloc.h"
#include "customers/customer_repository.h"
#include "customers/screens/customer_list.h"
#include "data/local/persisted_state_storage.h"
#include "list_bench.h"
#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace {

using namespace zara;
using namespace zara::customers;

constexpr int kCustomers = 10000;
constexpr int kPageSize = 50;

Customer madeUpCustomer(int i)
{
    Customer c;
    c.id = i + 1;
    c.name = QStringLiteral("Nguyễn Văn Khách %1").arg(i);
    c.phone = {QStringLiteral("09%1").arg(10000000 + i * 37)};
    c.email = QStringLiteral("khach%1@example.com").arg(i);
    c.displayAddress = QStringLiteral("%1 Lê Lợi, Phường Bến Thành, Quận 1, TP Hồ Chí Minh").arg(i);
    if (i % 2 == 0)
        c.historySummary = {QStringLiteral("Mua hàng ngày 01/12/2026"),
                            QStringLiteral("Gọi điện ngày 02/12/2026")};
    if (i % 3 == 0)
        c.noteSummary = {NoteSummary{0, QStringLiteral("#FFF4E5"), QStringLiteral("#333333"),
                                     QStringLiteral("Khách hẹn gọi lại buổi chiều")}};
    c.source = QStringLiteral("Website");
    c.storeName = QStringLiteral("Cửa hàng %1").arg(i % 12);
    c.customerCode = QStringLiteral("KH%1").arg(100000 + i);
    return c;
}

// Pages of made-up customers, answered at once.
class BenchCustomerRepository final : public CustomerRepository
{
public:
    QCoro::Task<MetaListResponse<Customer>> getCustomerList(int page, QueryParams) override
    {
        MetaListResponse<Customer> response;
        QList<Customer> customers;
        for (int i = (page - 1) * kPageSize; i < page * kPageSize && i < kCustomers; ++i)
            customers << madeUpCustomer(i);
        response.data = customers;
        Meta meta;
        meta.totalPage = (kCustomers + kPageSize - 1) / kPageSize;
        response.meta = meta;
        co_return response;
    }
    QCoro::Task<Customer> getCustomerDetail(int) override { throw std::runtime_error("unused"); }
    QCoro::Task<Customer> getCustomerDetailByPhone(QString) override
    {
        throw std::runtime_error("unused");
    }
    QCoro::Task<Customer> createNewCustomer(CustomerCreatingEntity) override
    {
        throw std::runtime_error("unused");
    }
    QCoro::Task<QList<TypeModel>> getCustomerTypes() override { co_return {}; }
    QCoro::Task<QList<IdName>> getCustomerSources() override { co_return {}; }
    QCoro::Task<QList<IdName>> getCustomerCreators() override { co_return {}; }
    QCoro::Task<QList<IdName>> getCustomerCareers() override { co_return {}; }
    QCoro::Task<QList<IdName>> getCustomerCards() override { co_return {}; }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFonts::load();

    QTemporaryDir folder;
    SecretProtector protector(folder.filePath(QStringLiteral("key")));
    auto storage = std::make_shared<PersistedStateStorage>(
        Box::open(folder.path(), QString::fromLatin1(PersistedStateStorage::boxName)), protector);
    auto bloc =
        std::make_shared<CustomerBloc>(std::make_shared<BenchCustomerRepository>(), storage);
    CustomerScreensDeps deps;
    deps.customers = bloc;
    deps.permissions = [] {
        PermissionsChecker all;
        all.viewCustomer = true;
        all.createCustomer = true;
        return all;
    };
    std::unique_ptr<CustomerList> list;
    return bench::runPagedList("customer list", kCustomers, [&] {
        list = std::make_unique<CustomerList>(deps, CustomerList::Options{});
        list->resize(430, 932);
        // The list builds its rows when first shown.
        list->show();
        bench::settleEvents();
        CustomerList *shown = list.get();
        bench::PagedList paged;
        paged.rows = [shown] { return shown->rowCount(); };
        paged.loading = [bloc] { return std::holds_alternative<CustomerLoading>(bloc->state()); };
        paged.loadMore = [bloc] { bloc->add(GetCustomersEvent{}); };
        paged.area = shown->listArea();
        return paged;
    });
}
