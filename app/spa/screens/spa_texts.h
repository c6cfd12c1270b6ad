#pragma once

#include <QString>

namespace zara::spa {

// The named entries of the spa screens' text table. Entries with one form only read the same in
// both languages.
enum class SpaText {
    bookingSpa,
    chooseStoreHint,
    bookingDate,
    month,
    selectStoreFirst,
    noData,
    bedUnit,
    deselectAll,
    allStores,
    noStores,
    cancel,
    confirm,
    chooseDay,
    todayButton,
    invalidTime,
    detailedInformation,
    bookRoom,
    createBooking,
    save,
    incomplete,
    confirmChanges,
    confirmBedChange,
    processing,
    success,
    failed,
    unachievable,
    customerName,
    customerPhone,
    store,
    room,
    chooseRoom,
    bed,
    appointmentDate,
    appointmentTime,
    chooseTime,
    employee,
    selectEmployee,
    serviceType,
    chooseServiceType,
    notes,
    inputNote,
    bookingList,
    status,
    phoneNumber,
    personWork,
    createdBy,
    errorPrefix,
    confirmStatusChange,
    unknownRoom,
    count
};

// The spa text of entry in the Vietnamese or the English edition.
QString spaText(SpaText entry, bool vietnamese);

// The weekday label of the booking screen's day strip ("Thứ 2" … "C.Nhật"; no English form).
QString spaWeekdayLabel(int dayOfWeek);

} // namespace zara::spa
