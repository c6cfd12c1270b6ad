/*
 * Checks how the sign-in records are read from JSON, written back, compared and turned into text.
 * Reading is lenient about missing keys where a record has defaults, but a value of the wrong kind
 * fails the whole record with RecordReadError. Permissions read this way feed PermissionsChecker,
 * which turns lists of actions into flags and an ordered launcher list. The tests share no state,
 * and many of them loop over a table of JSON inputs, printing the input when a check fails.
 */
#include "auth/models/authentication.h"
#include "auth/models/data_response.h"
#include "auth/models/login_model.h"
#include "auth/models/permissions_checker.h"
#include "auth/models/saved_account.h"
#include "auth/models/saved_account_type.h"

#include <gtest/gtest.h>

namespace zara {
namespace {

using json = nlohmann::json;

TEST(AuthenticationTest, ReadsDefaultsAndTruncatesIntegers)
{
    EXPECT_EQ(fromJson<Authentication>(json::object()), Authentication{});
    EXPECT_EQ(PermissionsChecker::fromPermissions(Authentication{}.permissions),
              PermissionsChecker{});

    // Fractions are cut off, not rounded, so 12.9 gives 12. A null counts as a missing key and
    // leaves the default in place.
    const auto a = fromJson<Authentication>(
        json{{"id_user", 12.9}, {"permissions", nullptr}, {"hidePhoneNumberOptions", nullptr}});
    EXPECT_EQ(a.id, 12);
    EXPECT_EQ(a.idOrganization, -1);
    EXPECT_EQ(a.permissions, Permissions{});
    EXPECT_EQ(a.hidePhoneNumber, HidePhoneNumberOptions{});
    EXPECT_TRUE(a.hidePhoneNumber.enable);
    // An empty unit list contains no id, not even -1, the value an unset organization carries.
    EXPECT_FALSE(a.hasProcessUnit(-1));

    const auto masking = [](const json &options) {
        return fromJson<Authentication>(json{{"hidePhoneNumberOptions", options}}).hidePhoneNumber;
    };
    EXPECT_TRUE(masking(json::object()).enable);
    // Keys that are given replace their defaults one by one; the third member is not given and
    // stays 0.
    EXPECT_EQ(masking(json{{"enable", false}, {"prefix", 3}}),
              (HidePhoneNumberOptions{false, 3, 0}));
}

TEST(AuthenticationTest, WrongKindsFailTheWholeReading)
{
    // Double braces make an object with one pair, while {1} makes an array. The wrong kind may sit
    // at the top, inside a nested object or in a list element, and in each place it must fail the
    // reading rather than fall back to a default.
    const json cases[] = {
        {{"id_user", "12"}},
        {{"username", 5}},
        {{"permissions", json::array()}},
        {{"permissions", {{"ticket", "index"}}}},
        {{"permissions", {{"ticket", {1}}}}},
        {{"hidePhoneNumberOptions", true}},
        {{"hidePhoneNumberOptions", {{"enable", "no"}}}},
        {{"process_units", {1}}},
        {{"process_units", json::object()}},
    };
    for (const json &c : cases)
        EXPECT_THROW(fromJson<Authentication>(c), RecordReadError) << c.dump();
}

TEST(AuthenticationTest, WritesEveryKeyInOrderAndReadsBack)
{
    Authentication a;
    a.id = 7;
    a.username = QStringLiteral("agent");
    // This value and the token both contain "secret", so one search in the text form below covers
    // the two of them.
    a.password = QStringLiteral("pw-secret");
    a.accessToken = QStringLiteral("tok-secret");
    a.provisionDomain = QStringLiteral("crm.example:8443");
    a.permissions.checkIn = {QStringLiteral("index")};
    a.hidePhoneNumber = {false, 2, 3};
    a.processUnits = {{4, QStringLiteral("Sales")}, {5, QStringLiteral("Care")}};

    // Plain json sorts its keys, which would hide the order they were written in; ordered_json
    // keeps it.
    const auto written = toJson<nlohmann::ordered_json>(a);
    std::vector<std::string> keys;
    for (const auto &item : written.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "id_user", "id_organization", "username", "password", "access_token",
                        "full_name", "email", "avatar", "locale", "domain", "sip_account_alias",
                        "permissions", "hidePhoneNumberOptions", "process_units"}));
    // The braces make a one-element array here, not a text.
    EXPECT_EQ(written["permissions"]["check-in"], json{"index"});
    EXPECT_EQ(written["process_units"][0], (json{{"id_process_unit", 4}, {"name", "Sales"}}));
    // Parsing into plain json loses the key order, which does no harm because reading goes by key.
    EXPECT_EQ(fromJson<Authentication>(json::parse(written.dump())), a);
    EXPECT_TRUE(a.hasProcessUnit(5));
    EXPECT_FALSE(a.hasProcessUnit(6));

    const QString text = toText(a);
    EXPECT_FALSE(text.contains(QStringLiteral("secret"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Authentication(id: 7")));

    // Same units in another order: the list compares by position, so the records differ.
    auto swapped = a;
    swapped.processUnits = {a.processUnits[1], a.processUnits[0]};
    EXPECT_NE(swapped, a);
}

TEST(PermissionsCheckerTest, FlagsAndLauncherFollowTheWalk)
{
    struct Case
    {
        json permissions;
        // Pointers to members let a row name the flags it expects to be raised.
        std::vector<bool PermissionsChecker::*> set;
        QList<QString> functions;
    };
    using C = PermissionsChecker;
    // The launcher follows the checker's own order, not that of the input: check-in is given
    // first, yet "task" comes before "check_in". A single permission may add two entries, as order
    // adds "order" and "product", and a repeated "index" adds just one. Conversation and
    // internal-chat raise flags only for "index" and add no entry. Action names are
    // case-sensitive, so "INDEX" does nothing.
    const Case cases[] = {
        {json::object(), {}, {}},
        {{{"ticket", {"index"}}}, {&C::listTicket}, {}},
        {{{"order", {"index"}}}, {&C::listOrder}, {"order", "product"}},
        {{{"check-in", {"index"}}, {"task", {"index"}}},
         {&C::listCheckin, &C::listTask},
         {"task", "check_in"}},
        {{{"task", {"index", "index", "view"}}}, {&C::listTask, &C::viewTask}, {"task"}},
        {{{"conversation", {"view", "create"}}, {"internal-chat", {"update"}}}, {}, {}},
        {{{"conversation", {"index"}}, {"internal-chat", {"index"}}},
         {&C::social, &C::internal},
         {}},
        {{{"ticket", {"INDEX", "delete"}}}, {}, {}},
        {{{"customer", {"create", "update"}},
          {"contract", {"view"}},
          {"booking", {"index"}},
          {"campaign", {"index"}}},
         {&C::createCustomer, &C::updateCustomer, &C::viewContract, &C::listBooking,
          &C::listCampaign},
         {"campaign", "booking"}},
    };
    for (const Case &c : cases) {
        // Starts from a default checker and raises just the listed flags, so comparing whole
        // objects also catches a flag that was raised by mistake.
        C expected;
        for (auto flag : c.set)
            expected.*flag = true;
        expected.listFunction = c.functions;
        EXPECT_EQ(C::fromPermissions(fromJson<Permissions>(c.permissions)), expected)
            << c.permissions.dump();
    }
}

TEST(PermissionsCheckerTest, ListOrderMattersForPermissionsNotForTheChecker)
{
    const auto a = fromJson<Permissions>(json{{"ticket", {"index", "view"}}});
    const auto b = fromJson<Permissions>(json{{"ticket", {"view", "index"}}});
    // Permissions keep their lists as given, so order counts there; the checker only asks which
    // actions are present.
    EXPECT_NE(a, b);
    EXPECT_EQ(PermissionsChecker::fromPermissions(a), PermissionsChecker::fromPermissions(b));

    const auto written = toJson<nlohmann::ordered_json>(PermissionsChecker{});
    EXPECT_EQ(written.begin().key(), "listTicket");
    // Adding or removing a written member changes this count, so it has to be updated along with
    // the record.
    EXPECT_EQ(written.size(), 39u);
    EXPECT_EQ(written.back(), json::array());
}

TEST(SignInRecordsTest, LoginModelAndSavedAccount)
{
    // Unlike a saved account, a login reads from an empty object, with each missing text left
    // empty.
    const auto login = fromJson<LoginModel>(json::object());
    EXPECT_EQ(login, LoginModel{});
    EXPECT_EQ(toJson(login),
              (json{{"username", ""}, {"password", ""}, {"appVersion", ""}, {"buildNumber", ""}}));
    EXPECT_THROW(fromJson<LoginModel>(json{{"password", 1}}), RecordReadError);
    EXPECT_FALSE(toText(LoginModel{"u", "hunter2", "", ""}).contains(QStringLiteral("hunter2")));

    const auto account = SavedAccount::fromJson(json{{"username", "ann"}, {"password", "pw"}});
    // A missing display name stays absent instead of becoming an empty text. shownName then falls
    // back to the username, and writing gives an explicit null rather than leaving the key out.
    EXPECT_FALSE(account.displayName.has_value());
    EXPECT_EQ(account.shownName(), QStringLiteral("ann"));
    EXPECT_EQ(toJson(account),
              (json{{"username", "ann"}, {"password", "pw"}, {"displayName", nullptr}}));

    // Username and password are required and a null password is refused, whereas displayName may
    // be missing but not a number. The last input is not an object at all.
    const json failing[] = {
        {{"username", "ann"}},
        {{"password", "pw"}},
        {{"username", "ann"}, {"password", nullptr}},
        {{"username", "ann"}, {"password", "pw"}, {"displayName", 3}},
        json::array(),
    };
    for (const json &c : failing)
        EXPECT_THROW(SavedAccount::fromJson(c), RecordReadError) << c.dump();

    EXPECT_EQ(toText(SavedAccountType::existedButChange),
              QStringLiteral("SavedAccountType.existedButChange"));
}

TEST(SignInRecordsTest, DataResponse)
{
    using R = DataResponse<QString>;
    // Only success is required. The converter passed in decides which kinds of data are accepted
    // and what they become.
    const auto bare = R::fromJson(json{{"success", false}}, &DataConverters::text);
    EXPECT_FALSE(bare.success);
    EXPECT_FALSE(bare.errors.has_value());
    EXPECT_FALSE(bare.data.has_value());

    const auto emptyErrors =
        R::fromJson(json{{"success", true}, {"errors", json::array()}}, &DataConverters::text);
    ASSERT_TRUE(emptyErrors.errors.has_value());
    EXPECT_TRUE(emptyErrors.errors->isEmpty());
    // An empty error list and no error list are different states, and equality keeps them apart.
    EXPECT_NE(emptyErrors, copyWith(emptyErrors, change(&R::errors, std::nullopt)));

    const auto payload =
        R::fromJson(json{{"success", true}, {"data", {{"k", 1}}}}, &DataConverters::anyAsText);
    // anyAsText writes an object as compact JSON, while the text in the next check comes through
    // as it is, without quotes.
    EXPECT_EQ(payload.data, QStringLiteral("{\"k\":1}"));
    EXPECT_EQ(
        R::fromJson(json{{"success", true}, {"data", "abc"}}, &DataConverters::anyAsText).data,
        QStringLiteral("abc"));
    EXPECT_EQ(toText(bare), QStringLiteral("DataResponse<String>(success: false, errors: null, "
                                           "data: null)"));

    // In turn: success missing, success as a text, errors that are no list, an error that is no
    // text, and data that the text converter refuses.
    const json failing[] = {
        json::object(),
        {{"success", "true"}},
        {{"success", true}, {"errors", "bad"}},
        {{"success", true}, {"errors", {1}}},
        {{"success", true}, {"data", 5}},
    };
    for (const json &c : failing)
        EXPECT_THROW(R::fromJson(c, &DataConverters::text), RecordReadError) << c.dump();

    // Both hold the same members, false and two absent values, yet responses for different data
    // types compare unequal.
    EXPECT_FALSE(bare == (DataResponse<int>{false, std::nullopt, std::nullopt}));
}

} // namespace
} // namespace zara
