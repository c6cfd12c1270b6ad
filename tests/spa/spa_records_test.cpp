// The spa records: every family read from a fully populated answer and written back unchanged,
// the reading rules that differ between the families, the store options and the masking of the
// debug lines.
#include "spa/booking_spa/booking_spa_model.h"
#include "spa/bookings/show_booking_model.h"
#include "spa/save/booking_update_model.h"
#include "spa/spa_log.h"
#include "spa/staff/spa_staff_model.h"
#include "spa/statuses/booking_status_model.h"
#include "spa/stores/list_spa_store_model.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::spa;
using nlohmann::ordered_json;

namespace {

// Parsed as ordered_json so that the keys stay in this order. Two ordered_json objects are equal
// only when their keys come in the same order too, which is what expectRoundTrip relies on. The
// same user serves as created_by, as user_process and as the staff list's entry.
ordered_json fullUser()
{
    return ordered_json::parse(R"({"id": 7, "username": "an", "full_name": "An Nguyễn",
        "email": "an@example.test", "role": "staff", "extension": "101",
        "extension_alias": "A", "phones": ["0901234567"], "avatar": "a.png"})");
}

// Builds a booking whose keys stand in the order the writers must reproduce, so moving a line here
// changes what the round trips expect. From extra only brand, promotions and booking_service_name
// are taken; another key in it would be ignored without notice.
ordered_json fullBooking(ordered_json store, ordered_json extra = ordered_json::object())
{
    ordered_json booking = ordered_json::object();
    booking["id_booking_log"] = 11;
    booking["booking_code"] = "BK11";
    booking["created_at"] = 1700000000;
    booking["created_by"] = fullUser();
    booking["id_customer"] = 5;
    booking["customer_name"] = "Bình";
    booking["customer_phone"] = "0912345678";
    booking["customer_phone_format"] = "091****678";
    booking["booking_status"] = {{"id", 2}, {"name", "Confirmed"}};
    // value() gives the object {"id": 1} unless extra has the key. The save answer passes the text
    // "B" instead, as that family holds brand and promotions as text where the others here are
    // given objects.
    booking["brand"] = extra.value("brand", ordered_json{{"id", 1}});
    booking["store"] = std::move(store);
    booking["booking_date"] = "2026-12-17";
    booking["booking_hour"] = "09:30";
    booking["booking_end_hour"] = "10:30";
    booking["hall"] = {{"id", 3}, {"name", "Room 3"}};
    // array() states the outer level outright, so the value is a list holding one bed object and
    // does not depend on how nested braces are deduced.
    booking["table"] = ordered_json::array({{{"id", 4}, {"name", "Bed 4"}}});
    booking["user_process"] = fullUser();
    booking["promotions"] = extra.value("promotions", ordered_json{{"code", "P"}});
    booking["note"] = "quiet";
    // Added last and only on request. A null put here for the other families would be one more key
    // for their writers to reproduce.
    if (extra.contains("booking_service_name"))
        booking["booking_service_name"] = extra["booking_service_name"];
    return booking;
}

// Takes created_at from the caller because its type differs between the families: the save
// answer's store has a number such as 1700000000, the others a text such as "2026-01-01".
// updated_at is text for each of them.
ordered_json fullStore(ordered_json createdAt)
{
    ordered_json store = ordered_json::object();
    store["id_store"] = 9;
    store["store_code"] = "S9";
    store["name"] = "Spa 9";
    store["booking_duration"] = 60;
    store["open_time_hour"] = 8;
    store["close_time_hour"] = 20;
    store["is_active"] = true;
    store["created_at"] = std::move(createdAt);
    store["updated_at"] = "2026-02-01";
    return store;
}

// Reads text as R, writes it back with the keys in table order and compares with the input.
template <typename R> void expectRoundTrip(const ordered_json &input)
{
    // The copy into plain json sorts the keys by name, so the reader gets no hint of the original
    // order and the order of the output is the writer's own work.
    const R record = zara::fromJson<R>(nlohmann::json(input));
    // Fails on a missing, an added or a moved key as well as on a changed value; the input is
    // printed to show which record it was.
    EXPECT_EQ(zara::toJson<ordered_json>(record), input) << input.dump();
    // A second trip compares records instead of JSON, which needs an operator== on R.
    EXPECT_EQ(zara::fromJson<R>(zara::toJson(record)), record);
}

} // namespace

// Each block has its own SCOPED_TRACE, so a failure inside the shared helper names its family.
// "errors" changes shape along the way: an object, null, a list of objects, a text and a list with
// a number, each of which has to come back as it was.
TEST(SpaRecords, EveryFamilyReadsAFullAnswerAndWritesItBackInOrder)
{
    {
        SCOPED_TRACE("bookings by store");
        // page is 2 because a missing page reads as 1: a reader that lost the value would go
        // unnoticed with 1 here.
        ordered_json meta = ordered_json::parse(R"({"total": 1, "page": 2, "totalPage": 3,
            "pageSize": 20, "from": 1, "to": 1, "next": "n", "prev": "p"})");
        // The service ids are whole numbers, since 7.9 would be read as 7 and could not come back
        // unchanged.
        expectRoundTrip<ShowBookingModel>(
            {{"meta", meta},
             {"data", {fullBooking(fullStore("2026-01-01"), {{"booking_service_name", {4, 7}}})}}});
    }
    {
        SCOPED_TRACE("statuses");
        expectRoundTrip<statuses::BookingStatus>(
            {{"success", true}, {"errors", {{"x", 1}}}, {"data", {{{"id", 1}, {"name", "New"}}}}});
    }
    {
        SCOPED_TRACE("save answer");
        ordered_json data =
            fullBooking(fullStore(1700000000), {{"brand", "B"}, {"promotions", "P"}});
        // The null for "errors" has to be written back as null in this family, not left out.
        expectRoundTrip<save::BookingUpdateModel>(
            {{"success", true}, {"errors", nullptr}, {"data", data}});
    }
    {
        SCOPED_TRACE("booking state record");
        // Here "data" is one booking and not a list, with brand and promotions left as the objects
        // fullBooking supplies.
        expectRoundTrip<booking_spa::BookingSpa>({{"success", true},
                                                  {"errors", {{{"field", "x"}}}},
                                                  {"data", fullBooking(fullStore("2026-01-01"))}});
    }
    {
        SCOPED_TRACE("stores and rooms");
        expectRoundTrip<ListSpaStore>(
            {{"success", false}, {"errors", "e"}, {"data", {fullStore("2026-01-01")}}});
        // fullStore does not fit the nested "restaurant": that record is keyed by "id" instead of
        // "id_store", has no code or active flag, and holds both of its times as numbers.
        expectRoundTrip<ListRoomModel>(ordered_json::parse(R"({"success": true, "errors": "",
            "data": [{"id": 1, "name": "Room 1", "restaurant": {"id": 9, "name": "Spa 9",
            "booking_duration": 60, "open_time_hour": 8, "close_time_hour": 20,
            "created_at": 1700000000, "updated_at": 1700000001},
            "tables": [{"id": 2, "name": "Bed 2"}]}]})"));
    }
    {
        SCOPED_TRACE("staff and services");
        expectRoundTrip<UserSpaModel>({{"data", {fullUser()}}, {"errors", {1}}, {"success", true}});
        // The flags are the numbers 0 and 1, not booleans. is_active 0 and is_deleted 1 are the
        // opposite of what a service without these keys gets, so a flag that was not read would
        // show.
        expectRoundTrip<ServicesModel>(ordered_json::parse(R"({"id": 1, "service_name": "Massage",
            "created_by": 2, "created_at": 3, "updated_by": 4, "updated_at": 5,
            "is_default": 1, "is_active": 0, "is_deleted": 1})"));
    }
}

TEST(SpaRecords, TheFamiliesFollowTheirOwnReadingRules)
{
    // Bookings by store: the page defaults to 1, the service ids are numbers truncated toward
    // zero, absent lists are empty and absent nested records none.
    const auto list = zara::fromJson<ShowBookingModel>(
        nlohmann::json::parse(R"({"meta": {}, "data": [{"booking_service_name": [4, 7.9]}]})"));
    // An empty "meta" object still gives a meta record, filled with defaults, so it can be
    // dereferenced here.
    EXPECT_EQ(list.meta->page, 1);
    EXPECT_EQ(list.meta->total, 0);
    EXPECT_EQ((*list.data)[0].bookingServiceIds, QList<qint64>({4, 7}));
    EXPECT_TRUE((*list.data)[0].table.isEmpty());
    EXPECT_FALSE((*list.data)[0].hall || (*list.data)[0].store || (*list.data)[0].bookingStatus);
    EXPECT_EQ(zara::toText(TableInfo{1, QStringLiteral("Bed")}), "TableInfo(id: 1, name: Bed)");

    // The save answer: nothing has a default but "success"; an absent flag stays unset.
    const auto saved = zara::fromJson<save::BookingUpdateModel>(nlohmann::json::parse(
        R"({"success": null, "data": {"hall": {"id": 12.0}, "store": {"created_at": 5}}})"));
    // A null "success" reads as false, and the rest of the answer is still read.
    EXPECT_FALSE(saved.success);
    // 12.0 is taken as the whole number 12, while the text "12" makes the same field unreadable
    // further down.
    EXPECT_EQ(saved.data->hall->id, 12);
    // has_value() tells a flag that was never sent from one that was sent as false.
    EXPECT_FALSE(saved.data->store->isActive.has_value());
    EXPECT_FALSE(saved.data->bookingCode.has_value());
    EXPECT_EQ(saved.data->store->createdAt, 5);

    // The booking state record: "errors" null is empty, a booking without beds has none.
    const auto record = zara::fromJson<booking_spa::BookingSpa>(
        nlohmann::json::parse(R"({"errors": null, "data": {"store": {}, "created_by": {}}})"));
    EXPECT_TRUE(record.errors.isEmpty());
    EXPECT_FALSE(record.data->table.has_value());
    EXPECT_FALSE(record.data->store->isActive);
    EXPECT_TRUE(record.data->createdBy->phones.isEmpty());

    // Staff and services defaults.
    const auto service = zara::fromJson<ServicesModel>(nlohmann::json::object());
    // A service that says nothing about itself counts as active and not deleted.
    EXPECT_EQ(service.isActive, 1);
    EXPECT_EQ(service.isDeleted, 0);
    const auto staff = zara::fromJson<UserSpaModel>(nlohmann::json::object());
    // A staff answer without "success" counts as successful.
    EXPECT_TRUE(staff.success);
    EXPECT_TRUE(staff.data.isEmpty());
    const auto rooms =
        zara::fromJson<ListRoomModel>(nlohmann::json::parse(R"({"data": [{"restaurant": null}]})"));
    EXPECT_EQ(rooms.errors, "");
    // A null restaurant and an absent tables list both read as none; the || makes the check fail
    // if either is set.
    EXPECT_FALSE((*rooms.data)[0].restaurant || (*rooms.data)[0].tables);

    // What makes an answer unreadable, family by family.
    struct Case
    {
        const char *name;
        // std::function lets reads of different record types share one array.
        std::function<void()> read;
    };
    const auto json = [](const char *text) { return nlohmann::json::parse(text); };
    // Several inputs are unreadable in one family and fine in another. A store without id_store
    // fails inside a booking, yet the state record accepts {} and the store list accepts a store
    // with just a name. A list for "errors" fails for stores, yet is the normal shape for the
    // state record.
    const Case unreadable[] = {
        {"a booking's store without id_store",
         [&] {
             zara::fromJson<ShowBookingModel>(json(R"({"data": [{"store": {"name": "x"}}]})"));
         }},
        {"meta as a list", [&] { zara::fromJson<ShowBookingModel>(json(R"({"meta": []})")); }},
        {"a saved id as text",
         [&] {
             zara::fromJson<save::BookingUpdateModel>(json(R"({"data": {"hall": {"id": "12"}}})"));
         }},
        {"a saved booking's created_at as text",
         [&] {
             zara::fromJson<save::BookingUpdateModel>(json(R"({"data": {"created_at": "x"}})"));
         }},
        {"a state record's error that is no object",
         [&] { zara::fromJson<booking_spa::BookingSpa>(json(R"({"errors": ["x"]})")); }},
        {"store errors as a list",
         [&] { zara::fromJson<ListSpaStore>(json(R"({"errors": ["x"]})")); }},
        {"an employee phone as a number",
         [&] { zara::fromJson<UserSpaModel>(json(R"({"data": [{"phones": [1]}]})")); }},
        {"a status that is no object",
         [&] { zara::fromJson<statuses::BookingStatus>(json(R"({"data": [3]})")); }},
    };
    for (const Case &c : unreadable) {
        SCOPED_TRACE(c.name);
        // The type matters: text that is not valid JSON would throw the parser's own exception, so
        // a typing slip in a case fails the test instead of passing as unreadable.
        EXPECT_THROW(c.read(), RecordReadError);
    }
}

TEST(SpaRecords, StoreOptionsKeepTheAnswerOrderAndWriteHoursAsText)
{
    // B with id 4 comes before A, which has no id, so sorting by name or by id would both change
    // the result. 9.7 shows that an hour loses its fraction: the option says "9".
    const auto stores = zara::fromJson<ListSpaStore>(nlohmann::json::parse(
        R"({"data": [{"id_store": 4, "name": "B", "open_time_hour": 9.7, "close_time_hour": 21},
                     {"name": "A"}]})"));
    const auto maps = storeMapsOf(stores);
    // Ends the test here if a store was dropped, before the indexing below runs past the list.
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps[0].value("id"), "4");
    EXPECT_EQ(maps[0].value("open_time_hour"), "9");
    EXPECT_EQ(maps[0].value("close_time_hour"), "21");
    // A missing id becomes "0" while a missing hour becomes an empty text, so an unknown opening
    // time does not look like an hour.
    EXPECT_EQ(maps[1].value("id"), "0");
    EXPECT_EQ(maps[1].value("name"), "A");
    EXPECT_EQ(maps[1].value("open_time_hour"), "");
    // A default answer has no stores to walk through and must give no options.
    EXPECT_TRUE(storeMapsOf(ListSpaStore{}).isEmpty());
}

TEST(SpaRecords, DebugLinesMaskPhoneNumbers)
{
    // The last three digits stay readable and the run keeps its length: ten digits become seven
    // stars and 678. The short number 42 is left alone, so ids remain legible in the log.
    EXPECT_EQ(maskPhonesForLog(QStringLiteral("customerPhone: 0912345678, id: 42")),
              "customerPhone: *******678, id: 42");
    // The plus sign is kept and not counted: the eleven digits after it become eight stars and
    // 678.
    EXPECT_EQ(maskPhonesForLog(QStringLiteral("+84912345678")), "+********678");
}
