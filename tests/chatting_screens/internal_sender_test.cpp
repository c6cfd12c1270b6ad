// The sending side of the internal conversation view against the fake backend: pending rows,
// temporary ids, dropped batches, echoes, failures and resends.
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/screens/internal_bubble/internal_chat_sender.h"
#include "platform/http/http_client.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using zara::test::CapturedRequest;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

// The defaults fit the fixture below, chat 4 and sender 7, so an answer built here reads as the
// viewer's own message in the open conversation.
nlohmann::json serverMessage(qint64 id, int type, const QString &content = "ok")
{
    return {{"internal_chat_detail_id", id},
            {"internal_chat_id", 4},
            {"sender_id", 7},
            {"type", type},
            {"content", content.toStdString()},
            {"created_at", "01-03-2026 10:00:00"}};
}

// Drives the real sender, repository and HTTP client against the fake backend. The sender reports
// through hooks that fill cacheWrites, announced and toasts; its requests go through the functions
// in InternalChatSends. Tests act on sender, let the event loop run until settled() holds or a
// toast appears, and then compare rows, requests and lists.
class InternalSenderTest : public ::testing::Test
{
protected:
    InternalSenderTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        // Longer than the slowest answer below (2000 ms), so that no delayed answer turns into a
        // timeout.
        options.receiveTimeout = std::chrono::seconds(10);
        auto http = std::make_shared<HttpClient>(options);
        auto repository = std::make_shared<InternalChatRepositoryImp>(
            http, [this] { return std::optional<QString>(backend.address()); });
        InternalChatSender::Hooks hooks;
        hooks.saveCache = [this](qint64 chatId, const QList<ChatDetail> &messages) {
            cacheWrites.append({chatId, messages});
        };
        hooks.announce = [this](const ChatDetail &message) { announced << message.id; };
        hooks.toast = [this](const QString &text, bool) { toasts << text; };
        // The composer's requests as the conversation view hands them over the repository.
        InternalChatSends sends;
        // The closures hold the repository by shared_ptr; it is a local here and would otherwise
        // end with the constructor.
        sends.text = [repository](int chatId, QString text, std::optional<int> replyToId) {
            return repository->sendInternalMessage(chatId, std::move(text), replyToId);
        };
        sends.image = [repository](QString path, int chatId, InternalChatSends::Progress on) {
            return repository->sendInternalImageMessage(std::move(path), chatId, std::move(on));
        };
        sends.file = [repository](QString path, int chatId, InternalChatSends::Progress on) {
            return repository->sendInternalFileMessage(std::move(path), chatId, std::move(on));
        };
        sender = std::make_unique<InternalChatSender>(
            std::move(sends), BubbleUser{7, "lan", "Lan Pham"}, hooks, true);
        sender->setChatId(4);
    }

    // The bytes matter where a test checks the size shown, the name where the extension decides
    // the kind. The file is closed when out goes out of scope, so it is complete before the sender
    // gets the path.
    QString file(const QString &name, const QByteArray &bytes = "data")
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    QList<qint64> ids() const
    {
        QList<qint64> list;
        for (const ChatDetail &message : sender->details())
            list << message.id;
        return list;
    }

    QStringList paths() const
    {
        QStringList list;
        for (const CapturedRequest &request : backend.requests())
            list << request.path;
        return list;
    }

    // True for an empty list and for failed rows as well: it says that nothing is on its way, not
    // that sending worked. A test needs its pending rows in place before waiting, and has to check
    // ids or errors afterwards.
    bool settled() const
    {
        for (const ChatDetail &message : sender->details()) {
            if (message.loading)
                return false;
        }
        return true;
    }

    FakeBackend backend;
    QTemporaryDir dir;
    QList<std::pair<qint64, QList<ChatDetail>>> cacheWrites;
    QList<qint64> announced;
    QStringList toasts;
    // Last, so that its final cache write still finds the lists above.
    std::unique_ptr<InternalChatSender> sender;
};

TEST(InternalSenderRules, FileSizesAndKinds)
{
    // The unit changes at exactly 1024, before any rounding: 1048575 / 1024 is just under 1024 and
    // shows with two decimals as "1024.00 KB", and one byte more gives "1.00 MB". Below 1024 the
    // count has no decimals.
    const std::pair<qint64, const char *> sizes[] = {{0, "0 bytes"},          {1023, "1023 bytes"},
                                                     {1024, "1.00 KB"},       {1536, "1.50 KB"},
                                                     {1048575, "1024.00 KB"}, {1048576, "1.00 MB"}};
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(InternalChatSender::formatFileSize(bytes), QString::fromUtf8(text)) << bytes;

    using Kind = InternalChatSender::FileKind;
    // Only the last suffix of the file name decides, without regard to case: "archive.tar.gz" goes
    // by "gz". Dots in folder names do not count, so "/a.png/README" has no suffix at all and is
    // unsupported.
    const std::pair<const char *, Kind> kinds[] = {
        {"/p/PHOTO.JPG", Kind::image},         {"x.HEIC", Kind::image},
        {"/a.b/clip.mkv", Kind::video},        {"report.pdf", Kind::file},
        {"archive.tar.gz", Kind::unsupported}, {"song.mp3", Kind::unsupported},
        {"slides.pptx", Kind::unsupported},    {"/a.png/README", Kind::unsupported}};
    for (const auto &[path, kind] : kinds)
        EXPECT_EQ(InternalChatSender::classify(QString::fromUtf8(path)), kind) << path;
}

TEST_F(InternalSenderTest, TextCarriesTheReplyTargetOrNull)
{
    backend.on("POST", "/apiv2/internal-chat/send-msg",
               FakeResponse::json({{"success", true}, {"data", serverMessage(501, 1)}}));
    ChatDetail target;
    target.id = 88;
    // nullptr becomes a JSON null: a text that answers nothing still sends the reply key, with
    // null as its value.
    const std::pair<std::optional<ChatDetail>, nlohmann::json> cases[] = {{std::nullopt, nullptr},
                                                                          {target, 88}};
    for (const auto &[reply, expected] : cases) {
        // Both rounds get the same id 501 from the server, so the row of the first has to go
        // before the second.
        sender->setDetails({});
        sender->setReplyTo(reply);
        const int before = int(backend.requests().size());
        sender->sendMessage("xin chào");
        ASSERT_EQ(sender->details().size(), 1);
        EXPECT_TRUE(sender->details()[0].loading);
        // Until the server's answer arrives the row carries a temporary negative id, which keeps
        // it apart from the positive ids the server hands out here.
        EXPECT_LT(sender->details()[0].id, 0);
        ASSERT_TRUE(waitUntil([&] { return settled(); }));
        const nlohmann::json body = backend.requests()[before].json();
        EXPECT_EQ(body, (nlohmann::json{{"internal_chat_id", 4},
                                        {"message", "xin chào"},
                                        {"reply_internal_chat_detail_id", expected}}));
        EXPECT_EQ(ids(), QList<qint64>{501});
        EXPECT_FALSE(sender->replyTo().has_value());
    }
}

// A reply target chosen while an earlier text is on its way is kept for the next text, whether
// the earlier one went through or failed; a failed row keeps the quote it was sent with.
TEST_F(InternalSenderTest, ALaterReplyTargetOutlivesAnEarlierSend)
{
    // The 100 ms keep the first text in flight while the second target is set, once for a success
    // and once for a refusal.
    const FakeResponse answers[] = {
        FakeResponse::json({{"success", true}, {"data", serverMessage(501, 1)}}).after(100),
        FakeResponse::json({{"success", false}}).after(100)};
    ChatDetail first;
    first.id = 88;
    ChatDetail second;
    second.id = 89;
    for (const FakeResponse &answer : answers) {
        backend.on("POST", "/apiv2/internal-chat/send-msg", answer);
        sender->setDetails({});
        sender->setReplyTo(first);
        sender->sendMessage("một");
        sender->setReplyTo(second);
        ASSERT_TRUE(waitUntil([&] { return settled(); }));
        ASSERT_TRUE(sender->replyTo().has_value());
        EXPECT_EQ(sender->replyTo()->id, 89);
        // Applies to the refused round only: after a success the server's message has taken the
        // row's place.
        if (sender->details()[0].error)
            EXPECT_EQ(sender->details()[0].quoted->id, 88);
    }
}

TEST_F(InternalSenderTest, DroppedBatchSkipsUnsupportedAndReplacesEachRow)
{
    // The image's answer comes 100 ms late and the file's at once. If the batch went out side by
    // side, 702 could be announced first; the expected order of the announced ids rules that out.
    backend.on("POST", "/apiv2/internal-chat/send-image",
               FakeResponse::json({{"success", true}, {"data", serverMessage(701, 2)}}).after(100));
    backend.on("POST", "/apiv2/internal-chat/send-file",
               FakeResponse::json({{"success", true}, {"data", serverMessage(702, 4)}}));
    ChatDetail older;
    older.id = 10;
    sender->setDetails({older});
    const QString a = file("a.png"), exe = file("setup.exe"), b = file("b.pdf", "12345");

    sender->sendDropped({a, exe, b});
    // At once: a.png above b.pdf, both above what was there.
    ASSERT_EQ(sender->details().size(), 3);
    // Copies, because the rows themselves are replaced once the answers arrive.
    const ChatDetail pendingFile = sender->details()[0];
    const ChatDetail pendingImage = sender->details()[1];
    EXPECT_EQ(pendingFile.type, -3);
    EXPECT_EQ(pendingFile.content, "b.pdf");
    EXPECT_EQ(pendingFile.size, "5 bytes");
    EXPECT_EQ(pendingImage.type, -2);
    // href holds the local path, and the same path is the key for progress(): 0.0 from the start,
    // no value once the upload has ended.
    EXPECT_EQ(pendingImage.href, a);
    EXPECT_NE(pendingFile.id, pendingImage.id);
    EXPECT_EQ(sender->progress(a), 0.0);

    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(paths(),
              (QStringList{"/apiv2/internal-chat/send-image", "/apiv2/internal-chat/send-file"}));
    // Each server message takes the place of its own pending row, so the order set at the drop
    // survives and the older message stays at the bottom. Announcements follow the order of
    // sending instead.
    EXPECT_EQ(ids(), (QList<qint64>{702, 701, 10}));
    EXPECT_EQ(announced, (QList<qint64>{701, 702}));
    EXPECT_FALSE(sender->progress(a).has_value());
    // The unsupported file is skipped without a toast, a row or a request.
    EXPECT_TRUE(toasts.isEmpty());
    ASSERT_FALSE(cacheWrites.isEmpty());
    EXPECT_EQ(cacheWrites.last().second, sender->details());
}

TEST_F(InternalSenderTest, EchoBeforeTheAnswerLeavesOneRow)
{
    backend.on(
        "POST", "/apiv2/internal-chat/send-msg",
        FakeResponse::json({{"success", true}, {"data", serverMessage(900, 1, "hi")}}).after(300));
    sender->sendMessage("hi");
    // The echo has to come after the request went out and before its answer, which is held back
    // for 300 ms.
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty(); }));
    ChatDetail echo = fromJson<ChatDetail>(serverMessage(900, 1, "hi"));
    // insertLive tells whether the message was new: a second copy with id 900 is turned away. When
    // the answer then brings 900 as well, pending row and echo end up as one row.
    EXPECT_TRUE(sender->insertLive(echo));
    EXPECT_FALSE(sender->insertLive(echo));
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(ids(), QList<qint64>{900});
}

TEST_F(InternalSenderTest, QuickSendsInAnEmptyConversationGetDistinctIds)
{
    backend.on("POST", "/apiv2/internal-chat/send-file",
               FakeResponse::json({{"success", true}, {"data", serverMessage(801, 4)}}).after(200));
    backend.on("POST", "/apiv2/internal-chat/send-msg",
               FakeResponse::json({{"success", true}, {"data", serverMessage(802, 1)}}));
    // Both sends happen before the event loop runs again. Their temporary ids have to differ, or
    // an answer could not be matched to its own row.
    sender->sendFile(file("notes.txt"), false);
    sender->sendMessage("second");
    ASSERT_EQ(sender->details().size(), 2);
    EXPECT_NE(sender->details()[0].id, sender->details()[1].id);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    // The file's answer comes 200 ms late, yet the rows keep the order of sending, newest on top.
    EXPECT_EQ(ids(), (QList<qint64>{802, 801}));
}

// A failed text says what failed in words, never a piece of the request's address.
TEST_F(InternalSenderTest, AFailedTextSaysWhyInWords)
{
    struct Case
    {
        FakeResponse answer;
        const char *toast;
    };
    // A successful status with an unreadable body gets the same words as a refusal; the HTTP error
    // names its status code.
    const Case cases[] = {
        {FakeResponse::json({{"success", false}}), "Lỗi gửi tin nhắn: máy chủ không nhận tin nhắn"},
        {FakeResponse::text("<html>bad gateway</html>", 502),
         "Lỗi gửi tin nhắn: máy chủ từ chối tin nhắn (mã 502)"},
        {FakeResponse::text("not json"), "Lỗi gửi tin nhắn: máy chủ không nhận tin nhắn"},
    };
    for (const Case &c : cases) {
        toasts.clear();
        backend.on("POST", "/apiv2/internal-chat/send-msg", c.answer);
        sender->sendMessage("hello");
        ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
        for (const QString &toast : toasts) {
            EXPECT_FALSE(toast.contains(QLatin1String("/apiv2"))) << toast.toStdString();
            EXPECT_FALSE(toast.contains(backend.address())) << toast.toStdString();
        }
    }
}

TEST_F(InternalSenderTest, FailuresMarkTheRowAndResendReplacesIt)
{
    backend.on("POST", "/apiv2/internal-chat/send-msg", FakeResponse::json({{"success", false}}));
    // Success without "data" still counts as a failure, since there is no message to put in the
    // row's place.
    backend.on("POST", "/apiv2/internal-chat/send-file", FakeResponse::json({{"success", true}}));
    sender->sendMessage("hello");
    const QString doc = file("doc.txt");
    sender->sendFile(doc, false);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    ASSERT_EQ(sender->details().size(), 2);
    // Index 0 is the file, sent last, and 1 the text.
    EXPECT_TRUE(sender->details()[0].error);
    EXPECT_TRUE(sender->details()[1].error);
    EXPECT_TRUE(toasts.contains("Lỗi gửi tệp: response.data is null"))
        << toasts.join('|').toStdString();
    EXPECT_TRUE(std::any_of(toasts.cbegin(), toasts.cend(),
                            [](const QString &t) { return t.startsWith("Lỗi gửi tin nhắn: "); }));

    // The text goes again and is replaced; the file's copy is gone, so it stays failed.
    backend.on("POST", "/apiv2/internal-chat/send-msg",
               FakeResponse::json({{"success", true}, {"data", serverMessage(600, 1)}}));
    const ChatDetail failedText = sender->details()[1];
    sender->resend(failedText);
    // The retry shows at once in the same row, which then takes id 600 without moving.
    EXPECT_TRUE(sender->details()[1].loading);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(sender->details()[1].id, 600);

    QFile::remove(doc);
    toasts.clear();
    sender->resend(sender->details()[0]);
    ASSERT_TRUE(waitUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{"Không thể gửi lại file: File không tồn tại"});
    EXPECT_TRUE(sender->details()[0].error);
}

TEST_F(InternalSenderTest, EditChangesOnlyTheLocalCopyAndCacheWritesCoalesce)
{
    // The answer is held back far longer than the test takes to finish, so it cannot change the
    // list and cause a further cache write.
    backend.on("POST", "/apiv2/internal-chat/send-msg",
               FakeResponse::json({{"success", true}, {"data", serverMessage(43, 1)}}).after(2000));
    ChatDetail mine = fromJson<ChatDetail>(serverMessage(42, 1, "old"));
    sender->setDetails({mine});
    sender->startEdit(42, "old");
    // With an edit open, sendMessage rewrites row 42 and ends the edit. No request goes out for
    // it, which the body check at the end confirms.
    sender->sendMessage("new wording");
    sender->sendMessage("another"); // no edit any more: a new pending text
    EXPECT_TRUE(cacheWrites.isEmpty()) << "written before the turn ended";
    // The cache write waits for the event loop, so the changes made in one turn end in one write
    // that holds the final list.
    spin(30);
    ASSERT_EQ(cacheWrites.size(), 1);
    EXPECT_EQ(cacheWrites[0].first, 4);
    // Index 1, since "another" has been placed above it. The local rewrite leaves isEdited at 0.
    EXPECT_EQ(cacheWrites[0].second[1].content, "new wording");
    EXPECT_EQ(cacheWrites[0].second[1].isEdited, 0);
    EXPECT_TRUE(
        std::none_of(backend.requests().cbegin(), backend.requests().cend(),
                     [](const CapturedRequest &r) { return r.body.contains("new wording"); }));
}

} // namespace
} // namespace zara::chatting::test
