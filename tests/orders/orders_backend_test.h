#pragma once

// The order logic tests' fixture: the fake HTTPS backend, a client that trusts it, the real order
// and product repositories on the server address the test sets, and a memory state storage.
#include "orders/order/order_repository_imp.h"
#include "orders/product/product_repository.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace zara::test {

class OrdersBackendTest : public ::testing::Test
{
public:
    OrdersBackendTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        const ApiBaseUrl baseUrl([this]() -> std::optional<QString> { return serverAddress; });
        orderRepository = std::make_shared<orders::OrderRepositoryImp>(http, baseUrl);
        productRepository = std::make_shared<orders::ProductRepositoryImp>(http, baseUrl);
    }

    FakeBackend backend;
    std::optional<QString> serverAddress = backend.address();
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<orders::OrderRepositoryImp> orderRepository;
    std::shared_ptr<orders::ProductRepositoryImp> productRepository;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

// An order as the list sends it.
inline nlohmann::json orderJson(int id)
{
    return {{"id_order", id},
            {"customer_name", "Khách " + std::to_string(id)},
            {"code", "DH" + std::to_string(id)},
            {"total_price", 120000.5},
            {"products", {{{"id", id * 10}, {"id_product", 9}, {"product_quantity", 2}}}}};
}

// A product as the catalogue sends it.
inline nlohmann::json productJson(int id)
{
    return {{"id", id},
            {"name", "Sản phẩm " + std::to_string(id)},
            {"price", 50000},
            {"tax", {{"id", 1}, {"rate", 10}}}};
}

} // namespace zara::test
