// The internal chat repository against the fake HTTPS backend: the exact request of every
// operation (method, path, query, JSON body, multipart parts with their file names and content
// types), how envelopes are unwrapped, and upload progress in percent.
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "platform/http/http_client.h"
#include "support/call_recorder.h"
#include "support/fake_backend.h"
#include "support/multipart_parts.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;

namespace {

json chatInfo(int id, const char *name)
{
    return {{"internal_chat_id", id}, {"name", name}};
}

// The first id is the record's own, the second that of the chat it belongs to; the upload test
// reads the second back as internalChatId.
json chatDetail(int id, int chatId)
{
    return {{"internal_chat_detail_id", id}, {"internal_chat_id", chatId}, {"content", "hi"}};
}

// Every test gets its own backend and folder, so answers registered in one test cannot serve
// another and the list of requests starts empty.
class InternalChatRepositoryTest : public ::testing::Test
{
protected:
    InternalChatRepositoryTest()
    {
        HttpClientOptions options;
        // The backend's own certificates go into the options before the client is built from them,
        // so that the HTTPS connection to it can be verified.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repository = std::make_unique<InternalChatRepositoryImp>(
            http, [this] { return std::optional<QString>(backend.address()); });
    }

    // Writes content to a file below the temporary folder and returns its full path. The parent
    // folders are made first, because a new temporary folder has no "pics" in it for a name such
    // as "pics/team.photo.png".
    QString file(const QString &relative, const QByteArray &content)
    {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, content);
        return path;
    }

    // Destroyed after the client and the repository, since members go in reverse order; the
    // address callback refers to it through this.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::unique_ptr<InternalChatRepositoryImp> repository;
    QTemporaryDir dir;
};

TEST_F(InternalChatRepositoryTest, QueriesGoOutInOrderAndAnswersAreUnwrapped)
{
    backend.on("GET", "/apiv2/internal-chat",
               FakeResponse::json({{"meta", {{"total", 3}, {"totalPage", 2}}},
                                   {"data", {chatInfo(1, "a"), chatInfo(2, "b")}}}));
    auto page =
        awaitReply(repository->getInternalChat(2, QueryParams{{QStringLiteral("name"), "an"}}));
    // The raw query is compared as text, so order counts: the page argument comes first, then the
    // extra entries.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=2&name=an"));
    ASSERT_TRUE(page.data);
    EXPECT_EQ(page.data->size(), 2);
    EXPECT_EQ(page.meta->totalPage, 2);

    // A "page" among the extra entries wins over the page argument.
    awaitReply(repository->getInternalChat(1, QueryParams{{QStringLiteral("page"), 7}}));
    // The argument 1 is replaced rather than sent beside the entry, so the query holds a single
    // page, 7.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=7"));

    // This answer has no "data" envelope: the record's fields stand at the top level and must be
    // read from there.
    backend.on("GET", "/apiv2/internal-chat/info", FakeResponse::json(chatInfo(9, "top level")));
    const ChatInfo info = awaitReply(repository->getInternalChatInfo(9));
    EXPECT_EQ(info.name, QStringLiteral("top level"));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("internal_chat_id=9"));

    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json({{"meta", {{"total", 1}}}, {"data", {chatDetail(5, 9)}}}));
    // Page 0 is sent as it is, not left out as an empty value, and it precedes the chat id
    // although it is the second argument.
    awaitReply(repository->getInternalChatDetail(9, 0));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("page=0&internal_chat_id=9"));

    // Each row holds a path, the call that should reach it and the exact query expected.
    // getSuggestedUsers takes no arguments, so its query must be empty.
    const struct
    {
        QString path;
        std::function<void()> call;
        QByteArray query;
    } simple[] = {
        {"/apiv2/internal-chat/set-read", [&] { awaitReply(repository->readMessage(4)); },
         "internal_chat_id=4"},
        {"/apiv2/internal-chat/reload-session", [&] { awaitReply(repository->reloadSession(4)); },
         "internal_chat_id=4"},
        {"/apiv2/internal-chat/get-pin", [&] { awaitReply(repository->pinList(4)); },
         "internal_chat_id=4"},
        {"/apiv2/internal-chat/get-user", [&] { awaitReply(repository->getUser(31)); },
         "id_user=31"},
        {"/apiv2/internal-chat/get-users", [&] { awaitReply(repository->getSuggestedUsers()); },
         ""},
    };
    for (const auto &row : simple) {
        // The false success flag must not turn into an exception: one escaping from the call would
        // fail the test. The empty list is enough for these rows except get-user.
        backend.on("GET", row.path,
                   FakeResponse::json({{"success", false}, {"data", json::array()}}));
        // getUser yields a single user, so its path is registered again with an object in "data"
        // in place of the list.
        if (row.path.endsWith(QLatin1String("get-user")))
            backend.on("GET", row.path, FakeResponse::json({{"data", {{"id", 31}}}}));
        // The call waits for its reply, so lastRequest below is the request this row has just
        // made.
        row.call();
        EXPECT_EQ(backend.lastRequest().method, QByteArray("GET")) << row.path.toStdString();
        EXPECT_EQ(backend.lastRequest().path, row.path);
        EXPECT_EQ(backend.lastRequest().rawQuery, row.query) << row.path.toStdString();
        EXPECT_TRUE(backend.lastRequest().body.isEmpty());
    }
}

TEST_F(InternalChatRepositoryTest, JsonBodiesAreExact)
{
    // send-react, add-pin and remove-pin are answered with a list in "data"; the "-pin" suffix
    // covers the last two. The other paths get an object that carries both ids.
    backend.setFallback([](const CapturedRequest &request) {
        if (request.path.endsWith(QLatin1String("send-react")) ||
            request.path.endsWith(QLatin1String("-pin")))
            return FakeResponse::json({{"success", true}, {"data", json::array()}});
        return FakeResponse::json(
            {{"success", true},
             {"data", {{"internal_chat_id", 1}, {"internal_chat_detail_id", 2}}}});
    });
    // The argument order differs from what the field names may suggest: forwardChat takes the
    // message id 88, then the current chat 4, then the target chat 6, and the pin calls take the
    // message id before the chat id. A message that replies to nothing still sends its reply key,
    // with null as the value.
    const struct
    {
        QString path;
        std::function<void()> call;
        json body;
    } rows[] = {
        {"/apiv2/internal-chat/direct-chat",
         [&] { awaitReply(repository->directChat(31)); },
         {{"id_user", 31}}},
        {"/apiv2/internal-chat/send-msg",
         [&] { awaitReply(repository->sendInternalMessage(4, "xin chào", std::nullopt)); },
         {{"internal_chat_id", 4},
          {"message", "xin chào"},
          {"reply_internal_chat_detail_id", nullptr}}},
        {"/apiv2/internal-chat/send-msg",
         [&] { awaitReply(repository->sendInternalMessage(4, "ok", 88)); },
         {{"internal_chat_id", 4}, {"message", "ok"}, {"reply_internal_chat_detail_id", 88}}},
        {"/apiv2/internal-chat/send-react",
         [&] { awaitReply(repository->sendEmote(88, "like")); },
         {{"id", 88}, {"react", "like"}}},
        {"/apiv2/internal-chat/detail-delete",
         [&] { awaitReply(repository->detailChatDelete(88)); },
         {{"internal_chat_detail_id", 88}}},
        {"/apiv2/internal-chat/forward-internal-chat",
         [&] { awaitReply(repository->forwardChat(88, 4, 6)); },
         {{"current_internal_chat_id", 4},
          {"current_internal_chat_detail_id", 88},
          {"forward_internal_chat_id", 6}}},
        {"/apiv2/internal-chat/add-pin",
         [&] { awaitReply(repository->addPinChat(77, 5)); },
         {{"internal_chat_id", 5}, {"internal_chat_detail_id", 77}}},
        {"/apiv2/internal-chat/remove-pin",
         [&] { awaitReply(repository->removePin(77, 5)); },
         {{"internal_chat_id", 5}, {"internal_chat_detail_id", 77}}},
    };
    for (const auto &row : rows) {
        row.call();
        const CapturedRequest request = backend.lastRequest();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.path, row.path);
        // Compared as JSON values, so the order of keys is free, but a missing key, an additional
        // key or a number sent as a string fails.
        EXPECT_EQ(request.json(), row.body) << row.path.toStdString();
    }
}

TEST_F(InternalChatRepositoryTest, CreateAndUpdateSendTheirFormsWithTheImageBaseName)
{
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", false}, {"data", chatInfo(12, "Team")}});
    });
    // The name has two dots, which shows that the whole base name is kept while the content type
    // comes from the last extension.
    const QString image = file(QStringLiteral("pics/team.photo.png"), "PNGDATA");

    const ChatInfo created =
        awaitReply(repository->createNewChat({3, 4, 5}, image, QStringLiteral("Team")));
    EXPECT_EQ(created.id, 12) << "success false with data still gives the data";
    CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.path, QStringLiteral("/apiv2/internal-chat/create"));
    QList<FormPart> parts = formParts(request);
    // One name, three members and one image make five parts. This is an ASSERT because the
    // indexing below would run past the end of a shorter list.
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0].name, "name");
    EXPECT_EQ(parts[0].body, "Team");
    // Members are sent as one repeated field each, in the order given: parts 1 to 3 carry 3, 4 and
    // 5.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[1 + i].name, "ids_user[]");
        EXPECT_EQ(parts[1 + i].body, QByteArray::number(3 + i));
    }
    EXPECT_EQ(parts[4].name, "image");
    EXPECT_EQ(parts[4].fileName, QByteArray("team.photo.png"));
    EXPECT_EQ(parts[4].contentType, "image/png");
    EXPECT_EQ(parts[4].body, "PNGDATA");
    // Searches the raw body, so the folder would be found in a part's headers as well as in its
    // content.
    EXPECT_FALSE(request.body.contains(dir.path().toUtf8())) << "no local folder leaves the client";

    awaitReply(repository->createNewChat({}, std::nullopt, QStringLiteral("Solo")));
    parts = formParts(backend.lastRequest());
    ASSERT_EQ(parts.size(), 1) << "no members and no image add no parts";
    EXPECT_EQ(parts[0].body, "Solo");

    // The chat id is the third argument but the first part, followed by the name and the members.
    // Without an image the form ends there, at three parts.
    awaitReply(repository->updateChat({7}, std::nullopt, 12, QStringLiteral("Renamed")));
    request = backend.lastRequest();
    EXPECT_EQ(request.path, QStringLiteral("/apiv2/internal-chat/update"));
    parts = formParts(request);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].name, "internal_chat_id");
    EXPECT_EQ(parts[0].body, "12");
    EXPECT_EQ(parts[1].name, "name");
    EXPECT_EQ(parts[1].body, "Renamed");
    EXPECT_EQ(parts[2].name, "ids_user[]");
    EXPECT_EQ(parts[2].body, "7");
}

TEST_F(InternalChatRepositoryTest, ContentTypesFollowTheExtension)
{
    // For each path, image is the type expected from imageContentType and file the one from
    // fileContentType. The image lookup knows fewer types: a pdf is application/octet-stream there
    // but application/pdf as a file. Letter case is ignored, as .JPG and .MOV show, and .html gets
    // the same general type as an unknown or absent extension.
    const struct
    {
        const char *path;
        const char *image;
        const char *file;
    } rows[] = {
        {"C:/pics/team.photo.png", "image/png", "image/png"},
        {"/tmp/a.JPG", "image/jpeg", "image/jpeg"},
        {"/tmp/report.pdf", "application/octet-stream", "application/pdf"},
        {"/tmp/clip.MOV", "application/octet-stream", "video/quicktime"},
        {"/tmp/page.html", "application/octet-stream", "application/octet-stream"},
        {"/tmp/notes", "application/octet-stream", "application/octet-stream"},
        {"/tmp/x.we\"ird", "application/octet-stream", "application/octet-stream"},
        {"/tmp/x.zzqq", "application/octet-stream", "application/octet-stream"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(InternalChatRepositoryImp::imageContentType(row.path), QByteArray(row.image))
            << row.path;
        EXPECT_EQ(InternalChatRepositoryImp::fileContentType(row.path), QByteArray(row.file))
            << row.path;
    }
    // Both kinds of slash end a folder, whatever system the test runs on, and a path without any
    // is returned whole.
    EXPECT_EQ(InternalChatRepositoryImp::baseName("C:\\Users\\an\\team.png"), "team.png");
    EXPECT_EQ(InternalChatRepositoryImp::baseName("/home/an/team.png"), "team.png");
    EXPECT_EQ(InternalChatRepositoryImp::baseName("team.png"), "team.png");
}

TEST_F(InternalChatRepositoryTest, FileNamesAreEscapedInTheDisposition)
{
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"data", chatDetail(1, 4)}});
    });
    // The file is really created under this name, so the test needs a file system that accepts a
    // quote and a line break in names.
    const QString path = file(QStringLiteral("we\"ird\nname.txt"), "text");
    awaitReply(repository->sendInternalFileMessage(path, 4, {}));
    const CapturedRequest request = backend.lastRequest();
    // A bare quote would end the quoted file name early and a bare line break would end the header
    // line, so they are sent as %22 and %0A.
    EXPECT_TRUE(request.body.contains("filename=\"we%22ird%0Aname.txt\""))
        << request.body.left(400).toStdString();
    const QList<FormPart> parts = formParts(request);
    ASSERT_EQ(parts.size(), 2);
    // The odd characters before the last dot do not disturb the lookup by extension.
    EXPECT_EQ(parts[1].contentType, "text/plain");
}

TEST_F(InternalChatRepositoryTest, SendImageAndFileReportProgressInPercent)
{
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}, {"data", chatDetail(1, 4)}});
    });
    // 512 KiB is far more than one TLS record can hold, so the upload cannot leave in a single
    // record and there is room for progress in steps.
    const QString image = file(QStringLiteral("shots/screen.png"), QByteArray(512 * 1024, 'x'));
    CallRecorder<double> reports;
    const ChatDetail sent =
        awaitReply(repository->sendInternalImageMessage(image, 4, reports.callback()));
    EXPECT_EQ(sent.internalChatId, 4);
    CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.path, QStringLiteral("/apiv2/internal-chat/send-image"));
    QList<FormPart> parts = formParts(request);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "internal_chat_id");
    EXPECT_EQ(parts[0].body, "4");
    EXPECT_EQ(parts[1].name, "image");
    EXPECT_EQ(parts[1].fileName, QByteArray("screen.png"));
    EXPECT_EQ(parts[1].contentType, "image/png");
    EXPECT_EQ(parts[1].body.size(), 512 * 1024);

    // Checked first because last() must not be called on an empty list.
    ASSERT_FALSE(reports.calls.isEmpty());
    EXPECT_DOUBLE_EQ(reports.calls.last(), 100.0);
    // Reports must stay within 0 and 100 and never go back. Equal neighbours are allowed, and how
    // many reports arrive is left open.
    for (int i = 0; i < reports.calls.size(); ++i) {
        EXPECT_GE(reports.calls[i], 0.0);
        EXPECT_LE(reports.calls[i], 100.0);
        if (i > 0)
            EXPECT_GE(reports.calls[i], reports.calls[i - 1]);
    }

    const QString doc = file(QStringLiteral("docs/plan.pdf"), "%PDF-1.4");
    // Emptied so that the final 100 checked below comes from the file upload and not from the
    // image before it.
    reports.calls.clear();
    awaitReply(repository->sendInternalFileMessage(doc, 4, reports.callback()));
    parts = formParts(backend.lastRequest());
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].fileName, QByteArray("plan.pdf"));
    EXPECT_EQ(parts[1].contentType, "application/pdf");
    ASSERT_FALSE(reports.calls.isEmpty());
    EXPECT_DOUBLE_EQ(reports.calls.last(), 100.0);
}

TEST_F(InternalChatRepositoryTest, RequiredDataThatIsMissingFails)
{
    // The answer claims success but has no "data", so a call that needs a record cannot rely on
    // the flag alone.
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", true}});
    });
    const QString doc = file(QStringLiteral("plan.pdf"), "%PDF");
    // Written out as a try block because the message is checked too, which EXPECT_THROW cannot do.
    // ADD_FAILURE is reached only when the call returns normally.
    try {
        awaitReply(repository->sendInternalFileMessage(doc, 4, {}));
        ADD_FAILURE() << "a file answer without data must fail";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "response.data is null");
    }
    // These calls all need "data" as well. They still run against the answer set above, and here
    // only the exception type is checked.
    const std::function<void()> required[] = {
        [&] { awaitReply(repository->sendInternalImageMessage(doc, 4, {})); },
        [&] { awaitReply(repository->createNewChat({1}, std::nullopt, "x")); },
        [&] { awaitReply(repository->directChat(1)); },
        [&] { awaitReply(repository->sendInternalMessage(4, "x", std::nullopt)); },
        [&] { awaitReply(repository->updateChat({1}, std::nullopt, 4, "x")); },
        [&] { awaitReply(repository->getUser(1)); },
        [&] { awaitReply(repository->getSuggestedUsers()); },
    };
    for (const auto &call : required)
        EXPECT_THROW(call(), std::runtime_error);

    // Records are passed on whatever their flags say; a body that is no object fails.
    backend.setFallback([](const CapturedRequest &) {
        return FakeResponse::json({{"success", false}, {"errors", {"x"}}});
    });
    // The answer has no "data" either, yet addPinChat returns it as a record and leaves the caller
    // to look at success.
    EXPECT_FALSE(awaitReply(repository->addPinChat(1, 2)).success);
    // An empty list is valid JSON but not an object, whereas the plain text used after it is not
    // JSON at all.
    backend.setFallback([](const CapturedRequest &) { return FakeResponse::json(json::array()); });
    EXPECT_ANY_THROW(awaitReply(repository->pinList(2)));
    backend.setFallback([](const CapturedRequest &) { return FakeResponse::text("oops"); });
    EXPECT_ANY_THROW(awaitReply(repository->reloadSession(2)));
}

TEST_F(InternalChatRepositoryTest, AnUnreadableFileFailsBeforeAnythingIsSent)
{
    // filePath only joins the names and creates nothing, so this path leads to no file.
    EXPECT_ANY_THROW(
        awaitReply(repository->sendInternalFileMessage(dir.filePath("missing.pdf"), 4, {})));
    // The name and member parts need no file, yet they must not go out on their own when the image
    // cannot be read.
    EXPECT_ANY_THROW(awaitReply(
        repository->createNewChat({1}, dir.filePath("missing.png"), QStringLiteral("x"))));
    // Covers both calls above: a request from either would appear here, since the backend starts
    // with none.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST(InternalChatRepository, KeepsTheServerAddressItWasMadeWith)
{
    FakeBackend backend;
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    auto http = std::make_shared<HttpClient>(options);
    // The callback below captures this variable by reference, so asking it again after the change
    // would give the new address.
    std::optional<QString> address = backend.address();
    InternalChatRepositoryImp repository(http, [&] { return address; });
    // Changed after construction but before the first request. A repository that asked for the
    // address on each call would now go to port 1 and miss the backend.
    address = QStringLiteral("127.0.0.1:1");
    backend.on("GET", "/apiv2/internal-chat/get-pin", FakeResponse::json({{"success", true}}));
    awaitReply(repository.pinList(3));
    // The one recorded request shows that the address was taken during construction and then kept.
    EXPECT_EQ(backend.requests().size(), 1);
}

} // namespace
