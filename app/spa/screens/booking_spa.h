#pragma once

#include "spa/bookings/show_booking_model.h"
#include "spa/screens/spa_screens_deps.h"

#include <QDate>
#include <QMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zara::spa {

class BookingSpaCalendar;

// "Đặt lịch Spa" / "Booking Spa": the user picks spa stores and a day of a month; each chosen
// store opens into its rooms and the open room into its day calendar. The first store is chosen
// when the stores load and nothing is chosen yet.
class BookingSpa final : public QWidget
{
    Q_OBJECT

public:
    using StoreEntry = QMap<QString, QString>; // "id", "name", "open_time_hour", "close_time_hour"

    BookingSpa(SpaScreensDeps deps, QWidget *parent = nullptr);

    QPushButton *storeField() const { return m_storeField; }
    QComboBox *monthBox() const { return m_month; }
    QComboBox *yearBox() const { return m_year; }
    const QList<QPushButton *> &dayButtons() const { return m_dayButtons; }
    const QList<QPushButton *> &storeRows() const { return m_storeRows; }
    const QList<QPushButton *> &roomRows() const { return m_roomRows; }
    // The open room's calendar, or null.
    BookingSpaCalendar *calendar() const { return m_calendar; }
    // The text the stores card shows instead of rows ("" with rows).
    QString storesMessage() const;
    QString selectedDay() const { return m_selectedDay; }
    const QList<StoreEntry> &chosenStores() const { return m_chosen; }
    // The bookings of each store, as the loads have brought them.
    const QMap<qint64, ShowBookingModel> &bookingsByStore() const { return m_byStore; }

    // The store dialog's confirmed marks (positions in the store list, in the order of marking).
    void chooseStores(const QList<int> &positions);
    void openStoreDialog();
    void pickDay(int index);
    void pickMonth(int month);
    void tapStoreRow(int row);
    void tapRoom(int row, const QString &roomName);

private:
    void start();
    void generateDays();
    void rebuildDays();
    void rebuildStores();
    void fetchAllBookings();
    void storesChanged();
    void bookingsChanged();
    QList<StoreEntry> storeEntries() const;

    SpaScreensDeps m_deps;
    QList<StoreEntry> m_chosen;
    QList<int> m_positions;
    bool m_allStores = false;
    int m_yearShown = 0;
    int m_monthShown = 0;
    QString m_selectedDay;
    QList<std::pair<QString, QString>> m_days; // label, two-digit date
    int m_openRow = -1;
    QString m_openRoom;
    int m_openRoomRow = -1;
    QMap<qint64, ShowBookingModel> m_byStore;
    QString m_bookingsError;

    QPushButton *m_storeField = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    QScrollArea *m_strip = nullptr;
    QWidget *m_stripContent = nullptr;
    QList<QPushButton *> m_dayButtons;
    QWidget *m_storesCard = nullptr;
    QLabel *m_storesMessage = nullptr;
    QList<QPushButton *> m_storeRows;
    QList<QPushButton *> m_roomRows;
    BookingSpaCalendar *m_calendar = nullptr;
};

} // namespace zara::spa
