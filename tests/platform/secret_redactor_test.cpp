#include "platform/secret_redactor.h"

#include <gtest/gtest.h>

using namespace zara;

TEST(SecretRedactor, CredentialsNeverReachALogText)
{
    const struct
    {
        const char *text;
        const char *secret;
    } cases[] = {
        {"Authorization: Bearer eyJhbGciOi.abc-def_1", "eyJhbGciOi"},
        {"headers {authorization: Basic dXNlcjpwYXNz}", "dXNlcjpwYXNz"},
        {"Authorization=rawsecretvalue", "rawsecretvalue"},
        {R"({"access_token":"tok123","user":"an"})", "tok123"},
        {"refreshToken=abc987&x=1", "abc987"},
        {R"({"password": "hunter2"})", "hunter2"},
        {"retry with bearer ZZZsecretZZZ", "ZZZsecretZZZ"},
        {"api_key: k-55-k", "k-55-k"},
        // JSON put into a JSON text, once and twice
        {R"(body {\"access_token\":\"x9x9\",\"user\":\"an\"})", "x9x9"},
        {R"({\"password\": \"two words\"})", "words"},
        {R"({\\\"refresh_token\\\":\\\"deep77\\\"})", "deep77"},
        {R"({\"Authorization\":\"escRaw1\"})", "escRaw1"},
        // percent-encoded in addresses and form bodies
        {"q=access_token%3Dabc%2Bdef%26x%3D1", "abc"},
        {"%7B%22access_token%22%3A%22enc55%22%7D", "enc55"},
        {"password%3Ap%40ss", "p%40ss"},
        {"Authorization%3A%20Bearer%20encTok1", "encTok1"},
        {"Authorization: Bearer+formTok", "formTok"},
        // the password in an address's user information
        {"GET https://agent:pw77@crm.example.vn/apiv2", "pw77"},
        {"url=https%3A%2F%2Fagent%3Apw88%40crm.example.vn", "pw88"},
        {R"({\"url\":\"https://agent:pw99@host\"})", "pw99"},
    };
    for (const auto &c : cases) {
        const QString cleaned = redactSecrets(QString::fromUtf8(c.text));
        EXPECT_FALSE(cleaned.contains(QString::fromUtf8(c.secret)))
            << c.text << " -> " << cleaned.toStdString();
        EXPECT_TRUE(cleaned.contains(QStringLiteral("***"))) << c.text;
    }
    for (const char *plain :
         {"user an called 0901234567", "https://crm.example.vn:8443/apiv2/login?x=a@b",
          "token count: 5 items", "see https://host/path, then mail a@b"})
        EXPECT_EQ(redactSecrets(QString::fromUtf8(plain)), QString::fromUtf8(plain));
    EXPECT_EQ(redactSecrets(QStringLiteral("GET https://agent:pw@host/x")),
              QStringLiteral("GET https://agent:***@host/x"));
}
