// The spa booking save API against the fake backend: the bodies of a create and an update in the
// backend's key order, and the answer returned whatever its "success" says.
#include "platform/http/http_client.h"
#include "spa/save/booking_update_repository.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;
using nlohmann::json;

namespace {

// Needed beside request.json(), because the plain json the tests store that in sorts its keys and
// so can show values but not the order they were sent in.
QStringList keysOf(const QByteArray &body)
{
    // The order as sent: the parser of ordered_json keeps it.
    QStringList keys;
    const auto parsed = nlohmann::ordered_json::parse(body.toStdString());
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// A complete form as the screens would hand it over. Hall, store and bed ids are text while the
// services and the employee are numbers, and the bodies below must keep these types. The date has
// slashes and is expected to be sent that way, with no reformatting.
BookingSaveInput saveInput()
{
    BookingSaveInput input;
    input.bookingDate = QStringLiteral("2026/12/17");
    input.bookingEndTime = QStringLiteral("10:30");
    input.bookingHour = QStringLiteral("09:30");
    input.customerName = QStringLiteral("Bình");
    input.customerPhone = QStringLiteral("0912345678");
    input.hallId = QStringLiteral("3");
    input.idStore = QStringLiteral("9");
    input.spaServiceIds = {4, 7};
    input.tableId = {QStringLiteral("1"), QStringLiteral("2")};
    input.userProcess = 12;
    return input;
}

class SpaSaveTest : public ::testing::Test
{
protected:
    SpaSaveTest()
    {
        HttpClientOptions options;
        // The client is given the fake backend's own certificates, without which it would have no
        // reason to accept the connection.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        // The address is passed as a function and not as a value, so it is asked of the backend
        // when it is needed. The lambda holds this, which ties the repository to the life of the
        // fixture.
        repository = std::make_unique<BookingUpdateRepositoryImp>(
            std::make_shared<HttpClient>(options),
            ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); }));
    }

    // Declared before the repository: members are built in this order and destroyed in reverse, so
    // the backend exists when the constructor body uses it and outlives the lambda that reads its
    // address.
    FakeBackend backend;
    std::unique_ptr<BookingUpdateRepository> repository;
};

// The thirteen keys in sending order, shared by both bodies: a create sends exactly these, an
// update puts three more in front.
const QStringList kBookingKeys = {"customer_name", "customer_phone",   "id_store",
                                  "hall_id",       "table_id",         "booking_date",
                                  "booking_hour",  "booking_end_time", "promotions",
                                  "user_process",  "send_sms",         "spa_service_ids",
                                  "note"};

} // namespace

TEST_F(SpaSaveTest, CreateSendsThirteenKeysWithoutPromotionsOrSms)
{
    // The refusal comes as readable JSON, so await returns it and the caller has to look at
    // "success"; the errors object is handed on as it was sent.
    backend.on("POST", "/apiv2/v3/booking/create",
               FakeResponse::json({{"success", false}, {"errors", {{"phone", "taken"}}}}));
    const auto answer = await(repository->createBooking(saveInput()));
    EXPECT_FALSE(answer.success) << "a refusal is an answer, not a failure";
    EXPECT_EQ(answer.errors, json({{"phone", "taken"}}));

    const CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(keysOf(request.body), kBookingKeys);
    const json body = request.json();
    // at() throws on a missing key, so this also proves that promotions is sent as null and not
    // left out.
    EXPECT_TRUE(body.at("promotions").is_null());
    EXPECT_EQ(body.at("send_sms"), false);
    EXPECT_EQ(body.at("booking_date"), "2026/12/17");
    EXPECT_EQ(body.at("booking_end_time"), "10:30");
    // The end of the booking is called booking_end_time in a request but booking_end_hour in an
    // answer, as the update test shows. The two names must not be merged.
    EXPECT_FALSE(body.contains("booking_end_hour"));
    EXPECT_EQ(body.at("table_id"), json({"1", "2"}));
    EXPECT_EQ(body.at("spa_service_ids"), json({4, 7}));
    EXPECT_EQ(body.at("user_process"), 12);
    EXPECT_EQ(body.at("id_store"), "9");
}

// An update is built from two inputs: the form's values and a BookingUpdateInput with the code,
// the status and the promotions. The second one's keys come first, except promotions, which takes
// the place where a create sends null.
TEST_F(SpaSaveTest, UpdateStartsWithTheBookingCodeTheCheckAndTheStatus)
{
    backend.on(
        "POST", "/apiv2/v3/booking/update",
        FakeResponse::json({{"success", true},
                            {"data", {{"booking_code", "BK1"}, {"booking_end_hour", "10:30"}}}}));
    BookingSaveInput input = saveInput();
    input.spaServiceIds.clear();
    // The flag for skipping the table check is not set here, so its default of false is what is
    // expected in the body; the edit form sends true.
    BookingUpdateInput update;
    update.bookingCode = QStringLiteral("BK1");
    update.idBookingStatus = 3;
    update.promotions = {{"code", "SUMMER"}};
    const auto answer = await(repository->updateBookingSpaAll(input, update));
    ASSERT_TRUE(answer.success);
    EXPECT_EQ(answer.data->bookingEndHour, "10:30");

    const CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(keysOf(request.body),
              QStringList({"booking_code", "skip_check_table_change", "id_booking_status"}) +
                  kBookingKeys);
    const json body = request.json();
    EXPECT_EQ(body.at("booking_code"), "BK1");
    EXPECT_EQ(body.at("skip_check_table_change"), false);
    EXPECT_EQ(body.at("id_booking_status"), 3);
    EXPECT_EQ(body.at("promotions"), json({{"code", "SUMMER"}}));
    EXPECT_EQ(body.at("spa_service_ids"), json::array()) << "sent empty, not left out";
}

// Four ways to fail: a text where a number belongs, a number among the phones, a readable body
// under status 500, and an empty body under status 200. They fail at different stages, so the test
// asks for any exception and not for one type.
TEST_F(SpaSaveTest, AnUnreadableAnswerFailsTheSave)
{
    const FakeResponse answers[] = {
        FakeResponse::json({{"data", {{"created_at", "yesterday"}}}}),
        FakeResponse::json({{"data", {{"created_by", {{"phones", {1}}}}}}}),
        FakeResponse::json({{"message", "down"}}, 500),
        FakeResponse::text("", 200, "application/json"),
    };
    for (const FakeResponse &answer : answers) {
        // Registered anew in each turn for the same path, so that every save meets its own answer.
        backend.on("POST", "/apiv2/v3/booking/create", answer);
        EXPECT_ANY_THROW(await(repository->createBooking(saveInput())));
    }
}
