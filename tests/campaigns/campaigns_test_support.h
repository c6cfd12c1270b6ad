#pragma once

// Shared pieces of the campaign logic tests: the fake backend with a client that trusts it, a
// memory state storage, and the package's providers over them in two scopes (repositories
// below state machines).
#include "campaigns/campaigns_module.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>
#include <memory>

namespace zara::test {

class CampaignBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repositories.add(campaigns::campaignRepositoryProviders(dependencies()));
        blocs.add(campaigns::campaignBlocProviders(dependencies()));
    }

    FeatureDependencies dependencies()
    {
        FeatureDependencies deps;
        deps.http = [this] { return http; };
        deps.serverAddress = [this]() -> std::optional<QString> { return serverAddress; };
        deps.storage = [this]() -> std::shared_ptr<StateStorage> { return storage; };
        return deps;
    }

    FakeBackend backend;
    QString serverAddress = backend.address();
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    ProviderScope repositories;
    ProviderScope blocs{&repositories};
};

} // namespace zara::test
