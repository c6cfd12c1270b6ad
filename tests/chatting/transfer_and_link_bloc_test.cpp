// The transfer pick lists (staff pages with the kept keyword, groups) and the customer-linking
// state: paging rules, the latest answer winning, persisted forms and their restore, logout.
#include "chatting/chatting_module.h"
#include "chatting/link_customer/link_customer_bloc.h"
#include "chatting/quick_replies/quick_replies_bloc.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/transfer_chat/transfer_chat_group_bloc.h"
#include "chatting/transfer_chat/transfer_chat_user_bloc.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "social_chat_fixture.h"

using namespace zara;
using namespace zara::chatting;
using namespace zara::test;
using nlohmann::json;
using UserKind = TransferListUserKind;

namespace {

// next is passed as JSON so that a test can give text, an empty string or null. The total is fixed
// at 30 whatever the ids, so a list that ends after three users ends because of next and not
// because of the total.
json staffPage(std::initializer_list<int> ids, json next)
{
    json data = json::array();
    for (int id : ids)
        data.push_back({{"id", id}, {"full_name", "NV " + std::to_string(id)}});
    return {{"meta", {{"total", 30}, {"next", std::move(next)}}}, {"data", std::move(data)}};
}

// Keeps the list's own order, so the comparisons catch wrong merging and duplicates as well as
// missing users.
QList<qint64> staffIds(const TransferChatUserState &state)
{
    QList<qint64> ids;
    for (const auto &user : state.transferListUser.data)
        ids.append(user.id);
    return ids;
}

// Tests fill staffPages with the exact raw query as key. A query without an entry is answered with
// status 500, which both exposes a wrong request and serves as the failing page where a test needs
// one.
class TransferChatBlocTest : public SocialChatFixture
{
protected:
    TransferChatBlocTest()
    {
        // The lookup happens when a request arrives, so entries added after construction are
        // found.
        backend.on("GET", "/apiv2/conversation/get-users", [this](const CapturedRequest &request) {
            auto it = staffPages.find(request.rawQuery);
            return it != staffPages.end() ? it->second : FakeResponse::empty(500);
        });
    }

    std::map<QByteArray, FakeResponse> staffPages;
    const QString users = QStringLiteral("/apiv2/conversation/get-users");
};

// Walks one bloc through its whole life: two pages to the end, a search with its own pages, a
// failed page, and the restart from the error. Each step relies on the state left by the one
// before, hence the ASSERTs on the waits.
TEST_F(TransferChatBlocTest, StaffPagesFollowTheKeptKeywordUntilTheLastPage)
{
    // User 2 is on both pages on purpose, as happens when the list shifts between two requests.
    // The pages for "an" hold other ids, so the result shows which keyword was asked for.
    staffPages["page=1&keyword"] = FakeResponse::json(staffPage({1, 2}, ""));
    staffPages["page=2&keyword"] = FakeResponse::json(staffPage({2, 3}, nullptr));
    staffPages["page=1&keyword=an"] = FakeResponse::json(staffPage({7}, "?page=2"));
    staffPages["page=2&keyword=an"] = FakeResponse::json(staffPage({8}, "?page=3"));
    TransferChatUserBloc bloc(social);

    bloc.add(GetTransferListUserEvent{1});
    ASSERT_TRUE(waitUntil([&] { return bloc.state().kind == UserKind::Loaded; }));
    EXPECT_FALSE(bloc.state().hasReachedMax) << "an empty next is not the end";
    bloc.add(GetTransferListUserEvent{2});
    // Waits for the page number, because the kind was already Loaded after page 1 and would not
    // prove that the second answer is in.
    ASSERT_TRUE(waitUntil([&] { return bloc.state().currentPage == 2; }));
    // Pages {1, 2} and {2, 3} merge into {1, 2, 3}: the further page is appended and the repeated
    // user kept once.
    EXPECT_EQ(staffIds(bloc.state()), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(bloc.state().hasReachedMax);
    EXPECT_FALSE(bloc.state().isLoadingMore);
    EXPECT_FALSE(bloc.state().transferListUser.meta.next.has_value());
    const auto asked = queriesTo(users).size();
    bloc.add(GetTransferListUserEvent{3});
    // There is no event to wait for when nothing should happen, so the loop runs for a while to
    // let an unwanted request show itself.
    spin(150);
    EXPECT_EQ(queriesTo(users).size(), asked) << "the end was reached";

    // A search works even though the previous list had reached its end, and its first page
    // replaces the old users instead of joining them.
    bloc.add(SearchByNameEvent{QStringLiteral("an"), 1});
    ASSERT_TRUE(waitUntil([&] { return staffIds(bloc.state()) == QList<qint64>{7}; }));
    // The event carries only a page number. Getting user 8 proves that the bloc added the kept
    // keyword, since the bare query would have brought users 2 and 3.
    bloc.add(GetTransferListUserEvent{2});
    ASSERT_TRUE(waitUntil([&] { return bloc.state().currentPage == 2; }));
    EXPECT_EQ(staffIds(bloc.state()), (QList<qint64>{7, 8}));
    // Polled, because the entry may be written a moment after the state changes.
    EXPECT_TRUE(waitUntil([&] {
        const auto stored = storage->read("TransferChatUserBloc");
        return stored && (*stored)["keyword"] == "an";
    }));

    // A failed further page ends in the error; the stored list stays the last loaded one, and a
    // further page is not asked for from the error.
    bloc.add(GetTransferListUserEvent{3});
    // No entry exists for "page=3&keyword=an", so the backend answers 500.
    ASSERT_TRUE(waitUntil([&] { return bloc.state().kind == UserKind::Error; }));
    // Leaves time for a late write, which would otherwise replace the stored page 2 after the
    // check.
    spin(50);
    EXPECT_EQ((*storage->read("TransferChatUserBloc"))["currentPage"], 2);
    const auto before = queriesTo(users).size();
    bloc.add(GetTransferListUserEvent{3});
    spin(150);
    EXPECT_EQ(queriesTo(users).size(), before);

    // A first page clears the keyword.
    bloc.add(GetTransferListUserEvent{1});
    // Page 1 is the way out of the error; asking for page 3 again was ignored just above.
    ASSERT_TRUE(waitUntil([&] { return bloc.state().kind == UserKind::Loaded; }));
    EXPECT_FALSE(bloc.keyword().has_value());
    EXPECT_EQ(queriesTo(users).back(), QByteArray("page=1&keyword"));
}

TEST_F(TransferChatBlocTest, TheLatestStartOfTheStaffListWins)
{
    // The answer is held back 400 ms and brings user 5, while the later request brings 1 and 2, so
    // the ids tell which answer won.
    staffPages["page=1&keyword=slow"] = FakeResponse::json(staffPage({5}, nullptr)).after(400);
    staffPages["page=1&keyword"] = FakeResponse::json(staffPage({1, 2}, "x"));
    TransferChatUserBloc bloc(social);
    bloc.add(SearchByNameEvent{QStringLiteral("slow"), 1});
    // The slow request must have reached the backend before the second start; otherwise there
    // might be no late answer to drop.
    ASSERT_TRUE(waitUntil([&] { return queriesTo(users).size() == 1; }));
    bloc.add(GetTransferListUserEvent{1});
    ASSERT_TRUE(waitUntil([&] { return bloc.state().kind == UserKind::Loaded; }));
    // Without this wait the test could finish before the slow answer arrives, and would pass
    // without checking anything.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50); // the slow keyword's answer arrived; it is dropped
    EXPECT_EQ(staffIds(bloc.state()), (QList<qint64>{1, 2}));
    EXPECT_FALSE(bloc.keyword().has_value());
}

TEST_F(TransferChatBlocTest, StoredListsComeBackWithTheirDefaults)
{
    const json list = staffPage({4}, nullptr);
    // Written before the bloc exists, because restoring happens in its constructor: the state is
    // checked right after, without waiting.
    storage->write("TransferChatUserBloc", {{"transferListUser", list}});
    {
        TransferChatUserBloc bloc(social);
        EXPECT_EQ(bloc.state().kind, UserKind::Loaded);
        EXPECT_EQ(bloc.state().currentPage, 0);
        // False although the stored next is null: the end is taken from its own stored field, not
        // worked out again from the list.
        EXPECT_FALSE(bloc.state().hasReachedMax);
        EXPECT_FALSE(bloc.keyword().has_value());
        EXPECT_EQ((*storage->read("TransferChatUserBloc"))["keyword"], nullptr);
    }
    // One bad field discards the whole entry: the first two hold a good list but a page given as
    // text and a keyword given as a number. The bloc then starts as Initial instead of throwing.
    const json unreadable[] = {
        {{"transferListUser", list}, {"currentPage", "2"}},
        {{"transferListUser", list}, {"keyword", 3}},
        {{"transferListUser", nullptr}},
    };
    for (const auto &stored : unreadable) {
        storage->write("TransferChatUserBloc", stored);
        TransferChatUserBloc bloc(social);
        EXPECT_EQ(bloc.state().kind, UserKind::Initial) << stored.dump();
    }

    // Groups: a search keeps its keyword in the stored object; the next get asks without one.
    backend.on("GET", "/apiv2/v2/chat-group",
               FakeResponse::json({{"success", true}, {"data", {{{"id", 3}, {"name", "CSKH"}}}}}));
    TransferChatGroupBloc groups(social);
    groups.add(SearchByGroupNameEvent{QStringLiteral("cs")});
    ASSERT_TRUE(waitUntil([&] { return groups.state().kind == TransferListGroupKind::Loaded; }));
    EXPECT_TRUE(waitUntil([&] {
        const auto stored = storage->read("TransferChatGroupBloc");
        return stored && (*stored)["keyword"] == "cs";
    }));
    groups.add(GetTransferListGroupEvent{});
    // Counts requests, since the kind is already Loaded from the search and would let the wait
    // pass at once.
    ASSERT_TRUE(waitUntil([&] { return queriesTo("/apiv2/v2/chat-group").size() == 2; }));
    EXPECT_EQ(queriesTo("/apiv2/v2/chat-group"), (QList<QByteArray>{"keyword=cs", "keyword"}));
}

TEST_F(TransferChatBlocTest, CustomerLinkingOnlyRestoresItsList)
{
    // A stored list counts as Loaded even when it is empty; what matters is that it can be read.
    storage->write("LinkCustomerBloc", {{"linkCustomer", {{"data", json::array()}}}});
    {
        LinkCustomerBloc bloc(social);
        EXPECT_EQ(bloc.state().kind, LinkCustomerKind::Loaded);
        EXPECT_EQ(bloc.state().currentPage, 0);
        EXPECT_FALSE(bloc.state().hasReachedMax);
        // The stored entry held only the list. Constructing the bloc has written it back with the
        // defaults filled in, and this copy is the reference for the comparison below.
        const json written = *storage->read("LinkCustomerBloc");
        EXPECT_EQ(written["keyword"], nullptr);
        EXPECT_EQ(written["currentPage"], 0);
        // Neither event may have an effect here: no request, no new state, and a stored entry
        // equal to the copy.
        bloc.add(FetchLinkCustomer{});
        bloc.add(SearchCustomerByName{});
        spin(100);
        EXPECT_EQ(bloc.state().kind, LinkCustomerKind::Loaded);
        EXPECT_TRUE(backend.requests().isEmpty());
        EXPECT_EQ(*storage->read("LinkCustomerBloc"), written);
    }
    const json other = {{"somethingElse", 1}};
    // The first bloc has left its scope by now, so it can't write over this entry. An entry
    // without linkCustomer is not restored, and is left in storage as it was.
    storage->write("LinkCustomerBloc", other);
    LinkCustomerBloc bloc(social);
    EXPECT_EQ(bloc.state().kind, LinkCustomerKind::Initial);
    EXPECT_EQ(*storage->read("LinkCustomerBloc"), other);
}

TEST_F(TransferChatBlocTest, LogoutResetsEverySocialChatStateAndDeletesItsEntry)
{
    // The repositories come from the module's own providers here, not from the fixture, so the
    // client is offered through the process-wide locator. It has to be unregistered at the end, or
    // later tests would find it.
    ServiceLocator::instance().registerSingleton<HttpClient>(http);
    ProviderScope repositories;
    repositories.add(ChattingModule::instance()->repositoryProviders());
    // Looks up the repositories in the first scope and is declared after it, so that the blocs are
    // destroyed first.
    ProviderScope blocs(&repositories);
    blocs.add(ChattingModule::instance()->blocProviders());
    // The entries must be stored before the blocs are first read, so that they start from restored
    // lists and the reset has something to clear.
    storage->write("LinkCustomerBloc", {{"linkCustomer", {{"data", json::array()}}}});
    storage->write("TransferChatGroupBloc", {{"transferListGroup", {{"data", json::array()}}}});
    storage->write("TransferChatUserBloc", {{"transferListUser", staffPage({1}, nullptr)}});
    storage->write("QuickRepliesBloc", {{"quickReplyList", {{{"id", 1}}}}});
    auto socialBloc = blocs.read<SocialChatBloc>();
    auto quick = blocs.read<QuickRepliesBloc>();
    auto user = blocs.read<TransferChatUserBloc>();
    auto group = blocs.read<TransferChatGroupBloc>();
    auto link = blocs.read<LinkCustomerBloc>();
    // Has no stored entry in this test, so an event moves it out of Initial; otherwise the check
    // after logout would prove nothing.
    socialBloc->add(UpdateSocialChatDetail{3, {}});
    ASSERT_TRUE(
        waitUntil([&] { return socialBloc->state().kind == SocialChatKind::DetailLoaded; }));
    EXPECT_EQ(user->state().kind, UserKind::Loaded);
    EXPECT_EQ(link->state().kind, LinkCustomerKind::Loaded);

    await(ChattingModule::resetAtLogout(blocs));
    // Gives a delayed write the chance to bring back an entry that the reset deleted.
    spin(50);
    EXPECT_EQ(socialBloc->state().kind, SocialChatKind::Initial);
    EXPECT_EQ(quick->state().kind, QuickRepliesKind::Initial);
    EXPECT_EQ(user->state().kind, UserKind::Initial);
    EXPECT_EQ(group->state().kind, TransferListGroupKind::Initial);
    EXPECT_EQ(link->state().kind, LinkCustomerKind::Initial);
    // Goes through the module's own list of keys, so a key added there is checked without touching
    // this test.
    for (const QString &key : ChattingModule::persistedKeys())
        EXPECT_FALSE(storage->read(key).has_value()) << key.toStdString();
    ServiceLocator::instance().unregister<HttpClient>();
}

} // namespace
