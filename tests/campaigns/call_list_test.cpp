// The campaign call list over the package's real repositories and the fake backend: the
// phone-stock pages with their filters, search and paging, how strictly a page is read, the
// saved call ids, and what logout leaves.
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/campaigns_logout.h"
#include "campaigns_test_support.h"

#include <QUrlQuery>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kPhoneStocks = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestocks");

// Sets three keys only, so every other field of the record is left for the reader to treat as
// absent. The colour flag is what the list sorts by, and it is off unless a test asks for it.
json row(qint64 id, bool highlighted = false)
{
    return {{"id_campaign_phonestock", id},
            {"contact_name", "Khách " + std::to_string(id)},
            {"set_color", highlighted}};
}

// The next argument has three meanings for the tests: the default "more" promises another page, ""
// says this was the last one, and nullopt leaves "meta" out altogether.
json page(std::vector<json> rows, std::optional<std::string> next = "more")
{
    json answer{{"data", rows}, {"display_button", {{"button_assign", true}}}};
    if (next)
        answer["meta"] = {{"next", *next}, {"total", 40}};
    return answer;
}

// Reads through customerListFieldsOf, so it can be called in whatever state the machine is in. A
// state without data gives an empty list, and a row without an id shows up as -1 instead of
// vanishing from the comparison.
QList<qint64> idsOf(const CustomerListState &state)
{
    QList<qint64> ids;
    for (const auto &r :
         customerListFieldsOf(state).customerList.data.value_or(QList<CustomerDataList>{}))
        ids.append(r.id_campaign_phonestock.value_or(-1));
    return ids;
}

// A key sent bare, a key sent with an empty value and a key not sent at all look the same here: an
// empty string. Tests that must tell them apart compare rawQuery instead.
QString queryValue(const CapturedRequest &request, const char *key)
{
    return QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue(QString::fromLatin1(key));
}

class CallListTest : public CampaignBackendTest
{
protected:
    // Sends the event and waits until the list settles (loaded or error, not loading more).
    void settle(CustomerListBloc &bloc, CustomerListEvent event)
    {
        // The count is taken before the event is added, so the wait below is for this event's own
        // request. An event that sends nothing would fail that wait, which is why ignored events
        // go through a plain add and spin.
        const int before = int(backend.requests().size());
        bloc.add(std::move(event));
        ASSERT_TRUE(backend.waitForRequests(before + 1));
        // A loaded state that is still loading more holds the rows from before the new page, so it
        // does not count as settled.
        ASSERT_TRUE(waitUntil([&] {
            const auto *loaded = std::get_if<CustomerListLoaded>(&bloc.state());
            return (loaded && !loaded->isLoadingMore) ||
                   std::holds_alternative<CustomerListError>(bloc.state());
        }));
        // Leaves the event loop a moment longer, so that a state emitted just after the settled
        // one is in place before the caller looks.
        spin(20);
    }
};

} // namespace

TEST_F(CallListTest, PagesKeepTheirFilterAndPutHighlightedRowsFirst)
{
    backend.on("GET", kPhoneStocks, [](const CapturedRequest &request) {
        const QString pageNo = queryValue(request, "page");
        if (pageNo == "0")
            return FakeResponse::json(page({row(1), row(2), row(3)}));
        // Repeats row 3 from page 0, adds a plain and a highlighted row, and ends paging with an
        // empty next, so one answer covers skipping, ordering and the end.
        return FakeResponse::json(page({row(3), row(4), row(5, true)}, ""));
    });
    auto bloc = blocs.read<CustomerListBloc>();
    settle(*bloc, FetchCustomerList{12, 0});
    // Compared as raw text because unset parameters go as bare keys with no "=". The call result
    // status is not sent at all here.
    EXPECT_EQ(backend.lastRequest().rawQuery,
              "id_campaign=12&page=0&keyword&id_store&compaign_user_id");
    EXPECT_EQ(idsOf(bloc->state()), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(customerListFieldsOf(bloc->state()).customerList.display_button.button_assign);

    settle(*bloc, SearchCustomerByAgent{12, QString()});
    EXPECT_EQ(backend.lastRequest().rawQuery,
              "id_campaign=12&page=0&keyword=&id_store&compaign_user_id")
        << "an empty search is sent as such";

    // The filter starts again at page 0, so the fetch that follows asks for page 1 although its
    // event says 7. The keyword is bare again in the query below: the earlier search does not
    // carry over into the filter.
    settle(*bloc, FilterCustomerList{12, 5});
    settle(*bloc, FetchCustomerList{12, 7});
    EXPECT_EQ(backend.lastRequest().rawQuery,
              "id_campaign=12&page=1&keyword&id_store=5&compaign_user_id")
        << "the next page is page 1 whatever the event says, with the store kept";
    const auto &fields = customerListFieldsOf(bloc->state());
    EXPECT_EQ(idsOf(bloc->state()), (QList<qint64>{5, 1, 2, 3, 4}))
        << "the highlighted row moves up; a row already held is not added twice";
    EXPECT_EQ(fields.currentPage, 1);
    EXPECT_TRUE(fields.hasReachedMax) << "an empty meta.next ends paging";
    EXPECT_TRUE(fields.customerList.display_button.button_assign)
        << "the store filter shows the flags kept from the fetch";

    // The end reached, a further scroll asks nothing.
    const auto asked = backend.requests().size();
    // The check needs a fixed spin, since there is no request or state to wait for when the event
    // is dropped.
    bloc->add(FetchCustomerList{12, 2});
    spin(100);
    EXPECT_EQ(backend.requests().size(), asked);

    // The status filter narrows by status; its next page carries it.
    backend.on("GET", kPhoneStocks, FakeResponse::json(page({row(9)})));
    // A new filter starts over even though the previous list had reached its end, and this
    // answer's next is "more", so a page 1 can follow. The store 5 of the earlier filter is gone
    // from the query.
    settle(*bloc, FilterCustomerByStatus{12, 4});
    settle(*bloc, FetchCustomerList{12, 1});
    EXPECT_EQ(backend.lastRequest().rawQuery,
              "id_campaign=12&page=1&keyword&id_store&compaign_user_id&id_call_result_status=4");
}

// Each page is added to the rows in place: the highlighted rows of every page follow those
// already highlighted, the rest follow the rest, and a row held from any earlier page is skipped.
TEST_F(CallListTest, EachPageKeepsAllHighlightedRowsFirstAndSkipsRowsOfEarlierPages)
{
    // Holds the rows one page serves and the whole list expected once that page is merged, not
    // just what the page adds.
    struct Step
    {
        std::vector<json> rows;
        QList<qint64> listed;
    };
    // In the third step the list is 2, 4, 1, 3, 5 and the page brings 6, 7, 4, 8, 1. Highlighted 7
    // goes in behind 4, the last highlighted row; 4 and 1 are already held and are skipped; 6 and
    // 8 go to the end. That gives 2, 4, 7, 1, 3, 5, 6, 8.
    const std::vector<Step> steps = {
        {{row(1), row(2, true), row(3)}, {2, 1, 3}},
        {{row(4, true), row(2, true), row(5)}, {2, 4, 1, 3, 5}},
        {{row(6), row(7, true), row(4, true), row(8), row(1)}, {2, 4, 7, 1, 3, 5, 6, 8}},
        {{row(9), row(10)}, {2, 4, 7, 1, 3, 5, 6, 8, 9, 10}},
    };
    backend.on("GET", kPhoneStocks, [&steps](const CapturedRequest &request) {
        // The page number in the query picks the step, so a machine that asked for the wrong page
        // would get the wrong rows and fail the comparison.
        const std::size_t at = std::size_t(queryValue(request, "page").toInt());
        return FakeResponse::json(page(steps.at(at).rows));
    });
    auto bloc = blocs.read<CustomerListBloc>();
    for (std::size_t at = 0; at < steps.size(); ++at) {
        SCOPED_TRACE(at);
        settle(*bloc, FetchCustomerList{12, qint64(at)});
        EXPECT_EQ(idsOf(bloc->state()), steps[at].listed);
    }
}

TEST_F(CallListTest, AMissingMetaEndsPagingAndAnotherCampaignsNextPageIsIgnored)
{
    json noMeta = page({row(1)});
    noMeta.erase("meta");
    backend.on("GET", kPhoneStocks, FakeResponse::json(noMeta));
    auto bloc = blocs.read<CustomerListBloc>();
    settle(*bloc, FetchCustomerList{12, 0});
    // Without "meta" there is nothing that promises a further page, so it counts the same as an
    // empty next.
    EXPECT_TRUE(customerListFieldsOf(bloc->state()).hasReachedMax);

    backend.on("GET", kPhoneStocks, FakeResponse::json(page({row(1)})));
    // Moves the list from campaign 12 to 30. From here on only next-page events for 30 are
    // accepted.
    settle(*bloc, FilterCustomerByStatus{30, 2});
    const auto shown = bloc->state();
    const auto asked = backend.requests().size();
    // Created after the filter has settled, so whatever it records can only come from the event
    // for campaign 31.
    StateRecorder<CustomerListBloc> recorder(*bloc);
    bloc->add(FetchCustomerList{31, 1});
    spin(100);
    EXPECT_TRUE(recorder.states.empty()) << "no state for another campaign's next page";
    EXPECT_EQ(backend.requests().size(), asked);
    EXPECT_EQ(bloc->state(), shown);
    // The campaign the status filter opened pages on.
    settle(*bloc, FetchCustomerList{30, 1});
    EXPECT_EQ(queryValue(backend.lastRequest(), "id_campaign"), "30");
    // Page 1, not 2: the ignored event did not advance the page counter.
    EXPECT_EQ(queryValue(backend.lastRequest(), "page"), "1");
}

TEST_F(CallListTest, ANewerFirstPageSupersedesAnOlderOne)
{
    // The older search is answered 300 ms late and the newer one at once, so the stale answer is
    // the last to arrive. Row 1 or row 2 in the list tells which answer won.
    backend.on("GET", kPhoneStocks, [](const CapturedRequest &request) {
        if (queryValue(request, "keyword") == "slow")
            return FakeResponse::json(page({row(1)})).after(300);
        return FakeResponse::json(page({row(2)}));
    });
    auto bloc = blocs.read<CustomerListBloc>();
    // Both events are added back to back. Going through settle would finish the first search
    // before the second started, and nothing would overlap.
    bloc->add(SearchCustomerByAgent{12, QStringLiteral("slow")});
    bloc->add(SearchCustomerByAgent{12, QStringLiteral("fast")});
    ASSERT_TRUE(backend.waitForRequests(2));
    // The late answer must have gone out and had time to be handled before the check; otherwise
    // the test would pass simply because row 1 had not arrived yet.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(200);
    EXPECT_EQ(idsOf(bloc->state()), (QList<qint64>{2}));
}

TEST_F(CallListTest, ThePageReaderIsStrict)
{
    struct Case
    {
        const char *name;
        json answer;
        bool fails;
    };
    // The first two entries are used again by index further down, so their order matters. The
    // extra braces around a row make "data" an array holding one object.
    const Case cases[] = {
        {"a fraction truncates", {{"data", {{{"id_store", 12.9}}}}}, false},
        {"digits as text", {{"data", {{{"id_store", "12"}}}}}, true},
        {"a null phone",
         {{"data", {{{"checkZnsConnect", {{"sender", {{"phones", {nullptr}}}}}}}}}},
         true},
        {"a row that is no object", {{"data", {1}}}, true},
        {"nothing", json::object(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fails)
            EXPECT_THROW(zara::fromJson<CustomerNewModal>(c.answer), RecordReadError);
        else
            EXPECT_NO_THROW(zara::fromJson<CustomerNewModal>(c.answer));
    }
    // The fraction is cut off, not rounded: 12.9 reads as 12.
    EXPECT_EQ(zara::fromJson<CustomerNewModal>(cases[0].answer).data->at(0).id_store, 12);
    const auto empty = zara::fromJson<CustomerNewModal>(json::object());
    EXPECT_FALSE(empty.meta);
    EXPECT_FALSE(empty.data);
    EXPECT_EQ(empty.display_button, DisplayButton{});
    // A row read from an empty object writes every key back as null instead of leaving it out. The
    // count of 20 has to change along with the fields of the record.
    const json written = zara::toJson(zara::fromJson<CustomerDataList>(json::object()));
    EXPECT_EQ(written.size(), 20u);
    for (const auto &[key, value] : written.items())
        EXPECT_TRUE(value.is_null()) << key;

    // Through the machine a wrongly typed row fails the whole page.
    backend.on("GET", kPhoneStocks, FakeResponse::json(cases[1].answer));
    auto bloc = blocs.read<CustomerListBloc>();
    settle(*bloc, FetchCustomerList{12, 0});
    ASSERT_TRUE(std::holds_alternative<CustomerListError>(bloc->state()));
    EXPECT_FALSE(customerListFieldsOf(bloc->state()).customerList.data);
}

TEST_F(CallListTest, ZnsSendingTurnsOffForItsRowOnly)
{
    // Row 1 comes without a checkZnsConnect record and row 2 with one, so the two toggles cover
    // creating the record and changing it.
    backend.on(
        "GET", kPhoneStocks,
        FakeResponse::json(page({row(1),
                                 {{"id_campaign_phonestock", 2},
                                  {"checkZnsConnect", {{"show", true}, {"max_sent", 3}}}}})));
    auto bloc = blocs.read<CustomerListBloc>();
    settle(*bloc, FetchCustomerList{12, 0});
    // The toggle finds its row by id_campaign_phonestock, not by position. The test waits on the
    // state because settle would expect a request.
    bloc->add(ToggleZnsCheckForUser{2, false});
    bloc->add(ToggleZnsCheckForUser{1, false});
    ASSERT_TRUE(waitUntil([&] {
        const auto &rows = *customerListFieldsOf(bloc->state()).customerList.data;
        return rows.at(0).checkZnsConnect.has_value() && rows.at(1).checkZnsConnect->show == false;
    }));
    const auto &rows = *customerListFieldsOf(bloc->state()).customerList.data;
    EXPECT_EQ(rows.at(1).checkZnsConnect->max_sent, 3) << "the other fields stay";
    // The record created for row 1 has an empty error list, not a missing one.
    EXPECT_EQ(rows.at(0).checkZnsConnect->error, QList<json>{});
}

TEST_F(CallListTest, SavedCallIdsKeepOneEntryPerPhoneStockAndSkipFailedDials)
{
    auto bloc = blocs.read<SaveCallIdBloc>();
    StateRecorder<SaveCallIdBloc> recorder(*bloc);
    // The second call for phone stock 7 only appends its id: the entry ends with ids 100 and 101
    // but keeps "ok" and true from the first. A call id of 0 marks a failed dial and is skipped.
    bloc->add(AddSaveCallId{7, 100, QStringLiteral("ok"), true});
    bloc->add(AddSaveCallId{9, 200, std::nullopt, std::nullopt});
    bloc->add(AddSaveCallId{7, 101, QStringLiteral("again"), false});
    bloc->add(AddSaveCallId{7, 0, QStringLiteral("failed"), false});
    bloc->add(LoadSaveCallIds{7});
    // The failed dial changes nothing, so its state equals the one before and is not repeated.
    ASSERT_TRUE(recorder.waitFor(4));
    const auto &filtered = std::get<FilterCallIdLoaded>(recorder.states.back());
    ASSERT_EQ(filtered.ofPhoneStock.size(), 1);
    EXPECT_EQ(filtered.ofPhoneStock[0],
              (SaveCallIdModel{7, QStringLiteral("ok"), {100, 101}, true}));
    // Filtering fills ofPhoneStock beside the full list, which still holds the entries of 7 and 9.
    EXPECT_EQ(filtered.all.size(), 2);
    const auto stored = storage->read(QStringLiteral("SaveCallIdBloc"));
    ASSERT_TRUE(stored);
    // The repeated call updated the entry of 7 where it stood, so 9 is still second.
    EXPECT_EQ((*stored)["data"][0]["id_parent"], json({100, 101}));
    EXPECT_EQ((*stored)["data"][1]["id_campaign_phonestock"], 9);

    // A restart restores the entries; a clear removes only its phone stock's.
    SaveCallIdBloc restarted(storage);
    // Only the entries are stored. The filter on phone stock 7 is not, so the restored state has
    // an empty ofPhoneStock.
    EXPECT_EQ(restarted.state(), SaveCallIdState(SaveCallIdLoaded{filtered.all, {}}));
    bloc->add(ClearSaveCallId{7});
    ASSERT_TRUE(recorder.waitFor(5));
    EXPECT_EQ(std::get<SaveCallIdLoaded>(recorder.states.back()).all.size(), 1);

    // Text instead of a list, no list at all, and a list item that is no object: each gives the
    // initial state, without an exception out of the constructor.
    for (const json &broken : {json{{"data", "x"}}, json::object(), json{{"data", {1}}}}) {
        SCOPED_TRACE(broken.dump());
        storage->write(QStringLiteral("SaveCallIdBloc"), broken);
        // Built after the write, because the stored entry is read during construction.
        SaveCallIdBloc fresh(storage);
        EXPECT_EQ(fresh.state(), SaveCallIdState(SaveCallIdInitial{}));
    }
}

TEST_F(CallListTest, LogoutEmptiesTheListAndTheSavedIds)
{
    backend.on("GET", kPhoneStocks, FakeResponse::json(page({row(1)})));
    auto list = blocs.read<CustomerListBloc>();
    settle(*list, FetchCustomerList{12, 0});
    auto ids = blocs.read<SaveCallIdBloc>();
    ids->add(AddSaveCallId{7, 100, std::nullopt, true});
    // Both machines must hold something before the reset, or finding them empty afterwards would
    // prove nothing.
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<SaveCallIdLoaded>(ids->state()); }));
    await(CampaignsLogout::resetAtLogout(blocs, storage.get()));
    spin(50);
    EXPECT_TRUE(std::holds_alternative<CustomerListInitial>(list->state()));
    EXPECT_TRUE(std::holds_alternative<SaveCallIdInitial>(ids->state()));
    // Read after the spin, so a write trailing behind the reset would be caught as well.
    EXPECT_FALSE(storage->read(QStringLiteral("SaveCallIdBloc")));
}
