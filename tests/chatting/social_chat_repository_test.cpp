// The social chat repository against the fake HTTPS backend: the exact request of every
// operation (method, path, query with bare keys, JSON body, multipart parts), how answers are
// unwrapped, answers without data, and upload progress in percent.
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "platform/http/http_client.h"
#include "support/call_recorder.h"
#include "support/fake_backend.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;

namespace {

// Holds just an id and a display name, and is sent bare: the /info handler below answers with the
// conversation itself, not wrapped in data.
json socialConversation(qint64 id, const char *name)
{
    return {{"conversation_id", id}, {"display_name", name}};
}

// The message id travels as conversation_detail_id. The upload test builds id 3 here and reads it
// back as sent.id, so that key must stay for the mapping to be checked.
json socialMessage(qint64 id, qint64 conversationId)
{
    return {{"conversation_detail_id", id}, {"conversation_id", conversationId}, {"content", "hi"}};
}

// googletest builds a new fixture for each test, so answers registered on one backend never reach
// another test. Members are destroyed in reverse order, which ends the repository and the client
// before the backend whose address the callback reads.
class SocialChatRepositoryTest : public ::testing::Test
{
protected:
    SocialChatRepositoryTest()
    {
        HttpClientOptions options;
        // The backend speaks HTTPS with its own certificate authority; without this the client
        // would refuse the connection and each call would fail before reaching a handler.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The base address is given as a callback returning an optional, not as a fixed string.
        // Here it always holds a value, so a call without an address is not covered.
        repository = std::make_unique<SocialChatRepositoryImp>(
            http, [this] { return std::optional<QString>(backend.address()); });
    }

    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::unique_ptr<SocialChatRepositoryImp> repository;
    QTemporaryDir dir;
};

// Compares the raw query bytes rather than parsed pairs. A changed parameter order, a different
// escape, or "keyword=" in place of the bare "keyword" therefore fails a row.
TEST_F(SocialChatRepositoryTest, QueriesKeepTheirOrderAndBareKeys)
{
    // One handler serves all rows and picks the answer's shape by the end of the path. An answer
    // the repository can't unwrap would throw out of row.call() and end the test before the query
    // is compared.
    backend.setFallback([](const CapturedRequest &request) {
        if (request.path.endsWith(QLatin1String("/info")))
            return FakeResponse::json(socialConversation(7, "Lan"));
        // Success without data is enough here: the quota call has to complete without throwing.
        if (request.path.endsWith(QLatin1String("get-zalo-quota")))
            return FakeResponse::json({{"success", true}});
        // The staff list pages by meta.next, where null means no further page, unlike the total
        // and totalPage of the default answer below.
        if (request.path.endsWith(QLatin1String("get-users")))
            return FakeResponse::json({{"meta", {{"next", nullptr}}}, {"data", json::array()}});
        // Combines meta, success and an empty data list so that the conversation, detail and group
        // calls can share it.
        return FakeResponse::json({{"meta", {{"total", 1}, {"totalPage", 1}}},
                                   {"success", true},
                                   {"data", json::array()}});
    });
    // The caller's parameters come after the page that getConversation adds itself: page 2 with
    // this set gives "page=2&type=2".
    QueryParams typeOnly;
    typeOnly.set(QStringLiteral("type"), "2");
    // Covers a text, a number and a flag in one query. The space becomes "+", "ầ" becomes
    // %E1%BA%A7, the flag is written as true, and the three keys keep the order in which they are
    // set here.
    QueryParams searched;
    searched.set(QStringLiteral("sender_name"), "Trần Lan");
    searched.set(QStringLiteral("group_ids"), 5);
    searched.set(QStringLiteral("is_unread"), true);
    // The calls are wrapped in lambdas so that the loop decides when each one runs. They capture
    // by reference, so typeOnly and searched have to be declared before the table and outlive it.
    const struct
    {
        std::function<void()> call;
        QString path;
        QByteArray query;
    } rows[] = {
        {[&] { awaitReply(repository->getConversation(2, typeOnly)); }, "/apiv2/v2/conversation",
         "page=2&type=2"},
        {[&] { awaitReply(repository->getConversation(1, searched)); }, "/apiv2/v2/conversation",
         "page=1&sender_name=Tr%E1%BA%A7n+Lan&group_ids=5&is_unread=true"},
        {[&] { awaitReply(repository->getConversationInfo(7)); }, "/apiv2/conversation/info",
         "conversation_id=7"},
        {[&] { awaitReply(repository->getConversationDetail(7, 3)); }, "/apiv2/conversation-detail",
         "page=3&conversation_id=7"},
        {[&] { awaitReply(repository->getConversationDetail2(88123, 2)); },
         "/apiv2/conversation-detail", "social_id=88123&social_type=2"},
        {[&] { awaitReply(repository->transferListUser(2)); }, "/apiv2/conversation/get-users",
         "page=2&keyword"},
        {[&] { awaitReply(repository->transferListUser(1, QStringLiteral("an"))); },
         "/apiv2/conversation/get-users", "page=1&keyword=an"},
        {[&] { awaitReply(repository->transferListGroup()); }, "/apiv2/v2/chat-group", "keyword"},
        {[&] { awaitReply(repository->transferListGroup(QStringLiteral("cskh"))); },
         "/apiv2/v2/chat-group", "keyword=cskh"},
        {[&] { awaitReply(repository->getZaloQuote(7)); }, "/apiv2/conversation/get-zalo-quota",
         "conversation_id=7&clear_cache=1"},
    };
    for (const auto &row : rows) {
        // Returns only once the reply is in, so lastRequest() below belongs to this row and not to
        // the one before.
        row.call();
        EXPECT_EQ(backend.lastRequest().method, QByteArray("GET"));
        EXPECT_EQ(backend.lastRequest().path, row.path);
        EXPECT_EQ(backend.lastRequest().rawQuery, row.query) << row.path.toStdString();
    }
}

// Bodies are compared as parsed JSON: key order is free, but a missing, extra or differently typed
// value fails. A message that replies to nothing must still carry reply_to_detail_id as null.
TEST_F(SocialChatRepositoryTest, JsonBodiesAreExact)
{
    // The same answer suits all rows: the sends need a message under data, while blockSocialChat
    // reads the success flag.
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}, {"data", socialMessage(2, 7)}});
    });
    // Watch the argument order when adding rows: assignChat takes the user first (31, 7),
    // transferUserChat the conversation first (7, 31). The note call names the conversation "id"
    // instead of "conversation_id", and setCustomerChat and postConnectZns send the same request.
    const struct
    {
        std::function<void()> call;
        QString path;
        json body;
    } rows[] = {
        {[&] { awaitReply(repository->sendSocialMessage(7, "chào anh", std::nullopt)); },
         "/apiv2/conversation/send-msg",
         {{"conversation_id", 7}, {"message", "chào anh"}, {"reply_to_detail_id", nullptr}}},
        {[&] { awaitReply(repository->sendSocialMessage(7, "ok", 55)); },
         "/apiv2/conversation/send-msg",
         {{"conversation_id", 7}, {"message", "ok"}, {"reply_to_detail_id", 55}}},
        {[&] { awaitReply(repository->assignChat(31, 7)); },
         "/apiv2/conversation/user-assign",
         {{"conversation_id", 7}, {"assign_to_user", 31}}},
        {[&] { awaitReply(repository->transferUserChat(7, 31)); },
         "/apiv2/conversation/user-transfer",
         {{"conversation_id", 7}, {"transfer_to_user", 31}}},
        {[&] { awaitReply(repository->revokeChat(7)); },
         "/apiv2/conversation/revoke",
         {{"conversation_id", 7}}},
        {[&] { awaitReply(repository->setCustomerChat(7, 900)); },
         "/apiv2/conversation/set-customer",
         {{"conversation_id", 7}, {"customer_id", 900}}},
        {[&] { awaitReply(repository->postConnectZns(7, 900)); },
         "/apiv2/conversation/set-customer",
         {{"conversation_id", 7}, {"customer_id", 900}}},
        {[&] { awaitReply(repository->createAssignCustomerChat(7, "0901234567")); },
         "/apiv2/conversation/create-customer",
         {{"conversation_id", 7}, {"phone", "0901234567"}}},
        {[&] { awaitReply(repository->unassignCustomersChat(7)); },
         "/apiv2/conversation/unset-customer",
         {{"conversation_id", 7}}},
        {[&] { awaitReply(repository->deletePhone(7, "0901234567")); },
         "/apiv2/conversation/delete-phone",
         {{"conversation_id", 7}, {"phone", "0901234567"}}},
        {[&] { awaitReply(repository->addChatNote(7, "gọi lại sau")); },
         "/apiv2/conversation/add-note",
         {{"id", 7}, {"note", "gọi lại sau"}}},
        {[&] { awaitReply(repository->lockChat(7)); },
         "/apiv2/conversation/lock",
         {{"conversation_id", 7}}},
        {[&] { awaitReply(repository->unlockChat(7)); },
         "/apiv2/conversation/unlock",
         {{"conversation_id", 7}}},
        {[&] { awaitReply(repository->blockSocialChat(7)); },
         "/apiv2/conversation/block",
         {{"conversation_id", 7}}},
        {[&] { awaitReply(repository->closeCase(7)); },
         "/apiv2/conversation/close-case",
         {{"conversation_id", 7}}},
        {[&] { awaitReply(repository->closeCaseInSilent(7)); },
         "/apiv2/conversation/close-case-reply",
         {{"conversation_id", 7}}},
        {[&] { awaitReply(repository->closeCaseNoProcessing(7)); },
         "/apiv2/conversation/close-case-none",
         {{"conversation_id", 7}}},
    };
    for (const auto &row : rows) {
        row.call();
        const CapturedRequest request = backend.lastRequest();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.path, row.path);
        EXPECT_EQ(request.json(), row.body) << row.path.toStdString();
        // The ids travel in the body alone; a parameter repeated in the query would be caught
        // here.
        EXPECT_TRUE(request.rawQuery.isEmpty());
    }
}

TEST_F(SocialChatRepositoryTest, AnswersAreUnwrappedAndAnswersWithoutDataFail)
{
    // The extra pair of braces makes data an array holding one object; with one pair fewer it
    // would be the group object itself.
    backend.on("GET", "/apiv2/chat-group",
               FakeResponse::json({{"success", true},
                                   {"data", {{{"id", 5}, {"name", "CSKH"}, {"telegram", "t5"}}}}}));
    const auto groups = awaitReply(repository->getConversationGroups());
    // An ASSERT, because groups[0] on an empty list would be an invalid access.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].telegram, QStringLiteral("t5"));

    // The types arrive as an object keyed by the id as text, so the lookup uses "2" and not the
    // number 2.
    backend.on(
        "GET", "/apiv2/conversation/get-types",
        FakeResponse::json({{"success", true}, {"data", {{"1", "Zalo"}, {"2", "Facebook"}}}}));
    EXPECT_EQ(awaitReply(repository->getConversationTypes()).value(QStringLiteral("2")),
              QStringLiteral("Facebook"));
    // Registering the same method and path again replaces the earlier answer. Types without data
    // come back as an empty map, in contrast to the list calls in the table below, which throw.
    backend.on("GET", "/apiv2/conversation/get-types", FakeResponse::json({{"success", true}}));
    EXPECT_TRUE(awaitReply(repository->getConversationTypes()).isEmpty());

    // success true but no data (null or absent): the list calls and the sends fail; block
    // answers its flag, false when it has none.
    const struct
    {
        // Method and path register the bad answer for the very call in the same row, so the three
        // fields must agree or the call would meet some other answer.
        QByteArray method;
        QString path;
        std::function<void()> call;
    } unwrapped[] = {
        {"GET", "/apiv2/chat-group", [&] { awaitReply(repository->getConversationGroups()); }},
        {"GET", "/apiv2/conversation/get-forms",
         [&] { awaitReply(repository->getConversationForms()); }},
        {"GET", "/apiv2/conversation/get-quick-replies",
         [&] { awaitReply(repository->getConversationQuickReply()); }},
        {"POST", "/apiv2/conversation/send-msg",
         [&] { awaitReply(repository->sendSocialMessage(7, "x", std::nullopt)); }},
    };
    // Null and absent data are separate cases for a JSON reader. Two answers over four rows make
    // eight checks, which is why a failure prints both the path and the answer.
    for (const json &answer :
         {json{{"success", true}, {"data", nullptr}}, json{{"success", true}}}) {
        for (const auto &row : unwrapped) {
            backend.on(row.method, row.path, FakeResponse::json(answer));
            EXPECT_THROW(row.call(), std::runtime_error) << row.path.toStdString() << answer.dump();
        }
    }
    backend.on("POST", "/apiv2/conversation/block", FakeResponse::json({{"success", true}}));
    EXPECT_TRUE(awaitReply(repository->blockSocialChat(7)));
    // An empty object has no flag at all, and the call must answer false instead of throwing.
    backend.on("POST", "/apiv2/conversation/block", FakeResponse::json(json::object()));
    EXPECT_FALSE(awaitReply(repository->blockSocialChat(7)));
}

// The result follows the success flag alone. Data of the wrong shape, be it an unknown object, a
// string or an array, is left out of the result without turning a created customer into a failure,
// and a refusal with errors is returned rather than thrown.
TEST_F(SocialChatRepositoryTest, CreateCustomerFollowsSuccessWhateverItsData)
{
    const struct
    {
        json answer;
        bool success;
        // False in all rows: none of these answers holds data that can be read as a customer.
        bool hasData;
    } rows[] = {
        {{{"success", true}}, true, false},
        {{{"success", false}, {"errors", {"Số điện thoại đã tồn tại"}}}, false, false},
        {{{"success", true}, {"data", {{"unexpected", "shape"}}}}, true, false},
        {{{"success", true}, {"data", "not an object"}}, true, false},
        {{{"success", false}, {"data", json::array()}}, false, false},
    };
    for (const auto &row : rows) {
        backend.on("POST", "/apiv2/conversation/create-customer", FakeResponse::json(row.answer));
        const auto created = awaitReply(repository->createAssignCustomerChat(7, "0901234567"));
        EXPECT_EQ(created.success, row.success) << row.answer.dump();
        EXPECT_EQ(created.data.has_value(), row.hasData) << row.answer.dump();
    }
}

TEST_F(SocialChatRepositoryTest, FilesGoAsBaseNamedPartsWithProgressInPercent)
{
    // The space and the accented letters are deliberate: they show that the file name is sent as
    // plain UTF-8 inside quotes, without percent escapes.
    const QString image = dir.filePath(QStringLiteral("ảnh khách.png"));
    writeFile(image, QByteArray(500, 'x'));
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}, {"data", socialMessage(3, 7)}});
    });
    CallRecorder<double> progress;
    const auto sent = awaitReply(repository->sendSocialImageMessage(7, image, progress.callback()));
    EXPECT_EQ(sent.id, 3);
    CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.path, QStringLiteral("/apiv2/conversation/send-image"));
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data"));
    // Matches a whole text part: the blank line ends the part's headers, then comes the value 7
    // and the line break before the next boundary.
    EXPECT_TRUE(request.body.contains("name=\"conversation_id\"\r\n\r\n7\r\n"));
    EXPECT_TRUE(request.body.contains(
        QStringLiteral("name=\"image\"; filename=\"ảnh khách.png\"").toUtf8()));
    // The local folder must not appear anywhere in the body, since it would tell the server about
    // the user's disk.
    EXPECT_FALSE(request.body.contains(dir.path().toUtf8()));
    // The part type stays general even though the name ends in .png; it is not derived from the
    // extension.
    EXPECT_TRUE(request.body.contains("Content-Type: application/octet-stream"));
    // Stops here if progress was never reported, because last() must not be called on an empty
    // list.
    ASSERT_FALSE(progress.calls.isEmpty());
    // Tells percent from a fraction: a sender reporting sent/total would end at 1.0 and fail.
    EXPECT_DOUBLE_EQ(progress.calls.last(), 100.0);
    for (double p : progress.calls)
        EXPECT_TRUE(p >= 0.0 && p <= 100.0);

    const QString file = dir.filePath(QStringLiteral("báo giá.pdf"));
    writeFile(file, "%PDF");
    // The empty callback shows that an upload works without anyone listening to its progress.
    awaitReply(repository->sendSocialFileMessage(7, file, {}));
    request = backend.lastRequest();
    EXPECT_EQ(request.path, QStringLiteral("/apiv2/conversation/send-file"));
    EXPECT_TRUE(
        request.body.contains(QStringLiteral("name=\"file\"; filename=\"báo giá.pdf\"").toUtf8()));

    // A file that cannot be opened fails before any request.
    const int before = int(backend.requests().size());
    EXPECT_THROW(awaitReply(repository->sendSocialFileMessage(
                     7, dir.filePath(QStringLiteral("missing.pdf")), {})),
                 std::runtime_error);
    // An unchanged count proves that the missing file didn't go out as an empty part.
    EXPECT_EQ(backend.requests().size(), before);

    // The send answer without data fails.
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}});
    });
    // The same file was sent without trouble above, so only the answer lacking data can cause this
    // failure.
    EXPECT_THROW(awaitReply(repository->sendSocialFileMessage(7, file, {})), std::runtime_error);
}

} // namespace
