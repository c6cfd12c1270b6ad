#pragma once

// The customer logic tests' fixture: the fake HTTPS backend, a client that trusts it, the real
// repository on the server address the test sets, and a memory state storage.
#include "customers/customer_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace zara::test {

class CustomerBackendTest : public ::testing::Test
{
protected:
    CustomerBackendTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<customers::CustomerRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return serverAddress; }));
    }

    FakeBackend backend;
    std::optional<QString> serverAddress = backend.address();
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<customers::CustomerRepositoryImp> repository;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

// A customer as the list endpoints send it.
inline nlohmann::json customerJson(int id)
{
    return {{"id", id},
            {"name", "Khách " + std::to_string(id)},
            {"phone", {"09" + std::to_string(id)}}};
}

// One page of customers with ids from..from+count-1 and the number of the last page.
inline nlohmann::json customerPage(int from, int count, int totalPage)
{
    nlohmann::json data = nlohmann::json::array();
    for (int id = from; id < from + count; ++id)
        data.push_back(customerJson(id));
    return {{"meta", {{"totalPage", totalPage}}}, {"data", data}};
}

} // namespace zara::test
