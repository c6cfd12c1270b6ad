// The demo company of the local workspace: every request the program's REST clients make (read
// from their sources) is answered for the demo user, and the main lists read as the program
// reads them, with rows in them.
#include "calling/customer/calling_repository_imp.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "customers/customer_repository_imp.h"
#include "data/common/common_repository_impl.h"
#include "orders/search_order/search_order_repository.h"
#include "platform/http/http_client.h"
#include "programmes/attendance/check_in_repository.h"
#include "programmes/contracts/contract_repository.h"
#include "support/async.h"
#include "support/demo_account.h"
#include "support/demo_company.h"
#include "tasks/task_repository_imp.h"
#include "tasks/todo_repository_imp.h"
#include "tickets/ticket_repository_imp.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::DemoAccount;
using zara::test::DemoCompany;
using zara::test::FakeBackend;

namespace {

struct ClientPath
{
    QByteArray method;
    QString path; // under the server's root ("/apiv2/...")
    QString source;
};

QString sourceRoot()
{
    return qEnvironmentVariable("ZARA_SOURCE_DIR");
}

// The method a client call sends, by the name of the helper that sends it; empty for a name that
// is no request.
QByteArray methodOfCall(const QString &name)
{
    if (name.startsWith(QLatin1String("post"), Qt::CaseInsensitive))
        return "POST";
    static const QSet<QString> gets = {"get",        "getJson", "restGet", "getObject", "getList",
                                       "getOptions", "getBody", "m_get",   "getPage"};
    return gets.contains(name) ? QByteArray("GET") : QByteArray();
}

// Every request path the sources under app/ send to the company's server, with its method: the
// literal paths handed to the clients' request helpers, set as a request's path (the method set
// beside it in the same function, GET by default) or answered by a client's *Path() function.
QList<ClientPath> clientPaths(QStringList *clientFiles)
{
    static const QRegularExpression helperCall(
        R"re((\b[A-Za-z_]\w*)\s*(?:<[^<>()]*>)?\s*\(\s*(?:[\w.:>-]+\s*,\s*){0,3})re"
        R"re(QStringLiteral\(\s*"(/[^"]*)"\s*\))re");
    static const QRegularExpression pathSet(
        R"re(request\.path\s*=\s*QStringLiteral\(\s*"(/[^"]*)"\s*\))re");
    static const QRegularExpression methodSet(R"re(request\.method\s*=\s*"(\w+)")re");
    static const QRegularExpression pathFunction(
        R"re(static QString (\w+)Path\(\)\s*\{\s*return QStringLiteral\(\s*"(/[^"]*)"\s*\))re");
    QList<ClientPath> paths;
    QDirIterator it(sourceRoot() + QStringLiteral("/app"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        const QString relative = file.mid(sourceRoot().size() + 1);
        // The transports of app/platform are no REST clients of the company server, and the
        // screens hold none (their media client fetches the addresses that messages carry).
        if (file.endsWith(QLatin1String("_client.cpp")) && !relative.startsWith(u"app/platform/") &&
            !relative.contains(u"/screens/"))
            clientFiles->append(relative);
        for (auto m = helperCall.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QByteArray method = methodOfCall(match.captured(1));
            if (!method.isEmpty())
                paths.append({method, QStringLiteral("/apiv2") + match.captured(2), relative});
        }
        // The sources whose requests go to the server's root rather than under "/apiv2".
        static const QSet<QString> serverRoot = {
            QStringLiteral("app/campaigns/zns/send_zns_repository.cpp"),
            QStringLiteral("app/orders/clinic/order_list_client.cpp")};
        const QString setPrefix =
            serverRoot.contains(relative) ? QString() : QStringLiteral("/apiv2");
        for (auto m = pathSet.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // The method set in the same function, before the path.
            const qsizetype start = text.lastIndexOf(QLatin1String("\n}\n"), match.capturedStart());
            const QString body = text.mid(start, match.capturedStart() - start);
            QByteArray method = "GET";
            for (auto set = methodSet.globalMatch(body); set.hasNext();)
                method = set.next().captured(1).toLatin1();
            paths.append({method, setPrefix + match.captured(1), relative});
        }
        for (auto m = pathFunction.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // The provisioning service is a server of its own (its own tests cover it).
            if (match.captured(1) != u"provision")
                paths.append({"GET", QStringLiteral("/apiv2") + match.captured(2), relative});
        }
    }
    return paths;
}

// The status the backend answers an empty request of method to path (0 when none came).
int statusOf(QNetworkAccessManager &network, const FakeBackend &backend, const QByteArray &method,
             const QString &path)
{
    QNetworkRequest request(QUrl(backend.url(path)));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(backend.caCertificates());
    request.setSslConfiguration(tls);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = network.sendCustomRequest(request, method, QByteArrayLiteral("{}"));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// The rows of a list answer (none when it had no list).
template <typename T> QList<T> rows(const std::optional<QList<T>> &data)
{
    return data.value_or(QList<T>{});
}

class DemoCompanyTest : public ::testing::Test
{
protected:
    DemoCompanyTest()
    {
        DemoCompany::seed(backend);
        DemoAccount::seedBackend(backend);
        DemoAccount::seedWorkspace(backend, {1883, QStringLiteral("demo-broker"),
                                             QStringLiteral("secret"), QStringLiteral("zara/1"),
                                             QStringLiteral("wss://127.0.0.1:7443")});
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
    }

    ApiBaseUrl::ServerAddressSource address()
    {
        return [this] { return std::optional<QString>(backend.address()); };
    }

    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
};

} // namespace

TEST_F(DemoCompanyTest, EveryPathTheClientsCallIsAnswered)
{
    ASSERT_FALSE(sourceRoot().isEmpty()) << "ZARA_SOURCE_DIR names the source tree";
    QStringList clientFiles;
    const QList<ClientPath> paths = clientPaths(&clientFiles);
    // Each client file gives at least one path: a request made in a shape the reading above does
    // not know would otherwise go unchecked.
    ASSERT_FALSE(clientFiles.isEmpty());
    for (const QString &file : clientFiles) {
        const bool found = std::any_of(paths.begin(), paths.end(),
                                       [&](const ClientPath &p) { return p.source == file; });
        EXPECT_TRUE(found) << file.toStdString() << ": no request path read from it";
    }
    QNetworkAccessManager network;
    QSet<QString> walked;
    for (const ClientPath &p : paths) {
        const QString route = QString::fromLatin1(p.method) + QLatin1Char(' ') + p.path;
        if (walked.contains(route))
            continue;
        walked.insert(route);
        const int status = statusOf(network, backend, p.method, p.path);
        EXPECT_NE(status, 0) << route.toStdString() << ": no answer";
        EXPECT_NE(status, 404) << route.toStdString() << " (" << p.source.toStdString()
                               << ") is not answered by the demo company";
    }
    EXPECT_GT(walked.size(), 100) << "the clients' paths were not all found";
}

TEST_F(DemoCompanyTest, TheMainListsReadAsTheProgramReadsThem)
{
    using test::awaitReply;
    chatting::InternalChatRepositoryImp internal(http, address());
    const auto chats = awaitReply(internal.getInternalChat(1));
    ASSERT_GE(rows(chats.data).size(), 3);
    EXPECT_GE(awaitReply(internal.getSuggestedUsers()).size(), 4);
    const auto messages = awaitReply(internal.getInternalChatDetail(rows(chats.data)[0].id, 1));
    EXPECT_GE(rows(messages.data).size(), 3);
    bool picture = false;
    for (const ChatDetail &message : rows(messages.data))
        picture = picture || (message.type == 2 && !message.href.isEmpty());
    EXPECT_TRUE(picture) << "the first conversation shows a picture";
    // A sent message is answered with itself and is in the conversation when it loads again.
    const ChatDetail sent = awaitReply(
        internal.sendInternalMessage(rows(chats.data)[1].id, QStringLiteral("Xin chào"), {}));
    EXPECT_EQ(sent.content, QStringLiteral("Xin chào"));
    EXPECT_EQ(rows(awaitReply(internal.getInternalChatDetail(rows(chats.data)[1].id, 1)).data)
                  .value(0)
                  .content,
              QStringLiteral("Xin chào"));

    chatting::SocialChatRepositoryImp social(http, address());
    const auto conversations = awaitReply(social.getConversation(1));
    ASSERT_GE(rows(conversations.data).size(), 3);
    QSet<qint64> channels;
    for (const auto &conversation : rows(conversations.data))
        channels.insert(conversation.type);
    EXPECT_GE(channels.size(), 2) << "conversations on several channels";
    EXPECT_FALSE(
        rows(awaitReply(social.getConversationDetail(rows(conversations.data)[0].id, 1)).data)
            .isEmpty());

    calling::CallingRepositoryImp calling(http, address());
    const QList<calling::Contact> contacts = awaitReply(calling.getContactList());
    QStringList extensions;
    for (const auto &contact : contacts)
        extensions << contact.extension;
    EXPECT_TRUE(extensions.contains(QStringLiteral("1002")) &&
                extensions.contains(QStringLiteral("1003")));
    EXPECT_FALSE(rows(awaitReply(calling.getMyCalls(1)).data).isEmpty());

    customers::CustomerRepositoryImp customers(http, ApiBaseUrl(address()));
    const auto customerPage = awaitReply(customers.getCustomerList(1, {}));
    ASSERT_FALSE(rows(customerPage.data).isEmpty());
    EXPECT_EQ(awaitReply(customers.getCustomerDetail(rows(customerPage.data)[0].id)).id,
              rows(customerPage.data)[0].id);
    EXPECT_FALSE(awaitReply(customers.getCustomerTypes()).isEmpty());

    CommonRepositoryImpl addresses(http, address());
    const QList<Province> provinces = awaitReply(addresses.getProvinces());
    ASSERT_FALSE(provinces.isEmpty());
    const QList<District> districts = awaitReply(addresses.getDistricts(provinces[0].id));
    ASSERT_FALSE(districts.isEmpty());
    EXPECT_FALSE(awaitReply(addresses.getWards(districts[0].id)).isEmpty());

    tickets::TicketRepositoryImp tickets(http, ApiBaseUrl(address()));
    EXPECT_FALSE(awaitReply(tickets.getPresets()).data.value_or(QList<Preset>{}).isEmpty());
    const auto ticketPage = awaitReply(tickets.getTicketList(1, 1, {}));
    ASSERT_FALSE(rows(ticketPage.data).isEmpty());
    const tickets::Ticket ticket = awaitReply(tickets.getTicketInfo(rows(ticketPage.data)[0].id));
    EXPECT_EQ(ticket.id, rows(ticketPage.data)[0].id);
    EXPECT_FALSE(ticket.history.isEmpty());
    EXPECT_FALSE(awaitReply(tickets.getTicketStatuses()).isEmpty());

    tasks::TaskRepositoryImp tasks(http, ApiBaseUrl(address()));
    const auto taskPage = awaitReply(tasks.getTaskList(std::nullopt, 1, {}));
    ASSERT_FALSE(rows(taskPage.data).isEmpty());
    EXPECT_EQ(awaitReply(tasks.getTaskInfo(rows(taskPage.data)[0].id)).id,
              rows(taskPage.data)[0].id);
    EXPECT_FALSE(awaitReply(tasks.getTaskCalendar(QStringLiteral("2026-12-01"),
                                                  QStringLiteral("2026-12-31")))
                     .isEmpty());
    tasks::ToDoRepositoryImp todos(http, ApiBaseUrl(address()));
    EXPECT_FALSE(awaitReply(todos.getTodo(1)).data.isEmpty());

    orders::SearchOrderRepositoryImp orders(http, ApiBaseUrl(address()));
    const orders::SearchOrderModel purchases = awaitReply(
        orders.getSearchOrder(QStringLiteral("0903456789"), QStringLiteral("demo"), 1, {}));
    ASSERT_TRUE(purchases.data.has_value());
    EXPECT_FALSE(purchases.data->purchaseDetails.isEmpty());

    programmes::CheckInRepositoryImp checkIns(http, ApiBaseUrl(address()));
    EXPECT_FALSE(rows(awaitReply(checkIns.getCheckInList(1)).data).isEmpty());
    programmes::ContractRepositoryImp contracts(http, ApiBaseUrl(address()));
    EXPECT_FALSE(rows(awaitReply(contracts.getContractList(1)).data).isEmpty());
}

// The calls made in the workspace, as its extensions write them, come first in the call history
// as the program reads it, newest first; the missed calls and later pages stay as they were, and
// lines of another shape are skipped.
TEST_F(DemoCompanyTest, TheWorkspacesCallsComeFirstInTheCallHistory)
{
    using test::awaitReply;
    QTemporaryDir dir;
    const QString callsFile = dir.filePath(QStringLiteral("calls.log"));
    calling::CallingRepositoryImp calling(http, address());
    const QList<calling::MyCall> before = rows(awaitReply(calling.getMyCalls(1)).data);
    const QList<calling::MyCall> missed = rows(awaitReply(calling.getMyCalls(1, true)).data);
    DemoCompany::recordWorkspaceCalls(backend, callsFile);
    EXPECT_EQ(rows(awaitReply(calling.getMyCalls(1)).data).size(), before.size())
        << "no calls made yet";

    QFile file(callsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("out 1797500000 1797500042\n"
               "in 1797500100 1797500195\n"
               "out 1797500300\n" // no end
               "sideways 1797500400 1797500401\n"
               "in 1797500500 1797500400\n"); // ends before it starts
    file.close();
    const QList<calling::MyCall> after = rows(awaitReply(calling.getMyCalls(1)).data);
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_TRUE(after[0].isIncoming());
    EXPECT_EQ(after[0].callDate, 1797500100);
    EXPECT_EQ(after[0].time.duration, 95);
    EXPECT_FALSE(after[1].isIncoming());
    EXPECT_EQ(after[1].dial, QStringLiteral("1002"));
    EXPECT_EQ(after[1].callDate, 1797500000);
    EXPECT_EQ(after[1].time.duration, 42);
    EXPECT_EQ(rows(awaitReply(calling.getMyCalls(1, true)).data).size(), missed.size());
    EXPECT_EQ(rows(awaitReply(calling.getMyCalls(2)).data).size(), before.size())
        << "the demo's one page, as it was";
}
