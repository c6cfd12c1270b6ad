/*
 * Gives each test its own fake backend, with an HttpClient and a TicketRepositoryImp wired to it.
 * A test registers answers on the backend, drives the repository, and then checks the requests
 * that came in.
 */
#pragma once

// The ticket logic tests' fixture: the fake HTTPS backend, a client that trusts it and the real
// repository on it.
#include "platform/http/http_client.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"
#include "tickets/ticket_repository_imp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zara::test {

class TicketBackendTest : public ::testing::Test
{
protected:
    TicketBackendTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<tickets::TicketRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); }));
    }

    QStringList requestedPaths() const
    {
        // Kept in the order the backend recorded them, repeats included, so comparing lists also
        // checks sequence.
        QStringList paths;
        for (const CapturedRequest &request : backend.requests())
            paths << request.path;
        return paths;
    }

    // Declared before the client and repository, so it is destroyed after them.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<tickets::TicketRepositoryImp> repository;
    QTemporaryDir dir;
};

} // namespace zara::test
