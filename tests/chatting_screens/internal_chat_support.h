/*
 * Gives the tests a fake server with the real repository, list bloc and live controller built on
 * it, which screens receive through deps(). The shell works in both directions: what the code
 * under test asks of it lands in public fields, while open() and live() call the listeners that
 * code registered. The JSON helpers build server answers and liveMessage builds a pushed message.
 * User 42 is the signed-in one in the shell and in the JSON, with user 7 on the other side, so
 * these ids must change together.
 */
#pragma once

// The internal chat tab's tests: the real repository and list state machine over HTTPS to the
// fake backend, the live-event controller, and a shell that records what the tab asks of it
// and plays the bus openings and live events.
#include "chat_screens_support.h"
#include "chatting/chat_live_controller.h"
#include "chatting/chat_shell.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/screens/internal/internal_chat_deps.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/text/plain_label.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <gtest/gtest.h>

namespace zara::chatting::test {

using nlohmann::json;
using ::zara::test::FakeResponse;

class RecordingChatShell final : public ChatShell
{
public:
    // Filled as an aggregate in notify(), so the order of these fields counts: title, body, kind,
    // then id.
    struct Shown
    {
        QString title, body, kind;
        int id = -1;
    };

    // Keeps the listener and returns an empty connection, which cannot be used to disconnect. A
    // listener ends when its context object is destroyed.
    QMetaObject::Connection listenOpenings(QObject *context,
                                           std::function<void(const ChatOpening &)> f) override
    {
        m_openings.push_back({context, std::move(f)});
        return {};
    }
    void sendGoToChat() override { ++goToChat; }
    void sendChatUpdated(const ChatInfo &chat) override { updated << chat; }
    QMetaObject::Connection listenRealtime(QObject *context,
                                           std::function<void(const ChatLiveEvent &)> f) override
    {
        m_live.push_back({context, std::move(f)});
        return {};
    }
    void reconnectRealtime() override { ++reconnects; }
    void notify(const QString &title, const QString &body, int id, const QString &kind) override
    {
        // The argument order of notify() is id then kind, the reverse of the struct's.
        shown.push_back({title, body, kind, id});
    }
    void placeCall(QWidget *, const QString &number, const QString &name) override
    {
        // Joined as number/name: a call to 8001 under the name 8001 is recorded as "8001/8001".
        calls << number + QLatin1Char('/') + name;
    }
    int signedInUserId() const override { return userId; }
    PermissionsChecker permissions() const override { return rights; }
    QString signedInUsername() const override { return username; }
    QString signedInFullName() const override { return fullName; }
    MyEmote emote() const override { return emotes; }
    void toast(const QString &text, bool) override { toasts << text; }
    void saveChatDetail(int id, const QList<ChatDetail> &messages) override
    {
        // A later save of the same conversation replaces the earlier one, so a test sees the last
        // state written.
        savedDetails[id] = messages;
    }
    ChatStartIds takeStartIds() override
    {
        // The ids are handed out once: the member is reset before returning, so a second call gets
        // the default ids.
        const ChatStartIds taken = startIds;
        startIds = {};
        return taken;
    }
    int currentInternalChatId() const override { return currentInternal; }
    void setCurrentInternalChatId(int id) override { currentInternal = id; }
    int currentSocialChatId() const override { return currentSocial; }
    void setCurrentSocialChatId(int id) override { currentSocial = id; }
    void markInternalChatNotificationsRead(int id) override { notificationsRead << id; }
    void showSizeHeight() override {}
    QWidget *socialConversationPage(QWidget *, const ConversationInfo &conversation) override
    {
        socialPages << int(conversation.id);
        // The page is made without a parent, so the receiver has to give it an owner. The object
        // name lets a test find it.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("socialPage"));
        return page;
    }

    QWidget *staffProfilePage(QWidget *, int userId, const QString &fullName, const QString &,
                              const QString &) override
    {
        profiles << userId;
        auto *page = new PlainLabel(fullName);
        page->setObjectName(QStringLiteral("profilePage"));
        return page;
    }

    // Calls the listeners directly, before returning. One whose context has been destroyed is
    // skipped, since its callback may refer to that object.
    void open(const ChatOpening &opening)
    {
        for (auto &[context, f] : m_openings)
            if (context)
                f(opening);
    }
    void live(const ChatLiveEvent &event)
    {
        for (auto &[context, f] : m_live)
            if (context)
                f(event);
    }

    // The same id is a member in chatJson and the "Me" sender in messageJson.
    int userId = 42;
    // Rights start with both chats allowed; a test that needs a refusal switches one off before
    // building the tab.
    PermissionsChecker rights = [] {
        PermissionsChecker all;
        all.internal = true;
        all.social = true;
        return all;
    }();
    QString username = QStringLiteral("me");
    QString fullName = QStringLiteral("Me Myself");
    // order begins with "love" although data is written with "like" first, so a view that ignored
    // order would fail the comparison.
    MyEmote emotes = [] {
        MyEmote table;
        table.data = {{"like", "👍"}, {"love", "❤️"}, {"haha", "😆"}};
        table.order = {"love", "like", "haha"};
        return table;
    }();
    QStringList toasts;
    QHash<int, QList<ChatDetail>> savedDetails;
    ChatStartIds startIds;
    int currentInternal = -1;
    int currentSocial = -1;
    int goToChat = 0;
    int reconnects = 0;
    QList<ChatInfo> updated;
    QList<Shown> shown;
    QStringList calls;
    QList<int> notificationsRead;
    QList<int> socialPages;
    QList<int> profiles;

private:
    // QPointer turns null by itself when the listener's object is destroyed, which is what open()
    // and live() test for.
    std::vector<std::pair<QPointer<QObject>, std::function<void(const ChatOpening &)>>> m_openings;
    std::vector<std::pair<QPointer<QObject>, std::function<void(const ChatLiveEvent &)>>> m_live;
};

// A conversation with the two members 42 and 7, in that order, which the saving test relies on
// when it compares the ids sent. Without a third argument the last message is empty.
inline json chatJson(int id, const char *name, const char *last = "")
{
    return {{"internal_chat_id", id},
            {"name", name},
            {"unread_count", 0},
            {"last_message", last},
            {"created_at", "2026-12-01 10:00:00"},
            {"users",
             {{{"id_user", 42}, {"name", "Me"}, {"username", "me"}},
              {{"id_user", 7}, {"name", "Lan"}, {"username", "lan"}}}}};
}

// Sender 42 gets the names of the signed-in user and any other id those of Lan. The timestamp
// grows by one second per id, so message 11 is later than message 10.
inline json messageJson(int id, int chatId, const char *text, int sender = 7)
{
    return {{"internal_chat_detail_id", id},
            {"internal_chat_id", chatId},
            {"sender_id", sender},
            {"sender_name", sender == 42 ? "Me" : "Lan"},
            {"user",
             {{"id", sender},
              {"username", sender == 42 ? "me" : "lan"},
              {"full_name", sender == 42 ? "Me Myself" : "Lan Pham"}}},
            {"content", text},
            {"type", 1},
            {"created_at_timestamp", 1765000000 + id}};
}

inline json listPage(json chats)
{
    // Braced lists are evaluated from left to right, so the size is read before the array is moved
    // away: two chats give total 2.
    return {{"meta", {{"total", chats.size()}, {"totalPage", 1}}}, {"data", std::move(chats)}};
}

// A page of messages; next names a further page.
inline json messagePage(json messages, bool next)
{
    json meta = {{"total", 100}};
    // Without a further page the key is left out altogether instead of being sent empty.
    if (next)
        meta["next"] = "more";
    return {{"meta", meta}, {"data", std::move(messages)}};
}

// A pushed message as the controller gets it. The receivers decide whom it is for and userId is
// the sender; the name "Lan" and the text stay the same for any sender.
inline InternalChatModel liveMessage(int chatId, int messageId, int sender, QList<qint64> to)
{
    InternalChatModel model;
    model.eventName = QStringLiteral("message");
    model.type = QStringLiteral("INTERNAL_CHAT");
    model.receivers = std::move(to);
    model.userId = sender;
    model.data.object = QStringLiteral("INTERNAL_CHAT");
    model.data.data.id = messageId;
    model.data.data.internalChatId = chatId;
    model.data.data.senderName = QStringLiteral("Lan");
    model.data.data.content = QStringLiteral("xin chào");
    return model;
}

// The backend is the first member and so is destroyed last, after the repository whose address
// callback reads it. Setup sits in the constructor, so an object made without the test runner is
// ready too.
class InternalChatTest : public ::testing::Test
{
protected:
    InternalChatTest()
    {
        // Stored state goes to memory, fresh for each test, so one test's lists do not turn up in
        // the next. The destructor takes the global away again.
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        auto http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<InternalChatRepositoryImp>(
            http, [this] { return std::optional<QString>(backend.address()); });
        // Default answers for what the screens ask by themselves. A test replaces one by
        // registering the same path again.
        backend.on("GET", "/apiv2/internal-chat/get-users",
                   FakeResponse::json({{"data", {{{"id_user", 7}, {"name", "Lan"}}}}}));
        backend.on("GET", "/apiv2/internal-chat",
                   FakeResponse::json(listPage(
                       {chatJson(1, "Sales", "hello"), chatJson(2, "Support", "ticket 9")})));
        backend.on("GET", "/apiv2/internal-chat/set-read",
                   FakeResponse::json({{"data", json::array()}}));
        backend.on("GET", "/apiv2/internal-chat/get-pin",
                   FakeResponse::json({{"data", json::array()}}));
        chats = std::make_shared<InternalChatBloc>(repository);
        live = std::make_shared<ChatLiveController>(shell, chats);
    }
    ~InternalChatTest() override { StateStorage::setGlobal(nullptr); }

    // Reads the members at the time of the call, so a test that replaces live must do so before
    // calling this. The bundles share one bloc and one repository.
    InternalChatDeps deps() const
    {
        InternalChatDeps d;
        d.live = live;
        d.chats = chats;
        d.calls = RepositoryInternalChatCalls::over(repository);
        return d;
    }

    // Requests to path so far, with their queries.
    QStringList queriesTo(const QString &path) const
    {
        // A request without a query adds an empty string, so the size of the result still counts
        // the requests.
        QStringList queries;
        for (const auto &request : backend.requests())
            if (request.path == path)
                queries << QString::fromLatin1(request.rawQuery);
        return queries;
    }
    // The paths asked for, in order, among those given.
    QStringList pathsAmong(const QStringList &paths) const
    {
        QStringList seen;
        // Entries have the form path?query; a request without a query ends in a bare question
        // mark.
        for (const auto &request : backend.requests())
            if (paths.contains(request.path))
                seen << request.path + QLatin1Char('?') + QString::fromLatin1(request.rawQuery);
        return seen;
    }

    ::zara::test::FakeBackend backend;
    std::shared_ptr<InternalChatRepositoryImp> repository;
    std::shared_ptr<RecordingChatShell> shell = std::make_shared<RecordingChatShell>();
    std::shared_ptr<InternalChatBloc> chats;
    std::shared_ptr<ChatLiveController> live;
};

// The horizontal scale at the default font size.
inline RelativeUnit defaultSx()
{
    // The factor comes to about 1.256: 430 becomes 540 and 100 becomes roughly 125.6.
    return [](double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; };
}

} // namespace zara::chatting::test
