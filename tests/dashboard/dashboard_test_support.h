#pragma once

// Shared pieces of the dashboard logic tests: the fake backend with a client that trusts it, a
// memory state storage, a preferences file in a temporary folder, a connectivity switch, the
// registry's dependencies over them and a recorder of emitted states.
#include "dashboard/registry/dashboard_registry.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "platform/store/preferences.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/fake_connectivity_checker.h"

#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zara::test {

template <typename B> struct DashboardStateRecorder
{
    explicit DashboardStateRecorder(B &bloc)
    {
        bloc.listen(&context, [this](const typename B::StateType &s) { states.push_back(s); });
    }
    bool waitFor(std::size_t n, int timeoutMs = 10000)
    {
        return waitUntil([&] { return states.size() >= n; }, timeoutMs);
    }

    QObject context;
    std::vector<typename B::StateType> states;
};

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
