/*
 * Builds the form's fixed stores in memory and composes the caption line of a store.
 */
#include "orders/clinic/sample_stores.h"

namespace zara::orders {

// Each call builds a new list, so changing one result does not affect the next.
QList<SampleStore> sampleStores()
{
    return {
        {1, QStringLiteral("HCM001"), QStringLiteral("Cửa hàng Trung Tâm"), 30, 8, 21, true,
         QStringLiteral("2024-06-01T09:00:00Z"), QStringLiteral("2025-03-10T12:00:00Z")},
        {2, QStringLiteral("HN002"), QStringLiteral("Chi nhánh A"), 45, 9, 22, true,
         QStringLiteral("2024-07-12T09:00:00Z"), QStringLiteral("2025-02-15T14:30:00Z")},
        {3, QStringLiteral("DN003"), QStringLiteral("Chi nhánh B"), 60, 7, 20, false,
         QStringLiteral("2023-12-01T10:00:00Z"), QStringLiteral("2025-01-20T08:45:00Z")},
    };
}

QString sampleStoreLine(const SampleStore &store)
{
    // Only the number is replaced, the "h" stays: opening at 8 with no closing hour gives "8h -
    // --h".
    const auto hour = [](const std::optional<int> &value) {
        return value ? QString::number(*value) : QStringLiteral("--");
    };
    return QStringLiteral("Mã: ") + store.storeCode + QStringLiteral(" • Giờ mở: ") +
           hour(store.openTimeHour) + QStringLiteral("h - ") + hour(store.closeTimeHour) +
           QStringLiteral("h");
}

} // namespace zara::orders
