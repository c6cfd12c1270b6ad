#pragma once

// A fresh run of the sign-in services for each test: nothing registered, the session cache box
// in the temporary Documents folder, the persisted state in memory, the shared HTTP client
// trusting the fake company backend and the fake provisioning service (both real HTTPS servers
// on loopback). The sign-in logic tests use it as it is; the sign-in screens' tests build their
// window on top of it.
#include "auth/auth_injection.h"
#include "auth/interceptor/auth_interceptor.h"
#include "auth/local/auth_local_service.h"
#include "auth/remote/auth_repository.h"
#include "platform/http/http_client.h"
#include "platform/http/plain_http_client.h"
#include "platform/secure/secret_protector.h"
#include "platform/service_locator.h"
#include "platform/state_storage.h"
#include "platform/store/box.h"
#include "platform/store/box_store.h"
#include "support/async.h"
#include "support/box_frames.h"
#include "support/fake_backend.h"
#include "support/fake_provisioning.h"
#include "support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zara::test {

// The login answer of the fake backend for user "agent01".
inline nlohmann::json agentAnswer(const std::string &token = "token-1")
{
    return {{"id_user", 42},
            {"id_organization", 7},
            {"username", "agent01"},
            {"password", "server-side-password"},
            {"access_token", token},
            {"full_name", "Agent One"},
            {"email", "agent01@example.vn"},
            {"locale", "vi"},
            {"permissions", {{"ticket", {"index", "create"}}, {"task", {"index"}}}},
            {"hidePhoneNumberOptions", {{"enable", false}, {"prefix", 3}, {"suffix", 2}}}};
}

class SignInFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        endRun();
        QFile::remove(cachePath());
        qputenv("ZARA_PROVISIONING_URL", provisioning.serviceUrl().toUtf8());
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        // Provisioning links are fetched from the fake servers and read with the test cipher.
        HttpClientOptions provisioningOptions;
        provisioningOptions.caCertificates = backend.caCertificates();
        wait(AuthInjection(ServiceLocator::instance(), SecretProtector::instance(),
                           std::make_shared<PlainHttpClient>(provisioningOptions),
                           AESDecryption(FakeProvisioning::testKey, FakeProvisioning::testIv))
                 .inject());
        client()->options().caCertificates = backend.caCertificates();
        client()->options().connectTimeout = std::chrono::seconds(5);
    }
    void TearDown() override
    {
        endRun();
        // A session cached by this test would sign the next program start in the process in.
        QFile::remove(cachePath());
        qunsetenv("ZARA_PROVISIONING_URL");
    }

    // How the fixture waits for the session cache's writes: a nested event loop by default.
    virtual void wait(QCoro::Task<> task) { await(std::move(task)); }

    static void endRun()
    {
        ServiceLocator::instance().reset();
        BoxStore::global().closeAll();
        StateStorage::setGlobal(nullptr);
    }

    static std::shared_ptr<HttpClient> client()
    {
        return ServiceLocator::instance().get<HttpClient>();
    }
    static std::shared_ptr<AuthRepository> repository()
    {
        return ServiceLocator::instance().get<AuthRepository>();
    }
    static std::shared_ptr<AuthInterceptor> interceptor()
    {
        return ServiceLocator::instance().get<AuthInterceptor>();
    }
    static std::shared_ptr<AuthLocalService> cache()
    {
        return ServiceLocator::instance().get<AuthLocalService>();
    }

    static QString cachePath()
    {
        return homeDir() + QStringLiteral("/Documents/authcache") + Box::dataExtension;
    }
    // The keys of the session cache file's frames in file order; "=none" marks a clearing.
    static std::vector<std::string> frameKeys()
    {
        QFile file(cachePath());
        file.open(QIODevice::ReadOnly);
        return frameKeysOf(file.readAll());
    }

    // Caches a signed-in session on the fake backend, as a login leaves it.
    void cacheSession(const QString &token = QStringLiteral("token-1"))
    {
        wait(cache()->saveUrl(backend.address()));
        wait(cache()->saveLoginModel(nlohmann::json{
            {"username", "agent01"}, {"password", "pw"}, {"appVersion", ""}, {"buildNumber", ""}}));
        wait(cache()->saveAccessToken(token));
    }

    FakeBackend backend;
    FakeProvisioning provisioning;
};

} // namespace zara::test
