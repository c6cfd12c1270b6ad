// One social conversation over the real repository and the fake backend: masking, the quota
// banner's text, paging to the last page, live reloads, the closing hand-over to the list,
// switching in place, and every kind of send.
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat_detail/social_chat_detail_model.h"
#include "chatting/social_chat_detail/strong_text.h"
#include "social_chat_detail_fake_shell.h"
#include "social_chat_fixture.h"
#include "support/state_recorder.h"
#include "support/test_files.h"

#include <QTemporaryDir>

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;
using Kind = SocialChatKind;

namespace {

// Phones go in unmasked; the model masks them by the options of the shell's user.
ConversationInfo conversationOf(qint64 id, QList<QString> phones = {})
{
    ConversationInfo info;
    info.id = id;
    info.name = QStringLiteral("Khách %1").arg(id);
    info.phones = std::move(phones);
    return info;
}

// The conversation is fixed at 5, the one the fixture's list holds. fromCustomer ends up in
// is_msg_in, which separates a customer's message from a staff answer in the closing test.
json message(qint64 id, bool fromCustomer = true, const char *content = "xin chào")
{
    return {{"conversation_detail_id", id}, {"conversation_id", 5},      {"type", 1},
            {"content", content},           {"is_msg_in", fromCustomer}, {"sender_id", "9"}};
}

// Tests vary totalPage to say where paging ends. total stays 99 however few messages there are, so
// reaching the end cannot come from counting messages up to it.
json page(json messages, int totalPage)
{
    return {{"meta", {{"total", 99}, {"totalPage", totalPage}}}, {"data", std::move(messages)}};
}

// Keeps the model's order, newest first, so a comparison checks order and duplicates as well as
// membership.
QList<qint64> idsOf(const QList<ConversationDetail> &messages)
{
    QList<qint64> ids;
    for (const auto &m : messages)
        ids.append(m.id);
    return ids;
}

// Puts the real list bloc and the model between a fake backend and a fake shell. The route
// handlers read detailPages and failSends when a request arrives, so a test can change either
// between two steps of an open model.
class SocialChatDetailTest : public SocialChatFixture
{
protected:
    SocialChatDetailTest()
    {
        // Looks the answer up by the exact raw query, such as page=2&conversation_id=5, so
        // parameter order matters. A query without an entry gets an empty page, not an error,
        // which lets tests open conversation 6 unprepared.
        backend.on("GET", "/apiv2/conversation-detail", [this](const CapturedRequest &request) {
            auto it = detailPages.find(request.rawQuery);
            if (it != detailPages.end())
                return it->second;
            return FakeResponse::json(page(json::array(), 0));
        });
        backend.on("GET", "/apiv2/conversation/get-zalo-quota",
                   FakeResponse::json(
                       {{"success", true}, {"data", {{"quota", 3}, {"message", "Còn 3"}}}}));
        backend.on("GET", "/apiv2/chat-group", FakeResponse::json({{"data", json::array()}}));
        // Echoes the text as a staff message under the next id. nextId starts at 1000 and is
        // raised first, so the first stored message is 1001. A failing send returns before that
        // and uses up no id.
        backend.on("POST", "/apiv2/conversation/send-msg", [this](const CapturedRequest &r) {
            if (failSends)
                return FakeResponse::json({{"success", false}}, 500);
            json stored = message(++nextId, false, r.json().value("message", "").c_str());
            return FakeResponse::json({{"success", true}, {"data", stored}});
        });
        // Uploads draw on the same counter as texts, so an id above 1000 marks anything the
        // backend stored during a test.
        for (const char *path :
             {"/apiv2/conversation/send-image", "/apiv2/conversation/send-file"}) {
            backend.on("POST", path, [this](const CapturedRequest &) {
                if (failSends)
                    return FakeResponse::json({{"success", false}}, 500);
                json stored = message(++nextId, false, "tệp");
                stored["type"] = 2;
                return FakeResponse::json({{"success", true}, {"data", stored}});
            });
        }
        // The list holds the conversation, unread, so that reading it shows.
        SocialChatData stored;
        ConversationInfo listed = conversationOf(5);
        listed.unreadCount = 2;
        stored.chatList = {listed};
        // The bloc gets its starting list through storage, so this write has to come before the
        // bloc is constructed.
        storage->write("SocialChatBloc", SocialChatBloc::dataToJson(stored));
        list = std::make_shared<SocialChatBloc>(social);
    }

    // Returns while the first page is still loading; call settled() before looking at messages.
    // The model is given a plain pointer to the fixture's shell, so it must not outlive the test.
    std::unique_ptr<SocialChatDetailModel> open(ConversationInfo info = conversationOf(5))
    {
        auto model = std::make_unique<SocialChatDetailModel>(
            std::move(info), RepositorySocialChatCalls::over(social), list, &shell);
        model->open();
        model->shown();
        return model;
    }

    // Waits for the end of loading, not for success: a failed page settles too. The quota has its
    // own request, so tests that need it wait for it separately.
    bool settled(SocialChatDetailModel &model)
    {
        return waitUntil([&] { return !model.data().loading; });
    }

    // Includes sends the backend refused, since requests are recorded whatever the answer.
    QList<QByteArray> sentTexts() const
    {
        QList<QByteArray> texts;
        for (const auto &r : backend.requests()) {
            if (r.path == "/apiv2/conversation/send-msg")
                texts.append(QByteArray::fromStdString(r.json().value("message", "")));
        }
        return texts;
    }

    // The body of the newest text send: the quota is asked for around a send too, so the newest
    // request of all may be that one.
    nlohmann::json lastSend() const
    {
        const auto &all = backend.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->path == "/apiv2/conversation/send-msg")
                return it->json();
        }
        // Without any text send this is a null json, on which an is_null check of a field would
        // also pass, so wait for the send first.
        return {};
    }

    FakeDetailShell shell;
    std::shared_ptr<SocialChatBloc> list;
    std::map<QByteArray, FakeResponse> detailPages;
    bool failSends = false;
    qint64 nextId = 1000;
};

TEST(SocialChatDetailRules, MaskingStrongTextAndAttachmentKinds)
{
    struct Mask
    {
        const char *phone;
        qint64 prefix, suffix;
        const char *shown;
    };
    // Only the middle is starred: 0123456789 with 3 and 3 keeps 012 and 789 and hides the four
    // between. A negative suffix counts by its size. When prefix and suffix together cover the
    // whole text, as 3 + 2 do for 01234, everything is starred instead of nothing.
    for (const Mask &c :
         {Mask{"0123456789", 3, 3, "012****789"}, Mask{"0123456789", 0, 0, "**********"},
          Mask{"0123456789", 3, -3, "012****789"}, Mask{"01234", 3, 2, "*****"}})
        EXPECT_EQ(SocialChatDetailModel::maskString(c.phone, c.prefix, c.suffix), c.shown)
            << c.phone;

    using P = StrongTextPart;
    struct Strong
    {
        const char *text;
        QList<P> parts;
    };
    // Adjacent strong parts stay separate, with no empty part between them. A match may run across
    // line breaks, and an opening mark that is never closed stays in the text as written.
    for (const Strong &c : {
             Strong{"a <strong>b</strong> c", {P{"a ", false}, P{"b", true}, P{" c", false}}},
             Strong{"<strong>x</strong><strong>y</strong>", {P{"x", true}, P{"y", true}}},
             Strong{"line\n<strong>two\nlines</strong>",
                    {P{"line\n", false}, P{"two\nlines", true}}},
             Strong{"no marks <strong>open", {P{"no marks <strong>open", false}}},
         })
        EXPECT_EQ(buildStrongText(c.text), c.parts) << c.text;

    using K = SocialChatDetailModel::AttachmentKind;
    // The case of the extension does not matter; an unsupported or absent extension gives no kind
    // at all.
    EXPECT_EQ(SocialChatDetailModel::attachmentKind("/a/photo.JPEG"), K::image);
    EXPECT_EQ(SocialChatDetailModel::attachmentKind("/a/c.mp4"), K::video);
    EXPECT_EQ(SocialChatDetailModel::attachmentKind("/a/d.pdf"), K::document);
    EXPECT_EQ(SocialChatDetailModel::attachmentKind("/a/b.exe"), std::nullopt);
    EXPECT_EQ(SocialChatDetailModel::attachmentKind("/a/noext"), std::nullopt);
}

TEST(SocialChatDetailWithoutRepository, PagesAndSendsFailInsteadOfCrashing)
{
    FakeDetailShell shell;
    // The two nulls are the calls and the list bloc. Loading must still end, with an error, and a
    // text must stay in the list marked as failed.
    SocialChatDetailModel model(conversationOf(5), nullptr, nullptr, &shell);
    model.open();
    ASSERT_TRUE(waitUntil([&] { return !model.data().loading; }));
    EXPECT_TRUE(model.data().error);
    bool sent = false;
    // The coroutine works on locals of this test, so the body may not return before sent is true.
    spawn([&]() -> QCoro::Task<> {
        co_await model.sendMessage(QStringLiteral("chào"));
        sent = true;
    });
    ASSERT_TRUE(waitUntil([&] { return sent; }));
    ASSERT_EQ(model.data().messages.size(), 1);
    EXPECT_TRUE(model.data().messages.first().error);
    model.close(); // nothing to hand over to
}

TEST_F(SocialChatDetailTest, OpeningMasksPhonesTakesTheQuotaAndPagesToTheLastPage)
{
    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page({message(3), message(2)}, 2));
    detailPages["page=2&conversation_id=5"] = FakeResponse::json(page({message(2), message(1)}, 2));
    auto model = open(conversationOf(5, {"0123456789", "0987"}));
    // Checked without waiting, because masking needs no answer from the backend. 0987 has four
    // characters, fewer than the six to be kept, so all of it is starred.
    EXPECT_EQ(model->data().shownPhones, (QList<QString>{"012****789", "****"}));
    EXPECT_EQ(model->data().selectedPhone, "012****789");
    ASSERT_TRUE(settled(*model));
    ASSERT_TRUE(waitUntil([&] { return model->data().quota.success; }));
    EXPECT_EQ(model->data().quota.data.quota, 3);
    EXPECT_EQ(shell.shown, QList<qint64>{5});

    model->getList();
    ASSERT_TRUE(waitUntil([&] { return model->data().end; }));
    // The second page repeats message 2: it is kept once.
    EXPECT_EQ(idsOf(model->data().messages), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(model->data().page, 2);
    // Page 2 of 2 has been taken, so another getList must send nothing. The spin gives a stray
    // request time to arrive before the counts are compared.
    const int asked = requestsTo("/apiv2/conversation-detail");
    model->getList();
    spin(100);
    EXPECT_EQ(requestsTo("/apiv2/conversation-detail"), asked);

    // The options are read when a model opens, so this change reaches the next one.
    shell.user->hidePhoneNumber.enable = false;
    auto plain = open(conversationOf(6, {"0123456789"}));
    EXPECT_EQ(plain->data().shownPhones, QList<QString>{"0123456789"});
}

TEST_F(SocialChatDetailTest, EmptyAndFailedPagesPutThePageBack)
{
    detailPages["page=1&conversation_id=5"] = FakeResponse::json({{"message", "boom"}}, 500);
    auto failed = open();
    ASSERT_TRUE(settled(*failed));
    EXPECT_TRUE(failed->data().error);
    // page counts the pages taken and the next request asks for the one after it. Left at 1 after
    // the failure, the retry would ask for page 2 and skip the first.
    EXPECT_EQ(failed->data().page, 0);

    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page(json::array(), 0));
    failed->getList();
    // An empty page clears the earlier error and sets empty, but like a failure it does not count
    // as a page taken.
    ASSERT_TRUE(waitUntil([&] { return failed->data().empty; }));
    EXPECT_FALSE(failed->data().error);
    EXPECT_EQ(failed->data().page, 0);
}

TEST_F(SocialChatDetailTest, LiveMessageForTheUserReloadsFromPageOneAndDropsTheLatePage)
{
    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page({message(3)}, 3));
    // The 400 ms delay lets the live reload start and finish first, so page 2 arrives as an
    // outdated answer.
    detailPages["page=2&conversation_id=5"] = FakeResponse::json(page({message(2)}, 3)).after(400);
    auto model = open();
    ASSERT_TRUE(settled(*model));
    model->getList();
    // Waits for one request beyond those recorded so far: page 2 has to be under way before the
    // reload, or there would be no late answer to drop.
    ASSERT_TRUE(backend.waitForRequests(int(backend.requests().size()) + 1));

    shell.deliver(5, 8); // another user's
    shell.deliver(4, 7); // another conversation
    EXPECT_EQ(idsOf(model->data().messages), QList<qint64>{3});

    // Replaced before the delivery so that the reload finds message 4. The delivery then matches
    // both the signed-in user and the open conversation, which the two above did not.
    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page({message(4), message(3)}, 3));
    shell.deliver(5, 7);
    // The live reload keeps the loading guard: no unforced page starts beside it.
    EXPECT_TRUE(model->data().loading);
    ASSERT_TRUE(settled(*model));
    // The late page 2 answers after the reload.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(100);
    // Message 2 is missing and page is 1, not 2: an answer from before the reload may touch
    // neither the list nor the counter.
    EXPECT_EQ(idsOf(model->data().messages), (QList<qint64>{4, 3}));
    EXPECT_EQ(model->data().page, 1);
}

TEST_F(SocialChatDetailTest, ClosingHandsTheListOverInOrder)
{
    struct Case
    {
        const char *name;
        FakeResponse first;
        std::vector<Kind> kinds;
    };
    // Updated comes first, and only when the newest message is the staff's. The other two kinds
    // follow for any first page that loaded, even an empty one; after a failed page the list hears
    // nothing.
    const std::vector<Case> cases{
        {"newest is staff's",
         FakeResponse::json(page({message(2, false), message(1)}, 1)),
         {Kind::Updated, Kind::DetailLoaded, Kind::GroupsLoaded}},
        {"newest is customer's",
         FakeResponse::json(page({message(2, true)}, 1)),
         {Kind::DetailLoaded, Kind::GroupsLoaded}},
        {"empty conversation",
         FakeResponse::json(page(json::array(), 0)),
         {Kind::DetailLoaded, Kind::GroupsLoaded}},
        {"first page failed", FakeResponse::json({}, 500), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        detailPages["page=1&conversation_id=5"] = c.first;
        auto model = open();
        ASSERT_TRUE(settled(*model));
        // Attached after loading and before close(), so it records only the states that closing
        // causes.
        StateRecorder<SocialChatBloc> recorder(*list);
        model->close();
        if (!c.kinds.empty())
            ASSERT_TRUE(recorder.waitFor(c.kinds.size()));
        // Leaves time for a state too many to show up. For the failed page, which expects none,
        // this is the whole wait.
        spin(50);
        std::vector<Kind> kinds;
        for (const auto &s : recorder.states)
            kinds.push_back(s.kind);
        EXPECT_EQ(kinds, c.kinds);
        // The list caches the messages under the conversation id as text.
        if (!c.kinds.empty())
            EXPECT_EQ(list->state().data.chatDetailCache.value("5"), model->data().messages);
    }
    // Each close() reports to the shell once, after a failed page too, and destroying the closed
    // model adds nothing.
    EXPECT_EQ(shell.left, int(cases.size()));
}

TEST_F(SocialChatDetailTest, SwitchClearsReplyUtilitiesAndQuotaAndDropsTheOldPage)
{
    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page({message(3)}, 1));
    auto model = open();
    ASSERT_TRUE(settled(*model));
    ASSERT_TRUE(waitUntil([&] { return model->data().quota.success; }));
    model->reply(model->data().messages.first());
    model->setUtilities(true);

    // This forced reload of conversation 5 answers after 300 ms, so it is still pending when the
    // switch happens.
    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page({message(9)}, 1)).after(300);
    model->getList(true);
    // Registered before the switch so that the quota for conversation 6 fails; a success seen
    // afterwards could only be left over from 5.
    backend.on("GET", "/apiv2/conversation/get-zalo-quota",
               FakeResponse::json({{"success", false}}));
    StateRecorder<SocialChatBloc> recorder(*list);
    model->reloadWithNewChat(conversationOf(6, {"0900000001"}));
    EXPECT_FALSE(model->data().replyTarget);
    EXPECT_FALSE(model->data().utilities);
    EXPECT_FALSE(model->data().quota.success);
    EXPECT_EQ(model->data().selectedPhone, "090****001");
    ASSERT_TRUE(settled(*model));
    // Outlasts the 300 ms delay. Conversation 6 has no prepared page and loads empty, so any
    // message seen below would have come from conversation 5.
    spin(400);
    EXPECT_TRUE(model->data().messages.isEmpty()); // page 1 of 5 came late and was dropped
    EXPECT_FALSE(model->data().quota.success);
    // The switch announces 6 to the shell by itself; the test makes no second call to shown().
    EXPECT_EQ(shell.shown, (QList<qint64>{5, 6}));
    EXPECT_TRUE(recorder.states.empty()); // nothing of the closing for conversation 5
}

TEST_F(SocialChatDetailTest, TextsCarryTheReplyAndFailuresResend)
{
    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page({message(3)}, 1));
    auto model = open();
    ASSERT_TRUE(settled(*model));
    const ConversationDetail target = model->data().messages.first();
    model->reply(target);

    failSends = true;
    auto *m = model.get();
    // The coroutine holds a plain pointer to the model, so the model has to live until the send
    // ends, which the wait below ensures.
    spawn([m]() -> QCoro::Task<> { co_await m->sendMessage(QStringLiteral("một")); });
    ASSERT_TRUE(waitUntil([&] { return model->data().messages.first().error; }));
    EXPECT_EQ(lastSend()["reply_to_detail_id"], 3);
    // A text the backend has not stored carries a negative id, here -1, which cannot collide with
    // a stored one. After the failure it keeps its place at the top.
    EXPECT_EQ(idsOf(model->data().messages), (QList<qint64>{-1, 3}));
    EXPECT_TRUE(model->data().replyTarget); // stays after a failure

    failSends = false;
    model->resendMessage(model->data().messages.first());
    ASSERT_TRUE(waitUntil([&] { return model->data().messages.first().id > 0; }));
    // The stored message replaces the failed one instead of joining it. Its id is 1001 because the
    // refused attempt used up none, and it still answers message 3.
    EXPECT_EQ(idsOf(model->data().messages), (QList<qint64>{1001, 3}));
    EXPECT_EQ(lastSend()["reply_to_detail_id"], 3);
    EXPECT_FALSE(model->data().replyTarget);

    spawn([m]() -> QCoro::Task<> { co_await m->sendMessage(QStringLiteral("hai")); });
    ASSERT_TRUE(waitUntil([&] { return model->data().messages.first().id == 1002; }));
    // The successful resend cleared the reply target, so this text answers nothing. The check
    // passes for a null field and for a missing one.
    EXPECT_TRUE(lastSend()["reply_to_detail_id"].is_null());
}

TEST_F(SocialChatDetailTest, UploadsSendTheTextOnceAndFailedImagesAgain)
{
    detailPages["page=1&conversation_id=5"] = FakeResponse::json(page({message(3)}, 1));
    auto model = open();
    ASSERT_TRUE(settled(*model));
    QTemporaryDir dir;
    const QString a = dir.filePath("a.PNG"), b = dir.filePath("b.exe"), c = dir.filePath("c.mp4"),
                  d = dir.filePath("d.jpg");
    for (const QString &path : {a, b, c, d})
        writeFile(path, "bytes");

    bool done = false;
    const QList<QString> chosen{a, b, c, d};
    auto *m = model.get();
    spawn([m, chosen, &done]() -> QCoro::Task<> {
        co_await m->checkFilesType(chosen, QStringLiteral("  kèm ảnh "));
        done = true;
    });
    // Shown at once, the first chosen highest, b.exe left out; the text goes out first, below.
    ASSERT_GE(model->data().messages.size(), 5);
    // Index 0 is the text, then come the files in reverse of the chosen order: d, c, a. Message 3
    // lies beneath them.
    EXPECT_EQ(model->data().messages[0].type, 1);
    EXPECT_EQ(model->data().messages[1].href, d);
    EXPECT_EQ(model->data().messages[2].href, c);
    EXPECT_EQ(model->data().messages[3].href, a);
    EXPECT_EQ(model->data().messages[2].type, -4);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // The text goes out once, not once per file, and with its spaces as typed.
    EXPECT_EQ(sentTexts(), QList<QByteArray>{"  kèm ảnh "});
    // a.PNG and d.jpg go up as images and c.mp4 as a file; b.exe reaches neither route.
    EXPECT_EQ(requestsTo("/apiv2/conversation/send-image"), 2);
    EXPECT_EQ(requestsTo("/apiv2/conversation/send-file"), 1);
    for (const auto &m : model->data().messages)
        EXPECT_FALSE(m.loading || m.error) << m.content.toStdString();

    // A file that goes away before its turn ends failed; a failed image goes up again.
    failSends = true;
    const QString gone = dir.filePath("gone.png");
    writeFile(gone, "bytes");
    done = false;
    const QList<QString> again{gone, d};
    spawn([m, again, &done]() -> QCoro::Task<> {
        co_await m->checkFilesType(again);
        done = true;
    });
    // Removed only after spawn has returned, so the file was there when it was chosen and is
    // missing when its upload comes up.
    QFile::remove(gone);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_EQ(model->data().messages[0].href, d);
    ASSERT_EQ(model->data().messages[1].href, gone);
    // done was reached although both failed: one failed upload does not stop the next, and the
    // missing file is not left loading.
    EXPECT_TRUE(model->data().messages[0].error);
    EXPECT_TRUE(model->data().messages[1].error);
    EXPECT_FALSE(model->data().messages[1].loading);

    failSends = false;
    // Earlier uploads already raised this count, so the resend is recognised by its growth, not by
    // a fixed number.
    const int images = requestsTo("/apiv2/conversation/send-image");
    model->resendMessage(model->data().messages[0]);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/apiv2/conversation/send-image") > images; }));
    // Only the backend hands out ids above 1000, so this waits for the stored image and not for a
    // local entry.
    ASSERT_TRUE(waitUntil([&] { return model->data().messages[0].id > 1000; }));
    EXPECT_EQ(model->data().messages[1].href, gone); // the failed image itself was removed
}

} // namespace
