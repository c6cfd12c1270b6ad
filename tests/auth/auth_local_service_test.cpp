/*
 * Runs the sign-in cache against a real file on disk and checks both what its getters return and
 * which frames its setters append. A run begins with startRun, which closes the shared BoxStore
 * and initializes a new service, so later values have to come back from the file. Setters return
 * tasks that are awaited in turn, which fixes the order of frames in the file. Tests then read the
 * file directly, either as raw bytes to look for secrets or as a list of frame keys to see the
 * order of writes and clearings.
 */
#include "auth/local/auth_rozo_service_imp.h"
#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"
#include "platform/store/box_error.h"
#include "platform/store/box_frame_reader.h"
#include "platform/store/box_frame_writer.h"
#include "platform/store/box_store.h"
#include "support/async.h"
#include "support/box_frames.h"
#include "support/test_environment.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace zara;
using nlohmann::json;
using zara::test::await;

namespace {

// The tests search the file for these texts and for parts of them, so they must be distinctive
// enough not to turn up there by chance.
const QString token = QStringLiteral("eyJhbGciOi.Session-Token-777");
const QString password = QStringLiteral("P@ssw0rd-in-clear");

json login(const QString &pass = password)
{
    return {{"username", "agent01"},
            {"password", pass.toStdString()},
            {"appVersion", ""},
            {"buildNumber", ""}};
}

// Waits for a task that may fail and rethrows its failure here (waiting on a failing task
// directly would never return with this QCoro).
void awaitFailing(QCoro::Task<> task)
{
    std::exception_ptr error;
    // The inner coroutine turns a failure into a normal completion, which await can wait for. It
    // takes the task by value, so its own frame keeps the task alive, and it writes to a local
    // that outlives it because await returns only after it is done.
    await([](QCoro::Task<> t, std::exception_ptr &out) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            out = std::current_exception();
        }
    }(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
}

// Each test is a run of the program over the same Documents folder.
class AuthLocalServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store is global and outlives a test, so boxes are closed before the file goes. A box
        // left open could otherwise still serve the previous test's entries.
        BoxStore::global().closeAll();
        QFile::remove(dataPath());
    }
    void TearDown() override { BoxStore::global().closeAll(); }

    static QString dataPath()
    {
        return zara::test::homeDir() + "/Documents/authcache" + Box::dataExtension;
    }
    static std::unique_ptr<AuthRozoServiceImp> startRun()
    {
        // This is what makes the call a restart: with the boxes closed, initialize has to open the
        // file again instead of finding the entries in memory.
        BoxStore::global().closeAll();
        auto service =
            std::make_unique<AuthRozoServiceImp>(BoxStore::global(), SecretProtector::instance());
        await(service->initialize());
        return service;
    }
    static QByteArray fileBytes()
    {
        QFile f(dataPath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Keys come in the order they were written, one per frame, so a key saved twice is listed
    // twice and a cleared one shows as "Url=none".
    static std::vector<std::string> frameKeys() { return zara::test::frameKeysOf(fileBytes()); }
    // The sign-in writes of a login, each awaited in turn.
    static void signIn(AuthLocalService &cache)
    {
        await(cache.saveUrl("crm.example.vn"));
        await(cache.savePreviousUrl("crm.example.vn"));
        await(cache.saveLoginModel(login()));
        await(cache.saveAccessToken(token));
    }
};

} // namespace

TEST_F(AuthLocalServiceTest, NothingCachedReadsAsNoValueAndNothingWorksBeforeTheBoxIsOpen)
{
    // Built without initialize, so no box is open yet. The getter throws at the call, while the
    // failure of saveUrl is collected from its task through awaitFailing.
    AuthRozoServiceImp unopened(BoxStore::global(), SecretProtector::instance());
    EXPECT_THROW(unopened.url(), BoxError);
    EXPECT_THROW(awaitFailing(unopened.saveUrl("x")), BoxError);

    auto cache = startRun();
    EXPECT_EQ(cache->url(), std::nullopt);
    EXPECT_EQ(cache->previousUrl(), std::nullopt);
    EXPECT_EQ(cache->accessToken(), std::nullopt);
    EXPECT_EQ(cache->currentIdNotification(), std::nullopt);
    EXPECT_EQ(cache->callState(), std::nullopt);
    EXPECT_EQ(cache->loginModel(), std::nullopt);
}

TEST_F(AuthLocalServiceTest, ASessionSurvivesARestartWithItsSecretsNeverInClear)
{
    {
        auto cache = startRun();
        // The task is kept and not awaited at first, so the next line reads while the write is
        // still pending. Awaiting it before signIn puts its frame first in the file.
        auto pending = cache->saveAccessToken(token);
        EXPECT_EQ(cache->accessToken(), token) << "read right after the setter, before the write";
        await(std::move(pending));
        signIn(*cache);
        await(cache->saveCurrentIdNotification("notif-9"));
        await(cache->saveCallState(true));
        await(cache->saveRefreshToken("refresh"));
    }
    // AccessToken is listed twice, once for the pending save and once for signIn: the file grows
    // by appending, and the later frame is the one that counts.
    EXPECT_EQ(frameKeys(), (std::vector<std::string>{
                               "AccessToken", "Url", "PreviousUrl", "LoginModel", "AccessToken",
                               "currentIdNotification", "callState", "RefreshToken"}));
    const QByteArray bytes = fileBytes();
    EXPECT_FALSE(bytes.contains(token.toUtf8()));
    // Looks for the middle of the token too, which would reveal a token stored in part or with its
    // ends changed.
    EXPECT_FALSE(bytes.contains("Session-Token"));
    EXPECT_FALSE(bytes.contains(password.toUtf8()));
    EXPECT_TRUE(bytes.contains("agent01")) << "other members of the login are stored as they are";

    auto cache = startRun();
    EXPECT_EQ(cache->url(), QString("crm.example.vn"));
    EXPECT_EQ(cache->previousUrl(), QString("crm.example.vn"));
    EXPECT_EQ(cache->accessToken(), token);
    EXPECT_EQ(cache->loginModel(), login());
    EXPECT_EQ(cache->currentIdNotification(), QString("notif-9"));
    EXPECT_EQ(cache->callState(), true);
}

TEST_F(AuthLocalServiceTest, TheRefreshTokenIsStoredProtectedLikeTheAccessToken)
{
    const QString refresh = QStringLiteral("Refresh-Token-4242");
    {
        auto cache = startRun();
        await(cache->saveRefreshToken(refresh));
    }
    const QByteArray bytes = fileBytes();
    EXPECT_FALSE(bytes.contains(refresh.toUtf8()));
    // Reads the frame from the file itself, to show that the stored value is a protected text
    // which unprotectText turns back into the token. It is the first frame because this run saved
    // nothing else.
    BoxFrameReader reader(bytes.constData(), bytes.size());
    BoxFrame frame;
    ASSERT_TRUE(reader.next(frame));
    ASSERT_TRUE(frame.value && frame.value->is_string());
    EXPECT_EQ(SecretProtector::instance().unprotectText(
                  QString::fromStdString(frame.value->get<std::string>())),
              refresh);
}

TEST_F(AuthLocalServiceTest, ClearingSequencesLeaveTheKeysTheyShould)
{
    using Sequence = std::function<void(AuthLocalService &)>;
    // The frames a sequence must append, and whether the address and the login are still there
    // after a restart.
    struct Case
    {
        const char *what;
        Sequence clear;
        std::vector<std::string> appended;
        bool urlKept, loginKept;
    };
    const std::vector<Case> cases = {
        {"logout or reset",
         [](AuthLocalService &c) {
             await(c.saveAccessToken(std::nullopt));
             await(c.saveLoginModel(std::nullopt));
             await(c.saveUrl(std::nullopt));
         },
         {"AccessToken=none", "LoginModel=none", "Url=none"},
         false,
         false},
        {"session expiry",
         [](AuthLocalService &c) { await(c.saveAccessToken(std::nullopt)); },
         {"AccessToken=none"},
         true,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to start from an empty file by
        // itself.
        BoxStore::global().closeAll();
        QFile::remove(dataPath());
        {
            auto cache = startRun();
            signIn(*cache);
            c.clear(*cache);
        }
        auto frames = frameKeys();
        // signIn writes four frames first, so only the end is compared: for a logout the last
        // three of seven, for an expiry the last one of five.
        const std::vector<std::string> tail(frames.end() - qsizetype(c.appended.size()),
                                            frames.end());
        EXPECT_EQ(tail, c.appended) << "clearing writes no value, in this order";

        auto cache = startRun();
        EXPECT_EQ(cache->accessToken(), std::nullopt);
        // Neither sequence touches the previous address, so it outlives even a full logout.
        EXPECT_EQ(cache->previousUrl(), QString("crm.example.vn"));
        EXPECT_EQ(cache->url().has_value(), c.urlKept);
        EXPECT_EQ(cache->loginModel().has_value(), c.loginKept);
    }
}

TEST_F(AuthLocalServiceTest, ForeignOrLegacyEntriesAreReadSafely)
{
    // Frames are built by hand, without protection and partly with the wrong kinds, and must be on
    // disk before startRun opens the box.
    QByteArray file;
    BoxFrameWriter::appendPut(file, "AccessToken", "legacy-plain-token");
    BoxFrameWriter::appendPut(file, "LoginModel", login("legacy-plain-pass"));
    BoxFrameWriter::appendPut(file, "Url", 42);
    BoxFrameWriter::appendPut(file, "callState", "yes");
    {
        QFile f(dataPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    auto cache = startRun();
    EXPECT_EQ(cache->accessToken(), QString("legacy-plain-token"));
    EXPECT_EQ(cache->loginModel(), login("legacy-plain-pass"));
    // A value of the wrong kind fails when it is read, not when the box is opened, so the other
    // entries stay usable.
    EXPECT_THROW(cache->url(), BoxTypeError);
    EXPECT_THROW(cache->callState(), BoxTypeError);

    // Written protected at the next write.
    await(cache->saveAccessToken(*cache->accessToken()));
    await(cache->saveLoginModel(*cache->loginModel()));
    const QByteArray bytes = fileBytes();
    // The old frames remain at the front of the file with their clear text, so the search skips
    // the first file.size() bytes and covers just what the two saves appended.
    EXPECT_FALSE(bytes.mid(file.size()).contains("legacy-plain"));
    EXPECT_EQ(cache->accessToken(), QString("legacy-plain-token"));

    // A cached login that is not a map, or that the reader rejects, is no value and no error.
    auto readUser = [](const json &j) { return j.at("username").get<std::string>(); };
    EXPECT_EQ(cache->loginModelAs(readUser), std::string("agent01"));
    // This login has no username, so at() throws inside readUser, and loginModelAs answers with no
    // value instead of passing the exception on.
    await(cache->saveLoginModel(json{{"password", "x"}}));
    EXPECT_EQ(cache->loginModelAs(readUser), std::nullopt);
    // Written straight to the box, since saveLoginModel is not the way to get a bare text stored
    // under this key.
    await(BoxStore::global().box("AuthCache")->put("LoginModel", "agent01:secret"));
    EXPECT_EQ(cache->loginModel(), std::nullopt);
}
