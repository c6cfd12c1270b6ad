// The booking records and the booking repository against the fake HTTPS backend: defaults and
// strict reading, the list query with its bare keys, the pick lists with their queries and the
// multipart creation body in its order.
#include "bookings/bookings_backend_test.h"
#include "support/multipart_parts.h"

using namespace zara;
using namespace zara::bookings;
using namespace zara::test;
using nlohmann::json;

namespace {

using BookingDataTest = BookingsBackendTest;

// Two phone numbers on purpose: the form has a single customer_phone and must send the first. The
// accented name shows that text goes out as UTF-8.
customers::Customer bookingGuest()
{
    customers::Customer guest;
    guest.id = 57;
    guest.name = QStringLiteral("Nguyễn Ngọc Anh");
    guest.phone = {QStringLiteral("0903456789"), QStringLiteral("0281234567")};
    return guest;
}

// The 32 parts that are sent for every booking, in the order they must appear. table_id[] is not
// among them, because it follows at the end once per chosen table and is absent when there is
// none.
const QList<QByteArray> kBookingFormKeys = {"guest_number",
                                            "id_customer",
                                            "ev_person_in_charge",
                                            "ev_referral_code",
                                            "ev_payment_methods",
                                            "ev_estimated_amount",
                                            "ev_drinks",
                                            "ev_it",
                                            "ev_description",
                                            "ev_arrangement",
                                            "ev_cashier",
                                            "ev_location",
                                            "ev_setup",
                                            "ev_date_from",
                                            "ev_customer_guarantee",
                                            "ev_date_to",
                                            "ev_backup_customer",
                                            "ev_billing_info",
                                            "ev_menu",
                                            "is_event",
                                            "customer_name",
                                            "customer_phone",
                                            "guest_number_current",
                                            "promotions",
                                            "restaurant_id",
                                            "hall_id",
                                            "booking_date",
                                            "id_booking_status",
                                            "waiting_time",
                                            "ref_code",
                                            "send_sms",
                                            "note"};

} // namespace

// Absent keys and a null record are filled with defaults, whereas a present value of the wrong
// kind throws instead of being converted.
TEST(BookingRecords, MissingKeysTakeDefaultsAndWrongKindsFailTheRead)
{
    // Two lenient cases in one: a real number where an integer is kept, 9.8 read as 9, and a null
    // creator, read as a default User.
    const Booking bare = fromJson<Booking>(json{{"id_booking_log", 9.8}, {"created_by", nullptr}});
    EXPECT_EQ(bare.id, 9) << "a fraction is cut toward zero";
    EXPECT_EQ(bare.createdBy, User{});
    EXPECT_EQ(bare.guestsNumber, 0);
    EXPECT_TRUE(bare.code.isEmpty() && bare.bookingDate.isEmpty());

    // A table without its hall has the empty hall and restaurant.
    const Table table = fromJson<Table>(json{{"id", 5}, {"name", "Bàn 5"}});
    // An absent hall gets the id -1, so it cannot be confused with a hall whose id is 0.
    EXPECT_EQ(table.hall.id, -1);
    EXPECT_EQ(table.hall.restaurant, Restaurant{});

    // The id is text even when it looks like a number, and the opening hour is accepted as the
    // integer 8 although it is kept as a real.
    const Restaurant restaurant =
        fromJson<Restaurant>(json{{"id", "12"}, {"open_time_hour", 8}, {"is_active", true}});
    EXPECT_EQ(restaurant.id, "12");
    EXPECT_EQ(toJson(restaurant).dump().find("\"open_time_hour\":8.0") != std::string::npos, true)
        << "hours are written back as reals";
    EXPECT_EQ(fromJson<Restaurant>(toJson(restaurant)), restaurant);

    // One wrong kind per value: a number for the text id, text for a number, and a number for a
    // flag. Even 1 does not pass for true.
    const json wrong[] = {{{"id", 12}}, {{"booking_duration", "2"}}, {{"is_active", 1}}};
    for (const json &value : wrong)
        EXPECT_THROW(fromJson<Restaurant>(value), RecordReadError) << value.dump();
    EXPECT_THROW(fromJson<Booking>(json{{"guests_number", "4"}}), RecordReadError);
    // The restaurant nested in the hall has a numeric id, and its failure makes the read of the
    // hall fail too.
    EXPECT_THROW(fromJson<Hall>(json{{"restaurant", {{"id", 3}}}}), RecordReadError);

    Booking booking = fromJson<Booking>(bookingJson(3));
    // Gives the nested creator a value of its own, so the round trip below would show it if that
    // record were lost in writing.
    booking.createdBy.fullName = QStringLiteral("Lan");
    EXPECT_EQ(fromJson<Booking>(toJson(booking)), booking);
    EXPECT_TRUE(
        toText(booking).startsWith(QStringLiteral("Booking(id: 3, code: BK3, createdAt: 0")))
        << toText(booking).toStdString();
}

// Keys without a value stay in the query as bare names, without an equals sign, and the comparison
// covers the raw text including the order of the keys.
TEST_F(BookingDataTest, TheListQueryCarriesEveryKeyWithAbsentValuesBare)
{
    backend.on("GET", "/apiv2/v2/booking",
               FakeResponse::json(bookingPage(json::array({bookingJson(1)}), 3)));
    struct Case
    {
        int page;
        std::optional<QString> keyword;
        const char *query;
    };
    // In the second case the space becomes + and the ampersand %26, so "&1" is sent as "%261".
    // Unescaped, it would end the keyword and start another key.
    const Case cases[] = {
        {1, std::nullopt, "page=1&keyword&store_code&from_date&to_date"},
        {2, QStringLiteral("Lan Anh&1"), "page=2&keyword=Lan+Anh%261&store_code&from_date&to_date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        const auto page = awaitReply(repository->getBookingList(c.page, c.keyword));
        // Both parts of the page are optional, so they are asserted before being dereferenced.
        ASSERT_TRUE(page.data && page.meta);
        EXPECT_EQ(page.data->first().code, "BK1");
        EXPECT_EQ(page.meta->totalPage, 3);
        EXPECT_EQ(backend.lastRequest().rawQuery, c.query);
    }
    // The list comes back as received, even without data; a booking that does not read fails it.
    backend.on("GET", "/apiv2/v2/booking", FakeResponse::json({{"success", true}}));
    // An answer without "data" is no error for the list: the page comes back with its data unset.
    // The pick lists treat the same case as a failure.
    EXPECT_FALSE(awaitReply(repository->getBookingList(1)).data.has_value());
    // The text "x" stands where the booking id must be a number, and one such booking is enough to
    // fail the whole page.
    backend.on("GET", "/apiv2/v2/booking",
               FakeResponse::json(bookingPage(json::array({{{"id_booking_log", "x"}}}), 1)));
    EXPECT_THROW(awaitReply(repository->getBookingList(1)), RecordReadError);
}

// Each query is checked right after its call, because lastRequest() holds only the latest one.
TEST_F(BookingDataTest, PickListsNeedTheirDataAndCarryTheirQueries)
{
    const PinnedTimeZone zone("Asia/Ho_Chi_Minh");
    backend.on("GET", "/apiv2/v2/booking/get-restaurants",
               FakeResponse::json({{"data", {{{"id", "R1"}, {"name", "Sen"}}}}}));
    backend.on("GET", "/apiv2/v2/booking/get-halls",
               FakeResponse::json({{"data", {{{"id", 11}, {"name", "Sảnh A"}}}}}));
    // An empty array still counts as data, so getTables gives an empty list and does not fail.
    backend.on("GET", "/apiv2/v2/booking/get-available-tables",
               FakeResponse::json({{"data", json::array()}}));
    backend.on("GET", "/apiv2/v2/booking/get-statuses",
               FakeResponse::json({{"data", {{{"id", 2}, {"name", "Đã xác nhận"}}}}}));

    EXPECT_EQ(awaitReply(repository->getRestaurants()).first().id, "R1");
    EXPECT_EQ(awaitReply(repository->getHalls(QStringLiteral("R1"))).first().name, "Sảnh A");
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=R1");
    // The time is sent as local clock time to the minute, with no offset. 19:30 on the 20th
    // becomes "2026-12-20+19%3A30", where + is the space and %3A the colon.
    const QDateTime evening(QDate(2026, 12, 20), QTime(19, 30));
    EXPECT_TRUE(awaitReply(repository->getTables(11, QStringLiteral("R1"), evening)).isEmpty());
    EXPECT_EQ(backend.lastRequest().rawQuery,
              "id_restaurant=R1&id_hall=11&datetime=2026-12-20+19%3A30");
    EXPECT_EQ(awaitReply(repository->getStatuses()).first().id, json(2));

    // A refusal without data fails; a restaurant with a numeric id fails the whole list.
    backend.on("GET", "/apiv2/v2/booking/get-statuses",
               FakeResponse::json({{"success", false}, {"errors", {"x"}}}));
    EXPECT_ANY_THROW(awaitReply(repository->getStatuses()));
    // The first restaurant reads well and the second has a number as its id. No partial list is
    // returned.
    backend.on("GET", "/apiv2/v2/booking/get-restaurants",
               FakeResponse::json({{"data", {{{"id", "R1"}}, {{"id", 12}}}}}));
    EXPECT_THROW(awaitReply(repository->getRestaurants()), RecordReadError);
    // Success status alone is not enough: with an empty body there is no data to read, so the call
    // fails.
    backend.on("GET", "/apiv2/v2/booking/get-halls", FakeResponse::empty(200));
    EXPECT_ANY_THROW(awaitReply(repository->getHalls(QStringLiteral("R1"))));
}

TEST_F(BookingDataTest, CreationSendsTheMultipartFormInItsOrderAndNeedsData)
{
    // Must come before the booking date is made. The date is a local time sent as an instant, so
    // its number depends on the zone.
    const PinnedTimeZone zone("Asia/Ho_Chi_Minh");
    backend.on("POST", "/apiv2/v2/booking/create",
               FakeResponse::json({{"data", bookingJson(601)}}));
    BookingCreatingEntity entity;
    entity.customer = bookingGuest();
    entity.restaurantId = QStringLiteral("R1");
    entity.hallId = 11;
    // Deliberately out of order, so the check of the table parts shows that the order of choice is
    // kept and nothing is sorted.
    entity.tableIds = {5, 2, 9};
    entity.bookingDate = QDateTime(QDate(2026, 12, 20), QTime(19, 30));
    entity.idBookingStatus = 2;
    // One field feeds two parts, guest_number and guest_number_current, and both are expected to
    // be "8".
    entity.guestNumber = QStringLiteral("8");
    entity.waitingTime = QStringLiteral("2");
    entity.note = QStringLiteral("Gần cửa sổ");
    // isEvent is not set here, yet the text must still go out: the form sends is_event as "0" and
    // does not blank the event fields.
    entity.evDrinks = QStringLiteral("typed while the event switch was on");
    entity.sendSms = true;

    const Booking created = awaitReply(repository->createNewBooking(entity));
    EXPECT_EQ(created.code, "BK601");
    const CapturedRequest request = backend.lastRequest();
    // Only the beginning is compared, because the multipart boundary follows it and is not fixed.
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data"));
    const QList<FormPart> parts = formParts(request);
    // Compares the full sequence of names: the 32 fixed keys, then table_id[] three times, once
    // for each table.
    EXPECT_EQ(partNames(parts), kBookingFormKeys + QList<QByteArray>(3, "table_id[]"));
    QList<QByteArray> tables;
    // The fixed parts fill the indexes 0 to 31, so the tables are read from index 32 onwards.
    for (qsizetype i = kBookingFormKeys.size(); i < parts.size(); ++i)
        tables << parts[i].body;
    EXPECT_EQ(tables, (QList<QByteArray>{"5", "2", "9"}));

    // Worked out in UTC, independent of the pinned zone. 19:30 at seven hours ahead of UTC is
    // 12:30 UTC, and the form adds ".0" to the whole seconds.
    const QByteArray epoch = QByteArray::number(
        QDateTime(QDate(2026, 12, 20), QTime(12, 30), Qt::UTC).toSecsSinceEpoch());
    struct Case
    {
        const char *key;
        QByteArray value;
    };
    // Fields left unset, such as ref_code, ev_menu and the event dates, are sent as empty parts
    // and not left out. Flags go out as "0" or "1".
    const Case values[] = {
        {"guest_number", "8"},
        {"guest_number_current", "8"},
        {"id_customer", "57"},
        {"customer_name", QStringLiteral("Nguyễn Ngọc Anh").toUtf8()},
        {"customer_phone", "0903456789"},
        {"restaurant_id", "R1"},
        {"hall_id", "11"},
        {"booking_date", epoch + ".0"},
        {"id_booking_status", "2"},
        {"waiting_time", "2"},
        {"ref_code", ""},
        {"promotions", ""},
        {"note", QStringLiteral("Gần cửa sổ").toUtf8()},
        {"is_event", "0"},
        {"send_sms", "1"},
        {"ev_drinks", "typed while the event switch was on"},
        {"ev_menu", ""},
        {"ev_date_from", ""},
        {"ev_date_to", ""},
    };
    for (const Case &c : values)
        EXPECT_EQ(partValue(parts, c.key), c.value) << c.key;

    // The server refuses with "data": null, and the creation must throw rather than hand back a
    // default booking.
    backend.on("POST", "/apiv2/v2/booking/create",
               FakeResponse::json({{"success", false}, {"errors", {"x"}}, {"data", nullptr}}));
    EXPECT_ANY_THROW(awaitReply(repository->createNewBooking(entity)));
}

// Checks the form without a backend. No zone is pinned, since a date made from epoch milliseconds
// gives the same seconds in every zone.
TEST(BookingForm, DatesGoOutAsEpochSecondsWithAFraction)
{
    struct Case
    {
        qint64 ms;
        const char *text;
    };
    // At least one digit follows the point, and trailing zeros are dropped: 500 ms gives ".5", 125
    // ms gives ".125", and a whole second keeps ".0".
    const Case cases[] = {{1797766200000, "1797766200.0"},
                          {1797766200500, "1797766200.5"},
                          {1797766200125, "1797766200.125"},
                          {0, "0.0"}};
    for (const Case &c : cases)
        EXPECT_EQ(epochSecondsText(QDateTime::fromMSecsSinceEpoch(c.ms)), c.text) << c.ms;

    BookingCreatingEntity withEvent;
    withEvent.isEvent = true;
    withEvent.evDateFrom = QDateTime::fromMSecsSinceEpoch(1797766200000);
    const QList<MultipartForm::Part> parts = withEvent.toFormData().orderedParts();
    ASSERT_EQ(parts.size(), 32) << "no table, no table_id[]";
    // The positions match kBookingFormKeys, counted from 0: 13 is ev_date_from, 19 is is_event and
    // 21 is customer_phone. Moving a key there means changing these numbers too.
    EXPECT_EQ(parts[13].name, "ev_date_from");
    EXPECT_EQ(parts[13].value, "1797766200.0");
    EXPECT_EQ(parts[19].value, "1");
    EXPECT_EQ(parts[21].value, "") << "a guest without phone sends an empty phone";
}
