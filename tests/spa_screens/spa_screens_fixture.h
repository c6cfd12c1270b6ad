/*
 * Runs the spa screens against real blocs and repositories whose HTTP requests end at a fake
 * backend, so a test can drive a widget and then read what was sent. SetUp fixes the clock, builds
 * the blocs into one set of dependencies, registers default answers and shows a window with a
 * navigator; TearDown undoes the process-wide settings. Tests push a screen, wait for its state or
 * requests, and may register another answer for a path before the action that uses it. The answers
 * agree with one another: the rooms, beds, staff and services named in store 1's bookings also
 * appear in the option lists.
 */
#pragma once

// The spa screens over their real state machines, repositories and the fake backend, in a window
// with a navigator and toasts, at a fixed moment; the shell's port is a small stand-in.
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/bookings/show_booking_bloc.h"
#include "spa/bookings/show_booking_repository.h"
#include "spa/save/booking_save_calls.h"
#include "spa/screens/spa_screens_deps.h"
#include "spa/spa_shell.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/staff/spa_staff_repositories.h"
#include "spa/statuses/booking_status_bloc.h"
#include "spa/statuses/booking_status_repository.h"
#include "spa/stores/list_spa_store_blocs.h"
#include "spa/stores/list_spa_stores_repository.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/dates/wall_clock.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QLabel>
#include <QMap>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zara::test {

using nlohmann::json;

// The shell as the spa screens see it: names by phone from a table, the calls and staff loads
// it was asked for, and a masking rule.
class SpaShellStandIn final : public spa::SpaShell
{
public:
    // Only notes the store id; no staff are fetched, so a test that needs them has to ask the
    // staff bloc itself.
    void loadStoreStaff(qint64 storeId) override { staffLoads << storeId; }
    // The phone is taken by value, so the coroutine holds its own copy. It finishes without
    // suspending.
    QCoro::Task<std::optional<QString>> customerNameByPhone(QString phone) override
    {
        asked << phone;
        std::optional<QString> name;
        // Asks whether the key exists, so an unknown phone gives no value while a known phone with
        // an empty name gives an empty string.
        if (names.contains(phone))
            name = names.value(phone);
        co_return name;
    }
    void placeCall(QWidget *, const QString &number, const QString &name) override
    {
        // One entry per call, as number|name, which lets a test compare both with a single string.
        calls << number + QLatin1Char('|') + name;
    }
    HidePhoneNumberOptions phoneMasking() const override { return masking; }

    // Empty until a test fills it, so by default each lookup finds no name.
    QMap<QString, QString> names;
    QStringList asked;
    QStringList calls;
    QList<qint64> staffLoads;
    // Not enabled, with three characters kept at the start and three at the end. The slot list
    // masks by these bounds all the same.
    HidePhoneNumberOptions masking{false, 3, -3};
};

class SpaFixedClock final : public WallClock
{
public:
    QDateTime now() const override { return moment; }
    // Tests may change this in mid-test to move the present; it stands still otherwise.
    QDateTime moment;
};

// A booking of the list answer.
inline json spaBooking(int id, const char *code, int store, int room, const QDate &day,
                       const char *start, const char *end, json beds, int status = 2)
{
    // Dates and hours are passed through unchecked, so a test can build a record with a start such
    // as 9h. The customer's name carries markup and the id, for example Khách <b>101</b>, which
    // shows whether a screen prints it literally. The status name stays the same whatever status
    // id is given, and booking_service_name holds service ids.
    return {{"id_booking_log", id},
            {"booking_code", code},
            {"created_at", 1714000000},
            {"customer_name", "Khách <b>" + std::to_string(id) + "</b>"},
            {"customer_phone", "0912345678"},
            {"booking_status", {{"id", status}, {"name", "Đã xác nhận"}}},
            {"store", {{"id_store", store}, {"name", "Spa Quận 1"}}},
            {"booking_date", day.toString("yyyy-MM-dd").toStdString()},
            {"booking_hour", start},
            {"booking_end_hour", end},
            {"hall", {{"id", room}, {"name", "Phòng VIP"}}},
            {"table", std::move(beds)},
            {"user_process", {{"id", 44}, {"full_name", "Lê Thu"}}},
            {"created_by", {{"id", 45}, {"full_name", "Trần An"}}},
            {"promotions", nullptr},
            {"note", "Dị ứng tinh dầu"},
            {"booking_service_name", {7, 4}}};
}

// GoogleTest makes a new object for each test, so the backend, storage, shell and blocs start
// afresh and nothing stored by one test reaches the next.
class SpaScreensTest : public ::testing::Test
{
protected:
    static constexpr const char *kStoresPath = "/apiv2/booking/get-booking-store";
    static constexpr const char *kRoomsPath = "/apiv2/v3/booking/get-halls";
    static constexpr const char *kStaffPath = "/apiv2/booking/get-user-by-store";
    static constexpr const char *kServicesPath = "/apiv2/v3/booking-service";
    static constexpr const char *kStatusesPath = "/apiv2/v2/booking/get-statuses";
    static constexpr const char *kBookingsPath = "/apiv2/v3/booking";
    static constexpr const char *kCreatePath = "/apiv2/v3/booking/create";
    static constexpr const char *kUpdatePath = "/apiv2/v3/booking/update";

    // 15 May 2024, 14:20.
    QDate today() const { return QDate(2024, 5, 15); }

    void SetUp() override
    {
        // All expectations about past and future rest on this moment: the 14:00 slot has begun,
        // BK1 ended at 10:30 and BK2 at 16:00 lies ahead.
        clock.moment = QDateTime(today(), QTime(14, 20, 30));
        // Installed before any screen exists, so that a screen reads the fixed time from its
        // start. The global holds a pointer to a member, which is why TearDown clears it.
        WallClock::setGlobal(&clock);
        AppFonts::load();
        Navigator::setInstantTransitions(true);
        HttpClientOptions options;
        // Gives the client the backend's own certificates, which it needs to accept the
        // connection.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The address is asked for through a function instead of being stored, and the function
        // captures the fixture, so the repositories must not be used after it is gone.
        const ApiBaseUrl baseUrl([this]() -> std::optional<QString> { return backend.address(); });
        auto stores = std::make_shared<spa::ListSpaStoreRepositoryImp>(http, baseUrl);
        auto bookings = std::make_shared<spa::ShowBookingRepositoryImp>(http, baseUrl);
        // The stores, the screen's rooms and the form's rooms share one repository but have
        // separate blocs, so loading rooms for the form does not change the state behind the room
        // rows.
        deps.stores = std::make_shared<spa::ListSpaStoreBloc>(stores);
        deps.rooms = std::make_shared<spa::ListRoomsBloc>(stores);
        deps.formRooms = std::make_shared<spa::ListroomschangeBloc>(stores);
        deps.staff = std::make_shared<spa::UserSpaBloc>(
            std::make_shared<spa::UserSpaRepositoryImp>(http, baseUrl), storage);
        deps.services = std::make_shared<spa::ServicesBloc>(
            std::make_shared<spa::ServicesRepositoryImp>(http, baseUrl), storage);
        deps.statuses = std::make_shared<spa::BookingStatusBloc>(
            std::make_shared<spa::BookingStatusRepositoryImp>(http, baseUrl), storage);
        // These two also share a repository and keep separate states: one holds the bookings by
        // store, the other the slot list.
        deps.bookings = std::make_shared<spa::ShowBookingBloc>(bookings);
        deps.slotBookings = std::make_shared<spa::ListBookingSpaBloc>(bookings, storage);
        deps.save = spa::RepositoryBookingSaveCalls::over(
            std::make_shared<spa::BookingUpdateRepositoryImp>(http, baseUrl));
        deps.shell = shell;

        backend.on("GET", kStoresPath,
                   FakeResponse::json({{"data",
                                        {{{"id_store", 1},
                                          {"name", "Spa Quận 1"},
                                          {"open_time_hour", 9},
                                          {"close_time_hour", 18}},
                                         {{"id_store", 2},
                                          {"name", "Spa Thủ Đức"},
                                          {"open_time_hour", 8},
                                          {"close_time_hour", 22}}}}}));
        // The answer is the same for whichever store is asked. Room 6 has no beds, written as
        // json::array() because empty braces would not give an empty array.
        backend.on(
            "GET", kRoomsPath,
            FakeResponse::json(
                {{"data",
                  {{{"id", 5},
                    {"name", "Phòng VIP"},
                    {"tables", {{{"id", 7}, {"name", "G7"}}, {{"id", 12}, {"name", "G12"}}}}},
                   {{"id", 6}, {"name", "Phòng thường"}, {"tables", json::array()}}}}}));
        backend.on(
            "GET", kStaffPath,
            FakeResponse::json({{"data",
                                 {{{"id", 44}, {"username", "thu"}, {"full_name", "Lê Thu"}},
                                  {{"id", 46}, {"username", "ha"}, {"full_name", "Võ Hà"}}}}}));
        backend.on("GET", kServicesPath,
                   FakeResponse::json({{"data",
                                        {{{"id", 4}, {"service_name", "Gội đầu"}},
                                         {{"id", 5}, {"service_name", "Massage"}},
                                         {{"id", 7}, {"service_name", "Xông hơi"}}}}}));
        // Id 0 is in the answer although the status menu must leave it out, so the slot list's
        // test can see the filtering.
        backend.on("GET", kStatusesPath,
                   FakeResponse::json({{"success", true},
                                       {"data",
                                        {{{"id", 0}, {"name", "Tất cả"}},
                                         {{"id", 1}, {"name", "Chờ xác nhận"}},
                                         {{"id", 2}, {"name", "Đã xác nhận"}},
                                         {{"id", 3}, {"name", "Đã hủy"}}}}}));
        // Answers by id_store alone and ignores the dates, so the bookings are those of the fixed
        // day even when another day is requested. A missing or unreadable store id reads as 0 and
        // gets the answer for other stores.
        backend.on("GET", kBookingsPath, [this](const CapturedRequest &request) {
            const int store =
                QUrlQuery(QString::fromLatin1(request.rawQuery)).queryItemValue("id_store").toInt();
            return FakeResponse::json({{"meta", {{"page", 1}}}, {"data", bookingsOf(store)}});
        });
        backend.on("POST", kCreatePath, FakeResponse::json({{"success", true}}));
        backend.on("POST", kUpdatePath, FakeResponse::json({{"success", true}}));

        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options navigation;
        // Every route name leads to the same plain home page, which lies beneath the screens a
        // test pushes.
        navigation.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(navigation);
        layout->addWidget(navigator);
        window.resize(430, 932);
        window.show();
        // The toasts are static state, so what an earlier test left is cleared before they are
        // tied to this navigator.
        MyToast::reset();
        MyToast::create(navigator);
        spin(20);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the toasts are dropped while their navigator
        // still exists.
        MyToast::reset();
        Navigator::setInstantTransitions(false);
        WallClock::setGlobal(nullptr);
    }

    // The bookings of a store on the fixed day: store 1 has two in room 5 and one in room 6.
    json bookingsOf(int store) const
    {
        // BK1 lists bed 12 before bed 7: the calendar sorts them and the card's header keeps them
        // as they come. BK1 lies before the fixed moment and BK2 after it.
        if (store == 1)
            return {spaBooking(101, "BK1", 1, 5, today(), "09:00", "10:30",
                               {{{"id", 12}, {"name", "G12"}}, {{"id", 7}, {"name", "G7"}}}),
                    spaBooking(102, "BK2", 1, 5, today(), "16:00", "17:00",
                               {{{"id", 7}, {"name", "G7"}}}),
                    spaBooking(103, "BK3", 1, 6, today(), "11:00", "12:00", json::array())};
        // Every store other than 1 gets a single booking in room 8, with the requested id written
        // into it.
        return {spaBooking(201, "BK9", store, 8, today(), "10:00", "11:00",
                           {{{"id", 1}, {"name", "G1"}}})};
    }

    // Loads every option list as the booking screen does, and the bookings of store 1.
    void loadOptions()
    {
        deps.stores->add(spa::FetchListSpa{});
        deps.rooms->add(spa::FetchListRooms{1});
        deps.formRooms->add(spa::FetchListroomschange{1});
        deps.staff->add(spa::FetchUserSpa{1});
        deps.services->add(spa::FetchServices{});
        deps.statuses->add(spa::GetBookingStatusesEvent{});
        // The events are handled asynchronously, so all six states are awaited together. A failed
        // ASSERT leaves only this function; the calling test goes on with lists that may not be
        // loaded.
        ASSERT_TRUE(waitUntil([&] {
            return std::holds_alternative<spa::ListSpaStoresLoaded>(deps.stores->state()) &&
                   std::holds_alternative<spa::ListRoomsLoaded>(deps.rooms->state()) &&
                   std::holds_alternative<spa::ListroomschangeLoaded>(deps.formRooms->state()) &&
                   std::holds_alternative<spa::UserSpaLoaded>(deps.staff->state()) &&
                   std::holds_alternative<spa::ServicesLoaded>(deps.services->state()) &&
                   std::holds_alternative<spa::BookingStatusLoaded>(deps.statuses->state());
        }));
    }

    // The bookings of a store as the list answer reads them.
    QList<spa::BookingData> bookingRecords(int store) const
    {
        // Reads the same JSON the backend serves, without a request. If the data is absent the
        // result is an empty list.
        return fromJson<spa::ShowBookingModel>(json{{"data", bookingsOf(store)}})
            .data.value_or(QList<spa::BookingData>{});
    }

    // Shows a screen on top of the navigator and returns it for chaining. It waits up to two
    // seconds for visibility; a timeout is not reported, and the screen is returned either way.
    template <typename Screen> Screen *push(Screen *screen)
    {
        auto pushing = navigator->push(new PageRoute(screen));
        // The push is a task that the test does not wait for, since the screen stays open.
        // Connecting it with an empty callback lets it run on, and the navigator as context ends
        // the connection with it.
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        waitUntil([&] { return screen->isVisible(); }, 2000);
        spin(20);
        return screen;
    }

    QWidget *topView() const
    {
        return navigator->topRoute() ? navigator->topRoute()->view() : nullptr;
    }

    // Waits up to three seconds for a toast and returns the texts of its labels, or an empty list
    // if none comes. Reading uses the toast up, so a test should call this once per expected
    // message.
    QStringList toastTexts()
    {
        QStringList shown;
        if (!waitUntil([] { return MyToast::current() != nullptr; }, 3000))
            return shown;
        for (QLabel *label : MyToast::current()->findChildren<QLabel *>())
            shown << label->text();
        // Starts the toasts afresh, so the next call can only see a message shown after this one.
        MyToast::reset();
        MyToast::create(navigator);
        return shown;
    }

    QList<CapturedRequest> requestsTo(const char *path) const
    {
        QList<CapturedRequest> found;
        // The whole path must match, so requests to the create and update paths are not counted
        // under the shorter bookings path. The order is that of the backend's record, which lets
        // tests use the first or last entry.
        for (const CapturedRequest &request : backend.requests())
            if (request.path == QLatin1String(path))
                found << request;
        return found;
    }

    // Members are destroyed from last to first: the window and its screens go before the blocs,
    // the client, the backend and this clock, all of which the screens may still use. Keep that
    // order when adding members.
    SpaFixedClock clock;
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    std::shared_ptr<SpaShellStandIn> shell = std::make_shared<SpaShellStandIn>();
    spa::SpaScreensDeps deps;
    QWidget window;
    // Belongs to the window through its layout, so it is not deleted here and is valid only while
    // the window lives.
    Navigator *navigator = nullptr;
};

} // namespace zara::test
