// Reading the chat records: defaults of an empty object, truncated reals, values of the wrong
// JSON kind, and the rules that set the record families apart.
#include "chatting/chat_record_cases.h"
#include "chatting/models/add_chat_note_model.h"
#include "chatting/models/chat_action_results.h"
#include "chatting/models/conversation_form.h"
#include "chatting/models/conversation_info.h"
#include "chatting/models/conversation_response.h"
#include "chatting/models/create_assign_customer.h"
#include "chatting/models/forward_chat_model.h"
#include "chatting/models/link_customer.h"
#include "chatting/models/pin_chat_model.h"
#include "chatting/models/pin_list_model.h"
#include "chatting/models/quick_reply.h"
#include "chatting/models/set_customer.h"
#include "chatting/models/transfer_lists.h"
#include "chatting/models/un_pin_model.h"
#include "chatting/models/unassign_customers.h"

#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using nlohmann::json;
namespace created = create_assign_customer;
namespace linked = link_customer;

// A created customer with every required key and nothing else.
json createdCustomer()
{
    // The smallest customer the created-customer reader accepts, and the base of its failure rows.
    // The empty feedback, contact and address objects read as defaults, but an empty points or
    // orders summary is refused, so those two carry their numbers here. The tree is parsed anew on
    // each call, so one row can change its copy without touching another.
    return json::parse(R"({"id": 5, "name": "Lan", "phone": ["0901"],
        "points_summary": {"points": 1, "valid": 2, "gift": 3, "cumulative": 4},
        "orders_summary": {"count": 1, "best": 2, "total": 3}, "feedback_summary": {},
        "history_summary": [], "note_summary": [], "phonestocks": [], "contact_social": {},
        "contact_codes": [], "address_summary": {}, "display_address": "Hà Nội"})");
}

// The answer around a created customer changed by `change`.
std::string createdAnswer(const std::function<void(json &)> &change)
{
    // A private copy for this call, which `change` may edit freely.
    json customer = createdCustomer();
    // The change works in place, by erasing a key, setting it to null or giving it another kind.
    // One that does nothing leaves the smallest valid customer, which the row for the required
    // keys relies on.
    change(customer);
    // The customer goes under "data" because the record being read is the whole answer. Dumping it
    // to text gives both readers the same input: nulls stay as null, 12.9 stays a real, and
    // nlohmann writes object keys in sorted order, so the text reader does not meet them in the
    // order they were typed above.
    return json{{"success", true}, {"data", customer}}.dump();
}

// Rules of the social conversation: a missing id reads as -1, reals lose their fraction toward
// zero (12.9 gives 12, -3.5 gives -3), and a text is never turned into a number or a flag. Null
// stands for a missing phone list or message count, but null inside a list of integers is refused.
std::vector<ReadRow> conversationRows()
{
    // Building the table reads nothing yet. Each row holds its name, its text and a function, and
    // the JSON is parsed when runRows calls that function. A `reads` row needs both readers to
    // succeed and agree; a `fails` row needs both to throw RecordReadError.
    return {
        reads<ConversationInfo>("ConversationInfo {} is the default value", "{}",
                                [](const ConversationInfo &c) {
                                    // Comparing with a default-made record shows that the reader
                                    // adds nothing of its own, and the literal values then fix
                                    // what those defaults are. Without them, a changed member
                                    // default would still equal itself and pass. The group
                                    // counters are texts, so their default is "0" and not the
                                    // number 0.
                                    return c == ConversationInfo{} && c.id == -1 && c.type == -1 &&
                                           c.unreadCount == -1 && c.idCustomer == -1 &&
                                           c.lockedBy == -1 && c.botStatus == 0 &&
                                           !c.messageCount && c.group.id == -1 &&
                                           c.group.stat.totalCount == "0" &&
                                           c.group.stat.totalNotReplied == "0" &&
                                           c.avatar.user.isEmpty() && c.tags.isEmpty();
                                }),
        reads<ConversationInfo>("conversation id 12.9 truncates", R"({"conversation_id": 12.9})",
                                [](const ConversationInfo &c) { return c.id == 12; }),
        reads<ConversationInfo>("conversation id -3.5 truncates toward zero",
                                R"({"conversation_id": -3.5})",
                                [](const ConversationInfo &c) { return c.id == -3; }),
        fails<ConversationInfo>("unread count as text", R"({"unread_count": "5"})"),
        reads<ConversationInfo>("message count null is none", R"({"message_count": null})",
                                [](const ConversationInfo &c) { return !c.messageCount; }),
        reads<ConversationInfo>("botStatus is read under its camelCase key",
                                R"({"botStatus": 2, "bot_status": 7})",
                                [](const ConversationInfo &c) { return c.botStatus == 2; }),
        reads<ConversationInfo>("bot_status alone is ignored", R"({"bot_status": 2})",
                                [](const ConversationInfo &c) { return c.botStatus == 0; }),
        fails<ConversationInfo>("null in a list of integers", R"({"tag_ids": [1, null]})"),
        reads<ConversationInfo>("reals in a list of integers truncate", R"({"tag_ids": [1.7, 2]})",
                                [](const ConversationInfo &c) {
                                    // Each element is cut by itself: 1.7 becomes 1, and 2 stays as
                                    // it is.
                                    return c.tagIds == QList<qint64>{1, 2};
                                }),
        reads<ConversationInfo>("phones null is an empty list", R"({"phones": null})",
                                [](const ConversationInfo &c) { return c.phones.isEmpty(); }),
        fails<ConversationInfo>("a number as a group counter",
                                R"({"group": {"id": 4, "stat": {"total_count": 5}}})"),
        reads<ConversationInfo>(
            "a group without counters gets \"0\"", R"({"group": {"id": 4}})",
            [](const ConversationInfo &c) { return c.group.id == 4 && c.group.stat == Stat{}; }),
        fails<ConversationInfo>("a text as the avatar", R"({"avatar": "abc"})"),
        fails<ConversationInfo>("a number as a flag", R"({"allow_chat": 1})"),
        fails<ConversationInfo>("a text as a tag", R"({"tags": ["VIP"]})"),
        reads<ConversationGroup>("a group alone defaults to id -1", "{}",
                                 [](const ConversationGroup &g) { return g.id == -1; }),
    };
}

// Answers to single actions. A missing `success` reads as false here, so an empty object never
// looks like a success. The shape of `errors` depends on the record: RevokeChat takes one text and
// refuses a list, while ZaloQuoteModel refuses a text and also a list holding a number.
std::vector<ReadRow> actionRows()
{
    // The number 1 is not accepted for a flag, as the last row shows with `success`.
    return {
        reads<AssignChatModel>("AssignChatModel {}", "{}",
                               [](const AssignChatModel &a) { return !a.success; }),
        reads<LockUnlockChat>("LockUnlockChat {}", "{}",
                              [](const LockUnlockChat &a) { return !a.success; }),
        reads<LockUnlockChat>("LockUnlockChat holds any message",
                              R"({"success": true, "message": {"code": 3}})",
                              [](const LockUnlockChat &a) {
                                  // The message is kept as raw JSON, so an object passes through
                                  // as well as a text would. The inner braces form a key and value
                                  // pair, which makes the right side the object {"code": 3} and
                                  // not a list.
                                  return a.success && a.message == json{{"code", 3}};
                              }),
        reads<RevokeChat>("RevokeChat {}", "{}",
                          [](const RevokeChat &r) { return !r.success && r.errors.isEmpty(); }),
        reads<RevokeChat>("RevokeChat errors is one text", R"({"success": false, "errors": "abc"})",
                          [](const RevokeChat &r) { return r.errors == "abc"; }),
        fails<RevokeChat>("RevokeChat errors as a list", R"({"errors": ["abc"]})"),
        reads<ZaloQuoteModel>("ZaloQuoteModel without data", R"({"success": true})",
                              [](const ZaloQuoteModel &z) {
                                  // Missing `data` gives a default payload and not an empty
                                  // optional, so `quota` can be read without a check. It is 0 both
                                  // when the server sent 0 and when it sent nothing.
                                  return z.success && z.errors.isEmpty() &&
                                         z.data == ZaloQuoteData{} && z.data.quota == 0;
                              }),
        reads<ZaloQuoteModel>("quota 2.9 truncates", R"({"data": {"quota": 2.9}})",
                              [](const ZaloQuoteModel &z) { return z.data.quota == 2; }),
        fails<ZaloQuoteModel>("quota as text", R"({"success": true, "data": {"quota": "3"}})"),
        fails<ZaloQuoteModel>("ZaloQuoteModel errors as a text", R"({"errors": "abc"})"),
        fails<ZaloQuoteModel>("a number in ZaloQuoteModel errors", R"({"errors": [1]})"),
        fails<AssignChatModel>("success as a number", R"({"success": 1})"),
    };
}

// Lists of users and groups a chat can be handed to. The two lists differ in small ways: paging
// keys are snake_case for users, and the group list counts as a success unless the answer says
// otherwise.
std::vector<ReadRow> transferRows()
{
    // A key in the wrong spelling is skipped without an error, so the rows with totalPage and
    // checkIn check that the value stays at its default or comes from the right key. A known key
    // holding the wrong kind is an error.
    return {
        reads<TransferListUser>("TransferListUser {}", "{}",
                                [](const TransferListUser &t) {
                                    // Short name for the paging block, which exists even when the
                                    // answer has no `meta`.
                                    const auto &m = t.meta;
                                    // The page size is the one number here that does not start at
                                    // 0: without paging data it reads as 10. The linked customer
                                    // list has its own paging block, whose page size starts at 0,
                                    // so the two cannot share defaults.
                                    return m.pageSize == 10 && m.total == 0 && m.page == 0 &&
                                           m.totalPage == 0 && m.from == 0 && m.to == 0 &&
                                           !m.next && !m.prev && t.data.isEmpty();
                                }),
        reads<TransferListUser>("snake_case paging keys",
                                R"({"meta": {"total_page": 3, "next": "abc"}, "data": []})",
                                [](const TransferListUser &t) {
                                    // `next` is a text in this list; the row below with the number
                                    // 2 must fail.
                                    return t.meta.totalPage == 3 && t.meta.next == "abc";
                                }),
        reads<TransferListUser>("camelCase paging keys are not read",
                                R"({"meta": {"totalPage": 3}})",
                                [](const TransferListUser &t) { return t.meta.totalPage == 0; }),
        fails<TransferListUser>("next as a number", R"({"meta": {"next": 2}})"),
        reads<UserData>("UserData with an id only", R"({"id": 7})",
                        [](const UserData &u) {
                            // An id alone is enough for a user. The avatar is then none, while the
                            // permissions are a default object whose lists can be used at once.
                            return u.id == 7 && !u.avatar && u.online == 0 &&
                                   u.permissions == Permissions{};
                        }),
        reads<UserData>(
            "hyphenated permission keys",
            R"({"permissions": {"check-in": ["index"], "checkIn": ["view"]}})",
            [](const UserData &u) { return u.permissions.checkIn == QList<QString>{"index"}; }),
        fails<UserData>("online as text", R"({"online": "1"})"),
        fails<UserData>("a number in a permission list", R"({"permissions": {"task": [1]}})"),
        fails<UserData>("permissions as a list", R"({"permissions": []})"),
        reads<TransferListGroup>("TransferListGroup {} succeeds", "{}",
                                 [](const TransferListGroup &g) {
                                     // Success is the default here, the reverse of the action
                                     // results. An empty object is therefore a successful answer
                                     // with no groups.
                                     return g.success && g.errors.isEmpty() && g.data.isEmpty();
                                 }),
        reads<TransferListGroup>("TransferListGroup success false", R"({"success": false})",
                                 [](const TransferListGroup &g) { return !g.success; }),
        reads<TransferListGroup>("errors are held as sent", R"({"errors": [1, "x", null]})",
                                 [](const TransferListGroup &g) {
                                     // Errors of this list are not converted: the number, the text
                                     // and the null come back as three JSON values in the same
                                     // order. `nullptr` becomes a JSON null when the expected list
                                     // is built.
                                     return g.errors == QList<json>{1, "x", nullptr};
                                 }),
        reads<GroupData>("GroupData {}", "{}",
                         [](const GroupData &g) {
                             // The id defaults to 0 here but to -1 for the group inside a
                             // conversation, while both use "0" for the counters. Code that tests
                             // for a missing group has to know which of the two records it holds.
                             return g.id == 0 && g.stat.totalCount == "0" &&
                                    g.stat.totalNotReplied == "0";
                         }),
        fails<GroupData>("a number as a group counter", R"({"stat": {"total_count": 1}})"),
    };
}

// Several answers carry a similar conversation payload but read it by different rules. The rows
// put the same input through more than one of them: ConversationData converts and checks list
// elements, AddChatNoteData and SetCustomerData keep some lists as sent, and UnassignCustomerData
// leaves what is missing as none. Merging these types would break rows here.
std::vector<ReadRow> payloadRows()
{
    // One text for four records: ConversationResponse must accept it, and SetCustomer,
    // AddChatNoteModel and UnassignCustomers must refuse it, because they want `errors` as a list.
    // Each row takes its own copy.
    const char *textErrors = R"({"success": false, "errors": "Không tìm thấy"})";
    // Rows named for a family in brackets, such as "(ZNS)", repeat one rule for another payload
    // type, so that a failure tells which reader broke it.
    return {
        reads<AddChatNoteModel>("AddChatNoteModel {}", "{}",
                                [](const AddChatNoteModel &m) {
                                    // The payload is present even when `data` is missing, so this
                                    // reference is valid for an empty object.
                                    const auto &d = m.data;
                                    // Missing ids read as 0 and missing counters as empty texts
                                    // here, not as the -1 and "0" of ConversationInfo. The message
                                    // count is the exception among the numbers: it stays none,
                                    // which keeps "not sent" apart from a count of 0.
                                    return !m.success && m.errors.isEmpty() &&
                                           d == AddChatNoteData{} && d.conversation_id == 0 &&
                                           !d.message_count && d.group.id == 0 &&
                                           d.group.stat.total_count.isEmpty() &&
                                           d.avatar.user.isEmpty() && d.notes.isEmpty();
                                }),
        reads<UnassignCustomers>(
            "UnassignCustomers {} succeeds without data", "{}",
            [](const UnassignCustomers &u) { return u.success && u.errors.isEmpty() && !u.data; }),
        reads<UnassignCustomers>("an empty payload has every field none", R"({"data": {}})",
                                 [](const UnassignCustomers &u) {
                                     // An empty `data` object gives a payload, whereas a missing
                                     // one gives none, as the row above shows. The payload still
                                     // writes 29 keys although nothing was read into it, so fields
                                     // that are none are written too. Adding or removing a field
                                     // changes that count and needs this number changed with it.
                                     return u.data && !u.data->conversationId && !u.data->group &&
                                            !u.data->tagIds && !u.data->avatar &&
                                            toJson(*u.data).size() == 29 &&
                                            toJson(*u.data) == toJson(UnassignCustomerData{});
                                 }),
        reads<UnassignCustomerGroup>(
            "an unset-customer group has no defaults", "{}",
            [](const UnassignCustomerGroup &g) { return !g.id && !g.stat; }),
        reads<ConversationResponse>("ConversationResponse holds text errors", textErrors,
                                    [](const ConversationResponse &r) {
                                        // The error is raw JSON, so it can be a text here and a
                                        // list by default. In the printed form the text stands
                                        // without quotes, and the comma in the expected piece
                                        // shows that another field follows it.
                                        return r.errors == "Không tìm thấy" &&
                                               toText(r).contains("errors: Không tìm thấy,");
                                    }),
        reads<ConversationResponse>(
            "ConversationResponse errors default to a list", "{}",
            [](const ConversationResponse &r) { return r.errors == json::array(); }),
        fails<SetCustomer>("SetCustomer errors as a text", textErrors),
        fails<AddChatNoteModel>("AddChatNoteModel errors as a text", textErrors),
        fails<UnassignCustomers>("UnassignCustomers errors as a text", textErrors),
        reads<AddChatNoteData>("conversation id truncates (add note)",
                               R"({"conversation_id": -3.5})",
                               [](const AddChatNoteData &d) { return d.conversation_id == -3; }),
        reads<UnassignCustomerData>(
            "conversation id truncates (unset customer)", R"({"conversation_id": 12.9})",
            [](const UnassignCustomerData &d) { return d.conversationId == 12; }),
        reads<ConversationData>("conversation id truncates (ZNS)", R"({"conversation_id": 12.9})",
                                [](const ConversationData &d) { return d.conversationId == 12; }),
        reads<SetCustomerData>("conversation id truncates (set customer)",
                               R"({"conversation_id": 12.9})",
                               [](const SetCustomerData &d) { return d.conversation_id == 12; }),
        reads<ConversationData>("ZNS tag ids are integers", R"({"tag_ids": [1, 2.5]})",
                                [](const ConversationData &d) {
                                    // The same input as the next row, [1, 2.5], but this record
                                    // turns each tag id into an integer, so 2.5 becomes 2.
                                    return d.tagIds == QList<qint64>{1, 2};
                                }),
        reads<AddChatNoteData>(
            "other tag ids are held as sent", R"({"tag_ids": [1, 2.5]})",
            [](const AddChatNoteData &d) {
                // Nothing is cut here: 2.5 is still a real after reading. The kind is checked as
                // well as the value because nlohmann compares integers and reals by value, so
                // equality alone says little about how a number is held.
                return d.tag_ids == QList<json>{1, 2.5} && d.tag_ids[1].is_number_float();
            }),
        fails<ConversationData>("ZNS phones are texts", R"({"phones": [123]})"),
        reads<SetCustomerData>(
            "other phones are held as sent", R"({"phones": [123]})",
            [](const SetCustomerData &d) { return d.phones == QList<json>{123}; }),
        fails<AddChatNoteData>("a number among the notes", R"({"notes": ["a", 1]})"),
        fails<SetCustomerData>("a number as a group counter",
                               R"({"group": {"stat": {"total_count": 3}}})"),
        reads<SetCustomerData>("a group counter as text",
                               R"({"group": {"stat": {"total_count": "3"}}})",
                               [](const SetCustomerData &d) {
                                   // The JSON key is `stat`, while the member is called
                                   // customerStat. The counter that was not sent is an empty text,
                                   // not "0", and a counter sent as the number 3 is refused by the
                                   // row above.
                                   return d.group.customerStat.total_count == "3" &&
                                          d.group.customerStat.total_not_replied.isEmpty();
                               }),
        reads<UnassignCustomerData>("a missing list stays none", "{}",
                                    [](const UnassignCustomerData &d) { return !d.tags; }),
    };
}

// Pinned, unpinned and forwarded messages share many keys, but each item type has its own idea of
// a missing one: -1 for the ids of PinItem, 0 for those of PinChatItem, none throughout
// ForwardChatData. They also differ in what they tolerate: a `quoted` text fails in PinItem but is
// kept by PinChatItem, and a `sticker_id` text fails in PinChatItem but is kept by
// ForwardChatData.
std::vector<ReadRow> pinRows()
{
    // The wrappers come first and then the items, which are also read alone so that their defaults
    // can be checked without a list around them.
    return {
        reads<PinListModel>("PinListModel {}", "{}",
                            [](const PinListModel &m) {
                                // A missing `success` is a failure here, and missing lists read as
                                // empty lists, so they can be looped over without a check.
                                return !m.success && m.errors.isEmpty() && m.data.isEmpty();
                            }),
        reads<PinChatModel>("PinChatModel {}", "{}",
                            [](const PinChatModel &m) { return !m.success && m.data.isEmpty(); }),
        reads<UnPinModel>("UnPinModel {}", "{}",
                          [](const UnPinModel &m) { return !m.success && m.data.isEmpty(); }),
        reads<ForwardChatModel>(
            "ForwardChatModel {}", "{}",
            [](const ForwardChatModel &m) { return !m.success && m.errors.isEmpty() && !m.data; }),
        reads<PinItem>("PinItem {}", "{}",
                       [](const PinItem &p) {
                           // Three kinds of missing sit side by side: -1 for ids and types, 0 for
                           // the timestamp and the like state, and none for the optional parts.
                           // `reacts` is raw JSON, so its missing value is a JSON null. The flags
                           // start as false, unlike those of PinChatItem below.
                           return p.id == -1 && p.internalChatId == -1 && p.senderId == -1 &&
                                  p.type == -1 && p.idQuotedReply == -1 &&
                                  p.createdAtTimestamp == 0 && p.isLiked == 0 && !p.file &&
                                  !p.params && !p.stickerId && !p.quoted && p.reacts.is_null() &&
                                  !p.canReplied && !p.isPinned && p.user.id == -1 &&
                                  p.fileName == FileName{};
                       }),
        reads<PinChatItem>("PinChatItem {}", "{}",
                           [](const PinChatItem &p) {
                               // Here a message can be replied to and counts as incoming unless
                               // the answer says otherwise, while `isPinned` starts as false.
                               // UnPinItem, in the next row, starts with `isPinned` true, so these
                               // two items cannot share one set of defaults.
                               return p.internalChatDetailId == 0 && p.type == 0 && p.canReplied &&
                                      p.isMsgIn && !p.isPinned && !p.href && !p.size &&
                                      !p.fileName && p.user.id == 0 && !p.user.avatar;
                           }),
        reads<UnPinItem>("UnPinItem {} is pinned", "{}",
                         [](const UnPinItem &p) { return p.isPinned && p.canReplied; }),
        reads<ForwardChatData>("ForwardChatData {} has every field none", "{}",
                               [](const ForwardChatData &d) {
                                   // The record is checked through its written form, which covers
                                   // all of its written fields without naming each one.
                                   const json written = toJson(d);
                                   // The size is needed beside the null check, because a check
                                   // over an empty object would pass with nothing in it. Iterating
                                   // a JSON object with nlohmann visits its values, so the lambda
                                   // sees each field's value and not its key. The number 34 has to
                                   // follow any change to the written fields.
                                   return written.size() == 34 &&
                                          std::all_of(written.begin(), written.end(),
                                                      [](const json &v) { return v.is_null(); });
                               }),
        reads<PinItem>("chat id truncates (pin list)", R"({"internal_chat_id": 12.9})",
                       [](const PinItem &p) { return p.internalChatId == 12; }),
        reads<ForwardChatData>("chat id truncates (forward)", R"({"internal_chat_id": -3.5})",
                               [](const ForwardChatData &d) { return d.internalChatId == -3; }),
        fails<PinItem>("is_pinned as a number", R"({"is_pinned": 1})"),
        fails<UnPinItem>("is_liked as a flag", R"({"is_liked": true})"),
        fails<PinListModel>("pin list errors as a text", R"({"errors": "x"})"),
        fails<ForwardChatModel>("forward errors as a text", R"({"errors": "x"})"),
        fails<PinListModel>("a pin that is no object", R"({"data": [1]})"),
        fails<PinItem>("quoted as a text (pin list)", R"({"quoted": "abc"})"),
        reads<PinChatItem>("quoted as a text (add pin)", R"({"quoted": "abc"})",
                           [](const PinChatItem &p) { return p.quoted == "abc"; }),
        fails<PinChatItem>("sticker id as a text (add pin)", R"({"sticker_id": "s"})"),
        reads<ForwardChatData>("sticker id as a text (forward)", R"({"sticker_id": "s"})",
                               [](const ForwardChatData &d) { return d.stickerId == "s"; }),
        fails<PinItem>("params as a list", R"({"params": []})"),
        reads<PinItem>("user null is the empty sender", R"({"user": null})",
                       [](const PinItem &p) {
                           // A null sender becomes a default one and not none, and it is written
                           // back as a full object with id -1 and empty texts. Reading null and
                           // writing the record again thus does not return the null.
                           // ForwardChatData keeps the sender as none for the same input.
                           return p.user == ChatDetailUser{} &&
                                  toJson(p)["user"] == json({{"id", -1},
                                                             {"username", ""},
                                                             {"full_name", ""},
                                                             {"email", ""},
                                                             {"role", ""},
                                                             {"avatar", ""}});
                       }),
        reads<ForwardChatData>("user null is no sender (forward)", R"({"user": null})",
                               [](const ForwardChatData &d) { return !d.user; }),
    };
}

// Two customer families with opposite strictness. A created customer has required keys, and
// leaving one out or setting it to null makes the whole answer fail; a linked customer can be read
// from an empty object. Both namespaces have types of the same name, such as ContactSocial, so the
// rows must name the namespace.
std::vector<ReadRow> customerRows()
{
    // Called while the table is being built, so the change is applied at once and the row keeps
    // just the finished text. The change functions need not outlive this function.
    const auto answer = [](const std::function<void(json &)> &change) {
        // Turns the changed customer into the text of a full answer.
        return createdAnswer(change);
    };
    using created::CreateAssignCustomer;
    // Most failures differ from the valid customer in a single key, which ties each failure to
    // that key. The row with the required keys only shows that the unchanged base is readable;
    // without it, a broken base would let all the failure rows pass.
    return {
        reads<CreateAssignCustomer>("CreateAssignCustomer {}", "{}",
                                    [](const CreateAssignCustomer &c) {
                                        // An empty answer reads as a success but holds no
                                        // customer. Code using this record has to test `data` as
                                        // well as `success`.
                                        return c.success && c.errors.isEmpty() && !c.data;
                                    }),
        reads<CreateAssignCustomer>("a customer with the required keys only", answer([](json &) {}),
                                    [](const CreateAssignCustomer &c) {
                                        // Testing `data` first guards the arrows that follow. Two
                                        // optional keys are missing with different results:
                                        // `email` is none, while `source` is an empty text.
                                        return c.data && c.data->displayAddress == "Hà Nội" &&
                                               !c.data->email && c.data->source.isEmpty() &&
                                               c.data->feedbackSummary ==
                                                   created::FeedbackSummary{};
                                    }),
        fails<CreateAssignCustomer>("success as text", R"({"success": "true"})"),
        fails<CreateAssignCustomer>("errors as text", R"({"errors": "abc"})"),
        reads<CreateAssignCustomer>("errors of any kind", R"({"errors": ["a", 1, null]})",
                                    [](const CreateAssignCustomer &c) {
                                        // The list must be a list, but its elements may be of any
                                        // kind and are kept as sent. A plain text for `errors`
                                        // fails in the row above.
                                        return c.errors == QList<json>{"a", 1, nullptr};
                                    }),
        fails<CreateAssignCustomer>("no display address",
                                    answer([](json &c) { c.erase("display_address"); })),
        fails<CreateAssignCustomer>("display address null",
                                    answer([](json &c) { c["display_address"] = nullptr; })),
        reads<CreateAssignCustomer>("id 12.9 truncates", answer([](json &c) { c["id"] = 12.9; }),
                                    [](const CreateAssignCustomer &c) { return c.data->id == 12; }),
        fails<CreateAssignCustomer>("id as text", answer([](json &c) { c["id"] = "12"; })),
        fails<CreateAssignCustomer>("phone null", answer([](json &c) { c["phone"] = nullptr; })),
        fails<CreateAssignCustomer>("null in phone", answer([](json &c) {
                                        // This makes the list ["1", null] and not an object:
                                        // nlohmann builds an object from braces only when each
                                        // element is itself a pair starting with a text. One null
                                        // among the numbers is enough to refuse the customer.
                                        c["phone"] = {"1", nullptr};
                                    })),
        fails<CreateAssignCustomer>("type as an object",
                                    answer([](json &c) { c["type"] = json::object(); })),
        fails<CreateAssignCustomer>("career as an object",
                                    answer([](json &c) { c["career"] = json::object(); })),
        fails<CreateAssignCustomer>("empty orders summary",
                                    answer([](json &c) { c["orders_summary"] = json::object(); })),
        fails<CreateAssignCustomer>("empty points summary",
                                    answer([](json &c) { c["points_summary"] = json::object(); })),
        reads<CreateAssignCustomer>("empty contacts and address", answer([](json &) {}),
                                    [](const CreateAssignCustomer &c) {
                                        // The unchanged customer already has {} for both, and each
                                        // reads as its default. The two rows before this one show
                                        // that the same empty object is refused for the orders and
                                        // points summaries, which have required keys of their own.
                                        return c.data->contactSocial == created::ContactSocial{} &&
                                               c.data->addressSummary == created::AddressSummary{};
                                    }),
        fails<CreateAssignCustomer>("a note without index",
                                    answer([](json &c) { c["note_summary"] = {json::object()}; })),
        reads<CreateAssignCustomer>("a note with an index only", answer([](json &c) {
                                        // The braces nest three deep: the innermost is the pair,
                                        // the middle one makes an object of it, and the outer one
                                        // makes the list [{"index": 2}].
                                        c["note_summary"] = {{{"index", 2}}};
                                    }),
                                    [](const CreateAssignCustomer &c) {
                                        // Reached only after both readers succeeded and agreed, so
                                        // the list has the one note that was sent.
                                        const auto &n = c.data->noteSummary.at(0);
                                        // The index is the one thing a note cannot do without, as
                                        // the row above shows. The other fields stay none rather
                                        // than becoming empty texts.
                                        return n.index == 2 && !n.background && !n.color &&
                                               !n.content;
                                    }),
        reads<CreateAssignCustomer>(
            "a phone stock without id", answer([](json &c) {
                // The id of a phone stock may be left out and is then none, not 0 or -1.
                c["phonestocks"] = {{{"name", "a"}, {"phone", "1"}, {"email", "e"}}};
            }),
            [](const CreateAssignCustomer &c) { return !c.data->phonestocks.at(0).id; }),
        fails<CreateAssignCustomer>("a phone stock without email", answer([](json &c) {
                                        // The same entry without `email` must fail, so the email
                                        // is required although the id is not. The linked
                                        // PhoneStock further down reads an absent email as an
                                        // empty text.
                                        c["phonestocks"] = {{{"name", "a"}, {"phone", "1"}}};
                                    })),
        reads<CreateAssignCustomer>("source and customer code null", answer([](json &c) {
                                        // Null is allowed for these two keys, unlike for `phone`
                                        // and `display_address`.
                                        c["source"] = nullptr;
                                        // The second null sits in the same customer because the
                                        // two fields treat it differently, as the check below
                                        // shows.
                                        c["customer_code"] = nullptr;
                                    }),
                                    [](const CreateAssignCustomer &c) {
                                        // The same null gives an empty text for `source` and none
                                        // for `customer_code`, so only the second keeps the
                                        // difference between "no value" and "empty".
                                        return c.data->source.isEmpty() && !c.data->customerCode &&
                                               toJson(*c.data)["customer_code"].is_null();
                                    }),
        reads<CreateAssignCustomer>("new is read as new_", answer([](json &c) {
                                        // The inner pair makes this the object {"new": 3}, which
                                        // replaces the empty summary of the base customer.
                                        c["feedback_summary"] = {{"new", 3}};
                                    }),
                                    [](const CreateAssignCustomer &c) {
                                        // `new` is a reserved word in C++, so the member carries
                                        // an underscore. The check goes both ways: the value is
                                        // read from the key "new" and written back under "new",
                                        // never under the member's name.
                                        return c.data->feedbackSummary.new_ == 3 &&
                                               toJson(c.data->feedbackSummary)["new"] == 3;
                                    }),
        reads<linked::LinkCustomer>("LinkCustomer {}", "{}",
                                    [](const linked::LinkCustomer &l) {
                                        // The paging block exists without being sent, so it can be
                                        // read directly.
                                        const auto &m = l.meta;
                                        // The page size is 0 here, not the 10 of TransferListUser.
                                        // A caller dividing by it has to handle 0 first.
                                        return m.total == 0 && m.pageSize == 0 && !m.next &&
                                               !m.prev && !m.status && l.data.isEmpty();
                                    }),
        reads<linked::CustomerData>("linked CustomerData {}", "{}",
                                    [](const linked::CustomerData &c) {
                                        // None of the keys is required in this family. Missing
                                        // texts are empty, including the customer code, which is
                                        // none in a created customer, while the email, type,
                                        // career and card are none.
                                        return c.id == 0 && c.name.isEmpty() &&
                                               c.customerCode.isEmpty() && !c.email && !c.type &&
                                               !c.career && !c.card && c.phone.isEmpty() &&
                                               c.pointsSummary == linked::PointsSummary{} &&
                                               c.contactSocial == linked::ContactSocial{} &&
                                               c.contactCodes.isEmpty();
                                    }),
        reads<linked::CustomerData>("linked id 12.9 truncates", R"({"id": 12.9})",
                                    [](const linked::CustomerData &c) { return c.id == 12; }),
        fails<linked::CustomerData>("linked id as text", R"({"id": "12"})"),
        fails<linked::CustomerData>("null in linked phone", R"({"phone": ["1", null]})"),
        reads<linked::CustomerData>(
            "linked phone null", R"({"phone": null})",
            [](const linked::CustomerData &c) { return c.phone.isEmpty(); }),
        reads<linked::CustomerData>(
            "an empty type object is a type", R"({"type": {}, "email": null})",
            [](const linked::CustomerData &c) {
                // An empty object still counts as a type, with both of its fields none; a missing
                // key gives no type at all, as in the row for {} above. The first test guards the
                // two arrows after it.
                return c.type && !c.type->idType && !c.type->name && toJson(c)["email"].is_null();
            }),
        reads<linked::LinkCustomer>(
            "camelCase paging keys",
            R"({"meta": {"totalPage": 5, "pageSize": 20, "total_page": 9}})",
            [](const linked::LinkCustomer &l) {
                // This list reads camelCase paging keys, the reverse of TransferListUser. The text
                // has both spellings with different values, 5 and 9, so a reader using the wrong
                // key would give 9. A status that was not sent is written as false and not as
                // null.
                return l.meta.totalPage == 5 && l.meta.pageSize == 20 &&
                       toJson(l)["meta"]["status"] == false;
            }),
        reads<linked::PhoneStock>("a linked phone stock from {}", "{}",
                                  [](const linked::PhoneStock &p) {
                                      // Name and email are optional here and read as empty texts,
                                      // while the id alone can be none.
                                      return !p.id && p.name.isEmpty() && p.email.isEmpty();
                                  }),
        fails<linked::LinkCustomer>("status as a number", R"({"meta": {"status": 1}})"),
    };
}

// Conversation forms and quick replies, two small records in which null means the same as a
// missing key for the fields tested.
std::vector<ReadRow> formRows()
{
    // An id of 7.0 is a real in JSON but still reads as 7, whereas the text "7" is refused.
    return {
        reads<ConversationForm>("ConversationForm {}", "{}",
                                [](const ConversationForm &f) {
                                    // The flag is false both when it is missing and when it is
                                    // null, so the record cannot tell these from a sent false.
                                    return f.form.isEmpty() && f.label.isEmpty() && !f.isDefault;
                                }),
        reads<ConversationForm>("is_default null", R"({"is_default": null})",
                                [](const ConversationForm &f) { return !f.isDefault; }),
        fails<ConversationForm>("is_default as a number", R"({"is_default": 1})"),
        reads<QuickReply>("QuickReply {}", "{}",
                          [](const QuickReply &q) { return q.id == -1 && q.files.isEmpty(); }),
        reads<QuickReply>("id 7.0", R"({"id": 7.0})",
                          [](const QuickReply &q) { return q.id == 7; }),
        reads<QuickReply>("id null", R"({"id": null})",
                          [](const QuickReply &q) { return q.id == -1; }),
        fails<QuickReply>("id as text", R"({"id": "7"})"),
        fails<QuickReply>("a number among the files", R"({"files": ["a", 2]})"),
        reads<QuickReply>("files keep their order", R"({"files": ["b", "a"]})",
                          [](const QuickReply &q) {
                              // The names are sent in reverse alphabetical order on purpose of the
                              // check: a reader that sorted them would give "a", "b" and fail.
                              return q.files == QList<QString>{"b", "a"};
                          }),
    };
}

// Runs one table. The text is handed to the row's function as an argument, so the text shown on
// failure is the text that was read.
void runRows(const std::vector<ReadRow> &rows)
{
    // A row gives back an empty text when it holds, so a mismatch prints what went wrong, followed
    // by its name and input. EXPECT_EQ lets the loop go on to the later rows. The row functions
    // catch RecordReadError only, so a text that is not valid JSON makes nlohmann throw past them
    // and ends the whole test; row texts have to be well formed.
    for (const auto &row : rows)
        EXPECT_EQ(row.run(row.text), "") << row.name << ": " << row.text;
}

// One test for each table, so that an exception escaping from one family does not keep the others
// from running.
TEST(ChatRecordRead, SocialConversation)
{
    runRows(conversationRows());
}
TEST(ChatRecordRead, ActionResults)
{
    runRows(actionRows());
}
TEST(ChatRecordRead, TransferLists)
{
    runRows(transferRows());
}
// Covers the answers whose payloads look alike but follow different reading rules.
TEST(ChatRecordRead, ConversationPayloads)
{
    runRows(payloadRows());
}
TEST(ChatRecordRead, InternalMessagePayloads)
{
    runRows(pinRows());
}
// Strict and lenient customers run in one test because they share a table.
TEST(ChatRecordRead, CreatedAndLinkedCustomers)
{
    runRows(customerRows());
}
TEST(ChatRecordRead, FormsAndQuickReplies)
{
    runRows(formRows());
}

// The rows check that a read fails but not where. This test checks the position reported by the
// tree reader, which is what leads from a failed answer to the key at fault.
TEST(ChatRecordRead, FailurePathNamesTheMissingKey)
{
    // Caught by hand because the error's path is needed afterwards, not just the fact that
    // something was thrown.
    try {
        // The result is dropped, since the call is expected to throw. The key is erased inside
        // `data`, so the path has to pass through a nested record.
        fromJson<create_assign_customer::CreateAssignCustomer>(
            json::parse(createdAnswer([](json &c) { c.erase("display_address"); })));
        // Reached only if nothing was thrown; without it the test would pass when the missing key
        // is accepted.
        FAIL() << "read without a required key";
    } catch (const RecordReadError &error) {
        // The path starts with the name of the outer record and then follows the JSON keys, joined
        // by dots: first `data`, then `display_address`. The last part is the key as it appears in
        // JSON, not the member name displayAddress.
        EXPECT_EQ(error.path(), "CreateAssignCustomer.data.display_address");
    }
}

} // namespace
} // namespace zara::chatting::test
