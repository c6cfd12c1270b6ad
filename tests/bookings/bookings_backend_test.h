#pragma once

// The booking logic tests' fixture: the fake HTTPS backend, a client that trusts it, the real
// booking repository on the server address the test sets, a memory state storage, and the
// records as the server sends them.
#include "bookings/booking/booking_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <QByteArray>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

namespace zara::test {

class BookingsBackendTest : public ::testing::Test
{
public:
    BookingsBackendTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        const ApiBaseUrl baseUrl([this]() -> std::optional<QString> { return serverAddress; });
        repository = std::make_shared<bookings::BookingRepositoryImp>(http, baseUrl);
    }

    FakeBackend backend;
    std::optional<QString> serverAddress = backend.address();
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<bookings::BookingRepositoryImp> repository;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

// Pins the local time zone for a test's lifetime.
class PinnedTimeZone
{
public:
    explicit PinnedTimeZone(const char *zone)
        : m_before(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~PinnedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_before;
    bool m_had;
};

// A booking as the list sends it.
inline nlohmann::json bookingJson(int id)
{
    return {{"id_booking_log", id},
            {"booking_code", "BK" + std::to_string(id)},
            {"customer_name", "Khách " + std::to_string(id)},
            {"customer_phone", "0903" + std::to_string(100000 + id)},
            {"booking_status", "Đã xác nhận"},
            {"guests_number", 4}};
}

inline nlohmann::json bookingPage(const nlohmann::json &items, int totalPage)
{
    return {{"meta", {{"totalPage", totalPage}}}, {"data", items}};
}

} // namespace zara::test
