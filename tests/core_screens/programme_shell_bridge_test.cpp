// The shell's gift port over the real customer repository and the fake backend: a phone is
// looked up with the customers' look-up by phone, a customer without name, address or e-mail is
// nobody, and a session without that look-up fails clearly.
#include "core/screens/features/programmes/programme_shell_bridge.h"
#include "customers/customer_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

TEST(ProgrammeShellBridge, LooksUpPhonesWithTheCustomersLookUpOrFailsClearly)
{
    FakeBackend backend;
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(10);
    auto http = std::make_shared<HttpClient>(options);
    ProviderScope scope;
    scope.add(Provider::of<customers::CustomerRepository>(
        std::function<std::shared_ptr<customers::CustomerRepository>(ProviderScope &)>(
            [&](ProviderScope &) {
                return std::make_shared<customers::CustomerRepositoryImp>(
                    http,
                    ApiBaseUrl([&]() -> std::optional<QString> { return backend.address(); }));
            })));
    ProgrammeShellBridge bridge(scope);

    backend.on("GET", "/apiv2/customer/info",
               FakeResponse::json({{"name", "Nguyễn Lan"}, {"email", "lan@example.test"}}));
    const auto found = await(bridge.customerByPhone(QStringLiteral("0901234567")));
    EXPECT_EQ(backend.lastRequest().rawQuery, "phone=0901234567");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Nguyễn Lan");
    EXPECT_EQ(found->address, "");
    EXPECT_EQ(found->email, "lan@example.test");

    backend.on("GET", "/apiv2/customer/info", FakeResponse::json(nlohmann::json::object()));
    EXPECT_FALSE(await(bridge.customerByPhone(QStringLiteral("0900000000"))));
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json({{"code", "x"}}, 500));
    EXPECT_ANY_THROW(await(bridge.customerByPhone(QStringLiteral("0900000000"))));

    ProviderScope empty;
    ProgrammeShellBridge without(empty);
    try {
        await(without.customerByPhone(QStringLiteral("0901234567")));
        ADD_FAILURE() << "a session without a look-up answers nothing";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "no customer look-up by phone in this session");
    }
    EXPECT_FALSE(without.organizationId()) << "nobody signed in";
}
