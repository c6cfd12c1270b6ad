// The shell's gift port over the campaign package's real phone-stock look-up and the fake
// backend: a phone is looked up by the shared in-memory look-up, a customer without name, address
// or e-mail is nobody, and a session without that look-up fails clearly.
#include "campaigns/campaigns_module.h"
#include "core/screens/features/programmes/programme_shell_bridge.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

TEST(ProgrammeShellBridge, LooksUpPhonesWithTheCustomersLookUpOrFailsClearly)
{
    // The lambdas in deps capture http and backend by reference, so both are declared before the
    // scope and the bridge and are destroyed after them.
    FakeBackend backend;
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(10);
    auto http = std::make_shared<HttpClient>(options);
    FeatureDependencies deps;
    deps.http = [&] { return http; };
    deps.serverAddress = [&]() -> std::optional<QString> { return backend.address(); };
    ProviderScope scope;
    scope.add(campaigns::campaignRepositoryProviders(deps));
    scope.add(campaigns::campaignBlocProviders(deps));
    ProgrammeShellBridge bridge(scope);

    const QString lookUp = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestock");
    // The answer carries no address key. The customer still counts as found, and the missing field
    // reads as an empty string further down.
    backend.on("GET", lookUp,
               FakeResponse::json({{"data",
                                    {{"customer_info",
                                      {{"name", "Nguyễn Lan"}, {"email", "lan@example.test"}}}}}}));
    const auto found = await(bridge.customerByPhone(QStringLiteral("0901234567")));
    EXPECT_EQ(backend.lastRequest().rawQuery, "phone=0901234567");
    // Fatal on purpose: the lines below dereference found, which would be undefined on an empty
    // optional.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "Nguyễn Lan");
    EXPECT_EQ(found->address, "");
    EXPECT_EQ(found->email, "lan@example.test");

    // An object without data is a successful answer with no customer in it, so the result is empty
    // and nothing is thrown.
    backend.on("GET", lookUp, FakeResponse::json(nlohmann::json::object()));
    EXPECT_FALSE(await(bridge.customerByPhone(QStringLiteral("0900000000"))));
    // A 500 for the same number must throw, which keeps a failed look-up distinct from an unknown
    // phone.
    backend.on("GET", lookUp, FakeResponse::json({{"code", "x"}}, 500));
    EXPECT_ANY_THROW(await(bridge.customerByPhone(QStringLiteral("0900000000"))));

    // Building the bridge over a scope with no providers succeeds; the error comes only from the
    // look-up call.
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
