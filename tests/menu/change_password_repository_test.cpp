// The account endpoints over the real repository and the fake backend: the bodies sent (member
// order, the multipart fields and the picture), how answers read, and the module's entry.
#include "data/record/record_text.h"
#include "menu/account/change_password_repository.h"
#include "menu/menu_module.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "support/fake_backend.h"
#include "support/multipart_parts.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::menu;
using namespace zara::test;
using nlohmann::json;

namespace {

// Joins the real repository and HTTP client to a fake backend, so a test sees the bytes that were
// really sent and can choose the answer.
class ChangePasswordRepositoryTest : public ::testing::Test
{
protected:
    ChangePasswordRepositoryTest()
    {
        HttpClientOptions options;
        // The backend presents its own certificates, and the client has to be told to accept them
        // before a call can get through.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The address comes from a callback that reads the fixture's backend, so the repository
        // must not be used after the fixture is gone.
        repository = std::make_shared<ChangePasswordRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); }));
    }

    // Members are destroyed in reverse order, so the backend outlives the client and the
    // repository that talk to it.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<ChangePasswordRepositoryImp> repository;
};

} // namespace

// The bodies are compared as text because a parsed nlohmann::json sorts its keys:
// "confirm_password" would come before "password" and the order sent would be lost.
TEST_F(ChangePasswordRepositoryTest, JsonBodiesKeepTheirMemberOrder)
{
    backend.on("POST", "/apiv2/user/check-password", FakeResponse::json({{"success", true}}));
    backend.on("POST", "/apiv2/user/change-password", FakeResponse::json(json::object()));

    // The password and its confirmation differ, so two swapped members would show.
    awaitReply(repository->validationInformation("n3w", "n3w!", "a@b.vn"));
    EXPECT_EQ(backend.lastRequest().body,
              R"({"password":"n3w","confirm_password":"n3w!","email":"a@b.vn"})");
    EXPECT_EQ(backend.lastRequest().header("Content-Type"), "application/json");

    awaitReply(repository->changePassword("Lan", "n3w", "n3w", "a@b.vn", "old"));
    EXPECT_EQ(backend.lastRequest().path, "/apiv2/user/change-password");
    EXPECT_EQ(
        backend.lastRequest().body,
        R"({"full_name":"Lan","password":"n3w","confirm_password":"n3w","email":"a@b.vn","old_password":"old"})");

    // Five empty texts still go out.
    awaitReply(repository->changePassword("", "", "", "", ""));
    EXPECT_EQ(
        backend.lastRequest().body,
        R"({"full_name":"","password":"","confirm_password":"","email":"","old_password":""})");
}

TEST_F(ChangePasswordRepositoryTest, ProfileUpdateSendsEveryTextFieldThenThePicture)
{
    // One answer serves both calls below; only the requests matter here.
    backend.on("POST", "/apiv2/user/update", FakeResponse::json({{"success", true}}));
    const QList<QByteArray> textFields = {"full_name", "password", "confirm_password", "email",
                                          "locale"};

    // Only the locale is given. The absent name must still go out as an empty field, and without a
    // picture there is no sixth part.
    awaitReply(repository->changeInformation({std::nullopt, QStringLiteral("en-US"), {}}));
    QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(partNames(parts), textFields);
    for (const FormPart &part : parts) {
        // A file name would make a text field look like an upload to the receiver.
        EXPECT_FALSE(part.fileName.has_value()) << part.name.constData();
        EXPECT_EQ(part.body, part.name == "locale" ? QByteArray("en-US") : QByteArray());
    }

    // Eight signature bytes and the six of "-bytes" make 14. The CR LF inside matters, as
    // multipart uses CR LF around its own parts and the picture must still arrive unchanged.
    const QByteArray png("\x89PNG\r\n\x1a\n-bytes", 14);
    awaitReply(repository->changeInformation(
        {QStringLiteral("Trần Lan"), std::nullopt,
         AvatarUpload{png, QStringLiteral("cropped_avatar_1700000000000.png")}}));
    parts = formParts(backend.lastRequest());
    // The picture comes after the text fields, whose order stays the same.
    EXPECT_EQ(partNames(parts), textFields + QList<QByteArray>{"avatar"});
    EXPECT_EQ(partValue(parts, "full_name"), QStringLiteral("Trần Lan").toUtf8());
    // An absent locale is sent empty; no default such as "vi-VN" is filled in.
    EXPECT_EQ(partValue(parts, "locale"), QByteArray());
    EXPECT_EQ(parts.last().fileName, QByteArray("cropped_avatar_1700000000000.png"));
    EXPECT_EQ(parts.last().body, png);
}

TEST_F(ChangePasswordRepositoryTest, AnswersReadWithTheirDefaultsAndWrongKindsFail)
{
    // An answer without "success" is a change but not a check.
    backend.on("POST", "/apiv2/user/check-password", FakeResponse::json(json::object()));
    backend.on("POST", "/apiv2/user/change-password", FakeResponse::json(json::object()));
    // Here a missing "success" reads as false.
    const ValidationInformation check = awaitReply(repository->validationInformation("", "", ""));
    EXPECT_EQ(check, ValidationInformation{});
    EXPECT_FALSE(check.success);
    const ChangePassword change = awaitReply(repository->changePassword("", "", "", "", ""));
    // For a change, succeeded() is true while success itself stays unset. The two must be kept
    // apart, as the password form counts only an explicit success.
    EXPECT_TRUE(change.succeeded());
    EXPECT_FALSE(change.success.has_value());
    EXPECT_TRUE(change.errors.isEmpty());
    EXPECT_FALSE(change.data.has_value());

    const auto information = zara::fromJson<ChangeInformation>(
        json{{"success", false},
             {"errors", {"a", "b"}},
             {"data", {{"id_user", 12.7}, {"access_token", "t0ken-secret"}}}});
    ASSERT_TRUE(information.data);
    // The fraction is cut off and not rounded: 12.7 gives 12, where rounding would give 13.
    EXPECT_EQ(information.data->idUser, 12);
    // Locale and avatar are missing from the answer, so these are the record's defaults.
    EXPECT_EQ(information.data->locale, "vi-VN");
    EXPECT_EQ(information.data->avatar, "");
    EXPECT_EQ(information.errors, (QList<QString>{"a", "b"}));
    // The text form of a record leaves out the value of the access token.
    EXPECT_FALSE(zara::toText(information).contains("t0ken-secret"));
    EXPECT_EQ(zara::fromJson<ChangePasswordData>(json::object()).idUser, 0);

    // A null member and a missing one read alike, as no message; only the password has a text.
    const auto partial = zara::fromJson<ValidationInformation>(
        json{{"error", {{"email", nullptr}, {"password", "too short"}}}});
    ASSERT_TRUE(partial.error);
    EXPECT_FALSE(partial.error->email.has_value());
    EXPECT_EQ(partial.error->password, std::optional<QString>("too short"));
    EXPECT_FALSE(partial.error->confirmPassword.has_value());

    // Each answer has one value of the wrong kind. An id given as the text "7" is refused,
    // although the number 12.7 above is accepted.
    const std::vector<json> wrong = {
        {{"success", "yes"}},
        {{"errors", "x"}},
        {{"errors", {1}}},
        {{"data", "x"}},
        {{"data", {{"id_user", "7"}}}},
        {{"data", {{"email", 3}}}},
    };
    // Only the fact of a failure is fixed here, not its exception type; the dumped answer names
    // the case that failed.
    for (const json &answer : wrong)
        EXPECT_ANY_THROW(zara::fromJson<ChangePassword>(answer)) << answer.dump();
    EXPECT_ANY_THROW(zara::fromJson<ValidationInformation>(json{{"error", "x"}}));

    // A body that is not an object fails the call.
    backend.on("POST", "/apiv2/user/update", FakeResponse::text("[]"));
    EXPECT_ANY_THROW(awaitReply(repository->changeInformation({})));
}

// Checks that registering the providers builds nothing and that the first read makes the one
// repository which later reads share.
TEST(MenuModuleTest, OffersOneAccountRepositoryMadeOnFirstUse)
{
    FakeBackend backend;
    int made = 0;
    FeatureDependencies deps;
    // The counter and the backend are captured by reference, so both are declared before the scope
    // and outlive it.
    deps.http = [&made] {
        ++made;
        return std::make_shared<HttpClient>();
    };
    deps.serverAddress = [&backend]() -> std::optional<QString> { return backend.address(); };
    ProviderScope scope;
    scope.add(menuRepositoryProviders(deps));
    // Still zero after the registration: the client is made when the repository is first read.
    EXPECT_EQ(made, 0);
    auto first = scope.read<ChangePasswordRepository>();
    // The same pointer comes back, and the count of 1 below shows that no second client was made
    // for it.
    EXPECT_EQ(scope.read<ChangePasswordRepository>(), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(MenuModule::instance()->name(), "menu");
    EXPECT_TRUE(MenuModule::instance()->blocProviders().empty());
    ASSERT_TRUE(MenuModule::instance()->localizationsDelegate());
    EXPECT_TRUE(MenuModule::instance()->localizationsDelegate()->isSupported(QLocale("vi")));
}
