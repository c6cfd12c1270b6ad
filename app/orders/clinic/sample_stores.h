#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace zara::orders {

// A store the clinic order form offers: the spa store's particulars, held here because the form
// shows a fixed sample of three.
struct SampleStore
{
    int idStore = 0;
    QString storeCode;
    QString name;
    std::optional<int> bookingDuration;
    std::optional<int> openTimeHour;
    std::optional<int> closeTimeHour;
    bool isActive = false;
    QString createdAt;
    QString updatedAt;

    friend bool operator==(const SampleStore &, const SampleStore &) = default;
};

// The three stores of the form, in their order.
QList<SampleStore> sampleStores();

// "Mã: HCM001 • Giờ mở: 8h - 21h" ("--" for a missing hour), in Vietnamese in both languages.
QString sampleStoreLine(const SampleStore &store);

} // namespace zara::orders
