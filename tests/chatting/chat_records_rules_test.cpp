// Equality, hash and text form of the chat records: namesakes of different families, deep
// fields, order rules, and the printed form of values.
#include "chatting/models/add_chat_note_model.h"
#include "chatting/models/chat_action_results.h"
#include "chatting/models/conversation_info.h"
#include "chatting/models/conversation_response.h"
#include "chatting/models/create_assign_customer.h"
#include "chatting/models/forward_chat_model.h"
#include "chatting/models/link_customer.h"
#include "chatting/models/pin_list_model.h"
#include "chatting/models/quick_reply.h"
#include "chatting/models/set_customer.h"
#include "chatting/models/transfer_lists.h"
#include "chatting/models/unassign_customers.h"
#include "data/envelopes/meta.h"

#include <QSet>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using nlohmann::json;
namespace created = create_assign_customer;
namespace linked = link_customer;

// One compared pair with the outcome of comparing it. The name is also the key into the table of
// expected results, so it has to be unique and spelled the same there.
struct EqualityRow
{
    std::string name;
    bool equal;     // what equality must say
    bool hashAlike; // of one type: the two hash alike
    // False for rows of two different types; their hashes are not compared and hashAlike stays
    // false.
    bool sameType;
};

template <typename A, typename B> EqualityRow compare(std::string name, const A &a, const B &b)
{
    EqualityRow row{std::move(name), equalsValue(a, b), false, false};
    // Hashes and operator== are looked at just for pairs of one type; for others the branch is
    // discarded at compile time, so A and B need no common operator==.
    if constexpr (std::is_same_v<A, B>) {
        row.sameType = true;
        row.hashAlike = hashOf(a) == hashOf(b);
        EXPECT_EQ(a == b, equalsValue(b, a)) << row.name; // symmetric
    }
    return row;
}

// Every call parses afresh, so two results are equal by value without having been copied from one
// another.
ConversationInfo sampleConversation()
{
    return fromJson<ConversationInfo>(json::parse(R"({"conversation_id": 4, "display_name": "Lan",
        "tags": [{"id_tag": 1, "name": "VIP"}, {"id_tag": 2, "name": "Mới"}], "tag_ids": [1, 2],
        "group": {"id": 3, "stat": {"total_count": "5", "total_not_replied": "2"}},
        "phones": ["0901"], "notes": ["gọi lại"]})"));
}

TEST(ChatRecordEquality, Table)
{
    const ConversationInfo conversation = sampleConversation();
    ConversationInfo reordered = conversation;
    // List order counts: the same two tags swapped must make the records unequal, although tag_ids
    // is untouched.
    reordered.tags = {conversation.tags[1], conversation.tags[0]};
    ConversationInfo counted = conversation;
    // The difference sits two records deep, so equality has to descend through group into stat.
    counted.group.stat.totalNotReplied = "3";

    PinItem paramsOneWay;
    paramsOneWay.params = QMap<QString, json>{{"a", 1}, {"b", "x"}};
    PinItem paramsOtherWay;
    // params is an optional map, so it must exist before anything is inserted. QMap keeps its keys
    // sorted, so b then a ends up as the same map as a then b.
    paramsOtherWay.params.emplace();
    paramsOtherWay.params->insert("b", "x");
    paramsOtherWay.params->insert("a", 1);

    // An untyped field may hold 1 as an integer or as a real. nlohmann compares the two by value,
    // and since they are then equal, hashOf must give both the same hash.
    ForwardChatData stickerInt;
    stickerInt.stickerId = 1;
    ForwardChatData stickerReal;
    stickerReal.stickerId = 1.0;
    ForwardChatData paramsText1 = fromJson<ForwardChatData>(
        json::parse(R"({"params": {"x": [1, {"p": 2, "q": 3}], "y": null}})"));
    // The same rule inside nested values: object keys may come in another order and 1.0 may stand
    // for 1, but the array keeps its element order.
    ForwardChatData paramsText2 = fromJson<ForwardChatData>(
        json::parse(R"({"params": {"y": null, "x": [1.0, {"q": 3, "p": 2}]}})"));

    UnassignCustomerData noTags;
    UnassignCustomerData emptyTags;
    emptyTags.tags = QList<json>{};

    // The comparisons run while this vector is built, so a failed symmetry check is reported
    // before the loop below starts.
    const std::vector<EqualityRow> rows = {
        compare("a record equals itself", conversation, conversation),
        compare("a field-by-field copy", conversation, ConversationInfo(conversation)),
        compare("a copy-with without changes", conversation, copyWith(conversation)),
        compare("read again from its own JSON", conversation,
                fromJson<ConversationInfo>(toJson(conversation))),
        compare("the same tags in another order", conversation, reordered),
        compare("another counter in the group's stat", conversation, counted),
        compare("params with entries in another order", paramsOneWay, paramsOtherWay),
        compare("untyped sticker id 1 and 1.0", stickerInt, stickerReal),
        compare("untyped maps in another order, 1 and 1.0 inside", paramsText1, paramsText2),
        compare("tags none and tags empty", noTags, emptyTags),
        compare("Avatar of SetCustomer and of UnassignCustomers", SetCustomerAvatar{"u", "t"},
                UnassignCustomerAvatar{QString("u"), QString("t")}),
        compare("Avatar of SetCustomer and of AddChatNoteModel", SetCustomerAvatar{},
                AddChatNoteAvatar{}),
        compare("CustomerStat of SetCustomer and of AddChatNoteModel", SetCustomerStat{},
                AddChatNoteStat{}),
        compare("Group of ConversationResponse and of SetCustomer", ConversationDataGroup{},
                SetCustomerGroup{}),
        compare("the two Meta records", TransferListMeta{}, linked::Meta{}),
        compare("this Meta and the shared one", linked::Meta{}, zara::Meta{}),
        compare("the two CustomerData records", created::CustomerData{}, linked::CustomerData{}),
        compare("the two PhoneStock records", created::PhoneStock{}, linked::PhoneStock{}),
        compare("a record and none", conversation, std::optional<ConversationInfo>{}),
        compare("a record and a present optional of it", conversation,
                std::optional<ConversationInfo>(conversation)),
        compare("a record and a text", Stat{}, QString("Stat(totalCount: 0)")),
        compare("a record and a list", Stat{}, QList<QString>{"0", "0"}),
        compare("a record and a map", Stat{}, QMap<QString, json>{{"total_count", "0"}}),
        compare("a record and its JSON", Stat{}, toJson(Stat{})),
    };
    // Lists just the pairs that must be equal. A row whose name is not found here is expected to
    // be unequal, so a new equal pair needs its entry under exactly the same name.
    const std::map<std::string, bool> expected = {
        {"a record equals itself", true},
        {"a field-by-field copy", true},
        {"a copy-with without changes", true},
        {"read again from its own JSON", true},
        {"params with entries in another order", true},
        {"untyped sticker id 1 and 1.0", true},
        {"untyped maps in another order, 1 and 1.0 inside", true},
        {"a record and a present optional of it", true},
    };
    for (const auto &row : rows) {
        const bool equal = expected.count(row.name) > 0;
        EXPECT_EQ(row.equal, equal) << row.name;
        // Unequal values may share a hash by chance, so hashes are checked for equal rows of one
        // type alone.
        if (equal && row.sameType)
            EXPECT_TRUE(row.hashAlike) << row.name << ": equal values must hash alike";
    }
}

TEST(ChatRecordEquality, NamesakesHashApartAndSetsKeepThem)
{
    // Same printed name, same values: only the record type tells them apart.
    EXPECT_EQ(toText(SetCustomerAvatar{}), toText(AddChatNoteAvatar{}));
    // The hash has to take in the record type, since both records hold the same empty texts.
    EXPECT_NE(hashOf(SetCustomerAvatar{}), hashOf(AddChatNoteAvatar{}));
    // Two empty texts are passed so that the values match those of the default
    // ConversationDataStat.
    EXPECT_NE(hashOf(ConversationDataStat{}), hashOf(UnassignCustomerStat{QString(), QString()}));

    // The two samples are built separately but equal, so the set keeps one of them beside the
    // default record: size 2.
    QSet<ConversationInfo> set{sampleConversation(), sampleConversation(), ConversationInfo{}};
    EXPECT_EQ(set.size(), 2);
}

TEST(ChatRecordText, Table)
{
    created::ContactSocial zalo;
    zalo.zalo = 5;
    QuickReply reply;
    reply.id = 2;
    reply.question = "Giá, bao nhiêu)";
    reply.files = {"a.png", "b c.pdf"};
    linked::PhoneStock stock;
    stock.phone = "0901";
    UnassignCustomerData noTags;
    AddChatNoteData emptyTags;
    // AssignChatModel serves as the carrier because its message field takes any JSON value.
    // Parsing from text matters: 5 becomes an integer and 5.0 a real, and the two print
    // differently.
    const auto message = [](const char *text) {
        return toText(AssignChatModel{true, json::parse(text)});
    };
    PinItem pin;
    pin.params = QMap<QString, json>{{"b", 5.0}, {"a", json::parse(R"([1, "x, y", null, true])")}};

    // Texts print without quotes or escapes, so a comma or bracket inside one looks like structure
    // and the result cannot be parsed back. None prints as null and an empty text as nothing.
    // Whole reals keep their .0; 123456789012345680000.0 and 0.000001 stay in plain digits, while
    // 1e21 and 1.5e-7 take an exponent. Records of different families may share a printed name
    // such as Group yet label their fields differently.
    const std::vector<std::pair<QString, QString>> rows = {
        {toText(zalo),
         "ContactSocial(zalo: 5, facebook: null, telegram: null, viber: null, whatsapp: null)"},
        {toText(created::FeedbackSummary{}),
         "FeedbackSummary(count: 0, new_: 0, pending: 0, processing: 0, solved: 0, closed: 0, "
         "rework: 0)"},
        {toText(reply),
         "QuickReply(id: 2, question: Giá, bao nhiêu), answer: , file: , files: [a.png, b c.pdf])"},
        {toText(stock), "PhoneStock(id: null, name: , phone: 0901, email: )"},
        {toText(created::CreateAssignCustomer{}),
         "CreateAssignCustomer(success: true, errors: [], data: null)"},
        {toText(Stat{"0", "3"}), "Stat(totalCount: 0, totalNotReplied: 3)"},
        {toText(SetCustomerGroup{}),
         "Group(id: 0, name: , code: , telegram: , customerStat: CustomerStat(total_count: , "
         "total_not_replied: ))"},
        {toText(AddChatNoteGroup{}),
         "Group(id: 0, name: , code: , telegram: , stat: CustomerStat(total_count: , "
         "total_not_replied: ))"},
        {toText(UnassignCustomerGroup{}),
         "Group(id: null, name: null, code: null, telegram: null, stat: null)"},
        {toText(ConversationDataGroup{}),
         "Group(id: 0, name: , code: , telegram: , stat: Stat(totalCount: , totalNotReplied: ))"},
        {toText(UnassignCustomerAvatar{}), "Avatar(user: null, type: null)"},
        {toText(TransferListMeta{}),
         "Meta(total: 0, page: 0, totalPage: 0, pageSize: 10, from: 0, to: 0, next: null, "
         "prev: null)"},
        {toText(pin).section(", params: ", 1).section(", stickerId", 0, 0),
         "{a: [1, x, y, null, true], b: 5.0}"},
        {message(R"("text, unquoted")"), "AssignChatModel(success: true, message: text, unquoted)"},
        {message("5.0"), "AssignChatModel(success: true, message: 5.0)"},
        {message("5"), "AssignChatModel(success: true, message: 5)"},
        {message("-2.5"), "AssignChatModel(success: true, message: -2.5)"},
        {message("0.1"), "AssignChatModel(success: true, message: 0.1)"},
        {message("1e21"), "AssignChatModel(success: true, message: 1e+21)"},
        {message("1.5e-7"), "AssignChatModel(success: true, message: 1.5e-7)"},
        {message("0.000001"), "AssignChatModel(success: true, message: 0.000001)"},
        {message("123456789012345680000.0"),
         "AssignChatModel(success: true, message: 123456789012345680000.0)"},
        {message(R"({"k": {"n": [[]]}, "e": {}})"),
         "AssignChatModel(success: true, message: {e: {}, k: {n: [[]]}})"},
        {message("null"), "AssignChatModel(success: true, message: null)"},
    };
    for (const auto &[text, expected] : rows)
        EXPECT_EQ(text, expected);

    // The long records are checked by fragments. A list that is none prints null and an empty one
    // prints [], each under the label its own record has for the field.
    EXPECT_TRUE(toText(noTags).contains(", tagIds: null, ")) << toText(noTags).toStdString();
    EXPECT_TRUE(toText(emptyTags).contains(", tag_ids: [], ")) << toText(emptyTags).toStdString();
    EXPECT_TRUE(toText(SetCustomerData{}).startsWith("Data(conversation_id: 0, sender_id: , "));
    EXPECT_TRUE(
        toText(SetCustomerData{}).endsWith("allow_chat: false, avatar: Avatar(user: , type: ))"));
    EXPECT_TRUE(toText(AddChatNoteData{}).endsWith(", notes: [])"));
    // This Meta differs from the TransferListMeta row above: pageSize starts at 0 instead of 10
    // and a status field follows prev. Records in a list print one after another between square
    // brackets.
    EXPECT_TRUE(toText(linked::LinkCustomer{linked::Meta{}, {linked::CustomerData{}}})
                    .startsWith("LinkCustomer(meta: Meta(total: 0, page: 0, totalPage: 0, "
                                "pageSize: 0, from: 0, to: 0, next: null, prev: null, status: "
                                "false), data: [CustomerData(id: 0, name: , phone: [], "));
}

} // namespace
} // namespace zara::chatting::test
