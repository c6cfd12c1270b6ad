// The ticket record and its parts: the blank ticket, strict kinds, untyped orders kept as they
// came, optional texts written as null, and equality over every field.
#include "data/models/ticket.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::tickets;
using nlohmann::json;
using nlohmann::ordered_json;

// Ticket records are pushed through fromJson, toJson, copyWith and the equality operator, with no
// window or backend involved. The default-built Ticket is the yardstick: JSON with missing or null
// members has to read as equal to it. From there the tests go on to the written form, to input of
// the wrong kind, which must throw RecordReadError, and to a full write and read back. The copy
// tests rely on equality noticing a change in one field, so a field left out of the comparison
// would weaken them.
TEST(TicketRecord, AnEmptyObjectIsTheBlankTicket)
{
    for (const json &value : {json::object(), json{{"customer", nullptr}},
                              json{{"customer", json::object()}, {"info", nullptr}}}) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(zara::fromJson<Ticket>(value), Ticket{});
    }
    const Ticket blank;
    EXPECT_EQ(blank.customer.id_campaign_phonestock, 0);
    EXPECT_FALSE(blank.customer.phone2);
    EXPECT_EQ(blank.progress.percent, -1);
    EXPECT_EQ(blank.info.status.id, -1);

    // Plain json sorts its keys by name, so only ordered_json can show the order in which the
    // record writes its fields.
    const ordered_json written = zara::toJson<ordered_json>(blank);
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "customer", "info", "progress", "time", "users",
                                              "priority", "orders", "tasks", "type", "service_name",
                                              "service_category", "process_unit", "history",
                                              "allow_edit", "allow_process", "id_owner", "files"}));
    // Going through text and a plain json drops the key order, which leaves a comparison of
    // values. It also shows the split between the texts: phone_1 is blank as "", while the
    // optional phone_2 is written as null.
    EXPECT_EQ(json::parse(written["customer"].dump()), (json{{"id", -1},
                                                             {"name", ""},
                                                             {"phone_1", ""},
                                                             {"phone_2", nullptr},
                                                             {"address", ""},
                                                             {"id_campaign_phonestock", 0},
                                                             {"contact_info", nullptr}}));
    EXPECT_EQ(json::parse(written["time"].dump())["deadline_timestamp"], 0);
}

TEST(TicketRecord, ReadsStrictlyAndKeepsOrdersAsTheyCame)
{
    // Numbers with a fraction are accepted for integer fields and cut, not rounded: 7.0 reads as 7
    // and 42.9 as 42.
    const Ticket read = zara::fromJson<Ticket>(
        {{"id", 7.0},
         {"progress", {{"percent", 42.9}, {"over_time", true}}},
         {"orders", {1, "a", {{"x", {1, nullptr}}}}},
         {"customer", {{"id", 3}, {"phone_1", "0901"}, {"contact_info", {{"id_zalo", "z"}}}}},
         {"history", {{{"id_history", 2}, {"status", {{"id_status", 4}}}}}},
         {"files", {{{"id", 1}, {"file_name", "a.pdf"}}}}});
    EXPECT_EQ(read.id, 7);
    EXPECT_EQ(read.progress.percent, 42);
    EXPECT_TRUE(read.progress.overTime);
    EXPECT_EQ(zara::toJson(read)["orders"], json({1, "a", {{"x", {1, nullptr}}}}));
    ASSERT_TRUE(read.customer.contact_info);
    EXPECT_EQ(read.customer.contact_info->id_zalo, QStringLiteral("z"));
    EXPECT_FALSE(read.customer.contact_info->phone);
    EXPECT_EQ(zara::toJson(read)["customer"]["phone_2"], nullptr);
    EXPECT_EQ(zara::toJson(read)["customer"]["contact_info"]["phone"], nullptr);
    EXPECT_EQ(read.history.first().status.id, 4);
    EXPECT_EQ(zara::fromJson<Ticket>(zara::toJson(read)), read);

    // Each entry has one value of the wrong kind, and that alone must fail the whole ticket. A
    // quoted "7" is refused for id although 7.0 is accepted, and orders refuses an object although
    // its elements may be of mixed kinds.
    const json wrong[] = {
        {{"id", "7"}},
        {{"allow_edit", 1}},
        {{"customer", {{"phone_2", 901}}}},
        {{"history", {1}}},
        {{"tasks", {{"data", {{{"id", "x"}}}}}}},
        {{"orders", {{"a", 1}}}},
        {{"info", {{"status", {{"id_status", "4"}}}}}},
    };
    for (const json &value : wrong)
        EXPECT_THROW(zara::fromJson<Ticket>(value), RecordReadError) << value.dump();
}

TEST(TicketRecord, EqualityCoversEveryFieldAndTheNestedStatusCopyOnlyChangesTheStatus)
{
    const json step1 = {{"id_history", 1}, {"date", "d1"}};
    const json step2 = {{"id_history", 2}, {"date", "d2"}};
    const Ticket a = zara::fromJson<Ticket>({{"id", 1}, {"history", {step1, step2}}});
    // The same two steps in the opposite order, so only the order of the history can make the
    // tickets differ.
    const Ticket b = zara::fromJson<Ticket>({{"id", 1}, {"history", {step2, step1}}});
    EXPECT_NE(a, b);
    EXPECT_EQ(a, zara::fromJson<Ticket>({{"id", 1}, {"history", {step1, step2}}}));
    EXPECT_NE(zara::copyWith(a, zara::change(&Ticket::idOwner, 5)), a);
    EXPECT_NE(zara::copyWith(a, zara::change(&Ticket::orders, QList<json>{json(nullptr)})), a);

    const TicketInfo info =
        zara::fromJson<TicketInfo>({{"name", "Mất nước"},
                                    {"content", "<p>x</p>"},
                                    {"updated_by", {{"id", 3}}},
                                    {"status", {{"id_status", 1}, {"name", "Mới"}}},
                                    {"contact_code", "KH1"}});
    const TicketInfo moved = zara::copyWith(
        info, zara::changeNested(&TicketInfo::status, zara::change(&Status::id, 4),
                                 zara::change(&Status::name, QStringLiteral("Xong"))));
    EXPECT_EQ(moved.status.id, 4);
    EXPECT_EQ(moved.status.name, "Xong");
    // Putting the old status back must give the original info again, which proves that
    // changeNested left the fields around the status alone.
    EXPECT_EQ(zara::copyWith(moved, zara::change(&TicketInfo::status, info.status)), info);
}
