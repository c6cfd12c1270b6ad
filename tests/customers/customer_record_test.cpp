// The customer record and the new-customer request: defaults and key order of what is written,
// the strict kinds of what is read, optional texts that stay none, and value equality.
#include "customers/customer_creating_entity.h"
#include "data/models/customer.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::customers;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Returns the keys in the order they were written, which works because ordered_json keeps
// insertion order. A plain json object sorts its keys and would hide a change of order.
std::vector<std::string> keysOf(const ordered_json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// A customer with values in most nested parts, used for the round trip and equality checks. Keys
// such as email, gender and the ward's name are left out and read as their defaults.
json filledCustomer()
{
    // The braces decide the kind of value: a list made only of pairs that start with a text
    // becomes an object, so contact_social is an object, while the additional pair of braces in
    // note_summary and contact_codes makes an array holding one object.
    return {{"id", 9},
            {"name", "Lan"},
            {"phone", {"0901", "0902"}},
            {"type", {{"id_type", 2}, {"name", "VIP"}}},
            {"points_summary", {{"points", 10}, {"valid", 8}, {"gift", 1}, {"cumulative", 30}}},
            {"orders_summary", {{"count", 2}, {"best", 1.5}, {"total", 9.25}}},
            {"feedback_summary", {{"count", 3}, {"new", 1}, {"rework", 0}}},
            {"history_summary", {"a", "b"}},
            {"note_summary", {{{"index", 0}, {"content", "gọi lại"}, {"color", "#fff"}}}},
            {"contact_social", {{"zalo", 7}}},
            {"contact_codes", {{{"contact_id", 5}, {"dia_chi", "1 Lê Lợi"}, {"dma", ""}}}},
            {"address_summary",
             {{"country", {{"id_country", 1}, {"name", "VN"}}},
              {"ward", {{"id_ward", 5}, {"district", {{"id_district", 3}}}}},
              {"street", "Lê Lợi"}}},
            {"birthday", "1990-03-05"},
            {"career", {{"id", 4}, {"name", "Kỹ sư"}}},
            {"card", {{"id", "gold"}}},
            {"display_address", "1 Lê Lợi"}};
}

} // namespace

TEST(CustomerRecord, AnEmptyObjectWritesAllKeysInOrderWithTheirDefaults)
{
    // Reading an empty object gives the same value as default construction, so the checks below on
    // what is written describe the defaults of both.
    const Customer empty = zara::fromJson<Customer>(json::object());
    EXPECT_EQ(empty, Customer{});
    const ordered_json written = zara::toJson<ordered_json>(empty);
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"id",
                                                         "name",
                                                         "phone",
                                                         "email",
                                                         "address",
                                                         "type",
                                                         "points_summary",
                                                         "orders_summary",
                                                         "feedback_summary",
                                                         "history_summary",
                                                         "note_summary",
                                                         "contact_social",
                                                         "contact_codes",
                                                         "source",
                                                         "store_name",
                                                         "company_name",
                                                         "owner",
                                                         "gender",
                                                         "contact_channel",
                                                         "address_summary",
                                                         "identify_number",
                                                         "birthday",
                                                         "career",
                                                         "card",
                                                         "customer_code",
                                                         "display_address"}));
    const json plain = json::parse(written.dump()); // compared without regard to key order
    EXPECT_EQ(written["id"], -1);
    EXPECT_EQ(written["name"], "");
    EXPECT_EQ(written["phone"], json::array());
    EXPECT_EQ(plain["type"], (json{{"id_type", -1}, {"name", ""}}));
    EXPECT_EQ(plain["points_summary"],
              (json{{"points", -1}, {"valid", -1}, {"gift", -1}, {"cumulative", -1}}));
    // The kind is checked separately because nlohmann json holds -1 and -1.0 to be equal, so the
    // comparison on the next line would also pass if a whole number were written.
    EXPECT_TRUE(written["orders_summary"]["best"].is_number_float());
    EXPECT_EQ(plain["orders_summary"], (json{{"count", -1}, {"best", -1.0}, {"total", -1.0}}));
    EXPECT_EQ(written["feedback_summary"]["new"], -1);
    EXPECT_EQ(
        plain["contact_social"],
        (json{{"zalo", -1}, {"facebook", -1}, {"telegram", -1}, {"viber", -1}, {"whatsapp", -1}}));
    EXPECT_EQ(plain["address_summary"]["ward"],
              (json{{"id_ward", -1},
                    {"name", ""},
                    {"district",
                     {{"id_district", -1},
                      {"name", ""},
                      {"province", {{"id_province", -1}, {"name", ""}}}}}}));
    // The career's id is null by default, not -1 like the other ids checked here.
    EXPECT_EQ(plain["career"],
              (json{{"id", nullptr}, {"name", ""}, {"nameEn", ""}, {"nameVi", ""}}));
    // A contact record in which every network is still -1 counts as empty.
    EXPECT_FALSE(empty.contactSocial.isNotEmpty());
    EXPECT_TRUE(zara::toText(empty).startsWith("Customer(id: -1, name: , phone: []"));
}

TEST(CustomerRecord, ReadsNumbersByTruncationAndFailsOnAWrongKindAnywhere)
{
    // The fraction is cut off, not rounded: 12.9 reads as 12.
    EXPECT_EQ(zara::fromJson<Customer>({{"id", 12.9}}).id, 12);
    // An explicit null reads like a missing key, both for a number and for a whole list.
    EXPECT_EQ(zara::fromJson<Customer>({{"id", nullptr}, {"phone", nullptr}}), Customer{});
    // A whole number is accepted where a fraction is expected, so 3 reads as 3.0. The missing
    // total keeps its default of -1.0 although its neighbours are given.
    const auto summary =
        zara::fromJson<Customer>({{"orders_summary", {{"count", 2}, {"best", 3}}}}).ordersSummary;
    EXPECT_EQ(summary.count, 2);
    EXPECT_DOUBLE_EQ(summary.best, 3.0);
    EXPECT_DOUBLE_EQ(summary.total, -1.0);
    // One id other than -1 is enough for isNotEmpty, while the networks not mentioned stay at -1.
    const auto social = zara::fromJson<Customer>({{"contact_social", {{"zalo", 7}}}});
    EXPECT_EQ(social.contactSocial.zalo, 7);
    EXPECT_EQ(social.contactSocial.whatsapp, -1);
    EXPECT_TRUE(social.contactSocial.isNotEmpty());
    // The ward has a district of its own, separate from the one directly in the address. Giving
    // only the ward's id leaves both at their defaults.
    const auto ward = zara::fromJson<Customer>({{"address_summary", {{"ward", {{"id_ward", 5}}}}}});
    EXPECT_EQ(ward.addressSummary.ward.id, 5);
    EXPECT_EQ(ward.addressSummary.ward.district, District{});
    EXPECT_EQ(ward.addressSummary.district, District{});

    // Each value holds one wrong kind, at the top level, in a list or several objects deep. Texts
    // are not parsed as numbers and numbers are not turned into texts. A null inside the phone
    // list fails, although a null in place of the whole list is accepted.
    const json wrong[] = {
        {{"id", "12"}},
        {{"phone", {"0901", nullptr}}},
        {{"phone", {1}}},
        {{"name", 5}},
        {{"type", "VIP"}},
        {{"history_summary", "a"}},
        {{"note_summary", {"a"}}},
        {{"contact_codes", {{{"contact_code", 5}}}}},
        {{"orders_summary", {{"best", "3"}}}},
        {{"address_summary", {{"ward", {{"district", {{"id_district", "3"}}}}}}}},
    };
    // The exception has to come out of the outermost read: a fault deep inside fails the whole
    // customer and does not leave a default in its place.
    for (const json &value : wrong)
        EXPECT_THROW(zara::fromJson<Customer>(value), RecordReadError) << value.dump();
}

TEST(CustomerRecord, ContactCodeOptionalTextsStayNoneAndComeBackAsNone)
{
    // Only contact_id is given, so every other member of the contact code shows what it holds when
    // its key is missing.
    const Customer read = zara::fromJson<Customer>({{"contact_codes", {{{"contact_id", 5}}}}});
    ASSERT_EQ(read.contactCodes.size(), 1);
    const ordered_json code = zara::toJson<ordered_json>(read.contactCodes.first());
    // The 18 keys are contact_id with 5, contact_code with an empty text, and 16 optional texts
    // written as null. Keys without a value are written too, not dropped.
    EXPECT_EQ(code.size(), 18u);
    EXPECT_EQ(code["contact_id"], 5);
    EXPECT_EQ(code["contact_code"], "");
    int nulls = 0;
    for (const auto &value : code)
        nulls += value.is_null() ? 1 : 0;
    EXPECT_EQ(nulls, 16);
    // The nulls must be read back as none. If they came back as empty texts, the two records would
    // differ.
    EXPECT_EQ(zara::fromJson<Customer>(zara::toJson(read)), read);

    // None and the empty text are different values.
    ContactCode withEmpty = read.contactCodes.first();
    // Assigning an empty QString gives the optional a value, so it no longer equals the none it
    // held before.
    withEmpty.dma = QString();
    EXPECT_NE(withEmpty, read.contactCodes.first());
    // diaChiTruSo was not touched, and the text form prints a none as null.
    EXPECT_TRUE(zara::toText(withEmpty).contains("diaChiTruSo: null"));
}

TEST(CustomerRecord, EqualityCoversEveryMemberAndSurvivesAWriteAndRead)
{
    const Customer full = zara::fromJson<Customer>(filledCustomer());
    EXPECT_EQ(zara::fromJson<Customer>(zara::toJson(full)), full);
    // Equal records must have equal hashes, or hashed containers would fail to find them.
    EXPECT_EQ(zara::hashOf(zara::fromJson<Customer>(zara::toJson(full))), zara::hashOf(full));
    // The card's id is kept as a JSON value, so a text such as "gold" is accepted where other ids
    // must be numbers.
    EXPECT_EQ(full.card.id, json("gold"));

    // The same two numbers in another order make a different customer, so the phone list is
    // compared by position.
    json swapped = filledCustomer();
    swapped["phone"] = {"0902", "0901"};
    EXPECT_NE(zara::fromJson<Customer>(swapped), full);
    EXPECT_NE(zara::copyWith(full, zara::change(&Customer::birthday, QString())), full);
    // copyWith replaces only the members named in its changes; the phone list comes over from the
    // original.
    const Customer renamed = zara::copyWith(full, zara::change(&Customer::name, QString("Mai")));
    EXPECT_EQ(renamed.name, "Mai");
    EXPECT_EQ(renamed.phone, full.phone);
}

TEST(CustomerCreatingEntity, WritesAll22KeysInOrderWithNullForUntouchedChoices)
{
    // An untouched form still writes every key. The 22 split into the 11 texts and the 11 choices
    // that the two loops below go through.
    const ordered_json untouched = CustomerCreatingEntity{}.toJson();
    EXPECT_EQ(keysOf(untouched),
              (std::vector<std::string>{
                  "full_name",          "phone_1",   "code",      "phone_2",
                  "company_name",       "id_type",   "id_source", "email_name",
                  "id_owner",           "id_card",   "gender",    "identification_number",
                  "birthday",           "note",      "address",   "id_career",
                  "id_contact_channel", "street",    "id_ward",   "id_district",
                  "id_province",        "id_country"}));
    // The birthday is among the texts although it is held as a date: without a date it is written
    // as an empty text, not as null.
    for (const char *text :
         {"full_name", "phone_1", "code", "phone_2", "company_name", "email_name",
          "identification_number", "birthday", "note", "address", "street"})
        EXPECT_EQ(untouched[text], "") << text;
    for (const char *choice :
         {"id_type", "id_source", "id_owner", "id_card", "gender", "id_career",
          "id_contact_channel", "id_ward", "id_district", "id_province", "id_country"})
        EXPECT_TRUE(untouched[choice].is_null()) << choice;

    CustomerCreatingEntity entity;
    entity.fullName = QStringLiteral("A");
    entity.phone1 = QStringLiteral("0901");
    // The date is written with slashes and two-digit month and day, so 5 March 1990 becomes
    // 1990/03/05.
    entity.birthday = QDate(1990, 3, 5);
    entity.gender = 2;
    // Zero is a real choice and must be written as 0. Testing the value for truth instead of for
    // presence would turn it into null.
    entity.idWard = 0;
    const ordered_json filled = entity.toJson();
    // Filling members changes values only, so the number of keys stays at 22.
    EXPECT_EQ(filled.size(), 22u);
    EXPECT_EQ(filled["full_name"], "A");
    EXPECT_EQ(filled["phone_1"], "0901");
    EXPECT_EQ(filled["birthday"], "1990/03/05");
    EXPECT_EQ(filled["gender"], 2);
    EXPECT_EQ(filled["id_ward"], 0);
    EXPECT_EQ(filled["phone_2"], "");
    EXPECT_TRUE(filled["id_type"].is_null());
}
