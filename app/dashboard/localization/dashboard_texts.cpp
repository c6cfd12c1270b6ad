/*
 * Holds the dashboard's wording in both languages and hands out the edition that applies at a
 * place in the screen tree. A caller gets a table from DashboardTexts::of and asks it for an
 * entry; the table uses the entry's number as an index into one shared array and picks the
 * language by its own isVietnamese. The editions therefore carry no text themselves, and a new
 * entry needs one enumerator and one pair at the same position.
 */
#include "dashboard/localization/dashboard_texts.h"

#include "platform/localization/localization_scope.h"

#include <iterator>

namespace zara::dashboard {

namespace {

struct DashboardTextPair
{
    // Both strings are UTF-8 literals and are decoded only when an entry is read.
    const char *vi;
    const char *en;
};

// In the order of DashboardText.
constexpr DashboardTextPair kDashboardTexts[] = {
    {"vi", "en"},
    {"Tên", "Name"},
    {"Trạng thái", "Status"},
    {"Ghi chú", "Notes"},
    {"Thêm", "Add"},
    {"Giá trị", "Value"},
    {"Yêu cầu", "Request"},
    {"Bắt đầu", "Start date"},
    {"Kết thúc", "End date"},
    {"Tháng", "Month"},
    {"Tổng số khách hàng", "Total customers"},
    {"Khách hàng của tôi", "My customers"},
    {"Chi tiết chương trình", "Program details"},
    {"Hiện tại chưa có chiến dịch mới.", "There are no new campaigns at the moment."},
    {"Mã CT:", "Code: "},
    {"Loại CT:", "Type: "},
    {"Số: ", "ID: "},
    {"Duyệt chương trình", "Approve program"},
    {"Gọi vào", "Call in"},
    {"Gọi ra", "Call out"},
    {"Phút", "Minute"},
    {"Chat của bạn", "Your chat"},
    {"Đã nhận", "Received"},
    {"Đã gửi", "Reply"},
    {"Thời lượng phản hồi: ", "Response time: "},
    {"Không thể lấy cấu hình Trang chủ", "Unable to retrieve homepage configuration"},
    {"Chúng tôi sẽ ra mắt chức năng này trong thời gian sắp tới",
     "We will launch this function in the near future"},
    {"Sắp ra mắt", "Coming soon"},
    {"Tạo chiến dịch", "Campaign creating"},
    {"Tạo yêu cầu", "Ticket creating"},
    {"Tạo đơn hàng", "Order creating"},
    {"Danh sách Đơn hàng", "Order List"},
    {"Đặt lịch Spa", "Booking Spa"},
    {"Chương trình tặng quà", "Gift campaign"},
    {"Tạo công việc", "Task creating"},
    {"Tạo khách hàng", "Customer creating"},
    {"Tạo đặt trước", "Reservation creating"},
    {"Điểm danh", "Check in"},
    {"Xin chào", "Welcome"},
    {"Mới", "New"},
    {"Lịch công việc", "Task schedule"},
    {"Thống kê công việc hôm nay", "Statistic of today's task"},
    {"Công việc", "Task"},
    {"Khách hàng", "Customer"},
    {"Chương trình", "Program"},
    {"Hợp đồng", "Contract"},
    {"Đơn hàng", "Order"},
    {"Sản phẩm", "Product"},
    {"Đặt trước", "Reservation"},
    {"Trang chủ", "Dashboard"},
    {"Thống kê KPI cá nhân %1", "%1 personal KPI statistics"},
};

// Stops the build when a pair is missing or left over: personalKpiOf has the value 50, so 51 pairs
// are required. It can't notice two swapped pairs, and it must name the new last enumerator when
// one is added after personalKpiOf.
static_assert(std::size(kDashboardTexts) == std::size_t(DashboardText::personalKpiOf) + 1,
              "one pair per DashboardText entry");

// Binds the table type to its two editions; the behaviour comes from the base template.
class DashboardLocalizationsDelegate final
    : public VietnameseEnglishDelegate<DashboardTextTable, DashboardTextTableVi,
                                       DashboardTextTableEn>
{
};

} // namespace

DashboardTextTable::~DashboardTextTable() = default;

QString DashboardTextTable::text(DashboardText entry) const
{
    // There is no range check, so the entry must be a declared enumerator. A placeholder such as
    // the %1 in personalKpiOf is returned as it stands, for the caller to fill.
    const DashboardTextPair &pair = kDashboardTexts[int(entry)];
    return QString::fromUtf8(isVietnamese() ? pair.vi : pair.en);
}

std::shared_ptr<DashboardTextTable> DashboardTexts::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<DashboardTextTable>(context))
        return table;
    // Created on the first lookup that finds no installed edition and then shared by later ones,
    // so callers get a usable table even outside a localization scope.
    static const auto fallback = std::make_shared<DashboardTextTableEn>();
    return fallback;
}

std::shared_ptr<LocalizationsDelegate> DashboardTexts::delegate()
{
    // One shared delegate serves every call, since it is a function-local static.
    static const auto delegate = std::make_shared<DashboardLocalizationsDelegate>();
    return delegate;
}

} // namespace zara::dashboard
