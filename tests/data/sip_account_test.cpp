// The SIP account record: reading and writing its keys, the port's number rules, the path tests
// and the text form that keeps the password out of logs.
#include "data/models/sip_account.h"

#include <gtest/gtest.h>

using namespace zara;
using nlohmann::json;

namespace {

// Takes one complete account as JSON, reads it into a SipAccount and checks the fields, the JSON
// written back, the emptiness and protocol tests, and the text form. The path cases change single
// keys of this account, so each row shows the effect of its own change. It holds all ten keys,
// which makes the round trip a check of every one.
json fullAccount()
{
    return {{"sip_server", "sip.example.test"},
            {"ws_server", "wss://sip.example.test:7443/ws"},
            {"auth_username", "auth1001"},
            {"call_to_alias", "x"},
            {"username", "1001"},
            {"password", "s3cret!"},
            {"alias", "Agent"},
            {"protocol", "wss"},
            {"sip_port", 5060},
            {"voxenta_company_code", "VX01"}};
}

} // namespace

TEST(SipAccount, ReadsAndWritesTheTenKeys)
{
    const SipAccount account = zara::fromJson<SipAccount>(fullAccount());
    EXPECT_EQ(account.authUsername, QStringLiteral("auth1001"));
    EXPECT_EQ(account.password, QStringLiteral("s3cret!"));
    EXPECT_EQ(account.sipPort, 5060);
    EXPECT_EQ(zara::toJson(account), fullAccount());

    // A null value and a missing key both read as the default, and a default port is still
    // written, as 0.
    const SipAccount empty = zara::fromJson<SipAccount>(json{{"protocol", nullptr}});
    EXPECT_EQ(empty, SipAccount{});
    EXPECT_EQ(zara::toJson(empty).at("sip_port"), 0);
}

TEST(SipAccount, PortIsTruncatedAndWrongKindsFailTheRead)
{
    EXPECT_EQ(zara::fromJson<SipAccount>(json{{"sip_port", 5060.7}}).sipPort, 5060);
    // 8589934592 is 2 to the power 33, so the port must be held in more than 32 bits to come back
    // unchanged.
    EXPECT_EQ(zara::fromJson<SipAccount>(json{{"sip_port", 8589934592LL}}).sipPort, 8589934592LL);
    // Nothing is converted between kinds: a quoted port or a numeric user name fails the whole
    // read.
    for (const json &bad : {json{{"sip_port", "5060"}}, json{{"username", 1001}},
                            json{{"password", json::array()}}, json("not an object")}) {
        EXPECT_THROW(zara::fromJson<SipAccount>(bad), RecordReadError) << bad.dump();
    }
}

TEST(SipAccount, PathTests)
{
    struct Case
    {
        const char *name;
        json change;
        bool isEmpty;
        bool isNotEmpty;
        bool isWss;
        bool isTls;
    };
    // isEmpty and isNotEmpty are not opposites: without an alias both are false. A missing
    // password, protocol or server makes the account empty, whatever the alias.
    const Case cases[] = {
        {"complete wss", json::object(), false, true, true, false},
        {"tls", {{"protocol", "tls"}}, false, true, false, true},
        {"upper-case WSS is neither path", {{"protocol", "WSS"}}, false, true, false, false},
        {"alias missing: neither empty nor not-empty", {{"alias", ""}}, false, false, true, false},
        {"web socket URL is not looked at", {{"ws_server", ""}}, false, true, true, false},
        {"password missing", {{"password", ""}}, true, false, true, false},
        {"protocol missing", {{"protocol", ""}}, true, false, false, false},
        {"sip server missing", {{"sip_server", ""}}, true, false, true, false},
    };
    for (const auto &c : cases) {
        json data = fullAccount();
        // Replaces only the keys named in the row; an empty object leaves the account complete.
        data.update(c.change);
        const auto account = zara::fromJson<SipAccount>(data);
        EXPECT_EQ(account.isEmpty(), c.isEmpty) << c.name;
        EXPECT_EQ(account.isNotEmpty(), c.isNotEmpty) << c.name;
        EXPECT_EQ(account.isWss(), c.isWss) << c.name;
        EXPECT_EQ(account.isTls(), c.isTls) << c.name;
    }
}

TEST(SipAccount, TextFormLeavesThePasswordOut)
{
    const QString text = zara::toText(zara::fromJson<SipAccount>(fullAccount()));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret!"))) << text.toStdString();
    // Shows that the other fields are still printed, which an empty text would not.
    EXPECT_TRUE(text.contains(QStringLiteral("username: 1001"))) << text.toStdString();
}
