/*
 * Declares the keys of the booking texts and the interface that looks them up. A caller obtains an
 * edition from the static functions, usually through of(), and passes enumerators to text(). Both
 * editions are shared objects returned by const reference, so they are neither copied nor deleted.
 */
#pragma once

#include <QString>

namespace zara::bookings {

// The named entries of the booking text table.
enum class BookingText {
    // Numbering is implicit from 0 and shifts when an entry is inserted, so the numbers should not
    // be stored. The tables match by name and are unaffected by order.
    reservation,
    inputSearchKeywords,
    checkInformationOrCreate,
    pleaseCreateReservation,
    reload,
    customer,
    phoneNumber,
    creator,
    bookingDate,
    time,
    table,
    note,
    promotions,
    guest,
    guests,
    reservationCreating,
    customerCreating,
    customerSearching,
    customerInformation,
    noCustomerYet,
    name,
    customerCode,
    inputCustomerCode,
    customerName,
    inputCustomerName,
    mainPhone,
    inputMainPhone,
    secondaryPhone,
    inputSecondaryPhone,
    email,
    inputEmail,
    reservationInformation,
    restaurant,
    chooseRestaurant,
    hall,
    chooseHall,
    tablesAndTime,
    extraInformation,
    guestNumber,
    inputGuestNumber,
    lastHour,
    inputHours,
    status,
    chooseStatus,
    staffInCharge,
    inputStaffInCharge,
    inputPromotions,
    inputNote,
    event,
    enableEvent,
    trader,
    inputTrader,
    referralCode,
    inputReferralCode,
    paymentMethod,
    inputPaymentMethod,
    estimatedPrice,
    inputEstimatedPrice,
    drinks,
    inputDrinks,
    specific,
    inputSpecific,
    it,
    inputIt,
    arrange,
    inputArrange,
    cashier,
    inputCashier,
    position,
    inputPosition,
    setup,
    inputSetup,
    guaranteedGuests,
    inputGuaranteedGuests,
    backupGuests,
    inputBackupGuests,
    start,
    inputStart,
    finish,
    inputFinish,
    invoicing,
    inputInvoicing,
    menu,
    inputMenu,
    sendMessage,
    create,
    choose,
    fillRequired,
    unachievable,
    createdWithCode,
    roundedTo,
};

// The booking feature's text table: a Vietnamese and an English edition; the screens take the
// edition of the active language.
class BookingTexts
{
public:
    virtual ~BookingTexts();
    // Gives an empty string for a value outside the enumeration.
    virtual QString text(BookingText entry) const = 0;
    virtual bool isVietnamese() const = 0;

    static const BookingTexts &vietnamese();
    static const BookingTexts &english();
    static const BookingTexts &of(bool vietnamese)
    {
        // The parameter hides the static function of the same name, so the call must be qualified;
        // english() has no such clash.
        return vietnamese ? BookingTexts::vietnamese() : english();
    }
};

} // namespace zara::bookings
