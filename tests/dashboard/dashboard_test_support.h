#pragma once

// Shared pieces of the dashboard logic tests: the fake backend with a client that trusts it, a
// memory state storage, a preferences file in a temporary folder, a connectivity switch and the
// registry's dependencies over them.
#include "dashboard/registry/dashboard_registry.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/fake_connectivity_checker.h"
#include "support/state_recorder.h"

#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zara::test {

class DashboardBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        storage = std::make_shared<MemoryStateStorage>();
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        preferences = std::make_unique<Preferences>(dir.path() + "/preferences.json");
    }

    dashboard::DashboardDependencies dependencies()
    {
        return {[this] { return http; },
                [this]() -> std::optional<QString> { return serverAddress; },
                [this]() -> std::shared_ptr<ConnectivityChecker> { return connectivity; },
                [this]() -> Preferences & { return *preferences; },
                [this]() -> std::shared_ptr<StateStorage> { return storage; }};
    }

    QTemporaryDir dir;
    FakeBackend backend;
    QString serverAddress = backend.address();
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryStateStorage> storage;
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
};

} // namespace zara::test
