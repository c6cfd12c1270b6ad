/*
 * Flattens a reservation into the text fields of a multipart form. Small helpers settle how each
 * kind of value is written: a missing text or date becomes an empty value, a flag becomes "1" or
 * "0", and a date-time becomes decimal seconds since the epoch. toFormData applies them in a fixed
 * field order and adds the chosen tables last.
 */
#include "bookings/booking/booking_creating_entity.h"

namespace zara::bookings {

namespace {

QString bookingFormText(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

QString bookingFormFlag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString bookingFormDate(const std::optional<QDateTime> &value)
{
    return value ? epochSecondsText(*value) : QString();
}

} // namespace

QString epochSecondsText(const QDateTime &dateTime)
{
    // Integer division truncates toward zero and the remainder takes the sign of ms: 1050 gives 1
    // and 50, -1500 gives -1 and -500.
    const qint64 ms = dateTime.toMSecsSinceEpoch();
    const qint64 whole = ms / 1000;
    const qint64 rest = ms % 1000;
    // Whole seconds keep one decimal, so the text has a fraction part for every input. Leaving
    // here also guarantees the loop below a non-zero digit to stop at.
    if (rest == 0)
        return QString::number(whole) + QStringLiteral(".0");
    // The shortest decimal fraction of the milliseconds: 1.5, 1.25, 1.125.
    QString fraction = QString::number(qAbs(rest)).rightJustified(3, QLatin1Char('0'));
    // The padding to three digits has to come before this trimming: 50 ms becomes "050", then
    // "05", which reads 1.05 and not 1.5.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Between -999 and -1 ms the whole part is 0 and loses the minus, so it is put back by hand:
    // -500 ms gives "-0.5". From -1000 down, the whole part carries its own sign.
    const QString sign = (ms < 0 && whole == 0) ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char('.') + fraction;
}

MultipartForm BookingCreatingEntity::toFormData() const
{
    // Sent under two keys, "guest_number" and "guest_number_current", which therefore always
    // agree.
    const QString guests = bookingFormText(guestNumber);
    // The list is checked first because first() must not be called on an empty one; a customer
    // without a phone sends an empty value.
    const QString phone = customer.phone.isEmpty() ? QString() : customer.phone.first();
    MultipartForm form;
    form.addField(QStringLiteral("guest_number"), guests)
        .addField(QStringLiteral("id_customer"), QString::number(customer.id))
        .addField(QStringLiteral("ev_person_in_charge"), bookingFormText(evPersonInCharge))
        .addField(QStringLiteral("ev_referral_code"), bookingFormText(evReferralCode))
        .addField(QStringLiteral("ev_payment_methods"), bookingFormText(evPaymentMethods))
        .addField(QStringLiteral("ev_estimated_amount"), bookingFormText(evEstimatedAmount))
        .addField(QStringLiteral("ev_drinks"), bookingFormText(evDrinks))
        .addField(QStringLiteral("ev_it"), bookingFormText(evIt))
        .addField(QStringLiteral("ev_description"), bookingFormText(evDescription))
        .addField(QStringLiteral("ev_arrangement"), bookingFormText(evArrangement))
        .addField(QStringLiteral("ev_cashier"), bookingFormText(evCashier))
        .addField(QStringLiteral("ev_location"), bookingFormText(evLocation))
        .addField(QStringLiteral("ev_setup"), bookingFormText(evSetup))
        .addField(QStringLiteral("ev_date_from"), bookingFormDate(evDateFrom))
        .addField(QStringLiteral("ev_customer_guarantee"), bookingFormText(evCustomerGuarantee))
        .addField(QStringLiteral("ev_date_to"), bookingFormDate(evDateTo))
        .addField(QStringLiteral("ev_backup_customer"), bookingFormText(evBackupCustomer))
        .addField(QStringLiteral("ev_billing_info"), bookingFormText(evBillingInfo))
        .addField(QStringLiteral("ev_menu"), bookingFormText(evMenu))
        .addField(QStringLiteral("is_event"), bookingFormFlag(isEvent))
        .addField(QStringLiteral("customer_name"), customer.name)
        .addField(QStringLiteral("customer_phone"), phone)
        .addField(QStringLiteral("guest_number_current"), guests)
        .addField(QStringLiteral("promotions"), bookingFormText(promotions))
        .addField(QStringLiteral("restaurant_id"), restaurantId)
        .addField(QStringLiteral("hall_id"), QString::number(hallId))
        .addField(QStringLiteral("booking_date"), epochSecondsText(bookingDate))
        .addField(QStringLiteral("id_booking_status"), QString::number(idBookingStatus))
        .addField(QStringLiteral("waiting_time"), bookingFormText(waitingTime))
        .addField(QStringLiteral("ref_code"), bookingFormText(refCode))
        .addField(QStringLiteral("send_sms"), bookingFormFlag(sendSms))
        .addField(QStringLiteral("note"), bookingFormText(note));
    // The same key is repeated once per table, in the order chosen: tables 4 and 7 add two
    // "table_id[]" fields. With no table chosen the key is absent from the form.
    for (int id : tableIds)
        form.addField(QStringLiteral("table_id[]"), QString::number(id));
    return form;
}

} // namespace zara::bookings
