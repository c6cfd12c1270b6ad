#pragma once

// The task logic tests' fixture: the fake HTTPS backend, a client that trusts it, the real task
// and to-do repositories on it, and a memory state storage.
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"
#include "tasks/task_repository_imp.h"
#include "tasks/todo_repository_imp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zara::test {

class TaskBackendTest : public ::testing::Test
{
protected:
    TaskBackendTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        const ApiBaseUrl baseUrl([this]() -> std::optional<QString> { return backend.address(); });
        repository = std::make_shared<tasks::TaskRepositoryImp>(http, baseUrl);
        todoRepository = std::make_shared<tasks::ToDoRepositoryImp>(http, baseUrl);
    }

    QStringList requestedPaths() const
    {
        QStringList paths;
        for (const CapturedRequest &request : backend.requests())
            paths << request.path;
        return paths;
    }

    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<tasks::TaskRepositoryImp> repository;
    std::shared_ptr<tasks::ToDoRepositoryImp> todoRepository;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    QTemporaryDir dir;
};

} // namespace zara::test
