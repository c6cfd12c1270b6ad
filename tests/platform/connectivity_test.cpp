/*
 * Checks how a connectivity target is parsed, where it is taken from and what a connection attempt
 * reports. The fixture keeps one local port that accepts connections and one that refuses them, so
 * both outcomes occur without an outside network. The target comes from the environment, then the
 * settings file, then the callback given to the checker.
 */
#include "platform/connectivity/network_connectivity_checker.h"
#include "platform/deployment_settings.h"
#include "support/async.h"
#include "support/refusing_port.h"

#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::await;

namespace {

// The host and port are compared only for valid rows; in the others they are fillers.
struct TargetCase
{
    const char *text;
    bool valid;
    const char *host;
    quint16 port;
};

class ConnectivityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file outlives the process, so both sources are cleared before each test as
        // well as after it, in case an earlier run stopped halfway.
        qunsetenv("ZARA_CONNECTIVITY_HOST");
        setIniHost({});
        // No port is named, so the system picks a free one; openTarget() reads it back.
        ASSERT_TRUE(m_listener.listen(QHostAddress::LocalHost));
    }
    void TearDown() override
    {
        qunsetenv("ZARA_CONNECTIVITY_HOST");
        setIniHost({});
    }

    static void setIniHost(const QString &value)
    {
        // The local QSettings object writes its changes out when it is destroyed, so the checker
        // finds them once this returns.
        QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zara"),
                       QStringLiteral("zara"));
        if (value.isEmpty())
            file.remove(QStringLiteral("connectivity"));
        else
            file.setValue(QStringLiteral("connectivity/host"), value);
    }
    QString openTarget() const
    {
        return QStringLiteral("127.0.0.1:%1").arg(m_listener.serverPort());
    }
    QString closedTarget() const { return QStringLiteral("127.0.0.1:%1").arg(m_refusing.port()); }

    QTcpServer m_listener;
    test::RefusingPort m_refusing;
};

} // namespace

// A missing port becomes 443, the brackets around an IPv6 address are removed, and 99999 is
// refused because a port ends at 65535.
TEST(ConnectivityTargets, ParsesHostAndPortStrictly)
{
    const TargetCase cases[] = {
        {"crm.example.com", true, "crm.example.com", 443},
        {"crm.example.com:8443", true, "crm.example.com", 8443},
        {"127.0.0.1:80", true, "127.0.0.1", 80},
        {"[::1]:8080", true, "::1", 8080},
        {"", false, "", 0},
        {"host:99999", false, "", 0},
        {"host:abc", false, "", 0},
        {"user@host:443", false, "", 0},
        {"host/path", false, "", 0},
        {"host name", false, "", 0},
    };
    for (const auto &c : cases) {
        QString host;
        quint16 port = 0;
        EXPECT_EQ(NetworkConnectivityChecker::parseTarget(QString::fromUtf8(c.text), host, port),
                  c.valid)
            << c.text;
        if (c.valid) {
            EXPECT_EQ(host, QString::fromUtf8(c.host)) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

TEST_F(ConnectivityTest, AnswersFromTheFallbackTarget)
{
    const QString open = openTarget();
    NetworkConnectivityChecker reachable([open] { return open; });
    EXPECT_TRUE(await(reachable.hasConnection()));

    const QString closed = closedTarget();
    NetworkConnectivityChecker refused([closed] { return closed; });
    EXPECT_FALSE(await(refused.hasConnection()));

    NetworkConnectivityChecker noTarget;
    EXPECT_FALSE(await(noTarget.hasConnection()));

    NetworkConnectivityChecker malformed([] { return QStringLiteral("user@host:1"); });
    EXPECT_FALSE(await(malformed.hasConnection()));
}

// Neighbouring sources point at opposite ports, so each result shows which one was used: the
// closed fallback loses to the open settings entry, which then loses to the closed environment
// value. The same checker notices both changes, so the target is not fixed when it is built.
TEST_F(ConnectivityTest, ConfiguredHostTakesPrecedence)
{
    const QString closed = closedTarget();
    NetworkConnectivityChecker checker([closed] { return closed; });

    setIniHost(openTarget());
    EXPECT_EQ(checker.target(), openTarget());
    EXPECT_TRUE(await(checker.hasConnection()));

    // The environment wins over the settings file.
    qputenv("ZARA_CONNECTIVITY_HOST", closed.toUtf8());
    EXPECT_EQ(checker.target(), closed);
    EXPECT_FALSE(await(checker.hasConnection()));
}
