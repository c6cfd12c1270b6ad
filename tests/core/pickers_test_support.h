#pragma once

// Shared pieces of the reference-data state machine tests: the fake backend with a client that
// trusts it, a memory state storage, a preferences file in a temporary folder, and a recorder of
// emitted states.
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

class ReferenceDataTest : public ::testing::Test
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
    // The session cache's server address, as the repositories read it.
    auto serverAddress()
    {
        return [this]() -> std::optional<QString> { return backend.address(); };
    }

    QTemporaryDir dir;
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryStateStorage> storage;
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
};

} // namespace zara::test
