// Every chat record type, filled with generated values through its own field table, must read
// back equal from what its writer wrote (from a JSON tree and from JSON text), hash alike, copy
// equal, and write every key of its table in table order.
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
#include <random>

namespace zara::chatting::test {
namespace {

using nlohmann::json;

// Fills a value of any field kind with pseudo-random content, the same for the same seed.
class SampleMaker
{
public:
    explicit SampleMaker(unsigned seed)
        : m_rng(seed)
    {
    }

    // An integer comes from a fixed pool of edge values: zero, negatives, a ten-digit number and
    // 2^53, past which a double no longer holds every integer.
    template <detail::Integer I> void fill(I &out)
    {
        const qint64 pool[] = {0, 1, -1, 12, -300, 1715938262, qint64(1) << 53};
        const qint64 value = pool[pick(std::size(pool))];
        out = value > qint64(std::numeric_limits<I>::max()) ? I(7) : I(value);
    }
    void fill(bool &out) { out = pick(2) == 1; }
    void fill(QString &out)
    {
        // The pool covers the empty string, characters of several UTF-8 bytes, the comma and
        // bracket that also occur in the printed record form, characters JSON must escape, and the
        // word null, which has to come back as a text.
        static const char *pool[] = {
            "", "Lan", "Nguyễn Văn Đức", "a, b) c: d", "😀 \"q\" \\ \n\t", "null"};
        out = QString::fromUtf8(pool[pick(std::size(pool))]);
    }
    void fill(json &out)
    {
        json value = anyJson(2);
        if (!value.is_null() || out.is_null()) // keeps a non-null default where null would not
            out = std::move(value);            // read back as itself
    }
    // One draw in three leaves the optional empty. Otherwise a fresh T is filled through the
    // overload for its own type.
    template <typename T> void fill(std::optional<T> &out)
    {
        if (pick(3) == 0) {
            out.reset();
            return;
        }
        T value{};
        fill(value);
        out = std::move(value);
    }
    template <typename T> void fill(Boxed<T> &) {} // nested messages stay none
    template <typename T> void fill(QList<T> &out)
    {
        out.clear();
        const auto n = pick(4);
        for (std::size_t i = 0; i < n; ++i) {
            T value{};
            fill(value);
            out.append(std::move(value));
        }
    }
    template <typename V> void fill(QMap<QString, V> &out)
    {
        out.clear();
        const auto n = pick(4);
        for (std::size_t i = 0; i < n; ++i) {
            V value{};
            fill(value);
            // Keys run from k0 to k9 and may be drawn twice; insert then replaces the earlier
            // value, so the map can end up smaller than n.
            out.insert(QStringLiteral("k%1").arg(pick(10)), std::move(value));
        }
    }
    // A record is filled by walking its field table: each descriptor holds a pointer to a member,
    // and overload resolution picks the fill for that member's type, which leads back here for a
    // nested record. The comma fold runs left to right, so the random draws follow table order. A
    // member absent from the table keeps its default.
    template <Record R> void fill(R &out)
    {
        std::apply([&](const auto &...f) { (fill(out.*(f.member)), ...); }, R::fields().fields);
    }

private:
    // The result lies in 0 to n - 1, so n must not be zero. Plain modulo on mt19937 gives the same
    // numbers with any standard library, which the standard distributions do not promise.
    std::size_t pick(std::size_t n) { return std::size_t(m_rng() % n); }

    json anyJson(int depth)
    {
        // The cases that build containers can be drawn just while depth is above zero, which ends
        // the recursion: from depth 2 an array may hold arrays, whose own elements at depth 0 are
        // scalars.
        switch (pick(depth > 0 ? 8 : 6)) {
        case 0:
            return nullptr;
        case 1:
            return pick(2) == 1;
        case 2:
            return std::int64_t(pick(1000)) - 500;
        case 3: {
            const double reals[] = {0.5, 2.0, -3.25, 1e21, 1.5e-7, 0.1};
            return reals[pick(std::size(reals))];
        }
        case 4:
        case 5: {
            QString text;
            fill(text);
            return text.toStdString();
        }
        case 6: {
            json array = json::array();
            for (std::size_t i = pick(3); i > 0; --i)
                array.push_back(anyJson(depth - 1));
            return array;
        }
        default: {
            json object = json::object();
            for (std::size_t i = pick(3); i > 0; --i)
                object["k" + std::to_string(pick(5))] = anyJson(depth - 1);
            return object;
        }
        }
    }

    std::mt19937 m_rng;
};

template <typename R> std::vector<std::string> tableKeys()
{
    std::vector<std::string> keys;
    std::apply([&](const auto &...f) { (keys.emplace_back(f.key), ...); }, R::fields().fields);
    return keys;
}

template <typename R> class ChatRecordRoundTrip : public ::testing::Test
{
};

namespace cac = create_assign_customer;
namespace lc = link_customer;

using ChatRecordTypes = ::testing::Types<
    ConversationInfo, ConversationGroup, Stat, ConversationAvatar, ConversationForm, QuickReply,
    AddChatNoteModel, AddChatNoteData, AddChatNoteGroup, AddChatNoteStat, AddChatNoteAvatar,
    AssignChatModel, ConversationResponse, ConversationData, ConversationDataGroup,
    ConversationDataStat, ConversationDataAvatar, cac::CreateAssignCustomer, cac::CustomerData,
    cac::PointsSummary, cac::OrdersSummary, cac::FeedbackSummary, cac::NoteSummary, cac::PhoneStock,
    cac::ContactSocial, cac::AddressSummary, ForwardChatModel, ForwardChatData, ForwardChatUser,
    lc::LinkCustomer, lc::Meta, lc::CustomerData, lc::Type, lc::Career, lc::Card, lc::PointsSummary,
    lc::OrdersSummary, lc::FeedbackSummary, lc::NoteSummary, lc::PhoneStock, lc::ContactSocial,
    lc::AddressSummary, LockUnlockChat, PinChatModel, PinChatItem, PinChatUser, PinListModel,
    PinItem, RevokeChat, SetCustomer, SetCustomerData, SetCustomerGroup, SetCustomerStat,
    SetCustomerAvatar, TransferListGroup, GroupData, GroupStat, TransferListUser, TransferListMeta,
    UserData, Permissions, UnPinModel, UnPinItem, UnPinUser, UnassignCustomers,
    UnassignCustomerData, UnassignCustomerGroup, UnassignCustomerStat, UnassignCustomerAvatar,
    ZaloQuoteModel, ZaloQuoteData>;
// A record type is tested because it stands in this list; a new one has to be added by hand.
TYPED_TEST_SUITE(ChatRecordRoundTrip, ChatRecordTypes);

TYPED_TEST(ChatRecordRoundTrip, GeneratedSamplesReadBackEqual)
{
    using R = TypeParam;
    const auto keys = tableKeys<R>();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        R sample{};
        SampleMaker(seed).fill(sample);
        // ordered_json keeps insertion order, whereas plain json sorts its keys and would hide a
        // writer that leaves table order.
        const auto written = toJson<nlohmann::ordered_json>(sample);
        std::vector<std::string> writtenKeys;
        for (auto it = written.begin(); it != written.end(); ++it)
            writtenKeys.push_back(it.key());
        // Comparing whole vectors catches a missing, doubled or misplaced key alike. ASSERT ends
        // the test at the first failing seed, and that seed is enough to build the sample again.
        ASSERT_EQ(writtenKeys, keys) << "seed " << seed;

        const std::string text = written.dump();
        const R fromTree = fromJson<R>(json::parse(text));
        const R fromText = fromJsonText<R>(text);
        ASSERT_EQ(fromTree, sample) << "seed " << seed << ": " << text;
        ASSERT_EQ(fromText, sample) << "seed " << seed << ": " << text;
        EXPECT_EQ(hashOf(fromTree), hashOf(sample)) << "seed " << seed;
        EXPECT_EQ(toText(fromText).toStdString(), toText(sample).toStdString()) << "seed " << seed;
        EXPECT_EQ(copyWith(sample), sample);
    }
    // The default value is what an empty object reads as, except where keys are required.
    if (tableKeys<R>().size() > 0) {
        try {
            // Records without required keys must read an empty object as their default; an
            // exception other than RecordReadError still fails the test.
            EXPECT_EQ(fromJson<R>(json::object()), R{});
        } catch (const RecordReadError &) {
            // a record of required keys: covered by the read tables
        }
    }
}

TEST(ChatRecordCopy, ChangesNamedFieldsOnlyAndSharesLists)
{
    const ConversationInfo source = fromJson<ConversationInfo>(
        json::parse(R"({"conversation_id": 4, "unread_count": 3, "tag_ids": [1, 2],
                        "notes": ["a"], "message_count": 9})"));
    // For a plain field, an empty optional means no change: unreadCount stays 3.
    EXPECT_EQ(copyWith(source, change(&ConversationInfo::unreadCount, std::optional<qint64>{})),
              source);
    const ConversationInfo read = copyWith(source, change(&ConversationInfo::unreadCount, 0));
    EXPECT_EQ(read.unreadCount, 0);
    // Putting 3 back gives the source again, which shows that no other compared field moved.
    EXPECT_EQ(copyWith(read, change(&ConversationInfo::unreadCount, 3)), source);
    // Implicitly shared lists that were not changed must still point at the source's data, so a
    // copy does not duplicate their elements.
    EXPECT_TRUE(read.notes.isSharedWith(source.notes));
    EXPECT_TRUE(read.tagIds.isSharedWith(source.tagIds));

    // For a field that is itself optional, nullopt is a value and clears it: 9 becomes none.
    EXPECT_FALSE(copyWith(source, change(&ConversationInfo::messageCount, std::nullopt))
                     .messageCount.has_value());
    const ConversationInfo pictured =
        copyWith(source, changeNested(&ConversationInfo::avatar,
                                      change(&ConversationAvatar::user, QStringLiteral("a.png"))));
    EXPECT_EQ(pictured.avatar.user, QStringLiteral("a.png"));
    // The source JSON names no avatar, so a default avatar restores the source exactly.
    EXPECT_EQ(copyWith(pictured, change(&ConversationInfo::avatar, ConversationAvatar{})), source);
}

} // namespace
} // namespace zara::chatting::test
