// The single-instance server hands a later copy's launch link to the running copy: one link per
// message, on one line of bounded length; anything else raises nothing.

#include "platform/single_instance.h"
#include "support/async.h"

#include <QLocalSocket>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

struct Heard
{
    int activations = 0;
    QStringList links;
};

void listenTo(SingleInstance &running, Heard &heard)
{
    QObject::connect(&running, &SingleInstance::activationRequested, &running,
                     [&heard] { ++heard.activations; });
    QObject::connect(&running, &SingleInstance::linkReceived, &running,
                     [&heard](const QString &link) { heard.links << link; });
}

QString instanceName()
{
    return QStringLiteral("ZaraLinkTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

TEST(SingleInstanceLinks, ALaterCopyHandsOverOneLinkWithItsKnock)
{
    const QString name = instanceName();
    SingleInstance running(name);
    ASSERT_TRUE(running.claim());
    Heard heard;
    listenTo(running, heard);

    struct Case
    {
        QString link;
        QStringList received; // what the running copy hears besides the activation
    };
    const std::vector<Case> cases = {
        {QStringLiteral("sip:0901234567"), {QStringLiteral("sip:0901234567")}},
        {QStringLiteral("sip:Nguyễn"), {QStringLiteral("sip:Nguyễn")}},
        {QString(), {}},
        // A link that cannot travel stays behind; the knock still raises the window.
        {QStringLiteral("sip:1\nshow"), {}},
        {QStringLiteral("sip:") + QString(SingleInstance::MaxMessageBytes, QLatin1Char('1')), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.left(40).toStdString());
        heard = Heard();
        SingleInstance later(name);
        EXPECT_FALSE(later.claim());
        EXPECT_TRUE(test::await(later.knock(c.link)));
        ASSERT_TRUE(waitUntil([&] { return heard.activations == 1; }));
        spin(30);
        EXPECT_EQ(heard.activations, 1);
        EXPECT_EQ(heard.links, c.received);
    }
}

TEST(SingleInstanceLinks, UnknownOrOverlongMessagesRaiseNothing)
{
    const QString name = instanceName();
    SingleInstance running(name);
    ASSERT_TRUE(running.claim());
    Heard heard;
    listenTo(running, heard);

    const std::vector<QByteArray> messages = {
        "open sesame\n",
        "link \n",
        "showing\n",
        QByteArray(SingleInstance::MaxMessageBytes + 10, 'x'),
        QByteArray("link sip:1") + QByteArray(SingleInstance::MaxMessageBytes, '2') + "\n",
    };
    for (const QByteArray &message : messages) {
        SCOPED_TRACE(message.left(20).toStdString());
        QLocalSocket socket;
        socket.connectToServer(running.serverName());
        ASSERT_TRUE(socket.waitForConnected(3000));
        socket.write(message);
        socket.flush();
        // The running copy closes the connection without an answer.
        ASSERT_TRUE(
            waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_TRUE(socket.readAll().isEmpty());
    }
    spin(50);
    EXPECT_EQ(heard.activations, 0);
    EXPECT_TRUE(heard.links.isEmpty());
}
