/*
 * Gives a chat test a fake HTTPS backend, the real repository talking to it, and a global state
 * storage whose writes can be counted. A call on the repository travels through the HTTP client to
 * the backend, which records the request; requestsTo then counts those records by path. The
 * storage stays global for the life of the fixture object, and googletest builds a new fixture for
 * every test, so no stored state carries over.
 */
#pragma once

#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

namespace zara::test {

// A storage that counts its writes.
class CountingStateStorage final : public StateStorage
{
public:
    std::optional<nlohmann::json> read(const QString &key) const override
    {
        return m_inner.read(key);
    }
    void write(const QString &key, const nlohmann::json &value) override
    {
        // Counts calls, not changes: writing an equal value again still adds one.
        ++writes[key];
        m_inner.write(key, value);
    }
    void remove(const QString &key) override { m_inner.remove(key); }
    void clear() override { m_inner.clear(); }

    // remove and clear leave these counts as they are.
    std::map<QString, int> writes;

private:
    MemoryStateStorage m_inner;
};

// A fake backend, the real internal chat repository over HTTPS to it, and a fresh state storage.
class InternalChatFixture : public ::testing::Test
{
protected:
    InternalChatFixture()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<chatting::InternalChatRepositoryImp>(
            http, [this] { return std::optional<QString>(backend.address()); });
        StateStorage::setGlobal(storage);
    }
    // Members outlive this body, so the global is unset while storage still exists.
    ~InternalChatFixture() override { StateStorage::setGlobal(nullptr); }

    // The number of requests that reached path so far.
    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : backend.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    // Declared first and so destroyed last, after the repository whose address callback reads it
    // through this.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<chatting::InternalChatRepositoryImp> repository;
    std::shared_ptr<CountingStateStorage> storage = std::make_shared<CountingStateStorage>();
};

} // namespace zara::test
