#pragma once

#include "data/models/id_name.h"
#include "spa/bookings/show_booking_model.h"
#include "spa/save/booking_save_calls.h"
#include "spa/screens/spa_screens_deps.h"
#include "spa/staff/spa_staff_model.h"
#include "spa/stores/list_spa_store_model.h"
#include "spa/times/booking_times.h"

#include <QDate>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zara::spa {

// What the booking form is opened with: a booking to edit, or the slot of a room to create one
// in.
struct EditSpaInput
{
    QString closeHour; // the store's closing hour, an integer as text
    QString fromDate;  // yyyy-MM-dd, the day the calendar and the slot list show
    QString toDate;
    std::optional<BookingData> booking; // edit mode
    QString slotStart;                  // create: the slot's date, with or without its time
    QString slotTime;                   // create: HH:mm
    std::optional<qint64> storeId;
    std::optional<RoomData> room;
    QList<ServicesModel> services;
};

// A time dropdown: the options in the language's time format, "Chọn giờ" when nothing is chosen.
class SpaTimeDropdown;

// "Thông tin chi tiết" / "Detailed information": the form that creates a spa booking in a slot
// or edits one that lies ahead: customer (with the look-up by phone), store, room, beds, day,
// start and end, employee, services and note; it saves, has the day reloaded and closes.
class EditSpaScreen final : public QWidget
{
    Q_OBJECT

public:
    EditSpaScreen(SpaScreensDeps deps, EditSpaInput input, QWidget *parent = nullptr);

    bool isEdit() const { return m_input.booking.has_value(); }
    // What a save sends now.
    BookingSaveInput values() const;

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *phoneField() const { return m_phone; }
    QComboBox *storeBox() const { return m_store; }
    QComboBox *roomBox() const { return m_room; }
    const QList<QCheckBox *> &bedBoxes() const { return m_beds; }
    QPushButton *dateButton() const { return m_date; }
    QComboBox *startBox() const;
    QComboBox *endBox() const;
    QComboBox *employeeBox() const { return m_employee; }
    QPushButton *servicesButton() const { return m_servicesButton; }
    QList<QPushButton *> serviceDeleteButtons() const;
    QPlainTextEdit *noteField() const { return m_note; }
    QPushButton *submitButton() const { return m_submit; }

    // A date confirmed in the picker.
    void pickDate(const QDate &date);
    void setChosenServices(QList<IdName> services);
    void submit();

private:
    void buildFields(QVBoxLayout *column);
    void refillStores();
    void refillRooms();
    void refillBeds();
    void refillEmployees();
    void refillServices();
    void pickStart(int index);
    void phoneEdited(const QString &text);
    void openDatePicker();
    void openServices();
    QCoro::Task<> lookUp(QString phone);
    QCoro::Task<> save();
    void reloadDay();

    SpaScreensDeps m_deps;
    EditSpaInput m_input;
    BookingData m_booking; // the working copy
    int m_givenBeds = 0;

    // Form values.
    QString m_customerName;
    QString m_customerPhone;
    QString m_storeId;
    QString m_roomId;
    QStringList m_bedIds;
    QString m_bookingDate;
    QString m_startTime;
    QString m_endTime;
    qint64 m_employeeId = 0;
    QString m_noteText;
    QList<IdName> m_chosenServices;
    QList<TimeOfDay> m_startOptions;
    QList<TimeOfDay> m_endOptions;
    bool m_busy = false;
    int m_lookUps = 0;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_phone = nullptr;
    QComboBox *m_store = nullptr;
    QLabel *m_noStores = nullptr;
    QComboBox *m_room = nullptr;
    QWidget *m_bedList = nullptr;
    QList<QCheckBox *> m_beds;
    QPushButton *m_date = nullptr;
    SpaTimeDropdown *m_start = nullptr;
    SpaTimeDropdown *m_end = nullptr;
    QComboBox *m_employee = nullptr;
    QPushButton *m_servicesButton = nullptr;
    QWidget *m_serviceBox = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace zara::spa
