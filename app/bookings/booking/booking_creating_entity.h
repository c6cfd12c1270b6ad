#pragma once

#include "data/models/customer.h"
#include "platform/http/multipart_form.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zara::bookings {

// A new reservation as the form fills it in, sent as a multipart form. Texts are none until
// their field was typed in; none goes out as an empty value, every key always present.
struct BookingCreatingEntity
{
    customers::Customer customer; // its id, name and first phone are sent
    QString restaurantId;
    int hallId = -1;
    QList<int> tableIds; // in the order they were chosen
    QDateTime bookingDate;
    int idBookingStatus = -1;
    std::optional<QString> guestNumber;
    std::optional<QString> waitingTime; // hours, as typed
    std::optional<QString> refCode;     // the staff member in charge
    std::optional<QString> promotions;
    std::optional<QString> note;
    bool isEvent = false;
    std::optional<QString> evPersonInCharge;
    std::optional<QString> evReferralCode;
    std::optional<QString> evPaymentMethods;
    std::optional<QString> evEstimatedAmount;
    std::optional<QString> evDrinks;
    std::optional<QString> evDescription;
    std::optional<QString> evIt;
    std::optional<QString> evArrangement;
    std::optional<QString> evCashier;
    std::optional<QString> evLocation;
    std::optional<QString> evSetup;
    std::optional<QString> evCustomerGuarantee;
    std::optional<QString> evBackupCustomer;
    std::optional<QDateTime> evDateFrom;
    std::optional<QDateTime> evDateTo;
    std::optional<QString> evBillingInfo;
    std::optional<QString> evMenu;
    bool sendSms = false;

    // The 32 fields in the server's order, then one "table_id[]" per chosen table. The event
    // fields go out also when isEvent is off.
    MultipartForm toFormData() const;
};

// A date-time as the booking form sends it: seconds since the epoch with a fraction part
// ("1718616600.0").
QString epochSecondsText(const QDateTime &dateTime);

} // namespace zara::bookings
