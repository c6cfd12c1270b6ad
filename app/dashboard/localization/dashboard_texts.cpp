#include "dashboard/localization/dashboard_texts.h"

#include "platform/localization/localization_scope.h"

namespace zara::dashboard {

namespace {

struct DashboardTextPair
{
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
};

class DashboardLocalizationsDelegate final
    : public VietnameseEnglishDelegate<DashboardTextTable, DashboardTextTableVi,
                                       DashboardTextTableEn>
{
};

} // namespace

DashboardTextTable::~DashboardTextTable() = default;

QString DashboardTextTable::text(DashboardText entry) const
{
    const DashboardTextPair &pair = kDashboardTexts[int(entry)];
    return pick(pair.vi, pair.en);
}

QString DashboardTextTable::pick(const char *vi, const char *en) const
{
    return QString::fromUtf8(isVietnamese() ? vi : en);
}

std::shared_ptr<DashboardTextTable> DashboardTexts::of(const QObject *context)
{
    if (auto table = LocalizationScope::of<DashboardTextTable>(context))
        return table;
    static const auto fallback = std::make_shared<DashboardTextTableEn>();
    return fallback;
}

std::shared_ptr<LocalizationsDelegate> DashboardTexts::delegate()
{
    static const auto delegate = std::make_shared<DashboardLocalizationsDelegate>();
    return delegate;
}

} // namespace zara::dashboard
